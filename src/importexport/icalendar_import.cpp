/*
 * Turns iCalendar text into rows for the project's event store, and stores them. ReadICalendar
 * first recodes text that is not UTF-8. A Reader then splits the text into calendar and event
 * blocks, parses each calendar with libical and groups the VEVENT blocks by UID. Each group goes
 * to ReadSeries, which separates the series from its overrides. ReadDates stores a repeat as one
 * rule row when RecurrenceFromRRule can map it; otherwise it walks the rules over [first, last]
 * within the RuleBudget and stores the days through AddDays. ImportICalendarFile then inserts
 * every row in one transaction and builds the user's message from the reading's counters.
 */
#include "importexport/icalendar_import.h"

#include <libical/ical.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "core/activity_log.h"
#include "core/file_io.h"
#include "core/text.h"
#include "core/utf8_text.h"
#include "generator/icalendar_writer.h"
#include "importexport/icalendar_blocks.h"
#include "importexport/icalendar_rule_cost.h"
#include "importexport/icalendar_rule_days.h"
#include "importexport/icalendar_rules.h"
#include "importexport/outside_text.h"
#include "importexport/text_encoding.h"
#include "project/context.h"
#include "project/event_store.h"
#include "recurrence/occurrence_rules.h"
#include "recurrence/recurrence_rule.h"

namespace qc {
namespace {

// A repeat that gives more dates than this in the calendar's months is refused rather
// than stored as a flood of single events.
constexpr std::size_t kMostStandIns = 10000;
// The fewest days, each as far from the one before, that are stored as a daily series
// rather than as single dates; the most one series counts (a 16-bit field).
constexpr std::size_t kShortestRun = 3;
constexpr std::size_t kLongestRun = 0x7fff;
// The lengths of the event's text fields.
constexpr std::size_t kCalNameLength = 50;
// Limits are in characters as counted by Utf8Length, and cuts use Utf8Prefix, so a multi-byte
// character is never split; FitFields applies them after ReadParts has filled the row.
constexpr std::size_t kFullNameLength = 100;
constexpr std::size_t kLocationLength = 100;
constexpr std::size_t kTimeZoneLength = 30;
constexpr std::size_t kUrlLength = 255;

// Deleter for parsed components. icalcomponent_free frees a component together with the components
// inside it, which is why Read takes each event back out of its calendar before freeing that event
// on its own.
struct ComponentDeleter {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// The properties the import reads: a value libical could not parse in one of them makes
// the file unusable, while others are simply not needed.
constexpr const char* kReadProperties[] = {
    "DTSTART", "DTEND",   "DURATION", "RRULE",       "RDATE", "EXDATE", "EXRULE",
    "SUMMARY", "LOCATION", "DESCRIPTION", "URL",    "CLASS", "UID",    "RECURRENCE-ID"};

// The damage libical found in comp's own properties that the import can not pass over.
std::optional<std::string> DamageIn(icalcomponent* comp) {
  // Walks the X-LIC-ERROR properties libical attached to comp itself for what it could not parse.
  for (icalproperty* p = icalcomponent_get_first_property(comp, ICAL_XLICERROR_PROPERTY); p;
       p = icalcomponent_get_next_property(comp, ICAL_XLICERROR_PROPERTY)) {
    const char* text = icalproperty_get_xlicerror(p);
    const std::string error = text ? text : "";
    icalparameter* type = icalproperty_get_first_parameter(p, ICAL_XLICERRORTYPE_PARAMETER);
    // A component that failed to parse as a whole is refused whatever the error names.
    if (type && icalparameter_get_xlicerrortype(type) == ICAL_XLICERRORTYPE_COMPONENTPARSEERROR)
      return error;
    for (const char* name : kReadProperties) {
      // Otherwise an error counts only when its text names one of kReadProperties, matched as for
      // example " in DTSTART property"; errors about any other property are ignored.
      if (error.find(std::string(" in ") + name + " property") != std::string::npos) return error;
    }
  }
  return std::nullopt;
}

// A day the calendar can hold (libical's own test stops at the year 3000).
bool StorableTime(const icaltimetype& t) {
  // Years outside 100..9999, or a day past the month's length such as February 30, make the time
  // unusable; a date-only value skips the clock check below.
  if (icaltime_is_null_time(t) || t.year < 100 || t.year > 9999 || t.month < 1 || t.month > 12 ||
      t.day < 1 || t.day > icaltime_days_in_month(t.month, t.year))
    return false;
  // A second of 60 is let through for a leap second.
  return t.is_date || (t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 &&
                       t.second <= 60);
}

// Fraction of a day: 18:00:00 gives 64800 / 86400 = 0.75. No zone is applied, so callers pass
// times already in the zone they want.
double TimeOfDay(const icaltimetype& t) {
  return (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0;
}

// t in the wall time of start's zone, where both have one.
icaltimetype InZoneOf(const icaltimetype& t, const icaltimetype& start) {
  // Dates, floating times and times already in start's zone come back unchanged; only two
  // different zones lead to a conversion.
  if (t.is_date || start.is_date || !t.zone || !start.zone || t.zone == start.zone) return t;
  return icaltime_convert_to_zone(t, const_cast<icaltimezone*>(start.zone));
}

std::string Text(const char* text) { return text ? text : ""; }

// Empty for an all-day start and for a floating start without TZID, "UTC" for a UTC time,
// otherwise the TZID parameter exactly as written on DTSTART.
std::string TimeZoneText(icalcomponent* comp, const icaltimetype& start) {
  if (start.is_date) return {};
  if (icaltime_is_utc(start)) return "UTC";
  icalproperty* p = icalcomponent_get_first_property(comp, ICAL_DTSTART_PROPERTY);
  icalparameter* tzid = p ? icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER) : nullptr;
  return tzid ? Text(icalparameter_get_tzid(tzid)) : "";
}

// Gives the first X-property whose name matches without regard to case and whose value is not
// blank; blank copies are passed over, so a later copy can still win.
std::optional<std::string> XProperty(icalcomponent* comp, const char* name) {
  for (icalproperty* p = icalcomponent_get_first_property(comp, ICAL_X_PROPERTY); p;
       p = icalcomponent_get_next_property(comp, ICAL_X_PROPERTY)) {
    const char* x = icalproperty_get_x_name(p);
    if (x && EqualsNoCase(x, name)) {
      const std::string value = Text(icalproperty_get_x(p));
      if (!Trim(value).empty()) return value;
    }
  }
  return std::nullopt;
}

// One instance's times: a timed start at time, the end (when the event has one on its
// own day) the event's length later.
void SetTimes(EventRow& e, const icaltimetype& at, std::optional<double> length) {
  e.UseStartTime = !at.is_date;
  e.StartTime = at.is_date ? 0 : TimeOfDay(at);
  e.UseEndTime = false;
  e.EndTime = 0;
  // An end is kept only when it falls before midnight. A start of 0.75 (18:00) with a length of
  // 0.25 reaches 1.0 and so gets no end time; zero or negative lengths get none either.
  if (e.UseStartTime && length && *length > 0 && e.StartTime + *length < 1.0) {
    e.UseEndTime = true;
    e.EndTime = e.StartTime + *length;
  }
}

struct EventParts {
  EventRow row;
  icaltimetype start;
  std::optional<double> length;  // end less start, when the end lies on the start's day
};

// The fields every VEVENT gives; nothing when it has no start.
std::optional<EventParts> ReadParts(icalcomponent* comp) {
  // A missing DTSTART, or one StorableTime rejects, gives nothing, and ReadSeries turns that into
  // a failure of the whole file.
  if (!icalcomponent_get_first_property(comp, ICAL_DTSTART_PROPERTY)) return std::nullopt;
  EventParts parts;
  parts.start = icalcomponent_get_dtstart(comp);
  if (!StorableTime(parts.start))
    return std::nullopt;
  EventRow& e = parts.row;
  e.FullName = Text(icalcomponent_get_summary(comp));
  // The short name defaults to the summary cut to its field; the X-property read below replaces it
  // when present.
  e.CalName = std::string(Utf8Prefix(e.FullName, kCalNameLength));
  e.Location = Text(icalcomponent_get_location(comp));
  e.Description = Text(icalcomponent_get_description(comp));
  if (icalproperty* url = icalcomponent_get_first_property(comp, ICAL_URL_PROPERTY))
    e.URL = Text(icalproperty_get_url(url));
  if (icalproperty* c = icalcomponent_get_first_property(comp, ICAL_CLASS_PROPERTY)) {
    const icalproperty_class value = icalproperty_get_class(c);
    e.Private = value == ICAL_CLASS_PRIVATE || value == ICAL_CLASS_CONFIDENTIAL;
  }
  e.TimeZone = TimeZoneText(comp, parts.start);
  // What our own export keeps in properties of its own.
  if (const auto name = XProperty(comp, kCalNameProperty)) e.CalName = *name;
  if (const auto zone = XProperty(comp, kTimeZoneProperty)) e.TimeZone = *zone;
  NeutraliseMarkers(e);  // a file's or a feed's markup never reaches the pages
  e.WhenDate = OleDayOf(parts.start);
  e.Changed = true;
  // A length is taken only for a timed start with DTEND or DURATION; icalcomponent_get_dtend works
  // the end out from DURATION when there is no DTEND. Example: 09:00 to 10:30 on one day gives
  // 0.4375 - 0.375 = 0.0625, while an end on a later day leaves no length.
  if (!parts.start.is_date && (icalcomponent_get_first_property(comp, ICAL_DTEND_PROPERTY) ||
                               icalcomponent_get_first_property(comp, ICAL_DURATION_PROPERTY))) {
    const icaltimetype end = InZoneOf(icalcomponent_get_dtend(comp), parts.start);
    // The end is compared after moving it into the start's zone, so whether it lies on the same
    // day is judged by the start's wall clock.
    if (!icaltime_is_null_time(end) && !end.is_date && OleDayOf(end) == e.WhenDate)
      parts.length = TimeOfDay(end) - TimeOfDay(parts.start);
  }
  SetTimes(e, parts.start, parts.length);
  return parts;
}

// Collects every property of kind on comp as times resolved with comp's time zones, dropping any
// that StorableTime rejects.
std::vector<icaltimetype> DateTimes(icalcomponent* comp, icalproperty_kind kind) {
  std::vector<icaltimetype> times;
  for (icalproperty* p = icalcomponent_get_first_property(comp, kind); p;
       p = icalcomponent_get_next_property(comp, kind)) {
    icaltimetype t = icalproperty_get_datetime_with_component(p, comp);
    // An RDATE may hold a period instead of a date-time; the period's start is then the added
    // date.
    if (icaltime_is_null_time(t) && kind == ICAL_RDATE_PROPERTY) {
      const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
      t = icaltime_is_null_time(value.time) ? value.period.start : value.time;
    }
    if (StorableTime(t)) times.push_back(t);
  }
  return times;
}

// Copies every RRULE, or every EXRULE, of comp in file order.
std::vector<icalrecurrencetype> Rules(icalcomponent* comp, icalproperty_kind kind) {
  std::vector<icalrecurrencetype> rules;
  for (icalproperty* p = icalcomponent_get_first_property(comp, kind); p;
       p = icalcomponent_get_next_property(comp, kind))
    rules.push_back(kind == ICAL_RRULE_PROPERTY ? icalproperty_get_rrule(p) : icalproperty_get_exrule(p));
  return rules;
}

// A time of day as libical holds one: a date when second is nothing.
icaltimetype TimeOn(OleDay day, std::optional<int> second) {
  // ICalTimeOf with no time gives the day as a date; a second count then makes it a timed value,
  // e.g. 45296 gives 12:34:56.
  icaltimetype t = ICalTimeOf(day, std::nullopt);
  if (second) {
    t.is_date = 0;
    t.hour = *second / 3600;
    t.minute = *second / 60 % 60;
    t.second = *second % 60;
  }
  return t;
}

// Seconds since midnight, or nothing for a date; TimeOn turns the value back into a time.
std::optional<int> SecondOf(const icaltimetype& t) {
  if (t.is_date) return std::nullopt;
  return (t.hour * 60 + t.minute) * 60 + t.second;
}

// Each day of a repeat with the time it is shown at: the first of the day's instances,
// nothing (earliest of all) for a date.
using DayTimes = std::map<OleDay, std::optional<int>>;

// Adds day with second, or keeps the earlier of the two times when day is already there. Nothing
// (a date) counts as earliest, so a day once held as a date stays a date.
void KeepEarliest(DayTimes& days, OleDay day, std::optional<int> second) {
  const auto [known, added] = days.try_emplace(day, second);
  if (!added && known->second && (!second || *second < *known->second)) known->second = second;
}

// Reads one text. result_ and budget_ carry across all UIDs, so counters add up and the rule steps
// spent by earlier events limit later ones.
class Reader {
 public:
  Reader(OleDay first, OleDay last, ActivityLog* log) : first_(first), last_(last), log_(log) {}

  // Refusals here come back as a fresh reading with only error set, so events already read are
  // dropped.
  ICalendarReading Read(std::string_view text) {
    const ICalendarBlocks blocks = SplitICalendar(text);
    if (blocks.calendars.empty()) {
      // No calendar at all: libical says whether the text is iCalendar of another kind.
      const Component root(icalparser_parse_string(std::string(text).c_str()));
      // With no VCALENDAR block, libical's parse of the raw text only decides which of the two
      // refusals the user sees.
      return Refuse(root ? "it holds no calendar (BEGIN:VCALENDAR)" : "it holds no iCalendar data");
    }
    std::vector<Component> calendars;
    for (const std::string& frame : blocks.calendars) {
      Component calendar(icalparser_parse_string(frame.c_str()));
      // Every calendar block must parse as a VCALENDAR without damage in the properties read, or
      // the whole text is refused.
      if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT)
        return Refuse("it holds no calendar (BEGIN:VCALENDAR)");
      if (const auto damage = DamageIn(calendar.get())) return Refuse(*damage);
      calendars.push_back(std::move(calendar));
    }

    // Each UID's VEVENTs: the series first, then the occurrences that override it. Each
    // is parsed when its UID's turn comes, in its calendar (for its time zones), and
    // freed after.
    std::unordered_map<std::string, std::vector<std::size_t>> byUid;
    // Pointers into byUid stay valid as it grows, because unordered_map never moves its elements
    // on rehash; order keeps the UIDs in the order they first appear.
    std::vector<const std::vector<std::size_t>*> order;
    int unnamedUids = 0;
    for (std::size_t i = 0; i < blocks.events.size(); ++i) {
      std::string uid = blocks.events[i].uid;
      // Each event without a UID gets a key of its own, so it is never grouped with another event;
      // the second such event, for instance, gets "\n2".
      if (uid.empty()) uid = "\n" + std::to_string(++unnamedUids);  // no UID: its own
      const auto [it, added] = byUid.try_emplace(std::move(uid));
      if (added) order.push_back(&it->second);
      it->second.push_back(i);
    }
    // Only text with no VEVENT at all is refused here; a text whose events are all left out later
    // gives an empty reading without an error.
    if (order.empty()) return Refuse("it holds no events (BEGIN:VEVENT)");
    for (const std::vector<std::size_t>* series : order) {
      std::vector<std::pair<icalcomponent*, icalcomponent*>> parsed;  // event, its calendar
      // Detaches and frees exactly the events of this UID parsed so far, on every way out of the
      // loop, so no calendar keeps a freed child.
      const auto release = [&] {
        for (const auto& [event, calendar] : parsed) {
          icalcomponent_remove_component(calendar, event);
          icalcomponent_free(event);
        }
      };
      for (const std::size_t i : *series) {
        const ICalendarBlocks::Event& block = blocks.events[i];
        // Each block is parsed alone; anything that is not a VEVENT counts as unreadable.
        icalcomponent* event = icalparser_parse_string(std::string(block.text).c_str());
        if (event && icalcomponent_isa(event) != ICAL_VEVENT_COMPONENT) {
          icalcomponent_free(event);
          event = nullptr;
        }
        if (!event) {
          release();
          return Refuse("an event (BEGIN:VEVENT) can not be read");
        }
        icalcomponent* calendar = calendars[block.calendar].get();
        // Placing the event inside its calendar lets libical resolve its TZID references against
        // that calendar's time zones while ReadSeries reads it.
        icalcomponent_add_component(calendar, event);
        parsed.emplace_back(event, calendar);
        if (const auto damage = DamageIn(event)) {
          release();
          return Refuse(*damage);
        }
      }
      std::vector<icalcomponent*> components;
      for (const auto& [event, calendar] : parsed) components.push_back(event);
      // A false result means Fail has already put the error in result_ and cleared its events.
      const bool read = ReadSeries(components);
      release();
      if (!read) return std::move(result_);
    }
    return std::move(result_);
  }

 private:
  // Unlike Fail, drops everything in result_, counters included.
  ICalendarReading Refuse(const std::string& why) {
    ICalendarReading refused;
    refused.error = why;
    return refused;
  }

  // Keeps the counters but empties events, so a failed reading stores nothing.
  bool Fail(const std::string& why) {
    result_.error = why;
    result_.events.clear();
    return false;
  }

  // Without a log, lines are dropped; the level defaults to verbose.
  void Log(const std::string& line, const char* level = kLevelVerbose) {
    if (log_) log_->WriteLog(line, level);
  }

  // Texts longer than their fields are cut to them, each cut logged.
  void FitFields(EventRow& e) {
    // The summary is copied before it is cut, so each log line names the event in full.
    const std::string name = e.FullName;
    const auto fit = [&](std::string& value, const char* field, std::size_t limit) {
      if (Utf8Length(value) <= limit) return;
      value = std::string(Utf8Prefix(value, limit));
      Log("The " + std::string(field) + " of the event \"" + name + "\" was cut to the " +
              std::to_string(limit) + " characters the field holds.",
          kLevelTerse);
    };
    fit(e.FullName, "summary", kFullNameLength);
    fit(e.CalName, "short name", kCalNameLength);
    fit(e.Location, "location", kLocationLength);
    fit(e.TimeZone, "time zone", kTimeZoneLength);
    fit(e.URL, "URL", kUrlLength);
  }

  void Add(EventRow row, std::vector<RecurrenceException> exceptions, bool standIn) {
    result_.events.push_back({std::move(row), std::move(exceptions), standIn});
  }

  // A single date of a series: a copy of its fields on day at the instance's time.
  void AddStandIn(const EventParts& series, const icaltimetype& at) {
    EventRow e = series.row;
    e.WhenDate = OleDayOf(at);
    SetTimes(e, at, series.length);
    Add(std::move(e), {}, true);
  }

  // The days of a repeat no kind expresses: a run of at least kShortestRun days at one
  // time, each as many days after the one before, becomes a daily series; every other
  // day a single date. In the order of their first days.
  void AddDays(const EventParts& series, const DayTimes& days) {
    // Days are grouped by their shown time, since one daily series has a single time; within each
    // group the map keeps the days ascending.
    std::map<std::optional<int>, std::vector<OleDay>> byTime;
    for (const auto& [day, second] : days) byTime[second].push_back(day);
    std::vector<ImportedEvent> made;
    for (const auto& [second, list] : byTime) {
      for (std::size_t i = 0; i < list.size();) {
        std::size_t end = i + 1;  // one past the run from i
        // gap is the step from day i to the next, 0 when i is last. Example: days 10, 12, 14, 15
        // give the run 10, 12, 14 (gap 2, three days), and then 15 alone as a single date.
        const OleDay gap = end < list.size() ? list[end] - list[i] : 0;
        while (end < list.size() && list[end] - list[end - 1] == gap && end - i < kLongestRun) ++end;
        EventRow e = series.row;
        e.WhenDate = list[i];
        SetTimes(e, TimeOn(list[i], second), series.length);
        // A run needs kShortestRun days and a gap that fits the interval field. A shorter piece
        // gives only its first day as a single date, so a run may still start at the next day.
        const bool run = end - i >= kShortestRun && static_cast<std::size_t>(gap) <= kLongestRun;
        if (run) {
          const RecurrenceRule daily{.kind = RecurrenceKind::Daily,
                                     .interval = gap,
                                     .times = static_cast<int>(end - i)};
          daily.WriteTo(e, RecurrenceRule::OtherFields::Clear);
        }
        made.push_back({std::move(e), {}, !run});
        i = run ? end : i + 1;
      }
    }
    // Groups come out one time after another; a stable sort by first day restores date order and
    // keeps equal dates in time order.
    std::stable_sort(made.begin(), made.end(),
                     [](const ImportedEvent& a, const ImportedEvent& b) { return a.row.WhenDate < b.row.WhenDate; });
    for (ImportedEvent& event : made) result_.events.push_back(std::move(event));
  }

  // The days of rule in the calendar's months; nothing when it is refused (then logged).
  std::optional<RuleDays> Walk(icalrecurrencetype rule, const EventParts& parts) {
    // UNTIL is moved into the start's zone so the walk compares like wall times.
    if (!icaltime_is_null_time(rule.until)) rule.until = InZoneOf(rule.until, parts.start);
    // DaysOfRule gets budget_ and may answer with a refusal instead of days; a refusal leaves only
    // this event out.
    RuleDays walked = DaysOfRule(rule, parts.start, first_, last_, budget_);
    if (!walked.refusal) return walked;
    ++result_.refused;
    Log("The event \"" + EscapeControlCharacters(parts.row.FullName) +
            "\" was not imported: " + EscapeControlCharacters(*walked.refusal) + ".",
        kLevelTerse);
    return std::nullopt;
  }

  // Splits the components of one UID: the first one without RECURRENCE-ID is the series, and every
  // other one is read as an event of its own. Returns false only through Fail.
  bool ReadSeries(const std::vector<icalcomponent*>& components) {
    result_.read += static_cast<int>(components.size());
    icalcomponent* series = nullptr;
    std::vector<icalcomponent*> overrides;
    for (icalcomponent* c : components) {
      if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) overrides.push_back(c);
      else if (!series) series = c;
      else overrides.push_back(c);  // a second series under one UID stands on its own
    }
    std::optional<EventParts> parts;
    if (series) {
      parts = ReadParts(series);
      // A series without a usable start fails the whole file, not only this event.
      if (!parts) return Fail(NoStart(series));
      FitFields(parts->row);
      // A nameless series is left out before its overrides are looked at, so none of them is
      // imported either.
      if (Trim(parts->row.FullName).empty()) {
        ++result_.unnamed;
        Log("An event without a name (SUMMARY) was not imported.");
        return true;
      }
    }
    // Dates the overrides take out of the series.
    std::set<OleDay> replaced;
    for (icalcomponent* c : overrides) {
      // Only overrides of a present series take dates out of it; a second series under the same
      // UID has no RECURRENCE-ID and takes nothing away.
      if (series && icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
        const icaltimetype id = InZoneOf(icalcomponent_get_recurrenceid(c), parts->start);
        if (!icaltime_is_null_time(id)) replaced.insert(OleDayOf(id));
      }
      // A cancelled override still takes its date out of the series but adds no event.
      if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED) continue;
      std::optional<EventParts> own = ReadParts(c);
      if (!own) return Fail(NoStart(c));
      FitFields(own->row);
      // An override without a summary takes both names from its series.
      if (Trim(own->row.FullName).empty() && parts) {
        const EventRow& from = parts->row;
        own->row.FullName = from.FullName;
        own->row.CalName = from.CalName;
      }
      if (Trim(own->row.FullName).empty()) {
        ++result_.unnamed;
        Log("An event without a name (SUMMARY) was not imported.");
        continue;
      }
      Add(own->row, {}, series != nullptr);
    }
    if (!series) return true;
    return ReadDates(series, *parts, replaced);
  }

  bool ReadDates(icalcomponent* series, const EventParts& parts, const std::set<OleDay>& replaced) {
    const std::vector<icalrecurrencetype> rrules = Rules(series, ICAL_RRULE_PROPERTY);
    const std::vector<icalrecurrencetype> exrules = Rules(series, ICAL_EXRULE_PROPERTY);
    // Overridden dates and EXDATEs, both as days in the start's zone.
    std::set<OleDay> excluded = replaced;
    for (const icaltimetype& t : DateTimes(series, ICAL_EXDATE_PROPERTY))
      excluded.insert(OleDayOf(InZoneOf(t, parts.start)));
    std::vector<icaltimetype> added;
    for (const icaltimetype& t : DateTimes(series, ICAL_RDATE_PROPERTY))
      added.push_back(InZoneOf(t, parts.start));

    // Only a single RRULE without EXRULE can become a rule row, and only when RecurrenceFromRRule
    // finds a kind that says exactly the same.
    if (rrules.size() == 1 && exrules.empty()) {
      if (std::optional<EventRow> rule = RecurrenceFromRRule(rrules[0], parts.start, parts.row)) {
        std::vector<RecurrenceException> exceptions;
        // One exception row for each excluded day.
        for (const OleDay day : excluded) exceptions.push_back({0, day, false, 0});
        for (const icaltimetype& t : added) {
          const OleDay day = OleDayOf(t);
          if (excluded.count(day) || IsOccurrence(*rule, exceptions, day)) continue;
          AddStandIn(parts, t);
          excluded.insert(day);  // once only
        }
        Add(std::move(*rule), std::move(exceptions), false);
        return true;
      }
    }

    // No kind says it: the days themselves, over the calendar's months, each once.
    budget_.StartEvent();
    // From here every Walk is limited by the event's share of the file's budget, set by StartEvent
    // just above.
    DayTimes days;
    bool several = false;
    for (const icalrecurrencetype& rule : rrules) {
      const std::optional<RuleDays> walked = Walk(rule, parts);
      // A refused rule leaves the event out, counted and logged by Walk, but the reading goes on.
      if (!walked) return true;
      several = several || walked->severalADay;
      for (const RuleDay& d : walked->days)
        KeepEarliest(days, d.day, parts.start.is_date ? std::nullopt : std::optional<int>(d.second));
    }
    // With no RRULE, the start is the only date besides the RDATEs.
    if (rrules.empty()) KeepEarliest(days, OleDayOf(parts.start), SecondOf(parts.start));
    for (const icaltimetype& t : added) KeepEarliest(days, OleDayOf(t), SecondOf(t));
    for (const icalrecurrencetype& rule : exrules) {
      const std::optional<RuleDays> walked = Walk(rule, parts);
      if (!walked) return true;
      // An EXRULE removes its days whatever their time.
      for (const RuleDay& d : walked->days) days.erase(d.day);
    }
    const std::string name = EscapeControlCharacters(parts.row.FullName);
    // The count is taken before EXDATEs and overrides are removed, so a repeat that stays under
    // the limit only because of them still fails the whole file.
    if (days.size() > kMostStandIns)
      return Fail("the event \"" + name + "\" repeats more than " + std::to_string(kMostStandIns) +
                  " times in the calendar's months");
    for (const OleDay day : excluded) days.erase(day);
    if (days.empty()) {
      ++result_.withoutDates;
      Log("The event \"" + name + "\" has no date in the calendar's months and was not imported.");
      return true;
    }
    // A plain event without RRULE, EXRULE or RDATE is stored with its row exactly as read.
    const bool single = rrules.empty() && exrules.empty() && added.empty();
    if (single) {
      Add(parts.row, {}, false);
      return true;
    }
    // several means some walked day had more than one instance; KeepEarliest has already reduced
    // each day to its first.
    if (several) {
      ++result_.simplified;
      Log("The event \"" + name + "\" repeats within a day; it was simplified to once a day, at its first "
          "time of each day.",
          kLevelTerse);
    }
    AddDays(parts, days);
    return true;
  }

  // The summary is escaped so control characters in it can not disturb the message.
  static std::string NoStart(icalcomponent* c) {
    const std::string name = EscapeControlCharacters(Text(icalcomponent_get_summary(c)));
    return "the event \"" + name + "\" has no valid start (DTSTART)";
  }

  OleDay first_, last_;
  ActivityLog* log_;
  // One budget for the whole text; StartEvent gives each walked event its share.
  RuleBudget budget_;
  ICalendarReading result_;
};

// Plural(1, ...) gives "1 event was", and Plural(3, ...) gives "3 events were".
std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// Sets error only for refusals; events left out are counted in the reading instead.
ICalendarReading ReadICalendar(std::string_view text, OleDay first, OleDay last, ActivityLog* log) {
  // libical reports through a global error state; a damaged value must not end the program.
  icalerror_set_errors_are_fatal(0);
  // The project and its pages hold UTF-8 only.
  Utf8Tally tally;
  tally.Add(text);
  tally.Finish();
  std::string decoded;
  // Only text with stray bytes is recoded. The result goes into decoded, which must live until
  // Read is done with text.
  if (tally.stray() > 0) {
    std::size_t replaced = 0;
    decoded = DecodeText(text, tally.Encoding(), &replaced);
    text = decoded;
    if (log)
      log->WriteLog(tally.Encoding() == TextEncoding::Windows1252
                        ? std::string("The file is not UTF-8: it was read as Windows-1252.")
                        : std::to_string(replaced) + " bytes that are not UTF-8 were replaced.",
                    kLevelTerse);
  }
  ICalendarReading reading = Reader(first, last, log).Read(text);
  // libical's error number is global, so it is cleared to leave no state from this reading behind.
  icalerror_clear_errno();
  return reading;
}

ICalendarImportResult ImportICalendarFile(Context& ctx, const std::string& path) {
  ICalendarImportResult result;
  // Builds the message, logs it at the errors level and returns result as it stands, with ok still
  // false.
  const auto refuse = [&](const std::string& why) {
    result.message = "Unable to import events from " + path + ": " + why + ". Nothing was imported.";
    ctx.log.WriteLog(result.message, kLevelErrorsOnly);
    return result;
  };
  ctx.log.WriteLog("Importing events from the iCalendar file " + path, kLevelTerse);
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return refuse("the file can not be read");
  // The window of the calendar's months, from the preferences and today, bounds every walked
  // repeat.
  const GenerationWindow window = WindowOf(ctx.CalendarPreferences, ctx.clock.Today());
  const ICalendarReading reading = ReadICalendar(*text, window.start, window.end, &ctx.log);
  if (reading.error) return refuse(*reading.error);

  Database& db = ctx.ProjectDatabase;
  // Commit is reached only when every insert succeeds; a DatabaseError skips it, and the import is
  // reported as failed.
  try {
    const LargerPageCache cache(db);
    Transaction transaction(db);
    EventInserter inserter(db);
    for (const ImportedEvent& event : reading.events) {
      const std::int32_t id = inserter.Insert(event.row);
      // Exception rows need the id of the row just inserted, so they follow it.
      if (!event.exceptions.empty()) ReplaceExceptions(db, id, event.exceptions);
      ++result.imported;
      if (event.standIn) ++result.standIns;
    }
    transaction.Commit();
  } catch (const DatabaseError& e) {
    // Counts are reset because nothing is reported as imported.
    result.imported = 0;
    result.standIns = 0;
    return refuse("the project could not store them (" + DescribeFailure(e) + ")");
  }
  result.ok = true;
  result.message = Plural(result.imported, "event was", "events were") + " imported from " + path + ".";
  if (result.standIns > 0)
    result.message += " " + Plural(result.standIns, "of them is a single date", "of them are single dates") +
                      " standing for repeats or changed occurrences that the calendar's recurrence "
                      "kinds can not express.";
  // Both kinds of left-out events share one sentence.
  const int left = reading.unnamed + reading.withoutDates;
  if (left > 0)
    result.message += " " + Plural(left, "event was", "events were") +
                      " left out (no name, or no date in the calendar's months).";
  if (reading.refused > 0)
    result.message += " " + Plural(reading.refused, "event was", "events were") +
                      " left out because their rules could not be mapped to the calendar's days "
                      "(see the log).";
  if (reading.simplified > 0)
    result.message += " " + Plural(reading.simplified, "event repeats", "events repeat") +
                      " within a day: each is shown once on every day it touches, at its first "
                      "time that day.";
  ctx.log.WriteLog(result.message, kLevelTerse);
  return result;
}

}  // namespace qc
