// The project's recurrence against libical's own iterator, day by day over ten years:
// random rules of every kind exported and expanded by libical, and random RRULEs imported
// and expanded by the project; and the day-by-day walk of rules of a day or finer
// frequency against the plain walk of every period, where libical goes astray.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "generator/icalendar_writer.h"
#include "importexport/icalendar_import.h"
#include "importexport/icalendar_rule_days.h"
#include "recurrence/occurrence_expander.h"
#include "recurrence/recurrence_rule.h"

namespace qc {
namespace {

// Both sides expand over the same ten-year window, 2018 to 2027.
const OleDay kFirst = DateSerial(2018, 1, 1);
const OleDay kLast = DateSerial(2027, 12, 31);

// Frees the parsed calendar when a Component leaves scope, so the early returns in LibicalDays
// need no cleanup.
struct ComponentDeleter {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// The days libical gives for the one VEVENT of text in the window: RRULE instances (and
// DTSTART when there is no rule) with the RDATEs, less the EXDATEs.
std::vector<OleDay> LibicalDays(const std::string& text) {
  Component calendar(icalparser_parse_string(text.c_str()));
  // EXPECT records a failed parse but lets the function return no days, so the caller's comparison
  // reports the round.
  EXPECT_TRUE(calendar);
  if (!calendar) return {};
  icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
  if (!event) return {};
  const icaltimetype start = icalcomponent_get_dtstart(event);
  std::set<OleDay> days;
  icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
  if (!rrule) {
    // Without a rule, the event's one day is its DTSTART.
    days.insert(OleDayOf(start));
  } else {
    icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(rrule), start);
    EXPECT_NE(it, nullptr);
    // The iterator gives instances in order, so it stops at the null time that ends the rule or at
    // the first instance past kLast. The 200,000 cap bounds a rule that never ends.
    for (int n = 0; it && n < 200000; ++n) {
      const icaltimetype t = icalrecur_iterator_next(it);
      if (icaltime_is_null_time(t) || OleDayOf(t) > kLast) break;
      days.insert(OleDayOf(t));
    }
    if (it) icalrecur_iterator_free(it);
  }
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY))
    days.insert(OleDayOf(icalproperty_get_rdate(p).time));
  // EXDATEs are erased by day, so an exclusion removes the whole day from the set.
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
    days.erase(OleDayOf(icalproperty_get_exdate(p)));
  // Instances before kFirst were collected too, so the result is cut to the window here. The set
  // already keeps it sorted with each day once.
  std::vector<OleDay> window;
  for (const OleDay day : days) {
    if (day >= kFirst && day <= kLast) window.push_back(day);
  }
  return window;
}

// A fixed seed gives the same sequence on every run, so a failing round can be reproduced from its
// number.
class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  // Both bounds are inclusive. Chance(30) is true for 30 of the 100 values 1 to 100.
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool Chance(int percent) { return Int(1, 100) <= percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    // items must not be empty, since size 0 would make the upper bound -1.
    return items[static_cast<std::size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }
  // Up to n distinct values of [low, high] (some negated when asked), as iCalendar lists them.
  std::string Some(int n, int low, int high, bool negatives = false) {
    std::vector<int> picked;
    // Between 1 and n values are drawn, and duplicates are dropped, so the list can be shorter
    // than the draw but never empty. Values keep the order they were first drawn in, e.g. "5,-3".
    for (int i = Int(1, n); i > 0; --i) {
      int v = Int(low, high);
      if (negatives && Chance(30)) v = -v;
      if (std::find(picked.begin(), picked.end(), v) == picked.end()) picked.push_back(v);
    }
    std::string text;
    for (const int v : picked) text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
  }

 private:
  std::mt19937 engine_;
};

EventRow RandomEvent(Random& random, int kind) {
  EventRow e;
  e.EventId = 7;
  e.FullName = "Series";
  // Days stop at 28, so the date is valid in every month.
  e.WhenDate = DateSerial(random.Int(2012, 2026), random.Int(1, 12), random.Int(1, 28));
  if (random.Chance(50)) {
    e.UseStartTime = true;
    // Pick needs <int> because a braced list cannot deduce the vector's element type.
    e.StartTime = TimeSerial(random.Int(0, 22), random.Pick<int>({0, 15, 30}), 0);
  }
  e.RecurValue = kind;
  const int ordinal = random.Int(0, 4);
  switch (static_cast<RecurrenceKind>(kind)) {
    case RecurrenceKind::YearlyDate:
      e.Recur0 = random.Int(1, 12);
      // Day 29 gets extra weight, and days are clamped to the month's length. For example, month 4
      // with day 31 becomes 30, and month 2 never goes above 29.
      e.Recur1 = random.Chance(20) ? 29 : random.Int(1, 31);
      if (*e.Recur1 > 29 && *e.Recur0 == 2) e.Recur1 = 29;
      if (*e.Recur1 == 31 && (*e.Recur0 == 4 || *e.Recur0 == 6 || *e.Recur0 == 9 || *e.Recur0 == 11))
        e.Recur1 = 30;
      break;
    case RecurrenceKind::YearlyPosition:
      e.Recur0 = ordinal;
      e.Recur1 = random.Int(1, 10);
      e.Recur2 = random.Int(1, 12);
      break;
    case RecurrenceKind::MonthlyDay:
      // 30% of picks are days 29 to 31, which some months lack.
      e.Recur0 = random.Chance(30) ? random.Int(29, 31) : random.Int(1, 28);
      e.Recur1 = random.Int(1, 5);
      break;
    case RecurrenceKind::MonthlyPosition:
      e.Recur0 = ordinal;
      e.Recur1 = random.Int(1, 10);
      e.Recur2 = random.Int(1, 4);
      break;
    case RecurrenceKind::Weekly: {
      e.Recur0 = random.Int(1, 4);
      std::string days;
      for (char d = '1'; d <= '7'; ++d) {
        // Each of the seven day digits is picked with 35% chance. When none is picked, "4" is
        // used, so the list is never empty.
        if (random.Chance(35)) days += d;
      }
      e.RecurDays = days.empty() ? "4" : days;
      break;
    }
    case RecurrenceKind::Daily:
      e.Recur0 = random.Chance(25) ? 0 : random.Int(1, 40);
      break;
    case RecurrenceKind::None:
      break;
  }
  // 30% of series get a count of 1 to 60. Of the rest, 40% end up to 3,000 days after the start,
  // and the others have no end.
  if (random.Chance(30)) e.RecurTimes = random.Int(1, 60);
  else if (random.Chance(40)) e.RecurEnd = e.WhenDate + random.Int(0, 3000);
  return e;
}

std::vector<RecurrenceException> RandomExceptions(Random& random, const EventRow& e) {
  std::vector<RecurrenceException> exceptions;
  const int count = random.Int(0, 4);
  for (int i = 0; i < count; ++i) {
    RecurrenceException ex;
    ex.EventId = e.EventId;
    // Exceptions start up to 2,500 days after the series, and 30% are ranges. EndDate is set for
    // every exception, range or not.
    ex.StartDate = e.WhenDate + random.Int(0, 2500);
    ex.IsRange = random.Chance(30);
    ex.EndDate = ex.StartDate + random.Int(0, 60);
    exceptions.push_back(ex);
  }
  return exceptions;
}

TEST(ICalendarDifferential, ExportedRulesGiveTheProjectsDaysInLibical) {
  Random random(20240313);
  ICalendarOptions options;
  options.uidToken = "t";
  options.stamp = "20240313T120000Z";
  options.fallbackFirst = kFirst;
  options.fallbackLast = kLast;
  for (int round = 0; round < 1400; ++round) {
    // Kinds cycle 1 to 6, so over 1,400 rounds kinds 1 and 2 come up 234 times and the others 233.
    const int kind = 1 + round % 6;
    const EventRow e = RandomEvent(random, kind);
    const std::vector<RecurrenceException> exceptions = RandomExceptions(random, e);
    const std::vector<OleDay> expected = ExpandOccurrences(e, exceptions, kFirst, kLast);
    // The writer gets the one event and a map from its id to its exceptions.
    const ICalendarText file = WriteICalendar(std::span(&e, 1), {{e.EventId, exceptions}}, options);
    // A round is only skipped when the project expects no day and the writer wrote nothing.
    if (expected.empty() && file.written == 0) continue;  // a series outside the window
    const std::vector<OleDay> actual = LibicalDays(file.text);
    // On failure, the written file is printed with the round and kind.
    ASSERT_EQ(actual, expected) << "round " << round << ", kind " << kind << "\n" << file.text;
  }
}

// A random RRULE with its DTSTART, and whether one of the kinds must take it as it is.
struct RandomRule {
  std::string dtstart;  // the property line
  std::string rrule;
  std::vector<std::string> exdates;
  bool mustKeepRule = false;
};

// Pads to two digits, e.g. 7 gives "07". Larger numbers are written in full.
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The date in basic form, e.g. 4 March 2024 gives "20240304".
std::string DateText(OleDay day) {
  const Ymd ymd = SplitDay(day);
  return std::to_string(ymd.year) + Two(ymd.month) + Two(ymd.day);
}

RandomRule MakeRule(Random& random) {
  static const std::vector<std::string> kDays = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  RandomRule r;
  const OleDay start = DateSerial(random.Int(2014, 2026), random.Int(1, 12), random.Int(1, 28));
  const bool timed = random.Chance(50);
  // A timed start is at minute 30, second 00, with no zone suffix.
  const std::string time = timed ? "T" + Two(random.Int(0, 23)) + "3000" : "";
  r.dtstart = timed ? "DTSTART:" + DateText(start) + time : "DTSTART;VALUE=DATE:" + DateText(start);
  // Forms 0 to 9 are rules that one of the kinds must keep. Forms 3, 10 and 11 may be imported in
  // any form that gives the same days.
  const int form = random.Int(0, 11);
  const std::string day = random.Pick(kDays);
  const int nth = random.Pick<int>({1, 2, 3, 4, -1});
  std::string rule;
  switch (form) {
    case 0: rule = "FREQ=DAILY;INTERVAL=" + std::to_string(random.Int(1, 9)); r.mustKeepRule = true; break;
    case 1: rule = "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR"; r.mustKeepRule = true; break;
    case 2: {
      std::string other = random.Pick(kDays);
      // The second weekday is moved when it equals the first, so the rule always lists two
      // distinct days.
      if (other == day) other = day == "SU" ? "SA" : "SU";
      rule = "FREQ=WEEKLY;BYDAY=" + day + "," + other;
      r.mustKeepRule = true;
      break;
    }
    case 3:
      rule = "FREQ=WEEKLY;INTERVAL=" + std::to_string(random.Int(2, 4)) + ";BYDAY=" + day +
             (random.Chance(50) ? ";WKST=" + random.Pick(kDays) : "");
      break;
    case 4:
      rule = "FREQ=MONTHLY;INTERVAL=" + std::to_string(random.Int(1, 3)) + ";BYMONTHDAY=" +
             std::to_string(random.Int(1, 31));
      r.mustKeepRule = true;
      break;
    case 5: rule = "FREQ=MONTHLY;BYDAY=" + std::to_string(nth) + day; r.mustKeepRule = true; break;
    case 6:
      rule = "FREQ=MONTHLY;BYDAY=" + std::string(random.Chance(50) ? "MO,TU,WE,TH,FR" : "SA,SU") +
             ";BYSETPOS=" + std::to_string(nth);
      r.mustKeepRule = true;
      break;
    case 7:
      rule = "FREQ=YEARLY;BYMONTH=" + std::to_string(random.Int(1, 12)) + ";BYMONTHDAY=" +
             std::to_string(random.Int(1, 28));
      r.mustKeepRule = true;
      break;
    case 8:
      rule = "FREQ=YEARLY;BYMONTH=" + std::to_string(random.Int(1, 12)) + ";BYDAY=" +
             std::to_string(nth) + day;
      r.mustKeepRule = true;
      break;
    case 9: rule = "FREQ=MONTHLY;BYMONTHDAY=-1"; r.mustKeepRule = true; break;
    // What no kind says: several days of a month, a yearly interval, a day of the year.
    case 10: rule = "FREQ=MONTHLY;BYDAY=" + day + ",FR"; break;
    default: rule = random.Chance(50) ? "FREQ=YEARLY;INTERVAL=2" : "FREQ=YEARLY;BYYEARDAY=100"; break;
  }
  // UNTIL takes the same time suffix as DTSTART, so both share one value type, as RFC 5545
  // requires.
  if (random.Chance(30)) rule += ";COUNT=" + std::to_string(random.Int(1, 40));
  else if (random.Chance(30)) rule += ";UNTIL=" + DateText(start + random.Int(0, 2000)) + time;
  r.rrule = "RRULE:" + rule;
  // Up to three EXDATEs within 400 days of the start, of the same value type as DTSTART.
  for (int i = random.Int(0, 3); i > 0; --i) {
    const OleDay ex = start + random.Int(0, 400);
    r.exdates.push_back(timed ? "EXDATE:" + DateText(ex) + time : "EXDATE;VALUE=DATE:" + DateText(ex));
  }
  return r;
}

// The rule's one VEVENT in a calendar.
std::string CalendarOf(const RandomRule& r) {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:r\r\nSUMMARY:Rule\r\n" +
                     r.dtstart + "\r\n" + r.rrule + "\r\n";
  for (const std::string& ex : r.exdates) text += ex + "\r\n";
  return text + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// A non-recurring event, with RecurValue absent or 0, gives its WhenDate when it falls in the
// window; recurring events are expanded. The days of all events are sorted together to compare
// with libical's sorted list.
std::vector<OleDay> ProjectDays(const ICalendarReading& reading) {
  std::vector<OleDay> days;
  for (const ImportedEvent& event : reading.events) {
    if (event.row.RecurValue.value_or(0) == 0) {
      if (event.row.WhenDate >= kFirst && event.row.WhenDate <= kLast) days.push_back(event.row.WhenDate);
      continue;
    }
    for (const OleDay day : ExpandOccurrences(event.row, event.exceptions, kFirst, kLast))
      days.push_back(day);
  }
  std::sort(days.begin(), days.end());
  return days;
}

TEST(ICalendarDifferential, ImportedRulesGiveLibicalsDaysInTheProject) {
  Random random(45364);
  for (int round = 0; round < 1400; ++round) {
    const RandomRule r = MakeRule(random);
    const std::string text = CalendarOf(r);
    const ICalendarReading reading = ReadICalendar(text, kFirst, kLast);
    // The message dereferences the error, and gtest streams it only when one is present.
    ASSERT_FALSE(reading.error) << *reading.error << "\n" << text;
    ASSERT_EQ(ProjectDays(reading), LibicalDays(text)) << "round " << round << "\n" << text;
    // For forms a kind must keep, the import must give exactly one recurring event.
    if (r.mustKeepRule) {
      ASSERT_EQ(reading.events.size(), 1u) << text;
      EXPECT_NE(reading.events[0].row.RecurValue.value_or(0), 0) << text;
    }
  }
}

// A random rule that repeats within a day, or filters days, of the forms libical walks
// as RFC 5545 says (it takes no negative BYMONTHDAY with DAILY, and runs BYHOUR with an
// INTERVAL together): the project keeps each of its days once.
RandomRule MakeDayRule(Random& random) {
  static const std::vector<std::string> kDays = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  RandomRule r;
  const OleDay start = DateSerial(random.Int(2017, 2026), random.Int(1, 12), random.Int(1, 28));
  // Every start is timed, at minute 0, 15 or 59.
  const std::string time = "T" + Two(random.Int(0, 23)) + Two(random.Pick<int>({0, 15, 59})) + "00";
  r.dtstart = "DTSTART:" + DateText(start) + time;
  const int day = random.Int(0, 6);
  // The offset of 1 to 6 modulo 7 is never 0, so the two days always differ.
  const std::string days = kDays[static_cast<std::size_t>(day)] + "," + kDays[static_cast<std::size_t>((day + random.Int(1, 6)) % 7)];
  std::string rule;
  bool bounded = false;  // a rule that must end within a few weeks
  switch (random.Int(0, 6)) {
    case 0:
      rule = "FREQ=DAILY;INTERVAL=" + std::to_string(random.Int(1, 5)) + ";BYMONTH=" +
             std::to_string(random.Int(1, 6)) + "," + std::to_string(random.Int(7, 12));
      break;
    case 1: rule = "FREQ=DAILY;BYMONTHDAY=" + std::to_string(random.Int(1, 15)) + "," + std::to_string(random.Int(16, 31)); break;
    case 2: rule = "FREQ=DAILY;BYDAY=" + days + ";BYMONTH=" + std::to_string(random.Int(1, 12)); break;
    case 3: rule = "FREQ=HOURLY;INTERVAL=" + std::to_string(random.Int(1, 30)); bounded = true; break;
    case 4: rule = "FREQ=MINUTELY;INTERVAL=" + std::to_string(random.Int(37, 600)); bounded = true; break;
    case 5: rule = "FREQ=WEEKLY;BYDAY=" + days + ";BYHOUR=" + Two(random.Int(0, 11)) + "," + Two(random.Int(12, 23)); break;
    default:
      rule = "FREQ=MONTHLY;BYMONTHDAY=" + std::to_string(random.Int(1, 14)) + "," + std::to_string(random.Int(15, 28)) +
             ";BYHOUR=8,20;BYMINUTE=0,30";
      break;
  }
  // A bounded rule gets COUNT in about 70% of rounds and UNTIL within 20 days otherwise, so it is
  // never left open. Other rules get COUNT, UNTIL, or neither.
  if (random.Chance(40) || (bounded && random.Chance(50))) rule += ";COUNT=" + std::to_string(random.Int(1, 300));
  else if (bounded || random.Chance(50)) rule += ";UNTIL=" + DateText(start + random.Int(0, bounded ? 20 : 2000)) + time;
  r.rrule = "RRULE:" + rule;
  if (random.Chance(30)) r.exdates.push_back("EXDATE:" + DateText(start + random.Int(0, 10)) + time);
  return r;
}

TEST(ICalendarDifferential, RulesWithinADayGiveLibicalsDaysOnceEach) {
  Random random(20240304);
  for (int round = 0; round < 400; ++round) {
    const RandomRule r = MakeDayRule(random);
    const std::string text = CalendarOf(r);
    const ICalendarReading reading = ReadICalendar(text, kFirst, kLast);
    ASSERT_FALSE(reading.error) << *reading.error << "\n" << text;
    // Every rule of these forms must be accepted, none refused.
    ASSERT_EQ(reading.refused, 0) << text;
    ASSERT_EQ(ProjectDays(reading), LibicalDays(text)) << "round " << round << "\n" << text;
  }
}

// The plain rule: every period from the start's, each with its instances listed one by
// one (RFC 5545: BY parts of the frequency and above limit, finer ones expand, BYSETPOS
// picks within the period), COUNT counting the instances from the start.
std::vector<RuleDay> PlainDays(const icalrecurrencetype& r, const icaltimetype& start, OleDay first, OleDay last) {
  // An empty list sets no limit.
  const auto has = [](const std::vector<int>& list, int v) {
    return list.empty() || std::find(list.begin(), list.end(), v) != list.end();
  };
  // A negative entry counts from the end: with count 31, -1 means day 31.
  const auto dayListed = [](const std::vector<int>& list, int n, int count) {
    return list.empty() || std::any_of(list.begin(), list.end(), [&](int v) { return (v > 0 ? v : count + 1 + v) == n; });
  };
  // The listed values of a part finer than the frequency, else the start's; -1 where the
  // period's own value stands.
  const auto finer = [&](std::vector<int> listed, int own, icalrecurrencetype_frequency above) {
    // Frequencies run from SECONDLY upward. When the frequency is finer than the part's level, -1
    // keeps the period's own value. For example, HOURLY gives the hour of each period, while DAILY
    // takes BYHOUR or else the start's hour.
    if (r.freq < above) return std::vector<int>{-1};
    return listed.empty() ? std::vector<int>{own} : listed;
  };
  const std::vector<int> months = ByValues(r.by_month), monthDays = ByValues(r.by_month_day),
                         yearDays = ByValues(r.by_year_day), positions = ByValues(r.by_set_pos),
                         hours = ByValues(r.by_hour), minutes = ByValues(r.by_minute), seconds = ByValues(r.by_second);
  const std::vector<int> ownHours = finer(hours, start.hour, ICAL_DAILY_RECURRENCE);
  const std::vector<int> ownMinutes = finer(minutes, start.minute, ICAL_HOURLY_RECURRENCE);
  const std::vector<int> ownSeconds = finer(seconds, start.second, ICAL_MINUTELY_RECURRENCE);
  std::vector<int> weekdays;
  for (const int code : ByValues(r.by_day))
    weekdays.push_back(static_cast<int>(icalrecurrencetype_day_day_of_week(static_cast<short>(code))));
  // The period length in seconds. Daily and coarser frequencies all step by days, and this walk
  // only meets up to DAILY.
  const std::int64_t unit = r.freq == ICAL_SECONDLY_RECURRENCE ? 1
                            : r.freq == ICAL_MINUTELY_RECURRENCE ? 60
                            : r.freq == ICAL_HOURLY_RECURRENCE   ? 3600
                                                                 : 86400;
  // Seconds counted from day 0, e.g. 19:30:00 on day D gives D*86400 + 70200.
  const auto moment = [](const icaltimetype& t) {
    return std::int64_t{OleDayOf(t)} * 86400 + (t.hour * 60 + t.minute) * 60 + t.second;
  };
  const std::int64_t begin = moment(start);
  const std::int64_t until = icaltime_is_null_time(r.until) ? INT64_MAX : moment(r.until);
  std::map<OleDay, RuleDay> days;
  std::int64_t seen = 0;
  // The walk starts at the period that holds the start: an HOURLY start at 10:17:42 begins at
  // 10:00:00. It steps by the interval, at least 1, and stops after the last day or past UNTIL.
  for (std::int64_t t = begin / unit * unit; t / 86400 <= last && t <= until; t += unit * std::max<short>(r.interval, 1)) {
    const OleDay day = static_cast<OleDay>(t / 86400);
    const int second = static_cast<int>(t % 86400);
    const Ymd ymd = SplitDay(day);
    // Parts at the frequency's level or above only limit which periods count.
    if (!has(months, ymd.month) || !has(weekdays, Weekday(day)) ||
        !dayListed(monthDays, ymd.day, icaltime_days_in_month(ymd.month, ymd.year)) ||
        !dayListed(yearDays, day - DateSerial(ymd.year, 1, 1) + 1, icaltime_days_in_year(ymd.year)))
      continue;
    if (r.freq <= ICAL_HOURLY_RECURRENCE && !has(hours, second / 3600)) continue;
    if (r.freq <= ICAL_MINUTELY_RECURRENCE && !has(minutes, second / 60 % 60)) continue;
    if (r.freq == ICAL_SECONDLY_RECURRENCE && !has(seconds, second % 60)) continue;
    // Instances are the product of the hours, minutes and seconds, with -1 taking the period's own
    // value. For example, DAILY with BYHOUR=8,20 and a start at :30:00 gives 08:30:00 and
    // 20:30:00.
    std::vector<std::int64_t> instances;
    for (const int h : ownHours)
      for (const int m : ownMinutes)
        for (const int s : ownSeconds)
          instances.push_back(std::int64_t{day} * 86400 + (h < 0 ? second / 3600 : h) * 3600 +
                              (m < 0 ? second / 60 % 60 : m) * 60 + (s < 0 ? second % 60 : s));
    // Sorting and removing duplicates makes BYSETPOS index distinct instances in time order.
    std::sort(instances.begin(), instances.end());
    instances.erase(std::unique(instances.begin(), instances.end()), instances.end());
    if (!positions.empty()) {
      std::vector<std::int64_t> picked;
      const int n = static_cast<int>(instances.size());
      for (const int p : positions) {
        // A negative position counts from the end: -1 with 4 instances picks index 3. Positions
        // outside the period are skipped.
        const int i = p > 0 ? p - 1 : n + p;
        if (i >= 0 && i < n) picked.push_back(instances[static_cast<std::size_t>(i)]);
      }
      std::sort(picked.begin(), picked.end());
      picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
      instances = picked;
    }
    for (const std::int64_t at : instances) {
      // Instances before the start or after UNTIL are not counted toward COUNT.
      if (at < begin || at > until) continue;
      if (r.count > 0 && ++seen > r.count) break;
      const OleDay atDay = static_cast<OleDay>(at / 86400);
      // try_emplace keeps the earliest instance of each day, since periods ascend and instances
      // are sorted. Days outside the window still count toward COUNT.
      if (atDay >= first && atDay <= last) days.try_emplace(atDay, RuleDay{atDay, static_cast<int>(at % 86400)});
    }
    // Once COUNT is used up, no later period is walked.
    if (r.count > 0 && seen >= r.count) break;
  }
  std::vector<RuleDay> plain;
  for (const auto& [day, d] : days) plain.push_back(d);
  return plain;
}

std::string Stamp(OleDay day, int second) {
  // A date-time with no zone suffix, e.g. second 70200 gives "T193000".
  return DateText(day) + "T" + Two(second / 3600) + Two(second / 60 % 60) + Two(second % 60);
}

// Reduces each RuleDay to its day and time of day for comparison and printing.
std::vector<std::pair<OleDay, int>> DaysAndSeconds(const std::vector<RuleDay>& days) {
  std::vector<std::pair<OleDay, int>> pairs;
  for (const RuleDay& d : days) pairs.emplace_back(d.day, d.second);
  return pairs;
}

TEST(ICalendarDifferential, TheDayByDayWalkGivesThePlainRulesDays) {
  static const char* kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  static const char* kFrequencies[] = {"SECONDLY", "MINUTELY", "HOURLY", "DAILY"};
  // Periods the plain walk passes stay few: a frequency's interval, and the days walked.
  static const int kLowestInterval[] = {97, 7, 1, 1};
  static const int kMostDays[] = {6, 20, 80, 800};
  Random random(20240304);
  for (int round = 0; round < 1500; ++round) {
    const int f = random.Int(0, 3);
    // Starts fall up to 400 days before a date in 2024, at any second of the day.
    const OleDay startDay = DateSerial(2024, random.Int(1, 12), random.Int(1, 28)) - random.Int(0, 400);
    const int startSecond = random.Int(0, 86399);
    std::string text = std::string("FREQ=") + kFrequencies[f] + ";INTERVAL=" +
                       std::to_string(kLowestInterval[f] * random.Int(1, 3) + random.Int(0, f == 0 ? 300 : 5));
    if (f < 3 && random.Chance(40)) text += ";BYHOUR=" + random.Some(8, 0, 23);
    if (f != 1 && f < 3 && random.Chance(30)) text += ";BYMINUTE=" + random.Some(4, 0, 59);
    if (f == 1 && random.Chance(30)) text += ";BYMINUTE=" + random.Some(30, 0, 59);
    if (random.Chance(25)) text += ";BYSECOND=" + random.Some(f == 0 ? 40 : 3, 0, 59);
    if (f == 3 && random.Chance(40)) text += ";BYHOUR=" + random.Some(4, 0, 23);
    if (f == 3 && random.Chance(20)) text += ";BYMINUTE=" + random.Some(3, 0, 59);
    if (random.Chance(30)) {
      std::string days;
      for (int i = random.Int(1, 4); i > 0; --i) days += (days.empty() ? "" : ",") + std::string(kDays[random.Int(0, 6)]);
      text += ";BYDAY=" + days;
    }
    if (random.Chance(20)) text += ";BYMONTH=" + random.Some(6, 1, 12);
    if (random.Chance(20)) text += ";BYMONTHDAY=" + random.Some(6, 1, 31, true);
    if (f < 3 && random.Chance(10)) text += ";BYYEARDAY=" + random.Some(20, 1, 366, true);
    if (random.Chance(20)) text += ";BYSETPOS=" + random.Some(3, 1, 4, true);
    // The window starts between 3 days before and 5 days after the start day, and spans up to
    // kMostDays days.
    const OleDay first = startDay + random.Int(-3, 5);
    const OleDay last = first + random.Int(0, kMostDays[f]);
    if (random.Chance(35)) text += ";COUNT=" + std::to_string(random.Int(1, f == 3 ? 300 : 3000));
    else if (random.Chance(50))
      text += ";UNTIL=" + Stamp(first + random.Int(-2, kMostDays[f]), random.Int(0, 86399));
    const icalrecurrencetype rule = icalrecurrencetype_from_string(text.c_str());
    // This checks the parse and that the frequency index matches libical's enumeration, which the
    // comparisons in PlainDays rely on.
    ASSERT_EQ(rule.freq, f) << text;
    const icaltimetype start = icaltime_from_string(Stamp(startDay, startSecond).c_str());
    // A fresh budget for each rule, started before the walk.
    RuleBudget budget;
    budget.StartEvent();
    const RuleDays walked = DaysOfRule(rule, start, first, last, budget);
    // The walk must not refuse any rule it is given.
    ASSERT_FALSE(walked.refusal) << text;
    ASSERT_EQ(DaysAndSeconds(walked.days), DaysAndSeconds(PlainDays(rule, start, first, last)))
        << "round " << round << ": " << text << " from " << Stamp(startDay, startSecond) << " over "
        << FormatIsoDate(first) << ".." << FormatIsoDate(last);
  }
}

}  // namespace
}  // namespace qc
