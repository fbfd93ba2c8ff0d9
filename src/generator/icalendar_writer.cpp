/*
 * Turns project events into iCalendar text through libical and streams it to a sink.
 * ICalendarWriter serializes an empty VCALENDAR once and splits it before its END line. It then
 * emits the head, one VEVENT per Add and the tail from Finish, so Finish must come last. An
 * event's dates come from its RecurrenceRule in one of three forms. A single event gets one day. A
 * rule PatternRRule can express becomes an RRULE with COUNT or UNTIL and EXDATEs. Any other rule
 * becomes DTSTART plus RDATEs over the options' fallback window.
 */
#include "generator/icalendar_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <set>

#include "core/text.h"
#include "generator/event_markup.h"
#include "recurrence/occurrence_expander.h"

namespace qc {
namespace {

// The widest BYSETPOS that every month reaches: months have at least 20 weekdays and 8
// weekend days. Beyond it the kinds fall back to the last such day, which no RRULE says.
constexpr int kFewestWeekdays = 20;
constexpr int kFewestWeekendDays = 8;

// Lets Component free a libical component when it leaves scope, including on Add's early return.
struct ComponentDeleter {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// libical's BY-day encoding is the weekday (1 Sunday to 7 Saturday) plus eight times the position,
// signed as the position. Last (-1) Monday (2) gives -10, the second Monday 18, and position 0
// means every such day.
short EncodeDay(int weekday, int position) {
  const int magnitude = std::abs(position) * 8 + weekday;
  return static_cast<short>(position < 0 ? -magnitude : magnitude);
}

// Appends value to a libical BY* list (terminated by ICAL_RECURRENCE_ARRAY_MAX).
template <std::size_t N>
void Append(short (&list)[N], int value) {
  // Stops one short of N so the terminator always has a slot after the new value; a list with no
  // free slot stays unchanged.
  for (std::size_t i = 0; i + 1 < N; ++i) {
    if (list[i] == ICAL_RECURRENCE_ARRAY_MAX) {
      list[i] = static_cast<short>(value);
      list[i + 1] = ICAL_RECURRENCE_ARRAY_MAX;
      return;
    }
  }
}

// The position part of the two position kinds; false when no RRULE says it.
bool AddPosition(icalrecurrencetype& r, int ordinal, int dayKind) {
  const int position = ordinal == kOrdinalLast ? -1 : ordinal;
  if (dayKind == kDayKindDay) {
    Append(r.by_month_day, position);
    return true;
  }
  if (dayKind == kDayKindWeekday || dayKind == kDayKindWeekendDay) {
    const bool weekdays = dayKind == kDayKindWeekday;
    // BYSETPOS picks the n-th of the listed days in the period. Last (-1) passes this check, so
    // "last weekday" becomes BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1.
    if (position > (weekdays ? kFewestWeekdays : kFewestWeekendDays)) return false;
    for (int day = 1; day <= 7; ++day) {
      if ((day >= 2 && day <= 6) == weekdays) Append(r.by_day, EncodeDay(day, 0));
    }
    Append(r.by_set_pos, position);
    return true;
  }
  // Any other dayKind is used as a libical weekday number, so the second Monday becomes BYDAY=2MO.
  Append(r.by_day, EncodeDay(dayKind, position));
  return true;
}

std::optional<double> TimeOf(const EventRow& event) {
  // An untimed event has no time, which makes its days DATE values.
  if (!event.UseStartTime) return std::nullopt;
  return event.StartTime;
}

// libical stops at control characters of a URI or UID; they never belong in one.
std::string WithoutControls(const std::string& text) {
  std::string clean;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
  }
  return clean;
}

// The event's days beside its RRULE: the COUNT or UNTIL, and the EXDATEs of the pattern
// days its exception rows remove.
struct RuleLimits {
  int count = 0;
  std::optional<OleDay> until;
  std::set<OleDay> excluded;
};

RuleLimits LimitsOf(const RecurrenceRule& rule, std::span<const RecurrenceException> exceptions) {
  RuleLimits limits;
  RecurrenceRule bare = rule;
  // The end day, capped at kLastSupportedDay, which also stands in for a rule without an end.
  const OleDay last = rule.end > 0 ? std::min(rule.end, kLastSupportedDay) : kLastSupportedDay;
  if (rule.times > 0 && rule.end > 0) {
    // Both limits stored: whichever ends the series first.
    bare.end = 0;
    // With end cleared, more pattern days up to last than times means the count ends the series
    // first, so COUNT is written. With times 5 and only 4 days before the end, UNTIL is written
    // instead.
    const std::vector<OleDay> days = ExpandOccurrences(bare, {}, rule.start, last);
    if (static_cast<int>(days.size()) > rule.times) limits.count = rule.times;
    else limits.until = rule.end;
    // End is restored so that exception days are expanded only within the series' real end.
    bare.end = rule.end;
  } else if (rule.times > 0) {
    limits.count = rule.times;
  } else if (rule.end > 0) {
    limits.until = rule.end;
  }
  for (const RecurrenceException& ex : exceptions) {
    // Rows of other events are ignored.
    if (ex.EventId != rule.eventId) continue;
    // Each exception, a day or a range, is clipped to [start, last]. A range wholly outside is
    // skipped, and each pattern day left inside becomes an EXDATE.
    const OleDay from = std::max(ex.StartDate, rule.start);
    const OleDay to = std::min(ex.IsRange ? ex.EndDate : ex.StartDate, last);
    if (from > to) continue;
    for (const OleDay day : ExpandOccurrences(bare, {}, from, to)) limits.excluded.insert(day);
  }
  return limits;
}

// Only a timed event whose trimmed zone text is UTC, in any letter case, is written with Z; the
// rest stay floating.
bool InUtc(const EventRow& e) { return e.UseStartTime && EqualsNoCase(Trim(e.TimeZone), "UTC"); }

// The text of a day, or of a moment of it in the event's time (floating, or UTC with Z).
std::string DateText(const EventRow& e, OleDay day, std::optional<double> time) {
  const icaltimetype t = ICalTimeOf(day, time);
  char text[32];
  // An untimed day gives yyyymmdd; a timed one gives yyyymmddThhmmss, with a trailing Z in UTC.
  if (t.is_date) {
    std::snprintf(text, sizeof text, "%04d%02d%02d", t.year, t.month, t.day);
  } else {
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d%s", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, InUtc(e) ? "Z" : "");
  }
  return text;
}

// libical makes no date value past the year 3000, though it reads and writes one: the
// properties of days are made from their text, so that every day the calendar holds is
// written.
void AddDay(icalcomponent* event, const char* name, const EventRow& e, OleDay day,
            std::optional<double> time) {
  const std::string text =
      std::string(name) + (time ? ":" : ";VALUE=DATE:") + DateText(e, day, time);
  // Text libical cannot parse yields no property, and that day is then left out.
  if (icalproperty* p = icalproperty_new_from_string(text.c_str())) icalcomponent_add_property(event, p);
}

void AddX(icalcomponent* component, const char* name, const std::string& value) {
  // A blank value gives no property.
  if (Trim(value).empty()) return;
  icalproperty* p = icalproperty_new_x(value.c_str());
  icalproperty_set_x_name(p, name);
  icalcomponent_add_property(component, p);
}

void LimitRRule(icalrecurrencetype& r, const RuleLimits& limits, const EventRow& e) {
  // A COUNT of 0 writes none. UNTIL carries the event's start time when timed, and the UTC zone
  // for a UTC event, so it matches DTSTART's form.
  r.count = limits.count;
  if (limits.until) {
    r.until = ICalTimeOf(*limits.until, TimeOf(e));
    if (InUtc(e)) r.until.zone = icaltimezone_get_utc_timezone();
  }
}

void AddText(icalcomponent* event, icalproperty* (*make)(const char*), const std::string& text) {
  if (!Trim(text).empty()) icalcomponent_add_property(event, make(text.c_str()));
}

icalcomponent* NewEventComponent(const EventRow& e, const ICalendarOptions& options) {
  icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
  icalcomponent_add_property(
      event, icalproperty_new_uid(WithoutControls(EventUid(e.EventId, options.uidToken)).c_str()));
  // Every event takes the same stamp from the options, so equal options and events give equal
  // text.
  icalcomponent_add_property(
      event, icalproperty_new_dtstamp(icaltime_from_string(options.stamp.c_str())));
  // A blank full name falls back to the calendar name as SUMMARY.
  const std::string& name = Trim(e.FullName).empty() ? e.CalName : e.FullName;
  icalcomponent_add_property(event, icalproperty_new_summary(name.c_str()));
  AddText(event, icalproperty_new_location, e.Location);
  AddText(event, icalproperty_new_description, e.Description);
  // A link a page would not make (javascript: and the like) is no link in a feed either.
  if (const std::string url = WithoutControls(LinkableUrl(e.URL)); !url.empty())
    icalcomponent_add_property(event, icalproperty_new_url(url.c_str()));
  if (e.Private) icalcomponent_add_property(event, icalproperty_new_class(ICAL_CLASS_PRIVATE));
  AddX(event, kCalNameProperty, e.CalName);
  AddX(event, kTimeZoneProperty, e.TimeZone);
  return event;
}

void AddStartAndEnd(icalcomponent* event, const EventRow& e, OleDay day) {
  AddDay(event, "DTSTART", e, day, TimeOf(e));
  // DTEND is written only for a timed event whose end is after its start on the same day;
  // otherwise DTSTART stands alone.
  if (e.UseStartTime && e.UseEndTime && e.EndTime > e.StartTime)
    AddDay(event, "DTEND", e, day, e.EndTime);
}

void AddRDates(icalcomponent* event, const EventRow& e, std::span<const OleDay> days) {
  for (const OleDay day : days) AddDay(event, "RDATE", e, day, TimeOf(e));
}

enum class Written { Rule, Dates, Nothing };

Written AddDates(icalcomponent* event, const EventRow& e, std::span<const RecurrenceException> own,
                 const ICalendarOptions& options) {
  const RecurrenceRule rule = RecurrenceRule::FromEvent(e);
  if (!rule.IsRecurring()) {
    AddStartAndEnd(event, e, e.WhenDate);
    // A single event reports Rule, so it counts as written but not among asDates.
    return Written::Rule;
  }
  // A rule that never occurs, or whose pattern matches no day, leaves the event out.
  if (!rule.CanOccur()) return Written::Nothing;
  const std::optional<OleDay> first = FirstPatternDay(rule);
  if (!first) return Written::Nothing;
  if (std::optional<icalrecurrencetype> r = PatternRRule(rule)) {
    // On this path the event's exceptions become EXDATEs through LimitsOf. DTSTART is the first
    // pattern day, which is the RRULE's first instance.
    const RuleLimits limits = LimitsOf(rule, own);
    LimitRRule(*r, limits, e);
    AddStartAndEnd(event, e, *first);
    icalcomponent_add_property(event, icalproperty_new_rrule(*r));
    for (const OleDay day : limits.excluded) AddDay(event, "EXDATE", e, day, TimeOf(e));
    return Written::Rule;
  }
  // No RRULE expresses the rule, so its occurrences in the fallback window, with own passed to the
  // expander, become DTSTART on the first and RDATEs on the rest. None in the window drops the
  // event.
  const std::vector<OleDay> days =
      ExpandOccurrences(rule, own, options.fallbackFirst, options.fallbackLast);
  if (days.empty()) return Written::Nothing;
  AddStartAndEnd(event, e, days.front());
  AddRDates(event, e, std::span(days).subspan(1));
  return Written::Dates;
}

}  // namespace

icaltimetype ICalTimeOf(OleDay day, std::optional<double> time) {
  icaltimetype t = icaltime_null_time();
  const Ymd ymd = SplitDay(day);
  t.year = ymd.year;
  t.month = ymd.month;
  t.day = ymd.day;
  if (time) {
    const Hms hms = SplitTime(*time);
    // A time that rounds up to midnight stays on its day.
    t.hour = std::min(hms.hours, 23);
    // So a time that rounds to 24:00:00 is written as 23:59:59.
    t.minute = hms.hours > 23 ? 59 : hms.minutes;
    t.second = hms.hours > 23 ? 59 : hms.seconds;
    t.is_date = 0;
  } else {
    t.is_date = 1;
  }
  return t;
}

// The time part and any zone are ignored.
OleDay OleDayOf(const icaltimetype& time) { return DateSerial(time.year, time.month, time.day); }

std::string EventUid(std::int32_t eventId, const std::string& uidToken) {
  return "event-" + std::to_string(eventId) + "-" + uidToken + "@quillion";
}

std::time_t LocalMoment(OleDay day, double time) {
  const Ymd ymd = SplitDay(day);
  const Hms hms = SplitTime(time);
  std::tm local{};
  local.tm_year = ymd.year - 1900;
  local.tm_mon = ymd.month - 1;
  local.tm_mday = ymd.day;
  local.tm_hour = hms.hours;
  local.tm_min = hms.minutes;
  local.tm_sec = hms.seconds;
  // -1 lets mktime decide whether daylight saving applies on that day.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

std::string UtcStampOf(const LocalNow& now) {
  const std::time_t moment = LocalMoment(now.day, now.time);
  std::tm utc{};
  gmtime_r(&moment, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::optional<OleDay> FirstPatternDay(const RecurrenceRule& rule) {
  if (!rule.CanOccur()) return std::nullopt;
  RecurrenceRule bare = rule;
  // The count is cleared so it cannot cut the search short; the end still bounds it through last.
  bare.times = 0;
  const OleDay last = rule.end > 0 ? std::min(rule.end, kLastSupportedDay) : kLastSupportedDay;
  // Windows that double in length: most rules match within days, a few within decades.
  for (OleDay from = rule.start, length = 64; from <= last; from += length, length *= 2) {
    // Windows run from start to start+63, then over the next 128 days, then 256, and so on. The
    // 64-bit sum keeps the window end from overflowing before it is capped at last.
    const OleDay to = static_cast<OleDay>(std::min<std::int64_t>(std::int64_t{from} + length - 1, last));
    const std::vector<OleDay> days = ExpandOccurrences(bare, {}, from, to);
    if (!days.empty()) return days.front();
  }
  return std::nullopt;
}

std::optional<icalrecurrencetype> PatternRRule(const RecurrenceRule& rule) {
  if (!rule.CanOccur()) return std::nullopt;
  icalrecurrencetype r;
  icalrecurrencetype_clear(&r);
  // The interval must fit libical's short field; a larger one has no RRULE.
  if (rule.interval > 0x7fff) return std::nullopt;
  switch (rule.kind) {
    case RecurrenceKind::None:
      return std::nullopt;
    case RecurrenceKind::YearlyDate:
      r.freq = ICAL_YEARLY_RECURRENCE;
      Append(r.by_month, rule.month);
      Append(r.by_month_day, rule.day);
      break;
    case RecurrenceKind::YearlyPosition:
      r.freq = ICAL_YEARLY_RECURRENCE;
      Append(r.by_month, rule.month);
      if (!AddPosition(r, rule.ordinal, rule.dayKind)) return std::nullopt;
      break;
    case RecurrenceKind::MonthlyDay:
      r.freq = ICAL_MONTHLY_RECURRENCE;
      r.interval = static_cast<short>(rule.interval);
      Append(r.by_month_day, rule.day);
      break;
    case RecurrenceKind::MonthlyPosition:
      r.freq = ICAL_MONTHLY_RECURRENCE;
      r.interval = static_cast<short>(rule.interval);
      if (!AddPosition(r, rule.ordinal, rule.dayKind)) return std::nullopt;
      break;
    case RecurrenceKind::Weekly:
      r.freq = ICAL_WEEKLY_RECURRENCE;
      r.interval = static_cast<short>(rule.interval);
      // The kinds count weeks from the weekday of the series' start.
      r.week_start = static_cast<icalrecurrencetype_weekday>(Weekday(rule.start));
      for (int day = 1; day <= 7; ++day) {
        // Bit 0 of weekdays is Sunday (day 1), up to bit 6 for Saturday; 0b0010010 gives
        // BYDAY=MO,TH.
        if (rule.weekdays & (1u << (day - 1))) Append(r.by_day, EncodeDay(day, 0));
      }
      break;
    case RecurrenceKind::Daily:
      // A daily rule with interval 0 means every weekday and is written as weekly on Monday to
      // Friday.
      if (rule.interval == 0) {
        r.freq = ICAL_WEEKLY_RECURRENCE;
        for (int day = 2; day <= 6; ++day) Append(r.by_day, EncodeDay(day, 0));
      } else {
        r.freq = ICAL_DAILY_RECURRENCE;
        r.interval = static_cast<short>(rule.interval);
      }
      break;
  }
  return r;
}

std::optional<SeriesRule> SeriesRuleOf(const EventRow& event) {
  const RecurrenceRule rule = RecurrenceRule::FromEvent(event);
  // A single event gets its day and an empty RRULE.
  if (!rule.IsRecurring()) return SeriesRule{event.WhenDate, {}};
  if (!rule.CanOccur()) return std::nullopt;
  const std::optional<OleDay> first = FirstPatternDay(rule);
  std::optional<icalrecurrencetype> r = PatternRRule(rule);
  if (!first || !r) return std::nullopt;
  // The limits come from the rule alone, so only COUNT or UNTIL is set and no EXDATE days are
  // gathered.
  LimitRRule(*r, LimitsOf(rule, {}), event);
  char* text = icalrecurrencetype_as_string_r(&*r);
  SeriesRule series{*first, text ? text : ""};
  // The text is copied into series before its libical buffer is freed.
  if (text) icalmemory_free_buffer(text);
  return series;
}

ICalendarWriter::ICalendarWriter(const ICalendarOptions& options, Sink sink)
    : options_(options), sink_(std::move(sink)) {
  Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(),
                             icalproperty_new_prodid("-//Orvane//Quillion Creator//EN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  AddX(calendar.get(), "X-WR-CALNAME", options.calendarName);
  // The calendar's own lines go first and its END line last; each event is written
  // between them as it comes, so that no file is held whole.
  const std::string text = Serialize(calendar.get());
  constexpr std::string_view kEnd = "END:VCALENDAR\r\n";
  const std::size_t end = text.rfind(kEnd);
  // Without the END line, the whole text is the head and the tail is empty.
  head_ = end == std::string::npos ? text : text.substr(0, end);
  tail_ = end == std::string::npos ? std::string() : text.substr(end);
}

std::string ICalendarWriter::Serialize(icalcomponent* component) {
  std::string text;
  if (char* written = icalcomponent_as_ical_string_r(component)) {
    text = written;
    icalmemory_free_buffer(written);
  }
  return text;
}

void ICalendarWriter::Add(const EventRow& e, std::span<const RecurrenceException> own) {
  // The head goes out before the first event rather than in the constructor.
  if (!headWritten_) {
    sink_(head_);
    headWritten_ = true;
  }
  Component event(NewEventComponent(e, options_));
  const Written written = AddDates(event.get(), e, own, options_);
  // An event without dates is counted but never reaches the sink.
  if (written == Written::Nothing) {
    ++result_.withoutDates;
    return;
  }
  ++result_.written;
  if (written == Written::Dates) ++result_.asDates;
  sink_(Serialize(event.get()));
}

ICalendarText ICalendarWriter::Finish() {
  // Without any Add the head is still written, so an empty calendar is still a whole file.
  if (!headWritten_) sink_(head_);
  headWritten_ = true;
  sink_(tail_);
  return result_;
}

ICalendarText WriteICalendar(std::span<const EventRow> events, const ExceptionsByEvent& exceptions,
                             const ICalendarOptions& options) {
  std::string text;
  // Collects every piece into one string; Finish returns only the counts, so the text is moved in
  // afterwards.
  ICalendarWriter writer(options, [&](std::string_view piece) { text.append(piece); });
  for (const EventRow& e : events) {
    std::span<const RecurrenceException> own;
    if (const auto it = exceptions.find(e.EventId); it != exceptions.end()) own = it->second;
    writer.Add(e, own);
  }
  ICalendarText result = writer.Finish();
  result.text = std::move(text);
  return result;
}

}  // namespace qc
