// Writing the events of the open project to a comma-delimited file the import reads back:
// a header line with the nine importable field names, then one event per line in
// `When Date` order. Dates are written yyyy-mm-dd and times hh:mm:ss (24 hours), forms the
// import always reads; an unused time is left empty. A recurring event is written as its
// first date only (its rule and exceptions have no columns). A text a spreadsheet would run
// as a formula is written behind an apostrophe (SpreadsheetSafeText), which the import
// takes off again.
#pragma once

#include <string>

namespace qc {

class Context;

struct CsvExportResult {
  bool ok = false;
  int exported = 0;
  std::string message;  // shown and logged
};

// Writes the file through a new temporary file renamed over it (so a failure leaves the old
// file whole and no temporary behind), then shows and logs the outcome. Refuses a target
// that is a calendar project (CheckExportTarget); replacing an existing file is the
// caller's question.
CsvExportResult ExportCsv(Context& context, const std::string& path);

}  // namespace qc
