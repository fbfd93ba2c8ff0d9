#include "generator/icalendar_feed.h"

#include <algorithm>

#include "core/activity_log.h"
#include "core/file_io.h"
#include "generator/file_inputs.h"
#include "generator/generation_run.h"
#include "generator/html_text.h"
#include "generator/icalendar_writer.h"
#include "project/calendar_feed.h"
#include "project/event_store.h"

namespace qc {
namespace {

constexpr int kFileAccessError = 75;

// The DTSTAMP a feed file was written with, so that unchanged events give the same text.
std::string StampIn(const std::string& feed) {
  const std::string key = "\nDTSTAMP:";
  const std::size_t at = feed.find(key);
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size();
  const std::size_t end = feed.find_first_of("\r\n", from);
  return feed.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

std::string SubscribeLink(const std::string& address) {
  if (address.empty()) return {};
  return "<P ALIGN=\"CENTER\"><A HREF=\"" + HtmlEscape(address) +
         "\" TYPE=\"text/calendar\">Subscribe</A></P>";
}

std::string StampedICalendar(const GenerationRun& run, const std::string& path,
                             std::span<const EventRow> events, const ExceptionsByEvent& exceptions,
                             ICalendarOptions options) {
  if (const std::optional<std::string> existing = ReadWholeFile(path)) {
    options.stamp = StampIn(*existing);
    if (!options.stamp.empty()) {
      std::string same = WriteICalendar(events, exceptions, options).text;
      if (same == *existing) return same;
    }
  }
  options.stamp = UtcStampOf(run.clock.Now());
  return WriteICalendar(events, exceptions, options).text;
}

void WriteCalendarFeed(GenerationRun& run) {
  std::vector<EventRow> events = ReadAllEvents(run.db);
  // Private events stay in the project only.
  std::erase_if(events, [](const EventRow& e) { return e.Private; });
  const ExceptionsByEvent exceptions = ReadAllExceptions(run.db);

  ICalendarOptions options;
  options.calendarName = run.prefs.Title;
  options.uidToken = CalendarUidToken(run.db);
  options.fallbackFirst = run.windowStart;
  options.fallbackLast = run.windowEnd;

  const std::string& name = run.feedFileName;
  const std::string path = run.outputFolder + name;
  const std::string fingerprint = ICalendarFingerprint(events, exceptions, options);
  run.RecordFile(name, fingerprint);
  if (run.FileMatchesRecord(name, fingerprint)) {
    run.log.ReportActivity("Calendar feed " + name + " is up-to-date.");
    return;
  }
  const std::string feed = StampedICalendar(run, path, events, exceptions, options);
  if (ReadWholeFile(path) == feed) {
    run.log.ReportActivity("Calendar feed " + name + " is up-to-date.");
    return;
  }
  run.log.ReportActivity("Updating calendar feed " + name + ".");
  run.BeforeReplacingFile();
  if (std::string error; !ReplaceFileContent(path, feed, &error))
    throw RunError(kFileAccessError, "Unable to write the calendar feed " + path + ": " + error);
}

}  // namespace qc
