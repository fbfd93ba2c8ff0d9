#include "importexport/csv_reader.h"

#include <algorithm>

#include "core/text.h"
#include "importexport/windows1252.h"

namespace qc {
namespace {

struct RawField {
  std::string text;
  bool quoted = false;
};

// Splits decoded text into lines of fields.
std::vector<std::vector<RawField>> SplitRecords(std::string_view text) {
  std::vector<std::vector<RawField>> lines;
  std::vector<RawField> line;
  RawField field;
  bool inQuotes = false;
  bool lineHasContent = false;
  auto endField = [&] {
    line.push_back(std::move(field));
    field = {};
  };
  auto endLine = [&] {
    endField();
    if (lineHasContent) lines.push_back(std::move(line));
    line.clear();
    lineHasContent = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inQuotes) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field.text += '"';
          ++i;
        } else {
          inQuotes = false;
        }
      } else {
        field.text += c;
      }
      continue;
    }
    if (c == '"') {
      // A quote opens a quoted value only at its start (blanks before it are dropped);
      // elsewhere it is an ordinary character.
      if (Trim(field.text).empty() && !field.quoted) {
        field.text.clear();
        field.quoted = true;
        inQuotes = true;
        lineHasContent = true;
      } else {
        field.text += c;
      }
    } else if (c == ',') {
      lineHasContent = true;
      endField();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endLine();
    } else {
      if (c != ' ' && c != '\t') lineHasContent = true;
      field.text += c;
    }
  }
  if (!line.empty() || lineHasContent || !field.text.empty()) endLine();
  return lines;
}

CsvValue ToValue(RawField field) {
  if (!field.quoted) field.text = Trim(field.text);
  if (field.text.empty()) return std::nullopt;
  return std::move(field.text);
}

}  // namespace

CsvTable ParseCsv(std::string_view content) {
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  std::string decoded = IsValidUtf8(content) ? std::string(content) : Windows1252ToUtf8(content);
  auto lines = SplitRecords(decoded);
  CsvTable table;
  if (lines.empty()) return table;
  for (std::size_t i = 0; i < lines[0].size(); ++i) {
    std::string name = Trim(lines[0][i].text);
    const std::string position = std::to_string(i + 1);
    if (name.empty()) name = "Field" + position;
    if (std::find(table.columns.begin(), table.columns.end(), name) != table.columns.end())
      name += position;
    table.columns.push_back(std::move(name));
  }
  for (std::size_t l = 1; l < lines.size(); ++l) {
    std::vector<CsvValue> record(table.columns.size());
    for (std::size_t i = 0; i < record.size() && i < lines[l].size(); ++i)
      record[i] = ToValue(std::move(lines[l][i]));
    table.records.push_back(std::move(record));
  }
  return table;
}

std::string CsvField(std::string_view value) {
  const bool needsQuotes = value.find_first_of(",\"\r\n") != std::string_view::npos ||
                           (!value.empty() && (value.front() == ' ' || value.back() == ' ' ||
                                               value.front() == '\t' || value.back() == '\t'));
  if (!needsQuotes) return std::string(value);
  std::string out = "\"";
  for (const char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace qc
