#include "generator/icalendar_feed.h"

#include <algorithm>

#include "core/activity_log.h"
#include "core/file_io.h"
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

std::string SubscribeLink(const std::string& feedFileName) {
  if (feedFileName.empty()) return {};
  return "<P ALIGN=\"CENTER\"><A HREF=\"" + HtmlEscape(feedFileName) +
         "\" TYPE=\"text/calendar\">Subscribe</A></P>";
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
  const std::optional<std::string> existing = ReadWholeFile(path);
  if (existing) {
    options.stamp = StampIn(*existing);
    if (!options.stamp.empty() && WriteICalendar(events, exceptions, options).text == *existing) {
      run.log.ReportActivity("Calendar feed " + name + " is up-to-date.");
      return;
    }
  }
  options.stamp = UtcStampOf(run.clock.Now());
  const ICalendarText feed = WriteICalendar(events, exceptions, options);
  if (existing && *existing == feed.text) {
    run.log.ReportActivity("Calendar feed " + name + " is up-to-date.");
    return;
  }
  run.log.ReportActivity("Updating calendar feed " + name + ".");
  if (std::string error; !ReplaceFileContent(path, feed.text, &error))
    throw RunError(kFileAccessError, "Unable to write the calendar feed " + path + ": " + error);
}

}  // namespace qc
