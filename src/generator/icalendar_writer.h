// Events written as an iCalendar (RFC 5545) file with libical: the calendar's feed and the
// export to a file share this one writer.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <libical/ical.h>

#include "core/dates.h"
#include "project/event_row.h"
#include "recurrence/recurrence_rule.h"

namespace qc {

using ExceptionsByEvent = std::map<std::int32_t, std::vector<RecurrenceException>>;

struct ICalendarOptions {
  std::string calendarName;  // X-WR-CALNAME; empty: none
  std::string uidToken;      // the calendar's own part of every UID
  std::string stamp;         // DTSTAMP of every event, UTC as yyyymmddThhmmssZ
  // A rule no RRULE expresses is written as its occurrences (RDATEs) in this window
  // (inclusive days).
  OleDay fallbackFirst = 0;
  OleDay fallbackLast = 0;
};

struct ICalendarText {
  std::string text;   // the whole file, CR LF line ends, folded and escaped
  int written = 0;    // events written
  int asDates = 0;    // of those, written as their dates in the fallback window
  int withoutDates = 0;  // events left out: a rule that never occurs
};

// The properties of each event that keep what iCalendar has no place for, read back by
// our import: the event's short calendar name and the time zone it names.
inline constexpr const char* kCalNameProperty = "X-QUILLION-CALNAME";
inline constexpr const char* kTimeZoneProperty = "X-QUILLION-TIMEZONE";

// Writes a calendar a piece at a time: its head, each event as it is added, its end on
// Finish. The pieces together are what WriteICalendar returns.
class ICalendarWriter {
 public:
  using Sink = std::function<void(std::string_view)>;
  ICalendarWriter(const ICalendarOptions& options, Sink sink);
  void Add(const EventRow& event, std::span<const RecurrenceException> exceptions);
  // The counts (text empty: it went to the sink).
  ICalendarText Finish();

 private:
  static std::string Serialize(icalcomponent* component);
  ICalendarOptions options_;
  Sink sink_;
  std::string head_, tail_;
  bool headWritten_ = false;
  ICalendarText result_;
};

// One VEVENT per event, in the given order: its dates exactly as the project's rules give
// them (RRULE with COUNT or UNTIL and EXDATEs where the rule allows, otherwise RDATEs).
// An event's URL is written only when the pages would link it (LinkableUrl).
ICalendarText WriteICalendar(std::span<const EventRow> events, const ExceptionsByEvent& exceptions,
                             const ICalendarOptions& options);

// Where an event's series starts and its RRULE value ("FREQ=WEEKLY;COUNT=5;BYDAY=TU"; ""
// for a single event), without its exception dates; nothing when no RRULE gives its days.
struct SeriesRule {
  OleDay first = 0;
  std::string rrule;
};
std::optional<SeriesRule> SeriesRuleOf(const EventRow& event);

// The UID of an event: stable while the event and the calendar's token are.
std::string EventUid(std::int32_t eventId, const std::string& uidToken);

// The RRULE whose instances, counted from the rule's first pattern day, are exactly the
// rule's pattern days (no count, end or exceptions); nothing when no RRULE gives them.
std::optional<icalrecurrencetype> PatternRRule(const RecurrenceRule& rule);

// The rule's first pattern day on or after its start, within its end; nothing when the
// rule never matches.
std::optional<OleDay> FirstPatternDay(const RecurrenceRule& rule);

// A day, and a time of day for a timed event, as libical holds it (floating local time).
icaltimetype ICalTimeOf(OleDay day, std::optional<double> time);
// The day of a libical date or date-time as it stands (no zone conversion).
OleDay OleDayOf(const icaltimetype& time);

// The moment of a local wall-clock time on day, in the machine's time zone.
std::time_t LocalMoment(OleDay day, double time);

// UTC moment of a local wall-clock moment, as an iCalendar UTC date-time text.
std::string UtcStampOf(const LocalNow& now);

}  // namespace qc
