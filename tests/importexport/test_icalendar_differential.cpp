// The project's recurrence against libical's own iterator, day by day over ten years:
// random rules of every kind exported and expanded by libical, and random RRULEs imported
// and expanded by the project.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "generator/icalendar_writer.h"
#include "importexport/icalendar_import.h"
#include "recurrence/occurrence_expander.h"
#include "recurrence/recurrence_rule.h"

namespace qc {
namespace {

const OleDay kFirst = DateSerial(2018, 1, 1);
const OleDay kLast = DateSerial(2027, 12, 31);

struct ComponentDeleter {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// The days libical gives for the one VEVENT of text in the window: RRULE instances (and
// DTSTART when there is no rule) with the RDATEs, less the EXDATEs.
std::vector<OleDay> LibicalDays(const std::string& text) {
  Component calendar(icalparser_parse_string(text.c_str()));
  EXPECT_TRUE(calendar);
  if (!calendar) return {};
  icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
  if (!event) return {};
  const icaltimetype start = icalcomponent_get_dtstart(event);
  std::set<OleDay> days;
  icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
  if (!rrule) {
    days.insert(OleDayOf(start));
  } else {
    icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(rrule), start);
    EXPECT_NE(it, nullptr);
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
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
    days.erase(OleDayOf(icalproperty_get_exdate(p)));
  std::vector<OleDay> window;
  for (const OleDay day : days) {
    if (day >= kFirst && day <= kLast) window.push_back(day);
  }
  return window;
}

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool Chance(int percent) { return Int(1, 100) <= percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  std::mt19937 engine_;
};

EventRow RandomEvent(Random& random, int kind) {
  EventRow e;
  e.EventId = 7;
  e.FullName = "Series";
  e.WhenDate = DateSerial(random.Int(2012, 2026), random.Int(1, 12), random.Int(1, 28));
  if (random.Chance(50)) {
    e.UseStartTime = true;
    e.StartTime = TimeSerial(random.Int(0, 22), random.Pick<int>({0, 15, 30}), 0);
  }
  e.RecurValue = kind;
  const int ordinal = random.Int(0, 4);
  switch (static_cast<RecurrenceKind>(kind)) {
    case RecurrenceKind::YearlyDate:
      e.Recur0 = random.Int(1, 12);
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
    const int kind = 1 + round % 6;
    const EventRow e = RandomEvent(random, kind);
    const std::vector<RecurrenceException> exceptions = RandomExceptions(random, e);
    const std::vector<OleDay> expected = ExpandOccurrences(e, exceptions, kFirst, kLast);
    const ICalendarText file = WriteICalendar(std::span(&e, 1), {{e.EventId, exceptions}}, options);
    if (expected.empty() && file.written == 0) continue;  // a series outside the window
    const std::vector<OleDay> actual = LibicalDays(file.text);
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

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string DateText(OleDay day) {
  const Ymd ymd = SplitDay(day);
  return std::to_string(ymd.year) + Two(ymd.month) + Two(ymd.day);
}

RandomRule MakeRule(Random& random) {
  static const std::vector<std::string> kDays = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  RandomRule r;
  const OleDay start = DateSerial(random.Int(2014, 2026), random.Int(1, 12), random.Int(1, 28));
  const bool timed = random.Chance(50);
  const std::string time = timed ? "T" + Two(random.Int(0, 23)) + "3000" : "";
  r.dtstart = timed ? "DTSTART:" + DateText(start) + time : "DTSTART;VALUE=DATE:" + DateText(start);
  const int form = random.Int(0, 11);
  const std::string day = random.Pick(kDays);
  const int nth = random.Pick<int>({1, 2, 3, 4, -1});
  std::string rule;
  switch (form) {
    case 0: rule = "FREQ=DAILY;INTERVAL=" + std::to_string(random.Int(1, 9)); r.mustKeepRule = true; break;
    case 1: rule = "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR"; r.mustKeepRule = true; break;
    case 2: {
      std::string other = random.Pick(kDays);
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
  if (random.Chance(30)) rule += ";COUNT=" + std::to_string(random.Int(1, 40));
  else if (random.Chance(30)) rule += ";UNTIL=" + DateText(start + random.Int(0, 2000)) + time;
  r.rrule = "RRULE:" + rule;
  for (int i = random.Int(0, 3); i > 0; --i) {
    const OleDay ex = start + random.Int(0, 400);
    r.exdates.push_back(timed ? "EXDATE:" + DateText(ex) + time : "EXDATE;VALUE=DATE:" + DateText(ex));
  }
  return r;
}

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
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:r\r\nSUMMARY:Rule\r\n" +
                       r.dtstart + "\r\n" + r.rrule + "\r\n";
    for (const std::string& ex : r.exdates) text += ex + "\r\n";
    text += "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const ICalendarReading reading = ReadICalendar(text, kFirst, kLast);
    ASSERT_FALSE(reading.error) << *reading.error << "\n" << text;
    ASSERT_EQ(ProjectDays(reading), LibicalDays(text)) << "round " << round << "\n" << text;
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
  const std::string time = "T" + Two(random.Int(0, 23)) + Two(random.Pick<int>({0, 15, 59})) + "00";
  r.dtstart = "DTSTART:" + DateText(start) + time;
  const int day = random.Int(0, 6);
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
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:r\r\nSUMMARY:Rule\r\n" +
                       r.dtstart + "\r\n" + r.rrule + "\r\n";
    for (const std::string& ex : r.exdates) text += ex + "\r\n";
    text += "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const ICalendarReading reading = ReadICalendar(text, kFirst, kLast);
    ASSERT_FALSE(reading.error) << *reading.error << "\n" << text;
    ASSERT_EQ(reading.refused, 0) << text;
    ASSERT_EQ(ProjectDays(reading), LibicalDays(text)) << "round " << round << "\n" << text;
  }
}

}  // namespace
}  // namespace qc
