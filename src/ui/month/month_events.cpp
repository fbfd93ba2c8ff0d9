/*
 * Turns a month's events into the lines of its day cells. ReadMonthLines runs one query over the
 * shown events and places each single event on its own day. It expands each recurring series
 * through the recurrence engine, reading the project's exceptions only once. MakeDayLine and
 * EventDetailText build each line's text, colour and underline flag.
 */
#include "ui/month/month_events.h"

#include <map>
#include <span>
#include <string>

#include "project/calendar_preferences.h"
#include "project/database.h"
#include "project/event_store.h"
#include "project/shown_events.h"
#include "recurrence/occurrence_expander.h"
#include "recurrence/recurrence_rule.h"

namespace qc {

// Without a start time only the full name is returned. The end time is added only when there is
// also a start time, e.g. "Party (7:00pm - 9:00pm)" on the 12-hour clock.
std::string EventDetailText(const EventRow& event, int clockHours) {
  std::string text = event.FullName;
  if (!event.UseStartTime) return text;
  text += " (" + FormatClockTime(event.StartTime, clockHours);
  if (event.UseEndTime) text += " - " + FormatClockTime(event.EndTime, clockHours);
  return text + ")";
}

DayLine MakeDayLine(const EventRow& event, const CalendarPreferences& prefs, int clockHours) {
  DayLine line;
  line.name = "\xE2\x80\xA2" + event.CalName;
  line.eventId = event.EventId;
  line.detail = EventDetailText(event, clockHours);
  line.color = event.UseDefaultEventNameColor ? prefs.DefEventNameColor : event.EventNameColor;
  // A stored 0, whether it comes from the default colour or the event's own, is replaced here, so
  // no line carries 0.
  if (line.color == 0) line.color = kUnsetColorStandIn;
  // Any one of a URL, a location, a start time, a graphic or a description is enough to underline
  // the line.
  line.underline = !event.URL.empty() || !event.Location.empty() || event.UseStartTime ||
                   event.UseGraphic || !event.Description.empty();
  return line;
}

std::vector<std::vector<DayLine>> ReadMonthLines(Database& db, const CalendarPreferences& prefs,
                                                 int clockHours, OleDay firstOfMonth) {
  const OleDay next = AddMonths(firstOfMonth, 1);
  // There is one element per day of the month: a 31-day month gets 31 elements, and the 1st's
  // lines sit at index 0.
  std::vector<std::vector<DayLine>> days(static_cast<std::size_t>(next - firstOfMonth));
  // Rows arrive in line order, so appending keeps every day's lines in that order.
  Statement query = db.Prepare(
      "SELECT * FROM " + ShownEventsSource(db) +
      " WHERE (\"When Date\" >= ?1 AND \"When Date\" < ?2) OR \"RecurValue\" <> 0 " +
      kDayLineOrder);
  // ?1 and ?2 bound a half-open range, so the next month's 1st is excluded. Recurring rows are
  // fetched whatever their date, because a series can start before this month.
  query.Bind(1, firstOfMonth).Bind(2, next);
  std::map<std::int32_t, std::vector<RecurrenceException>> exceptions;
  // Exceptions are read at most once, and only when the first recurring row that can occur turns
  // up. A month with only single events never reads them.
  bool exceptionsRead = false;
  const EventColumns columns(query);
  while (query.Step()) {
    const EventRow event = ReadEventRow(query, columns);
    // A row without a RecurValue is skipped entirely.
    if (!event.RecurValue) continue;  // a damaged row: neither single nor a sound series
    if (*event.RecurValue == 0) {
      // The range check keeps the index inside days before it is used.
      if (event.WhenDate >= firstOfMonth && event.WhenDate < next)
        days[static_cast<std::size_t>(event.WhenDate - firstOfMonth)].push_back(
            MakeDayLine(event, prefs, clockHours));
      continue;
    }
    const RecurrenceRule rule = RecurrenceRule::FromEvent(event);
    // Series that cannot occur are dropped before any exceptions are read.
    if (!rule.CanOccur()) continue;
    if (!exceptionsRead) {
      exceptions = ReadShownExceptions(db);
      exceptionsRead = true;
    }
    const auto own = exceptions.find(event.EventId);
    // A series with no exceptions gets an empty span.
    const std::span<const RecurrenceException> ownExceptions =
        own == exceptions.end() ? std::span<const RecurrenceException>()
                                : std::span<const RecurrenceException>(own->second);
    const std::vector<OleDay> occurrences =
        ExpandOccurrences(rule, ownExceptions, firstOfMonth, next - 1);
    if (occurrences.empty()) continue;
    // The line is built once and copied into each occurrence's day.
    const DayLine line = MakeDayLine(event, prefs, clockHours);
    for (const OleDay day : occurrences)
      days[static_cast<std::size_t>(day - firstOfMonth)].push_back(line);
  }
  return days;
}

}  // namespace qc
