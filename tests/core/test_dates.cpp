/*
 * Checks the date layer on the day scale where 30 December 1899 is day 0. It covers building and
 * splitting day numbers with carries, weekdays, month arithmetic, formatting and parsing of dates
 * and times, and a clock that can be frozen. Each test calls the free functions directly and
 * compares against values built with DateSerial, so DateSerial is pinned first by fixed serials.
 */
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/dates.h"

namespace qc {
namespace {

TEST(Dates, OleDayScale) {
  EXPECT_EQ(DateSerial(1899, 12, 30), 0);
  // Day 0 is 30 December, so 31 December is 1 and 1 January 1900 is 2.
  EXPECT_EQ(DateSerial(1900, 1, 1), 2);
  EXPECT_EQ(DateSerial(2001, 12, 7), 37232);
  EXPECT_EQ(SplitDay(37232), (Ymd{2001, 12, 7}));
  // Negative serials count back from day 0: -1 is the day before 30 December 1899.
  EXPECT_EQ(SplitDay(-1), (Ymd{1899, 12, 29}));
  // Weekday numbers run from 1 for Sunday to 7 for Saturday.
  EXPECT_EQ(Weekday(DateSerial(2001, 12, 7)), 6);  // a Friday
  EXPECT_EQ(Weekday(DateSerial(2002, 6, 2)), 1);   // a Sunday
  EXPECT_EQ(Weekday(DateSerial(2002, 6, 8)), 7);   // a Saturday
}

TEST(Dates, DateSerialCarries) {
  const struct {
    int y, m, d;
    Ymd expected;
  } cases[] = {
      {2001, 13, 1, {2002, 1, 1}},  {2001, 0, 1, {2000, 12, 1}},  {2001, -11, 1, {2000, 1, 1}},
      {2001, -12, 1, {1999, 12, 1}}, {2001, 2, 30, {2001, 3, 2}}, {2001, 3, 0, {2001, 2, 28}},
      {2001, 25, 40, {2003, 2, 9}},
  };
  // Months and days out of range carry into neighbouring months and years: month 25 of 2001 is
  // January 2003, and day 40 of that January is 40 - 31 = 9 February. Day 0 is the last day of the
  // month before, so 0 March 2001 is 28 February.
  for (const auto& c : cases)
    EXPECT_EQ(SplitDay(DateSerial(c.y, c.m, c.d)), c.expected) << c.y << "-" << c.m << "-" << c.d;
}

TEST(Dates, MonthArithmetic) {
  EXPECT_EQ(FirstOfMonth(DateSerial(2002, 5, 15)), DateSerial(2002, 5, 1));
  EXPECT_EQ(AddMonths(DateSerial(2002, 5, 1), -2), DateSerial(2002, 3, 1));
  EXPECT_EQ(AddMonths(DateSerial(2001, 11, 1), 3), DateSerial(2002, 2, 1));
  // Month numbers count months across year ends, whatever the day.
  EXPECT_EQ(MonthNumber(DateSerial(2002, 1, 31)) - MonthNumber(DateSerial(2001, 12, 1)), 1);
  // March 2001 lies 14 months before May 2002; the day of the month plays no part.
  EXPECT_EQ(MonthNumber(DateSerial(2001, 3, 1)) - MonthNumber(DateSerial(2002, 5, 20)), -14);
  // The two-argument form gives the same number as any day inside that month.
  EXPECT_EQ(MonthNumber(2002, 1), MonthNumber(DateSerial(2002, 1, 15)));
}

TEST(Dates, Formats) {
  const OleDay day = DateSerial(2001, 3, 7);
  EXPECT_EQ(FormatDate(day, "m/d/yyyy"), "3/7/2001");
  EXPECT_EQ(FormatDate(day, "dd.mm.yy"), "07.03.01");
  EXPECT_EQ(FormatDate(day, "yyyy-mm-dd"), "2001-03-07");
  EXPECT_EQ(FormatMmDdYyyyDashed(day), "03-07-2001");
  EXPECT_EQ(FormatMmDdYyyy(day), "03072001");
  EXPECT_EQ(FormatIsoDate(day), "2001-03-07");
  const double t = TimeSerial(14, 5, 9);
  EXPECT_EQ(FormatHhMmSs(t), "14:05:09");
  EXPECT_EQ(FormatShortTime(t), "14:05");
  EXPECT_EQ(FormatClockTime(t, 24), "14:05");
  // The 12-hour form drops the leading zero and adds am or pm; midnight and noon both show as 12.
  EXPECT_EQ(FormatClockTime(t, 12), "2:05pm");
  EXPECT_EQ(FormatClockTime(TimeSerial(0, 30, 0), 12), "12:30am");
  EXPECT_EQ(FormatClockTime(TimeSerial(12, 0, 0), 12), "12:00pm");
  EXPECT_EQ(FormatHhMmSs(TimeSerial(23, 59, 59)), "23:59:59");
}

TEST(Dates, Parsing) {
  EXPECT_EQ(ParseDate("3/17/2001", "m/d/yyyy"), DateSerial(2001, 3, 17));
  EXPECT_EQ(ParseDate("17.03.2001", "dd.mm.yyyy"), DateSerial(2001, 3, 17));
  // A year-first input with dashes is accepted whatever the pattern asks for.
  EXPECT_EQ(ParseDate("2001-03-17", "m/d/yyyy"), DateSerial(2001, 3, 17));
  // 2001 is no leap year, so 29 February does not exist and the parse fails instead of carrying
  // into March.
  EXPECT_EQ(ParseDate("2/29/2001", "m/d/yyyy"), std::nullopt);
  EXPECT_EQ(ParseDate("abc", "m/d/yyyy"), std::nullopt);
  EXPECT_EQ(ParseDate("", "m/d/yyyy"), std::nullopt);
  EXPECT_EQ(ParseDate("1/2/3/4", "m/d/yyyy"), std::nullopt);
  // A field too large for any date is rejected.
  EXPECT_EQ(ParseDate("99999999/1/1", "m/d/yyyy"), std::nullopt);
  // Four digits are a year wherever they stand; a year the calendar can not hold is no date.
  EXPECT_EQ(ParseDate("0012-05-06", "m/d/yyyy"), std::nullopt);
  EXPECT_EQ(ParseDate("2024/05/06", "m/d/yyyy"), DateSerial(2024, 5, 6));
  EXPECT_EQ(ParseDate("2024.05.06", "dd.mm.yyyy"), DateSerial(2024, 5, 6));
  // A four-digit year in the middle position has no valid reading and is rejected.
  EXPECT_EQ(ParseDate("5/2024/6", "m/d/yyyy"), std::nullopt);
  EXPECT_EQ(ParseDate("5/6/0099", "m/d/yyyy"), std::nullopt);
  EXPECT_EQ(ParseIsoDate("2024-02-29"), DateSerial(2024, 2, 29));
  EXPECT_EQ(ParseIsoDate("2023-02-29"), std::nullopt);
  // Characters after the day make the ISO parse fail.
  EXPECT_EQ(ParseIsoDate("2023-1-5x"), std::nullopt);
}

TEST(Dates, FrozenClock) {
  Clock clock;
  // Fix pins both the date and the time of day; 23:59:59 is 23*3600 + 59*60 + 59 = 86399 seconds.
  clock.Fix(LocalNow{DateSerial(2001, 12, 15), TimeSerial(23, 59, 59)});
  EXPECT_EQ(clock.Today(), DateSerial(2001, 12, 15));
  EXPECT_DOUBLE_EQ(clock.SecondsSinceMidnight(), 86399.0);
  // Passing nullopt hands the clock back to the real time, which is only checked to be after 2020.
  clock.Fix(std::nullopt);
  EXPECT_GT(clock.Today(), DateSerial(2020, 1, 1));
}

}  // namespace
}  // namespace qc
