#include "importexport/spreadsheet_text.h"

namespace qc {
namespace {

// Whether the text, after any apostrophes it begins with, starts as a formula would.
bool LooksLikeFormula(std::string_view text) {
  const auto first = text.find_first_not_of('\'');
  return first != std::string_view::npos &&
         std::string_view("=+-@\t\r").find(text[first]) != std::string_view::npos;
}

}  // namespace

std::string SpreadsheetSafeText(std::string_view text) {
  return (LooksLikeFormula(text) ? "'" : "") + std::string(text);
}

std::string_view SpreadsheetTextValue(std::string_view field) {
  if (field.starts_with('\'') && LooksLikeFormula(field)) field.remove_prefix(1);
  return field;
}

}  // namespace qc
