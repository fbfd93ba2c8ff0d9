#include "importexport/icalendar_export.h"

#include "core/activity_log.h"
#include "core/file_io.h"
#include "generator/icalendar_writer.h"
#include "project/calendar_feed.h"
#include "project/context.h"
#include "project/event_store.h"
#include "project/export_target.h"

namespace qc {

ICalendarExportResult ExportICalendarFile(Context& ctx, const std::string& path) {
  ICalendarExportResult result;
  const auto fail = [&](const std::string& why) {
    result.message = "Unable to export events to " + path + ": " + why + ".";
    ctx.log.WriteLog(result.message, kLevelErrorsOnly);
    return result;
  };
  if (const ExportTargetCheck check = CheckExportTarget(path, ctx.app.ProjectPath);
      check.verdict == ExportTargetCheck::Verdict::Refused)
    return fail(check.refusal);
  ICalendarText file;
  const GenerationWindow window = WindowOf(ctx.CalendarPreferences, ctx.clock.Today());
  try {
    Database& db = ctx.ProjectDatabase;
    const std::vector<EventRow> events = ReadAllEvents(db);
    ICalendarOptions options;
    options.calendarName = ctx.CalendarPreferences.Title;
    options.uidToken = CalendarUidToken(db);
    options.stamp = UtcStampOf(ctx.clock.Now());
    options.fallbackFirst = window.start;
    options.fallbackLast = window.end;
    file = WriteICalendar(events, ReadAllExceptions(db), options);
  } catch (const DatabaseError& e) {
    return fail("the events could not be read (" + DescribeFailure(e) + ")");
  }
  if (std::string error; !ReplaceFileContent(path, file.text, &error)) return fail(error);
  result.ok = true;
  result.exported = file.written;
  result.message = std::to_string(file.written) + (file.written == 1 ? " event was" : " events were") +
                   " exported to " + path + ".";
  if (file.asDates > 0)
    result.message += " " + std::to_string(file.asDates) +
                      " of them repeat in a way no iCalendar rule says and were written as their "
                      "dates in the calendar's months.";
  if (file.withoutDates > 0)
    result.message += " " + std::to_string(file.withoutDates) +
                      " recurring events that never occur were left out.";
  ctx.log.WriteLog(result.message, kLevelTerse);
  return result;
}

}  // namespace qc
