// Writing the events of the open project to a comma-delimited file the import reads back:
// a header line with the nine importable field names, then one event per line in
// `When Date` order. Dates are written yyyy-mm-dd and times hh:mm:ss (24 hours), forms the
// import always reads; an unused time is left empty. A recurring event is written as its
// first date only (its rule and exceptions have no columns).
#pragma once

#include <string>

namespace qc {

class Context;
class Database;

// The file's whole content.
std::string EventsAsCsv(Database& db);

struct CsvExportResult {
  bool ok = false;
  int exported = 0;
  std::string message;  // shown and logged
};

// Writes the file (replacing it only once complete), then shows and logs the outcome.
CsvExportResult ExportCsv(Context& context, const std::string& path);

}  // namespace qc
