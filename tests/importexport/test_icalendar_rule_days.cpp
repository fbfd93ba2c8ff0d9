// The days of iCalendar rules in a window, each at its first time that day: a table of
// rules with the days they give, and the budget their walks share. The day-by-day walk is
// proven against the plain rule in test_icalendar_differential.cpp.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cstdio>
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

}  // namespace
}  // namespace qc
