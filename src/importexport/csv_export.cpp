#include "importexport/csv_export.h"

#include <algorithm>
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

}  // namespace

std::string EventsAsCsv(Database& db) {
  std::vector<EventRow> events = ReadAllEvents(db);
  std::stable_sort(events.begin(), events.end(),
                   [](const EventRow& a, const EventRow& b) { return a.WhenDate < b.WhenDate; });
  std::string out;
  for (std::size_t i = 0; i < kImportFieldNames.size(); ++i)
    out += (i ? "," : "") + std::string(kImportFieldNames[i]);
  out += "\r\n";
  for (const EventRow& e : events) {
    const std::string fields[] = {FormatIsoDate(e.WhenDate), e.CalName, e.FullName, e.URL,
                                  e.Location, e.Description, Time(e.UseStartTime, e.StartTime),
                                  Time(e.UseEndTime, e.EndTime), e.TimeZone};
    for (std::size_t i = 0; i < std::size(fields); ++i)
      out += (i ? "," : "") + CsvField(SpreadsheetSafeText(fields[i]));
    out += "\r\n";
  }
  return out;
}

CsvExportResult ExportCsv(Context& ctx, const std::string& path) {
  CsvExportResult result;
  try {
    if (const ExportTargetCheck check = CheckExportTarget(path, ctx.app.ProjectPath);
        check.verdict == ExportTargetCheck::Verdict::Refused)
      throw std::runtime_error(check.refusal);
    const std::string content = EventsAsCsv(ctx.ProjectDatabase);
    if (std::string error; !ReplaceFileContent(path, content, &error))
      throw std::runtime_error(error);
    result.exported = static_cast<int>(CountEvents(ctx.ProjectDatabase));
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
