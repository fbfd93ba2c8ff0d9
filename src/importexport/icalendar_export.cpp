/*
 * Writes every project event to an iCalendar file. ExportICalendarFile checks the target path,
 * takes its writer options from the preferences, the database and the clock, and reads all
 * recurrence exceptions once. It then streams the events in Event ID order through ICalendarWriter
 * into the file given by ReplaceFileContent. A failure becomes a message logged at the errors-only
 * level; success reports the counts and is logged tersely.
 */
#include "importexport/icalendar_export.h"

#include <cstdio>
#include <span>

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
  // A refused target ends the export before the database is touched.
  if (const ExportTargetCheck check = CheckExportTarget(path, ctx.app.ProjectPath);
      check.verdict == ExportTargetCheck::Verdict::Refused)
    return fail(check.refusal);
  ICalendarText file;
  // Events whose rule cannot be written are given as their dates inside this window, the fallback
  // range.
  const GenerationWindow window = WindowOf(ctx.CalendarPreferences, ctx.clock.Today());
  std::string error, readError;
  try {
    Database& db = ctx.ProjectDatabase;
    ICalendarOptions options;
    options.calendarName = ctx.CalendarPreferences.Title;
    options.uidToken = CalendarUidToken(db);
    options.stamp = UtcStampOf(ctx.clock.Now());
    options.fallbackFirst = window.start;
    options.fallbackLast = window.end;
    const ExceptionsByEvent exceptions = ReadAllExceptions(db);
    // The events go to the file one by one as they are read, so that a large project is
    // never held whole in memory.
    const bool replaced = ReplaceFileContent(
        path,
        [&](std::FILE* out) {
          bool ok = true;
          ICalendarWriter writer(options, [&](std::string_view piece) {
            // Once a write falls short, ok stays false: later pieces are not written and the loop
            // below stops.
            ok = ok && std::fwrite(piece.data(), 1, piece.size(), out) == piece.size();
          });
          try {
            Statement query = db.Prepare("SELECT * FROM \"events\" ORDER BY \"Event ID\"");
            const EventColumns columns(query);
            while (ok && query.Step()) {
              const EventRow event = ReadEventRow(query, columns);
              std::span<const RecurrenceException> own;
              if (const auto it = exceptions.find(event.EventId); it != exceptions.end()) own = it->second;
              writer.Add(event, own);
            }
          } catch (const DatabaseError& e) {
            // Kept apart from error so that the message names the database failure rather than the
            // failed file replacement.
            readError = "the events could not be read (" + DescribeFailure(e) + ")";
            return false;
          }
          file = writer.Finish();
          // Returning false on a short write makes the replacement fail.
          return ok;
        },
        &error);
    if (!replaced) return fail(readError.empty() ? error : readError);
  } catch (const DatabaseError& e) {
    return fail("the events could not be read (" + DescribeFailure(e) + ")");
  }
  result.ok = true;
  result.exported = file.written;
  result.message = std::to_string(file.written) + (file.written == 1 ? " event was" : " events were") +
                   " exported to " + path + ".";
  // asDates counts events written as plain dates; withoutDates counts recurring events left out
  // because they never occur.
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
