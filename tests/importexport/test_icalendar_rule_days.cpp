// The days of iCalendar rules in a window, each at its first time that day: a table of
// rules with the days they give, and the day-by-day walk of fine rules proven against the
// plain walk of every period on many random rules.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "generator/icalendar_writer.h"
#include "importexport/icalendar_rule_days.h"

namespace qc {
namespace {

icalrecurrencetype Rule(const std::string& text) {
  icalerror_set_errors_are_fatal(0);
  return icalrecurrencetype_from_string(text.c_str());
}

std::string Shown(const RuleDay& d) {
  char time[32];
  std::snprintf(time, sizeof time, " %02d:%02d:%02d", d.second / 3600, d.second / 60 % 60, d.second % 60);
  return FormatIsoDate(d.day) + time;
}

std::vector<std::string> Shown(const RuleDays& days) {
  std::vector<std::string> shown;
  for (const RuleDay& d : days.days) shown.push_back(Shown(d));
  return shown;
}

RuleDays Days(const std::string& rule, const std::string& start, const std::string& first,
              const std::string& last) {
  RuleBudget budget;
  budget.StartEvent();
  return DaysOfRule(Rule(rule), icaltime_from_string(start.c_str()), *ParseIsoDate(first), *ParseIsoDate(last),
                    budget);
}

TEST(RuleDays, EachDayARuleTouchesOnceAtItsFirstTime) {
  struct Case {
    const char* rule;
    const char* start;
    const char* first;
    const char* last;
    std::vector<std::string> days;
    bool several;
  };
  const Case cases[] = {
      // Every two hours: the start's time on its day, midnight on the others.
      {"FREQ=HOURLY;INTERVAL=2", "20240304T100000", "2024-03-04", "2024-03-10",
       {"2024-03-04 10:00:00", "2024-03-05 00:00:00", "2024-03-06 00:00:00", "2024-03-07 00:00:00",
        "2024-03-08 00:00:00", "2024-03-09 00:00:00", "2024-03-10 00:00:00"},
       true},
      {"FREQ=HOURLY;INTERVAL=2", "20240304T110000", "2024-03-05", "2024-03-06",
       {"2024-03-05 01:00:00", "2024-03-06 01:00:00"}, true},
      // Every five hours the first time moves on each day.
      {"FREQ=HOURLY;INTERVAL=5", "20240304T100000", "2024-03-04", "2024-03-09",
       {"2024-03-04 10:00:00", "2024-03-05 01:00:00", "2024-03-06 02:00:00", "2024-03-07 03:00:00",
        "2024-03-08 04:00:00", "2024-03-09 00:00:00"},
       true},
      // COUNT counts instances: 7 on the first day, 12 on the second, the 20th on the third.
      {"FREQ=HOURLY;INTERVAL=2;COUNT=20", "20240304T100000", "2024-03-01", "2024-03-31",
       {"2024-03-04 10:00:00", "2024-03-05 00:00:00", "2024-03-06 00:00:00"}, true},
      // ... also those before the window: 12 on the 3rd, 24 on each of the next two.
      {"FREQ=HOURLY;COUNT=60", "20240303T120000", "2024-03-04", "2024-03-31",
       {"2024-03-04 00:00:00", "2024-03-05 00:00:00"}, true},
      // A last day with a single instance.
      {"FREQ=HOURLY;COUNT=13", "20240303T120000", "2024-03-01", "2024-03-31",
       {"2024-03-03 12:00:00", "2024-03-04 00:00:00"}, true},
      {"FREQ=MINUTELY;INTERVAL=90", "20240304T230000", "2024-03-04", "2024-03-06",
       {"2024-03-04 23:00:00", "2024-03-05 00:30:00", "2024-03-06 00:30:00"}, true},
      // Two million seconds: 23 days and 3 hours 33 minutes.
      {"FREQ=SECONDLY;COUNT=2000000", "20240310T100000", "2024-01-01", "2024-12-31",
       {"2024-03-10 10:00:00", "2024-03-11 00:00:00", "2024-03-12 00:00:00", "2024-03-13 00:00:00",
        "2024-03-14 00:00:00", "2024-03-15 00:00:00", "2024-03-16 00:00:00", "2024-03-17 00:00:00",
        "2024-03-18 00:00:00", "2024-03-19 00:00:00", "2024-03-20 00:00:00", "2024-03-21 00:00:00",
        "2024-03-22 00:00:00", "2024-03-23 00:00:00", "2024-03-24 00:00:00", "2024-03-25 00:00:00",
        "2024-03-26 00:00:00", "2024-03-27 00:00:00", "2024-03-28 00:00:00", "2024-03-29 00:00:00",
        "2024-03-30 00:00:00", "2024-03-31 00:00:00", "2024-04-01 00:00:00", "2024-04-02 00:00:00"},
       true},
      // A fine frequency that its BY parts leave once a day is no repeat within a day.
      {"FREQ=SECONDLY;BYHOUR=10;BYMINUTE=0;BYSECOND=0", "20240310T100000", "2024-03-11", "2024-03-12",
       {"2024-03-11 10:00:00", "2024-03-12 10:00:00"}, false},
      {"FREQ=HOURLY;INTERVAL=24;BYHOUR=10", "20240310T100000", "2024-03-11", "2024-03-12",
       {"2024-03-11 10:00:00", "2024-03-12 10:00:00"}, false},
      // BY parts of a day limit the days; BYHOUR the hours.
      {"FREQ=HOURLY;BYDAY=SA,SU;BYHOUR=9,17", "20240304T090000", "2024-03-04", "2024-03-10",
       {"2024-03-09 09:00:00", "2024-03-10 09:00:00"}, true},
      {"FREQ=HOURLY;BYMONTHDAY=-1", "20240115T100000", "2024-01-01", "2024-03-31",
       {"2024-01-31 00:00:00", "2024-02-29 00:00:00", "2024-03-31 00:00:00"}, true},
      {"FREQ=MINUTELY;INTERVAL=30;BYYEARDAY=1,-1", "20231230T220000", "2023-12-01", "2024-12-31",
       {"2023-12-31 00:00:00", "2024-01-01 00:00:00", "2024-12-31 00:00:00"}, true},
      // BYSETPOS picks within each period: the last quarter of every hour.
      {"FREQ=HOURLY;BYMINUTE=0,15,30,45;BYSETPOS=-1", "20240304T100000", "2024-03-04", "2024-03-05",
       {"2024-03-04 10:45:00", "2024-03-05 00:45:00"}, true},
      // BYHOUR listed out of order: the first time of a day is its earliest.
      {"FREQ=DAILY;BYHOUR=17,9", "20240304T120000", "2024-03-04", "2024-03-05",
       {"2024-03-04 17:00:00", "2024-03-05 09:00:00"}, true},
      {"FREQ=DAILY;BYHOUR=17,9;COUNT=2", "20240304T120000", "2024-03-04", "2024-03-31",
       {"2024-03-04 17:00:00", "2024-03-05 09:00:00"}, false},
      {"FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30", "20240304T120000", "2024-01-01", "2030-12-31", {}, false},
      // UNTIL: an instance at or before it is the last.
      {"FREQ=HOURLY;UNTIL=20240306T003000", "20240304T100000", "2024-03-01", "2024-03-31",
       {"2024-03-04 10:00:00", "2024-03-05 00:00:00", "2024-03-06 00:00:00"}, true},
      {"FREQ=HOURLY;INTERVAL=3;UNTIL=20240306T010000", "20240304T110000", "2024-03-01", "2024-03-31",
       {"2024-03-04 11:00:00", "2024-03-05 02:00:00"}, true},
      // All-day series take the days alone.
      {"FREQ=HOURLY;COUNT=30", "20240304", "2024-03-01", "2024-03-31",
       {"2024-03-04 00:00:00", "2024-03-05 00:00:00"}, true},
      // Coarser rules: libical walks the days, and each takes its times.
      {"FREQ=WEEKLY;BYDAY=MO,WE;BYHOUR=9,17", "20240304T120000", "2024-03-04", "2024-03-11",
       {"2024-03-04 17:00:00", "2024-03-06 09:00:00", "2024-03-11 09:00:00"}, true},
      {"FREQ=WEEKLY;BYDAY=MO,WE;BYHOUR=9,17;COUNT=4", "20240304T120000", "2024-03-01", "2024-03-31",
       {"2024-03-04 17:00:00", "2024-03-06 09:00:00", "2024-03-11 09:00:00"}, true},
      {"FREQ=YEARLY;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12;BYMONTHDAY=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,"
       "17,18,19,20,21,22,23,24,25,26,27,28,29,30,31;BYHOUR=0,6,12,18;BYMINUTE=0,30",
       "20240310T103000", "2024-03-09", "2024-03-12",
       {"2024-03-10 12:00:00", "2024-03-11 00:00:00", "2024-03-12 00:00:00"}, true},
      {"FREQ=MONTHLY;BYDAY=MO,FR;COUNT=4", "20240301T100000", "2024-03-01", "2024-12-31",
       {"2024-03-01 10:00:00", "2024-03-04 10:00:00", "2024-03-08 10:00:00", "2024-03-11 10:00:00"}, false},
      // libical would search for centuries for a day no month has.
      {"FREQ=MONTHLY;BYMONTH=2;BYMONTHDAY=30", "20240304T120000", "2024-01-01", "2030-12-31", {}, false},
      {"FREQ=MONTHLY;INTERVAL=12;BYMONTHDAY=31", "20240201T120000", "2024-01-01", "2030-12-31", {}, false},
  };
  for (const Case& c : cases) {
    const RuleDays days = Days(c.rule, c.start, c.first, c.last);
    EXPECT_FALSE(days.refusal) << c.rule << ": " << *days.refusal;
    EXPECT_EQ(Shown(days), c.days) << c.rule << " from " << c.start;
    EXPECT_EQ(days.severalADay, c.several) << c.rule << " from " << c.start;
  }
}

TEST(RuleDays, RulesBeyondTheBudgetOrTheDaysAreRefusedWithTheirText) {
  struct Case {
    const char* rule;
    const char* start;
    const char* refusal;
  };
  const std::string everyMinute =
      "FREQ=YEARLY;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12;BYMONTHDAY=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,"
      "16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31;BYHOUR=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"
      "18,19,20,21,22,23;BYMINUTE=0,10,20,30,40,50;BYSETPOS=1,-1";
  const Case cases[] = {
      // Positions pick among a year's instances: libical must walk every one.
      {everyMinute.c_str(), "20240101T000000", " takes more than 2000 steps to map to the calendar's days"},
      {"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR,SA,SU;BYHOUR=8,9,10,11,12,13;BYSETPOS=1", "20240101T100000",
       " takes more than 2000 steps to map to the calendar's days"},
      // A COUNT counted from two centuries before the window.
      {"FREQ=HOURLY;COUNT=2000000000", "18240101T000000", " takes more than 50000 days to map to the calendar's days"},
      // Parts RFC 5545 allows only with other frequencies.
      {"FREQ=HOURLY;BYDAY=1MO", "20240101T000000", " can not be mapped to the calendar's days"},
      {"FREQ=DAILY;BYYEARDAY=1", "20240101T000000", " can not be mapped to the calendar's days"},
  };
  for (const Case& c : cases) {
    const RuleDays days = Days(c.rule, c.start, "2024-01-01", "2024-12-31");
    ASSERT_TRUE(days.refusal) << c.rule;
    EXPECT_TRUE(days.days.empty()) << c.rule;
    const std::string text = RuleText(Rule(c.rule));
    EXPECT_EQ(*days.refusal, "its rule " + text + c.refusal);
  }
}

TEST(RuleDays, TheBudgetIsSharedByAnEventsRulesAndByAFilesEvents) {
  const icaltimetype start = icaltime_from_string("20240101T100000");
  const OleDay first = DateSerial(2024, 1, 1);
  const OleDay last = DateSerial(2024, 12, 31);
  // 336 instances in the window, estimated at 392 steps.
  const icalrecurrencetype rule = Rule("FREQ=MONTHLY;BYMONTHDAY=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"
                                       "18,19,20,21,22,23,24,25,26,27,28");
  RuleBudget file(1000);
  for (int walk = 0; walk < 2; ++walk) {
    file.StartEvent();
    const RuleDays days = DaysOfRule(rule, start, first, last, file);
    ASSERT_FALSE(days.refusal) << *days.refusal;
    EXPECT_EQ(days.days.size(), 336u);
  }
  file.StartEvent();
  const std::int64_t left = file.Left();
  EXPECT_LT(left, 392);
  EXPECT_EQ(DaysOfRule(rule, start, first, last, file).refusal,
            "its rule " + RuleText(rule) + " takes more than the " + std::to_string(left) +
                " steps left of the 1000 that the rules of one file may take");
  // A rule of a day or finer frequency costs libical nothing.
  EXPECT_FALSE(DaysOfRule(Rule("FREQ=SECONDLY"), start, first, last, file).refusal);
  EXPECT_EQ(file.Left(), left);

  // One event's rules share its 2000 steps: five walks of about 340, then the estimate no
  // longer fits.
  RuleBudget budget;
  budget.StartEvent();
  int walked = 0;
  std::optional<std::string> refusal;
  while (walked < 10 && !(refusal = DaysOfRule(rule, start, first, last, budget).refusal)) ++walked;
  EXPECT_EQ(walked, 5);
  EXPECT_EQ(refusal, "its rule " + RuleText(rule) + " takes more than 2000 steps to map to the calendar's days");
}

// The plain rule: every period from the start's, each with its instances listed one by
// one (RFC 5545: BY parts of the frequency and above limit, finer ones expand, BYSETPOS
// picks within the period), COUNT counting the instances from the start.
std::vector<RuleDay> PlainDays(const icalrecurrencetype& r, const icaltimetype& start, OleDay first, OleDay last) {
  const auto has = [](const std::vector<int>& list, int v) {
    return list.empty() || std::find(list.begin(), list.end(), v) != list.end();
  };
  const auto dayListed = [](const std::vector<int>& list, int n, int count) {
    return list.empty() || std::any_of(list.begin(), list.end(), [&](int v) { return (v > 0 ? v : count + 1 + v) == n; });
  };
  // The listed values of a part finer than the frequency, else the start's; -1 where the
  // period's own value stands.
  const auto finer = [&](std::vector<int> listed, int own, icalrecurrencetype_frequency above) {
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
  const std::int64_t unit = r.freq == ICAL_SECONDLY_RECURRENCE ? 1
                            : r.freq == ICAL_MINUTELY_RECURRENCE ? 60
                            : r.freq == ICAL_HOURLY_RECURRENCE   ? 3600
                                                                 : 86400;
  const auto moment = [](const icaltimetype& t) {
    return std::int64_t{OleDayOf(t)} * 86400 + (t.hour * 60 + t.minute) * 60 + t.second;
  };
  const std::int64_t begin = moment(start);
  const std::int64_t until = icaltime_is_null_time(r.until) ? INT64_MAX : moment(r.until);
  std::map<OleDay, RuleDay> days;
  std::int64_t seen = 0;
  for (std::int64_t t = begin / unit * unit; t / 86400 <= last && t <= until; t += unit * std::max<short>(r.interval, 1)) {
    const OleDay day = static_cast<OleDay>(t / 86400);
    const int second = static_cast<int>(t % 86400);
    const Ymd ymd = SplitDay(day);
    if (!has(months, ymd.month) || !has(weekdays, Weekday(day)) ||
        !dayListed(monthDays, ymd.day, icaltime_days_in_month(ymd.month, ymd.year)) ||
        !dayListed(yearDays, day - DateSerial(ymd.year, 1, 1) + 1, icaltime_days_in_year(ymd.year)))
      continue;
    if (r.freq <= ICAL_HOURLY_RECURRENCE && !has(hours, second / 3600)) continue;
    if (r.freq <= ICAL_MINUTELY_RECURRENCE && !has(minutes, second / 60 % 60)) continue;
    if (r.freq == ICAL_SECONDLY_RECURRENCE && !has(seconds, second % 60)) continue;
    std::vector<std::int64_t> instances;
    for (const int h : ownHours)
      for (const int m : ownMinutes)
        for (const int s : ownSeconds)
          instances.push_back(std::int64_t{day} * 86400 + (h < 0 ? second / 3600 : h) * 3600 +
                              (m < 0 ? second / 60 % 60 : m) * 60 + (s < 0 ? second % 60 : s));
    std::sort(instances.begin(), instances.end());
    instances.erase(std::unique(instances.begin(), instances.end()), instances.end());
    if (!positions.empty()) {
      std::vector<std::int64_t> picked;
      const int n = static_cast<int>(instances.size());
      for (const int p : positions) {
        const int i = p > 0 ? p - 1 : n + p;
        if (i >= 0 && i < n) picked.push_back(instances[static_cast<std::size_t>(i)]);
      }
      std::sort(picked.begin(), picked.end());
      picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
      instances = picked;
    }
    for (const std::int64_t at : instances) {
      if (at < begin || at > until) continue;
      if (r.count > 0 && ++seen > r.count) break;
      const OleDay atDay = static_cast<OleDay>(at / 86400);
      if (atDay >= first && atDay <= last) days.try_emplace(atDay, RuleDay{atDay, static_cast<int>(at % 86400)});
    }
    if (r.count > 0 && seen >= r.count) break;
  }
  std::vector<RuleDay> plain;
  for (const auto& [day, d] : days) plain.push_back(d);
  return plain;
}

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool Chance(int percent) { return Int(1, 100) <= percent; }
  // Up to n distinct values of [low, high], as iCalendar lists them.
  std::string Some(int n, int low, int high, bool negatives = false) {
    std::vector<int> picked;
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

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string Stamp(OleDay day, int second) {
  const Ymd ymd = SplitDay(day);
  return std::to_string(ymd.year) + Two(ymd.month) + Two(ymd.day) + "T" + Two(second / 3600) +
         Two(second / 60 % 60) + Two(second % 60);
}

TEST(RuleDays, TheDayByDayWalkGivesThePlainRulesDays) {
  static const char* kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  static const char* kFrequencies[] = {"SECONDLY", "MINUTELY", "HOURLY", "DAILY"};
  // Periods the plain walk passes stay few: a frequency's interval, and the days walked.
  static const int kLowestInterval[] = {97, 7, 1, 1};
  static const int kMostDays[] = {6, 20, 80, 800};
  Random random(20240304);
  for (int round = 0; round < 1500; ++round) {
    const int f = random.Int(0, 3);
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
    const OleDay first = startDay + random.Int(-3, 5);
    const OleDay last = first + random.Int(0, kMostDays[f]);
    if (random.Chance(35)) text += ";COUNT=" + std::to_string(random.Int(1, f == 3 ? 300 : 3000));
    else if (random.Chance(50))
      text += ";UNTIL=" + Stamp(first + random.Int(-2, kMostDays[f]), random.Int(0, 86399));
    const icalrecurrencetype rule = Rule(text);
    ASSERT_EQ(rule.freq, f) << text;
    const icaltimetype start = icaltime_from_string(Stamp(startDay, startSecond).c_str());
    RuleBudget budget;
    budget.StartEvent();
    const RuleDays walked = DaysOfRule(rule, start, first, last, budget);
    ASSERT_FALSE(walked.refusal) << text;
    const std::vector<RuleDay> plain = PlainDays(rule, start, first, last);
    std::vector<std::string> expected;
    for (const RuleDay& d : plain) expected.push_back(Shown(d));
    ASSERT_EQ(Shown(walked), expected) << "round " << round << ": " << text << " from " << Stamp(startDay, startSecond)
                                        << " over " << FormatIsoDate(first) << ".." << FormatIsoDate(last);
  }
}

}  // namespace
}  // namespace qc
