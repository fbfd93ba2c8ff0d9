// Texts in comma-delimited files that a spreadsheet would run as a formula: one beginning
// with "=", "+", "-", "@", a tab or a carriage return. The export writes them behind one
// apostrophe, which spreadsheets take as "this is text", and the import takes it off again.
#pragma once

#include <string>
#include <string_view>

namespace qc {

// text with an apostrophe in front when a spreadsheet would run it, or when it is such a
// text already behind apostrophes (so that SpreadsheetTextValue gives back exactly text).
std::string SpreadsheetSafeText(std::string_view text);

// The value of a field of a comma-delimited file: without the one apostrophe
// SpreadsheetSafeText put in front (a view into field).
std::string_view SpreadsheetTextValue(std::string_view field);

}  // namespace qc
