// Our reader of comma-delimited files: the first line names the columns, each later line
// is one record. A value may be enclosed in double quotes, and then holds commas, line
// breaks and doubled quotes ("" for one "). Lines end in CRLF, LF or a lone CR. A UTF-8
// byte-order mark is skipped; a file that is not valid UTF-8 is read as Windows-1252.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qc {

// One value: nothing for an empty field (",," or a line shorter than the header).
using CsvValue = std::optional<std::string>;

struct CsvTable {
  std::vector<std::string> columns;  // names in file order, trimmed of blanks
  std::vector<std::vector<CsvValue>> records;  // each exactly as long as columns
};

// Reads the whole content of a file. Never throws on content: a quote left open runs to the
// end of the file, extra values beyond the header's columns are dropped, lines that are
// entirely empty are no records. A header column without a name is called "FieldN"
// (N its 1-based position) and a repeated name gets its position appended, so that every
// column can be named in a link.
CsvTable ParseCsv(std::string_view content);

// A value to write: quoted when it holds a comma, quote, line break or edge blanks.
std::string CsvField(std::string_view value);

}  // namespace qc
