/*
 * Writes every event of the project to a CSV file that the import reads back. ExportCsv checks the
 * target first. It then gives ReplaceFileContent a callback that writes HeaderLine, then EventLine
 * for each row of the events query, each line ending in CR LF. Any failure becomes one exception
 * caught at the end, whether from the target check, a write or the database. That failure is
 * logged and shown as a single message.
 */
#include "importexport/csv_export.h"

#include <cstdio>
#include <stdexcept>

#include "core/activity_log.h"
#include "core/file_io.h"
#include "importexport/csv_import.h"
#include "importexport/csv_reader.h"
#include "importexport/spreadsheet_text.h"
#include "project/context.h"
#include "project/event_store.h"
#include "project/export_target.h"

namespace qc {
namespace {

std::string Time(bool used, double time) { return used ? FormatHhMmSs(time) : std::string(); }

std::string HeaderLine() {
  std::string line;
  for (std::size_t i = 0; i < kImportFieldNames.size(); ++i)
    line += (i ? "," : "") + std::string(kImportFieldNames[i]);
  return line + "\r\n";
}

std::string EventLine(const EventRow& e) {
  // The order must follow kImportFieldNames, since each value is written under the header name at
  // the same position.
  const std::string fields[] = {FormatIsoDate(e.WhenDate), e.CalName, e.FullName, e.URL,
                                e.Location, e.Description, Time(e.UseStartTime, e.StartTime),
                                Time(e.UseEndTime, e.EndTime), e.TimeZone};
  std::string line;
  for (std::size_t i = 0; i < std::size(fields); ++i)
    line += (i ? "," : "") + CsvField(SpreadsheetSafeText(fields[i]));
  return line + "\r\n";
}

}  // namespace

CsvExportResult ExportCsv(Context& ctx, const std::string& path) {
  CsvExportResult result;
  try {
    // A refusal is thrown so that it goes through the same logging and message as every other
    // failure.
    if (const ExportTargetCheck check = CheckExportTarget(path, ctx.app.ProjectPath);
        check.verdict == ExportTargetCheck::Verdict::Refused)
      throw std::runtime_error(check.refusal);
    // readError keeps a database message apart from ReplaceFileContent's own error, and it is
    // preferred when both are set.
    std::string error, readError;
    int written = 0;
    // Each event goes to the file as it is read, so a large project is never held whole.
    const bool replaced = ReplaceFileContent(
        path,
        [&](std::FILE* out) {
          const auto put = [out](const std::string& line) {
            return std::fwrite(line.data(), 1, line.size(), out) == line.size();
          };
          if (!put(HeaderLine())) return false;
          try {
            Statement query = ctx.ProjectDatabase.Prepare(
                "SELECT * FROM \"events\" ORDER BY \"When Date\", \"Event ID\"");
            const EventColumns columns(query);
            while (query.Step()) {
              if (!put(EventLine(ReadEventRow(query, columns)))) return false;
              // written counts only fully written lines, and it is reported only once the
              // replacement has succeeded.
              ++written;
            }
          } catch (const DatabaseError& e) {
            readError = e.what();
            return false;
          }
          return true;
        },
        &error);
    if (!replaced) throw std::runtime_error(readError.empty() ? error : readError);
    result.exported = written;
    result.ok = true;
    result.message = std::to_string(result.exported) + " events were exported to " + path + ".";
    ctx.log.WriteLog(result.message, kLevelTerse);
    ctx.host().Message(result.message, "", Icon::Information);
  } catch (const std::exception& e) {
    result.message = "Unable to export events to " + path + " (" + e.what() + ").";
    ctx.log.WriteLog(result.message, kLevelErrorsOnly);
    ctx.host().Message(result.message, "", Icon::Warning);
  }
  return result;
}

}  // namespace qc
