// Our reader of comma-delimited files: the first line with content names the columns,
// each later one is a record. A value may be enclosed in double quotes, and then holds
// commas, line breaks and doubled quotes ("" for one "). Lines end in CRLF, LF or a lone CR.
// A UTF-8 byte-order mark is skipped. The file is read as a stream, one record at a time,
// so that time grows with its size and memory with its longest record.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importexport/text_encoding.h"

namespace qc {

// One value: nothing for an empty field (",," or a line shorter than the header).
using CsvValue = std::optional<std::string>;

struct CsvRecord {
  std::vector<CsvValue> values;  // exactly as many as the header has columns
  long line = 0;                 // the file line it starts on (1 = the first)
  bool hadControls = false;      // control characters were dropped from it
  std::size_t replacedBytes = 0; // bytes that were not UTF-8, replaced by U+FFFD
};

// Reads records from in. Never throws on content: extra values beyond the header's columns
// are dropped, lines holding nothing but blanks are no records, and control characters
// other than the tab (and line breaks inside quoted values) are dropped. A header column
// without a name is called "FieldN" (N its 1-based position) and a repeated name gets its
// position appended, so that every column can be named in a link.
class CsvReader {
 public:
  // Without an encoding the bytes stay as they are (a first reading that only looks at
  // the structure, and counts every byte into tally when one is given); with one, values
  // are decoded from it into UTF-8. The header is read here.
  CsvReader(std::istream& in, std::optional<TextEncoding> encoding, Utf8Tally* tally = nullptr,
            std::size_t chunkBytes = 1 << 16);

  // The header's names; empty when the file has no line with content.
  const std::vector<std::string>& columns() const { return columns_; }
  // The next record; false at the end of the file.
  bool Next(CsvRecord& record);
  // Passes over the next record without making its values; false at the end of the file.
  bool Skip();
  // The line where a quoted value opens that no quote closes; 0 when none did.
  long openQuoteLine() const { return openQuoteLine_; }

 private:
  struct RawField {
    std::string text;
    bool quoted = false;
    bool blank = true;  // nothing but blanks so far
  };
  int Get();
  int Peek();
  bool Refill();
  // The raw fields of the next line with content (the first `keep` of them kept, their
  // number in count); false at the end.
  bool ReadLine(std::size_t keep, std::size_t& count);
  RawField& StartField(std::size_t index, std::size_t keep);
  // A value decoded to UTF-8 without control characters, noted in record.
  std::string Clean(std::string text, CsvRecord& record) const;

  std::istream& in_;
  std::optional<TextEncoding> encoding_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
  Utf8Tally* tally_ = nullptr;
  long line_ = 1;
  long lineStart_ = 1;
  long openQuoteLine_ = 0;
  bool lineHadControls_ = false;
  std::vector<RawField> fields_;
  RawField dropped_;  // a value beyond the header's columns: only its state is kept
  std::vector<std::string> columns_;
};

struct CsvTable {
  std::vector<std::string> columns;
  std::vector<std::vector<CsvValue>> records;  // each exactly as long as columns
  long openQuoteLine = 0;                     // as CsvReader says
};

// A whole text read at once (a short text, or a test's), its encoding chosen first.
CsvTable ParseCsv(std::string_view content);

// A value to write: quoted when it holds a comma, quote, line break or edge blanks.
std::string CsvField(std::string_view value);

}  // namespace qc
