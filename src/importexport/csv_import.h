// Importing the records of a comma-delimited file as new events, with the columns linked
// to event fields by the user (or by a script's --link arguments).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "importexport/csv_reader.h"

namespace qc {

class Context;

// The nine event fields a column can be linked to, in the link table's order.
inline constexpr std::array<const char*, 9> kImportFieldNames = {
    "When Date", "Cal Name",    "Full Name", "URL",      "Location",
    "Description", "Start Time", "End Time", "Time Zone"};
inline constexpr std::size_t kLinkWhenDate = 0;
inline constexpr std::size_t kLinkCalName = 1;
inline constexpr std::size_t kLinkFullName = 2;
inline constexpr std::size_t kLinkUrl = 3;
inline constexpr std::size_t kLinkLocation = 4;
inline constexpr std::size_t kLinkDescription = 5;
inline constexpr std::size_t kLinkStartTime = 6;
inline constexpr std::size_t kLinkEndTime = 7;
inline constexpr std::size_t kLinkTimeZone = 8;

// Per event field (kImportFieldNames order), the name of its linked column; empty while
// unlinked.
using ImportLinks = std::array<std::string, kImportFieldNames.size()>;

// The event field's position in kImportFieldNames (exact names), or nothing.
std::optional<std::size_t> ImportFieldIndex(std::string_view fieldName);
// Import needs a date and a full name.
bool LinksComplete(const ImportLinks& links);

// The messages of choosing a file.
inline constexpr const char* kCsvWrongExtension =
    "You can only import events from a comma separated data file.";
inline constexpr const char* kCsvNoRecords =
    "This file does not appear to any records to import.  Please select file that has at "
    "least one event to import.";
std::string CsvUnreadableMessage(const std::string& path);
// A file whose quoted value never closes would swallow the rest into one value.
std::string CsvOpenQuoteMessage(const std::string& path, long line);

// A file chosen for import: read once through to choose its encoding and to check that
// its quotes close; its records are read again, one at a time, when they are imported.
struct CsvSource {
  std::string path;
  TextEncoding encoding = TextEncoding::Utf8;
  std::vector<std::string> columns;  // as CsvReader names them
  long openQuoteLine = 0;            // for the OpenQuote status
};

enum class CsvSourceStatus { Ok, WrongExtension, NoRecords, Unreadable, OpenQuote };
// Fills source when path's extension is exactly "csv" or "txt" (letter case counts, as
// the file dialog's filter), its quotes close and it has at least one record.
CsvSourceStatus OpenCsvSource(const std::string& path, CsvSource& source);
// The message for a status other than Ok.
std::string CsvSourceMessage(CsvSourceStatus status, const CsvSource& source);

struct CsvImportResult {
  int imported = 0;
  int ignored = 0;
  bool stopped = false;  // an error ended it; the events stored before it stay
  std::string message;   // the closing message, already shown and logged
};

// Adds one event per importable record of source to the open project, logging each
// record's fate, then shows the closing message through the host (information; a warning
// when an error stopped it). A value too long for its field undoes every record stored
// before it, so the project stays as it was, and the message names its line and field.
CsvImportResult ImportCsvRecords(Context& context, const CsvSource& source, const ImportLinks& links);

}  // namespace qc
