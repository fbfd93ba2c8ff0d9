// The recurrence rules on hand-picked days: each case names days that must and must not
// be occurrences, asked both of the plain day-by-day test and of the window expansion
// (whose window starts at the earliest listed day, so counted series carry their count in).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "recurrence/occurrence_expander.h"
#include "recurrence/occurrence_rules.h"
#include "rule_builder.h"

namespace qc {
namespace {

using test::Day;
using test::RangeException;
using test::RuleBuilder;
using test::SingleException;

// The stored RecurValue numbers in order, 1 through 6. The table also uses kind 0 for a
// single-date event.
enum Kind { kYearlyDate = 1, kYearlyPosition, kMonthlyDay, kMonthlyPosition, kWeekly, kDaily };
// Ordinal 0 selects the last matching day of the month.
constexpr int kLast = 0;
// Day kinds number the days Sunday = 1 through Saturday = 7, the same digits weekly RecurDays
// uses. The cases also use 8 for any day, 9 for a weekday and 10 for a weekend day.
constexpr int kFriday = 6, kTuesday = 3, kMonday = 2;

// A case lists exceptions and two sets of ISO dates: the days in `in` must occur and the days in
// `out` must not.
struct Case {
  std::string name;
  EventRow event;
  std::vector<RecurrenceException> exceptions;
  std::vector<std::string> in;
  std::vector<std::string> out;
};

// The table is built once, on first call, as a function-local static. Worked example from the
// first case: weeks start on the start day, Wednesday 2002-01-02. Week 0 runs 01-02..01-08 and
// holds Monday 01-07. Week 1 is skipped, so 01-09 and 01-14 fall out. Week 2 again gives 01-16 and
// 01-21.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"every 2 weeks on Mon and Wed, weeks anchored on a Wednesday start",
       RuleBuilder(kWeekly, "2002-01-02", 2, 0, 0, "24"), {},
       {"2002-01-02", "2002-01-07", "2002-01-16", "2002-01-21"},
       {"2002-01-09", "2002-01-14", "2002-01-01"}},
      {"day 31 of every month skips the short months",
       RuleBuilder(kMonthlyDay, "2002-01-31", 31, 1), {},
       {"2002-01-31", "2002-03-31", "2002-05-31"},
       {"2002-02-28", "2002-03-01", "2002-04-30", "2002-05-01", "2002-06-30"}},
      {"day 15 every 3 months counts months from the start month, not from its day",
       RuleBuilder(kMonthlyDay, "2002-01-20", 15, 3), {},
       {"2002-04-15", "2002-07-15"},
       {"2002-01-15", "2002-01-20", "2002-02-15", "2002-03-15"}},
      {"last Friday is the fifth Friday when the month has five",
       RuleBuilder(kMonthlyPosition, "2002-01-01", kLast, kFriday, 1), {},
       {"2002-02-22", "2002-03-29"},
       {"2002-03-22", "2002-02-15"}},
      {"last weekday of a month ending on a Sunday is the Friday before",
       RuleBuilder(kMonthlyPosition, "2002-01-01", kLast, 9, 1), {},
       {"2002-03-29"},
       {"2002-03-30", "2002-03-31", "2002-03-28"}},
      {"first weekend day of a month beginning on a Wednesday is its first Saturday",
       RuleBuilder(kMonthlyPosition, "2002-01-01", 1, 10, 1), {},
       {"2002-05-04", "2002-06-01"},
       {"2002-05-01", "2002-05-05"}},
      {"last weekend day of a month ending on a Friday is the Sunday before",
       RuleBuilder(kMonthlyPosition, "2002-01-01", kLast, 10, 1), {},
       {"2002-05-26"},
       {"2002-05-25", "2002-05-31"}},
      {"third weekday counts only Monday to Friday",
       RuleBuilder(kMonthlyPosition, "2002-01-01", 3, 9, 1), {},
       {"2002-06-05"},  // June 2002 begins on a Saturday
       {"2002-06-03", "2002-06-04"}},
      {"the fourth day is the 4th",
       RuleBuilder(kMonthlyPosition, "2002-01-01", 4, 8, 1), {},
       {"2002-02-04", "2002-03-04"},
       {"2002-02-03", "2002-02-05"}},
      {"the last day is the 28th, 29th, 30th or 31st",
       RuleBuilder(kMonthlyPosition, "2003-01-01", kLast, 8, 1), {},
       {"2003-01-31", "2003-02-28", "2004-02-29", "2004-04-30"},
       {"2004-02-28", "2004-04-29", "2003-03-30"}},
      {"first Monday of every 2nd month, counted from a mid-month start",
       RuleBuilder(kMonthlyPosition, "2002-01-15", 1, kMonday, 2), {},
       {"2002-03-04", "2002-05-06"},
       {"2002-01-07", "2002-02-04", "2002-04-01"}},
      {"yearly February 29 falls in leap years only",
       RuleBuilder(kYearlyDate, "1900-01-01", 2, 29), {},
       {"2000-02-29", "2004-02-29"},
       {"1900-02-28", "1900-03-01", "2001-02-28", "2001-03-01", "2100-02-28", "2100-03-01"}},
      {"yearly on November 2 is not confused with February 11",
       RuleBuilder(kYearlyDate, "2002-01-01", 11, 2), {},
       {"2002-11-02", "2003-11-02"},
       {"2002-02-11", "2002-11-20", "2002-01-12"}},
      {"the second Tuesday of November each year",
       RuleBuilder(kYearlyPosition, "2002-01-01", 2, kTuesday, 11), {},
       {"2002-11-12", "2003-11-11"},
       {"2002-11-05", "2002-10-08", "2002-12-10"}},
      {"a count of 3 with the second date excepted: the exception uses up a count",
       RuleBuilder(kDaily, "2002-01-01", 1).Times(3), {SingleException("2002-01-02")},
       {"2002-01-01", "2002-01-03"},
       {"2002-01-02", "2002-01-04", "2002-01-05"}},
      {"a count of 10 pattern dates, every 3 days",
       RuleBuilder(kDaily, "2002-01-01", 3).Times(10), {},
       {"2002-01-28"},
       {"2002-01-29", "2002-01-31", "2002-02-03"}},
      {"a count of 4 weekly dates starting off the pattern",
       RuleBuilder(kWeekly, "2002-01-02", 1, 0, 0, "2").Times(4), {},
       {"2002-01-07", "2002-01-28"},
       {"2002-01-02", "2002-02-04"}},
      {"the end date is itself an occurrence",
       RuleBuilder(kWeekly, "2002-01-07", 1, 0, 0, "2").Until("2002-01-21"), {},
       {"2002-01-07", "2002-01-21"},
       {"2002-01-28", "2002-01-22"}},
      {"a one-day range excludes that day; a range excludes both its ends",
       RuleBuilder(kDaily, "2002-01-01", 1),
       {RangeException("2002-01-05", "2002-01-05"), RangeException("2002-01-10", "2002-01-12")},
       {"2002-01-04", "2002-01-06", "2002-01-09", "2002-01-13"},
       {"2002-01-05", "2002-01-10", "2002-01-11", "2002-01-12"}},
      {"overlapping and backwards ranges",
       RuleBuilder(kDaily, "2002-01-01", 1),
       {RangeException("2002-01-10", "2002-01-14"), RangeException("2002-01-12", "2002-01-20"),
        RangeException("2002-01-25", "2002-01-22")},
       {"2002-01-09", "2002-01-21", "2002-01-23", "2002-01-25"},
       {"2002-01-10", "2002-01-14", "2002-01-15", "2002-01-20"}},
      {"exceptions of another event do not count",
       RuleBuilder(kDaily, "2002-01-01", 1), {SingleException("2002-01-03", 8)},
       {"2002-01-03"},
       {}},
      {"the weekday rule starting on a Saturday begins on the Monday",
       RuleBuilder(kDaily, "2002-01-05", 0), {},
       {"2002-01-07", "2002-01-11"},
       {"2002-01-04", "2002-01-05", "2002-01-06", "2002-01-12"}},
      {"nothing before the start, even on a pattern day",
       RuleBuilder(kDaily, "2002-01-10", 1), {},
       {"2002-01-10"},
       {"2002-01-09", "2001-01-10"}},
      {"a single-date event is not an occurrence even on its own date",
       RuleBuilder(0, "2002-01-10"), {},
       {},
       {"2002-01-10"}},
  };
  return cases;
}

// Each case is checked twice, once through IsOccurrence for each listed day and once through a
// single expansion. The two must agree for every listed day, both the `in` days and the `out`
// days.
TEST(OccurrenceRules, TableOfCases) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name + "\n" + test::DescribeRule(c.event, c.exceptions));
    std::vector<OleDay> listed;
    for (const auto& day : c.in) listed.push_back(Day(day));
    for (const auto& day : c.out) listed.push_back(Day(day));
    // Every case lists at least one day, so both iterators point to real elements. The window runs
    // from the earliest to the latest listed day, inclusive.
    const auto [first, last] = std::minmax_element(listed.begin(), listed.end());
    const std::vector<OleDay> expanded = ExpandOccurrences(c.event, c.exceptions, *first, *last);
    // This is a linear search, which is enough for windows of a few weeks.
    auto expandedHas = [&](OleDay d) {
      return std::find(expanded.begin(), expanded.end(), d) != expanded.end();
    };
    for (const auto& day : c.in) {
      EXPECT_TRUE(IsOccurrence(c.event, c.exceptions, Day(day))) << day << " should occur";
      EXPECT_TRUE(expandedHas(Day(day))) << day << " missing from the expansion";
    }
    for (const auto& day : c.out) {
      EXPECT_FALSE(IsOccurrence(c.event, c.exceptions, Day(day))) << day << " should not occur";
      EXPECT_FALSE(expandedHas(Day(day))) << day << " wrongly in the expansion";
    }
  }
}

// The parts of the test on their own: the pattern ignores start, count and exceptions,
// while the count limit counts pattern days only.
TEST(OccurrenceRules, PatternAndLimitAlone) {
  // The rule repeats every second week on Monday and Wednesday from Wednesday 2002-01-02, with a
  // count of 2. Its pattern days are 01-02, 01-07 and then 01-16, so 01-16 is the third one and
  // falls past the count.
  const EventRow weekly = RuleBuilder(kWeekly, "2002-01-02", 2, 0, 0, "24").Times(2);
  EXPECT_TRUE(MatchesRecurrencePattern(weekly, Day("2001-12-24")));  // week -2, before the start
  EXPECT_FALSE(MatchesRecurrencePattern(weekly, Day("2001-12-31")));  // week -1
  EXPECT_TRUE(MatchesRecurrencePattern(weekly, Day("2002-01-21")));
  EXPECT_TRUE(WithinOccurrenceLimit(weekly, Day("2002-01-07")));   // one pattern day before it
  EXPECT_FALSE(WithinOccurrenceLimit(weekly, Day("2002-01-16")));  // two before it
  EXPECT_FALSE(IsOccurrence(weekly, {}, Day("2002-01-16")));

  // Kind 0 matches its own date as a pattern, yet the table shows IsOccurrence rejects that same
  // date.
  const EventRow single = RuleBuilder(0, "2002-01-10");
  EXPECT_TRUE(MatchesRecurrencePattern(single, Day("2002-01-10")));
  EXPECT_FALSE(MatchesRecurrencePattern(single, Day("2002-01-11")));
}

// Each entry gives an ordinal, a day kind, a date, and whether MatchesMonthPosition must accept
// that date. Ordinal 31 with day kind 8 is the 31st. Day kind 11 matches nothing.
TEST(OccurrenceRules, MonthPositionOfEveryDayKind) {
  struct Position {
    int ordinal, dayKind;
    std::string day;
    bool matches;
  };
  // March 2002 begins on a Friday and ends on a Sunday; February 2002 has four Fridays.
  const std::vector<Position> positions = {
      {kLast, kFriday, "2002-03-29", true},  {kLast, kFriday, "2002-02-22", true},
      {4, kFriday, "2002-03-22", true},      {4, kFriday, "2002-03-29", false},
      {1, kFriday, "2002-03-01", true},      {1, kFriday, "2002-03-08", false},
      {kLast, 9, "2002-03-29", true},        {1, 9, "2002-03-01", true},
      {2, 9, "2002-03-04", true},            {kLast, 10, "2002-03-31", true},
      {1, 10, "2002-03-02", true},           {3, 10, "2002-03-09", true},
      {kLast, 8, "2002-02-28", true},        {kLast, 8, "2002-03-30", false},
      {31, 8, "2002-03-31", true},           {3, 11, "2002-03-15", false},
  };
  for (const auto& p : positions) {
    const EventRow rule = RuleBuilder(kMonthlyPosition, "2002-01-01", p.ordinal, p.dayKind, 1);
    EXPECT_EQ(MatchesMonthPosition(rule, Day(p.day)), p.matches)
        << "ordinal " << p.ordinal << " day kind " << p.dayKind << " on " << p.day;
  }
}

TEST(OccurrenceExpansion, WindowsAndLimits) {
  const EventRow weekly = RuleBuilder(kWeekly, "2002-01-07", 1, 0, 0, "2");  // Mondays
  const std::vector<OleDay> january = {Day("2002-01-07"), Day("2002-01-14"), Day("2002-01-21"),
                                       Day("2002-01-28")};
  // The window opens before the series start, and only the days from the start onward appear.
  EXPECT_EQ(ExpandOccurrences(weekly, {}, Day("2001-12-01"), Day("2002-01-31")), january);
  // Inclusive ends.
  EXPECT_EQ(ExpandOccurrences(weekly, {}, Day("2002-01-14"), Day("2002-01-14")),
            std::vector<OleDay>{Day("2002-01-14")});
  // A window whose end comes before its start gives an empty result.
  EXPECT_TRUE(ExpandOccurrences(weekly, {}, Day("2002-01-31"), Day("2002-01-01")).empty());

  // A counted series that ended before the window shows nowhere in it.
  const EventRow counted = RuleBuilder(kWeekly, "2002-01-07", 1, 0, 0, "2").Times(4);
  // The four Mondays end on 01-28, so the expansion must count from the series start and not from
  // the window start.
  EXPECT_TRUE(ExpandOccurrences(counted, {}, Day("2002-02-01"), Day("2030-12-31")).empty());
  EXPECT_EQ(ExpandOccurrences(counted, {}, Day("2002-01-01"), Day("2030-12-31")), january);

  // The widest window there is does not overflow and stops where the series does.
  const EventRow daily = RuleBuilder(kDaily, "2002-01-01", 1).Times(3);
  EXPECT_EQ(ExpandOccurrences(daily, {}, INT32_MIN, INT32_MAX),
            (std::vector<OleDay>{Day("2002-01-01"), Day("2002-01-02"), Day("2002-01-03")}));
  // A yearly rule on 31 December from 9990 yields one date for each year through 9999, ten in all,
  // even when the window is unbounded.
  const EventRow yearly = RuleBuilder(kYearlyDate, "9990-01-01", 12, 31);
  EXPECT_EQ(ExpandOccurrences(yearly, {}, INT32_MIN, INT32_MAX).size(), 10u);
}

}  // namespace
}  // namespace qc
