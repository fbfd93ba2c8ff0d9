// Reading the files of the earlier product (Tidewell, extension CAL): fixed records of
// 3572 bytes, numbers little-endian, texts single-byte Windows-1252 padded with blanks
// or NULs. Only reading: legacy_import.h stores what is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "project/event_row.h"

namespace qc {

inline constexpr std::size_t kLegacyRecordSize = 3572;

enum class LegacyVersion { NotLegacy, Version1, Version2, Unknown };

// NULs removed, then blanks trimmed at both ends; the bytes read as Windows-1252.
std::string CleanLegacyText(std::string_view bytes);

class LegacyFile {
 public:
  explicit LegacyFile(std::string bytes) : bytes_(std::move(bytes)) {}
  // The file length divided by the record size, rounded to the nearest whole number.
  std::size_t RecordCount() const;
  // Record number (from 1): its bytes, a short last record padded with NULs.
  std::string Record(std::size_t number) const;
  // The marker of record 1; NotLegacy when there is no record 1 or no "version" marker.
  LegacyVersion Version() const;

 private:
  std::string bytes_;
};

// Field readers over one record; an offset past the record reads zeros.
std::int16_t LegacyInt16(std::string_view record, std::size_t offset);
std::int32_t LegacyInt32(std::string_view record, std::size_t offset);
double LegacyDouble(std::string_view record, std::size_t offset);
std::string LegacyText(std::string_view record, std::size_t offset, std::size_t width);

// The event of a version 1 record (plus what the import sets: no graphic, not recurring,
// changed); defaultTextColor becomes its text colour.
EventRow ReadVersion1Event(std::string_view record, std::int32_t defaultTextColor);
// The event of a version 2 record, recurrence taken over unchanged.
EventRow ReadVersion2Event(std::string_view record);

// One preference value of a version 2 header: table, field and what to store.
struct LegacySetting {
  const char* table;
  std::string field;
  std::variant<std::int64_t, std::string> value;
};
// The settings of header records 1 to 4, grouped in the order the tables are written:
// `pref general`, `pref html`, `pref ftp`, `pref template`, `pref text`.
std::vector<LegacySetting> ReadVersion2Settings(const LegacyFile& file);
// The flag that once hid the calendar title (record 1, -1 when set).
bool ObsoleteHideTitleFlag(const LegacyFile& file);

}  // namespace qc
