/*
 * Builds, for each public event a page shows, an entry holding its calendar file name, its repeat
 * rule and exceptions, and its "Add to calendar" link texts, then writes those files and removes
 * calendar files that no entry claims. PrepareEventCalendars must run first: it moves
 * run.shownEvents and run.shownExceptions into run.eventCalendars. WriteEventCalendars rewrites
 * only files whose fingerprint differs from the run's record, and it drops entries whose rule
 * yields no occurrence. AddToCalendarLinks reads the same map, so when called afterwards it
 * returns "" for dropped entries. Recurring events keep their link texts in the entry, while other
 * events build them on each call.
 */
#include "generator/event_calendars.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "core/activity_log.h"
#include "core/file_io.h"
#include "core/text.h"
#include "generator/generation_run.h"
#include "generator/file_inputs.h"
#include "generator/html_text.h"
#include "generator/icalendar_feed.h"
#include "generator/page_look.h"
#include "generator/plain_text.h"
#include "generator/site_address.h"
#include "generator/site_files.h"
#include "generator/text_append.h"
#include "project/calendar_feed.h"
#include "project/event_store.h"
#include "project/web_preferences.h"

namespace qc {
namespace {

// Google's address takes its values in the query; long descriptions are cut (at a
// character boundary) to keep the address within what browsers accept.
constexpr std::size_t kMaxDetails = 1500;

// Backs up from limit over UTF-8 continuation bytes (10xxxxxx) to the lead byte of the character
// the cut would split, and cuts before that lead byte. With limit 1500 and a two-byte character at
// bytes 1499 and 1500, the result keeps 1499 bytes.
std::string CutAtCharacter(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

std::string DayText(OleDay day) { return FormatDate(day, "yyyymmdd"); }

// Gives "yyyymmddThhmmss". Each part from 0 to 99 is written as two digits by hand (7 becomes
// "07"), and only a part outside that range goes through snprintf. For example, 14:05:00 ends in
// "T140500".
std::string MomentText(OleDay day, double time) {
  const Hms hms = SplitTime(time);
  // By hand: snprintf here was a twentieth of a generation run.
  std::string text = DayText(day) + "T";
  for (const int part : {hms.hours, hms.minutes, hms.seconds}) {
    if (part < 0 || part > 99) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "%02d", part);
      text += buffer;
    } else {
      text += static_cast<char>('0' + part / 10);
      text += static_cast<char>('0' + part % 10);
    }
  }
  return text;
}

// Google's dates: whole days end the day after (exclusive), timed events at their end
// time or, without one, at their start.
std::string GoogleDates(const EventRow& e, OleDay day) {
  // A whole-day event on day d gives "d/d+1", because Google's end day is exclusive.
  if (!e.UseStartTime) return DayText(day) + "/" + DayText(day + 1);
  const bool hasEnd = e.UseEndTime && e.EndTime > e.StartTime;
  // An end time that is not after the start is ignored, which leaves a range of zero length.
  return MomentText(day, e.StartTime) + "/" + MomentText(day, hasEnd ? e.EndTime : e.StartTime);
}

bool IsSeries(const EventCalendarEntry& entry) {
  // A series needs both a first day and a non-empty rule; an entry with only one of them is linked
  // by its occurrence's own day.
  return entry.seriesFirst && !entry.rrule.empty();
}

// The texts of an entry's links that every occurrence shares.
EventCalendarEntry::LinkParts MakeLinkParts(const EventCalendarEntry& entry) {
  const EventRow& e = entry.event;
  const std::string name = PlainEventName(e);
  // The name is escaped twice: once for the aria-label inside HTML, and once for Google's query
  // string.
  EventCalendarEntry::LinkParts parts{HtmlEscape(name), UrlEscape(name), {}};
  if (const std::string details = CutAtCharacter(PlainText(e.Description), kMaxDetails); !details.empty())
    parts.googleExtra += "&details=" + UrlEscape(details);
  if (const std::string location = PlainText(e.Location); !location.empty())
    parts.googleExtra += "&location=" + UrlEscape(location);
  // Only a series gets &recur, so Google repeats the event from seriesFirst. These extra parts are
  // escaped once and reused for every occurrence.
  if (IsSeries(entry)) parts.googleExtra += "&recur=" + UrlEscape("RRULE:" + entry.rrule);
  return parts;
}

// Google Calendar's event-template address for the occurrence: the series with its rule
// when an RRULE gives its days, else the occurrence's own day.
std::string GoogleAddress(const EventCalendarEntry& entry, const EventCalendarEntry::LinkParts& parts,
                          const EventRow& occurrence) {
  // For a series, every occurrence yields the same address, which is why PrepareEventCalendars can
  // build a series' whole link text once.
  const OleDay day = IsSeries(entry) ? *entry.seriesFirst : occurrence.WhenDate;
  std::string address = "https://calendar.google.com/calendar/render?action=TEMPLATE&text=";
  Append(address, parts.googleName, "&dates=", UrlEscape(GoogleDates(entry.event, day)),
         parts.googleExtra);
  return address;
}

std::string LinksText(const GenerationRun& run, const EventCalendarEntry& entry,
                      const EventCalendarEntry::LinkParts& parts, const EventRow& occurrence) {
  const std::string& name = parts.linkName;
  // The Google address is HTML-escaped after its values were URL-escaped, because its & separators
  // stand inside an href attribute.
  return std::string(kNewLine) + "<p class=\"qc-add\"><font size=\"2\" face=\"" + FontList(run.prefs) +
         "\"><a href=\"" + HtmlEscape(entry.fileName) +
         "\" type=\"text/calendar\" aria-label=\"Add to calendar: " + name +
         "\">Add to calendar</a> | <a href=\"" + HtmlEscape(GoogleAddress(entry, parts, occurrence)) +
         "\" target=\"_blank\" rel=\"noopener\" aria-label=\"Add to Google Calendar: " + name +
         "\">Add to Google Calendar</a></font></p>";
}

}  // namespace

void PrepareEventCalendars(GenerationRun& run) {
  // Cleared first, so no entry of an earlier run remains.
  run.eventCalendars.clear();
  // From what the compilation read: the project file is being written meanwhile.
  ExceptionsByEvent exceptions = std::exchange(run.shownExceptions, {});
  // Only events a page shows: no link leads to the file of any other.
  for (EventRow& event : std::exchange(run.shownEvents, {})) {
    // Private events get no entry, so AddToCalendarLinks returns "" for them and
    // WriteEventCalendars deletes any file of theirs left in the folder.
    if (event.Private) continue;
    const std::optional<SeriesRule> series = SeriesRuleOf(event);
    EventCalendarEntry entry;
    entry.fileName = EventCalendarFileName(run.pagePrefix, event.EventId);
    if (series) {
      entry.seriesFirst = series->first;
      entry.rrule = series->rrule;
    }
    // Moves this event's exceptions out of the local map; an event with no exceptions keeps an
    // empty list.
    if (auto own = exceptions.find(event.EventId); own != exceptions.end())
      entry.exceptions = std::move(own->second);
    entry.event = std::move(event);
    // Only recurring events, which reach AddToCalendarLinks once per occurrence, get their link
    // parts built here. A series also gets its complete link text, shared by all its occurrences.
    if (entry.event.RecurValue != 0) {
      entry.linkParts = MakeLinkParts(entry);
      if (IsSeries(entry)) entry.seriesLinks = LinksText(run, entry, *entry.linkParts, entry.event);
    }
    // emplace keeps the first entry for an EventId, so a later duplicate is dropped.
    run.eventCalendars.emplace(entry.event.EventId, std::move(entry));
  }
}

std::string AddToCalendarLinks(const GenerationRun& run, const EventRow& occurrence) {
  const auto it = run.eventCalendars.find(occurrence.EventId);
  // An event with no entry, or with an empty file name, gets no links.
  if (it == run.eventCalendars.end() || it->second.fileName.empty()) return {};
  const EventCalendarEntry& entry = it->second;
  if (entry.seriesLinks) return *entry.seriesLinks;
  // made owns any parts built on demand, so the reference below stays valid until LinksText
  // returns.
  std::optional<EventCalendarEntry::LinkParts> made;
  const EventCalendarEntry::LinkParts& parts =
      entry.linkParts ? *entry.linkParts : made.emplace(MakeLinkParts(entry));
  return LinksText(run, entry, parts, occurrence);
}

void WriteEventCalendars(GenerationRun& run) {
  namespace fs = std::filesystem;
  if (!run.eventCalendars.empty()) {
    // The options and header are the same for every file; only the event and its exceptions differ
    // between fingerprints.
    ICalendarOptions options;
    options.uidToken = CalendarUidToken(run.db);
    options.fallbackFirst = run.windowStart;
    options.fallbackLast = run.windowEnd;
    const Fingerprint header = ICalendarHeader(options);
    for (auto it = run.eventCalendars.begin(); it != run.eventCalendars.end();) {
      EventCalendarEntry& entry = it->second;
      ExceptionsByEvent own;
      // own holds only this event's exceptions, keyed as the writer expects; it feeds both the
      // fingerprint and the written file.
      if (!entry.exceptions.empty()) own.emplace(entry.event.EventId, entry.exceptions);
      const std::span<const EventRow> one(&entry.event, 1);
      ICalendarEventsDigest digest;
      digest.Add(entry.event, own);
      const std::string fingerprint = ICalendarFingerprint(header, digest);
      // A recorded file was written, so its rule occurs.
      if (!run.FileMatchesRecord(entry.fileName, fingerprint)) {
        const ICalendarText calendar =
            StampedICalendar(run, run.outputFolder + entry.fileName, one, own, options);
        // written counts the occurrences the writer emitted.
        if (calendar.written == 0) {
          // A rule that never occurs: no file, and no link to one.
          it = run.eventCalendars.erase(it);
          continue;
        }
        WriteSiteFile(run, entry.fileName, calendar.text, "event calendar file", false);
      }
      // The fingerprint is recorded on both paths, whether the file was rewritten or left as it
      // was.
      run.RecordFile(entry.fileName, fingerprint);
      ++it;
    }
  }
  // Files whose event id has no entry, including entries erased above, are collected first and
  // deleted afterwards. A folder that cannot be read gives no names, so nothing is deleted.
  std::vector<fs::path> stale;
  for (const std::string& name : RegularFileNames(run.outputFolder).value_or(std::vector<std::string>{})) {
    // Names that do not follow the calendar-file pattern give no id and are left alone.
    const std::optional<std::int32_t> id = EventIdOfCalendarFile(name, run.pagePrefix);
    if (id && !run.eventCalendars.contains(*id)) stale.push_back(fs::path(run.outputFolder) / name);
  }
  for (const fs::path& path : stale) {
    const std::string name = path.filename().string();
    // remove returns false without an error when the file is already gone; in that case nothing is
    // logged.
    if (std::error_code removeError; fs::remove(path, removeError)) {
      run.log.ReportActivity("Deleting event calendar file " + name + ".");
    } else if (removeError) {
      run.log.ReportActivity("Unable to delete the event calendar file " + name + ": " +
                             removeError.message());
    }
  }
}

}  // namespace qc
