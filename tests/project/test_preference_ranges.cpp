// Stored preferences the program would not accept today (an older file, a hand edit): each
// number is read as the nearest value of its range and a page prefix as a part of a file
// name, each with a log line, so the project opens and its pages stay in their folder; the
// generation window holds whatever the preferences say.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "core/dates.h"
#include "project/calendar_preferences.h"
#include "project/ftp_preferences.h"
#include "project/page_prefix.h"
#include "project_fixture.h"

namespace qc::test {
namespace {

using StoredPreferencesTest = ProjectTest;

// Writes one out-of-range value into each listed field, opens the project, and checks the value
// read back and the log line that names the stored value, the range and the value used. For
// example, future months stored as INT_MAX reads as 120, the top of 0 to 120, and ftp remote port
// stored as 0 reads as 1, the bottom of 1 to 65535.
TEST_F(StoredPreferencesTest, NumbersOutOfRangeOpenAsTheNearestValueWithALogLine) {
  const struct {
    const char* table;
    const char* field;
    // Stored as int64 so that values such as 5000000 and INT_MAX are bound unchanged, whatever
    // range the field accepts.
    std::int64_t stored;
    int used;
    // Called after Open, so it sees the value as the program holds it: from the context's calendar
    // preferences, or from the FTP preferences read out of the project database.
    std::function<int(Context&)> read;
    const char* range;
  } cases[] = {
      {"pref general", "future months", INT_MAX, 120,
       [](Context& c) { return c.CalendarPreferences.FutureMonths; }, "0 to 120"},
      {"pref general", "past months", -1, 0,
       [](Context& c) { return c.CalendarPreferences.PastMonths; }, "0 to 120"},
      {"pref general", "displayed events", 1, 3,
       [](Context& c) { return c.CalendarPreferences.DisplayedEvents; }, "3 to 99"},
      {"pref general", "data months to delete", 100000, 9999,
       [](Context& c) { return c.CalendarPreferences.DataMonthsToDelete; }, "0 to 9999"},
      {"pref html", "First Day of Week", 8, 7,
       [](Context& c) { return c.CalendarPreferences.FirstDayOfWeek; }, "1 to 7"},
      {"pref html", "Event Characters Display", -20, 0,
       [](Context& c) { return c.CalendarPreferences.EventCharactersDisplay; }, "0 to 9999"},
      {"pref html", "Scrolling Day Page Width", 5000000, 999999,
       [](Context& c) { return std::stoi(c.CalendarPreferences.ScrollingDayPageWidth); },
       "0 to 999999"},
      {"pref ftp", "ftp remote port", 0, 1,
       [](Context& c) { return ReadFtpPreferences(c.ProjectDatabase).port; }, "1 to 65535"},
      {"pref ftp", "ftp timeout", 100000, 99,
       [](Context& c) { return ReadFtpPreferences(c.ProjectDatabase).timeout; }, "0 to 99"},
  };
  const std::string path = OpenedProject();
  {
    Database db = OpenFile(path);
    // All the updates are made inside this block, so the Database's lifetime ends before Open
    // reads the same file.
    for (const auto& c : cases)
      db.Prepare("UPDATE " + QuoteName(c.table) + " SET " + QuoteName(c.field) + " = ?1")
          .Bind(1, c.stored)
          .Run();
  }
  // The window check below rests on this date: with past months clamped to 0 and future months to
  // 120, the window runs from March 2024 through March 2034.
  ctx.clock.Fix(LocalNow{DateSerial(2024, 3, 13), 0.5});
  ASSERT_EQ(Open(path), ProjectStatus::Ok);
  // Clamping must only write to the log; no entry may reach the host.
  EXPECT_TRUE(host_.entries.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(c.read(ctx), c.used);
    // substr(5) drops "pref ", so the log names the field as, for example, "general.future months"
    // or "ftp.ftp timeout".
    const std::string table = std::string(c.table).substr(5);
    EXPECT_TRUE(LogHas(table + "." + c.field + ": the stored value " + std::to_string(c.stored) +
                       " is outside " + c.range + "; " + std::to_string(c.used) + " is used."))
        << Log();
  }
  // The window of the months actually used: this month and 120 ahead.
  const CalendarPreferences& p = ctx.CalendarPreferences;
  // 120 months after March 2024 is March 2034, and the window ends on that month's last day.
  EXPECT_EQ(SplitDay(p.WindowStart), (Ymd{2024, 3, 1}));
  EXPECT_EQ(SplitDay(p.WindowEnd), (Ymd{2034, 3, 31}));
  // Values within their ranges say nothing.
  EXPECT_FALSE(LogHas("general.color today")) << Log();
  // These fields were left at their stored defaults, so the absence of their log lines shows that
  // only clamped values are reported.
  EXPECT_FALSE(LogHas("ftp.ftp retry")) << Log();
}

TEST_F(StoredPreferencesTest, APrefixThatLeavesThePagesFolderOpensAsAPartOfAFileName) {
  const std::string path = OpenedProject();
  {
    Database db = OpenFile(path);
    // The stored prefix would put pages one folder above the pages folder.
    db.Exec("UPDATE [pref general] SET [html prefix] = '../escaped-'");
  }
  ASSERT_EQ(Open(path), ProjectStatus::Ok);
  // The dots and the slash are dropped, as in the "../x" case of the table below.
  EXPECT_EQ(ctx.CalendarPreferences.HtmlPrefix, "escaped-");
  EXPECT_TRUE(LogHas("general.html prefix: the stored value \"../escaped-\" holds what a page "
                     "name may not; \"escaped-\" is used."))
      << Log();
}

// A character is dropped when a file name may not hold it; the result is then cut to 20
// characters. "./.x" loses its slash to become "..x", and the ".." formed that way is dropped too,
// leaving "x". Twenty-one "é" are cut to 20, although that is 40 bytes, so the limit counts
// characters, not bytes.
TEST(PagePrefixTest, WhatAFileNameMayNotHoldIsDropped) {
  const struct {
    const char* stored;
    const char* safe;
  } cases[] = {
      {"ok-", "ok-"},
      {"Ca", "Ca"},
      {"été", "été"},
      {"../x", "x"},
      {"a/b", "ab"},
      {"a\\b", "ab"},
      {"a:b", "ab"},
      {"*?\"<>|x", "x"},
      {"a\tb\x7f", "ab"},
      {"a\xc2\x85" "b", "ab"},  // the C1 control NEL
      {"a\xff" "b", "ab"},      // a byte of no character
      {"./.x", "x"},            // a ".." made by what was dropped
      {"...", "."},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
      {"ééééééééééééééééééééé", "éééééééééééééééééééé"},  // 20 characters, 40 bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafePagePrefix(c.stored), c.safe) << c.stored;
    // A prefix counts as safe exactly when SafePagePrefix would return it unchanged.
    EXPECT_EQ(IsSafePagePrefix(c.stored), std::string(c.stored) == c.safe) << c.stored;
  }
}

// Counts below 0 act as 0 and counts above 120 act as 120. For {INT_MAX, INT_MAX} from 13 March
// 2024, that gives 120 past months, the current month and 120 future months: 241 months, from
// March 2014 to March 2034. The window also stops at the calendar's ends: from June 9995 it
// reaches 31 December 9999 after 55 months (7 + 48), and from June 105 it goes back only to 1
// January 100, 66 months.
TEST(GenerationWindowTest, MonthsAndYearsBeyondTheirRangesStayWithinTheCalendar) {
  const struct {
    int past, future;
    Ymd start;
    Ymd first, last;
    int months;
  } cases[] = {
      {2, 3, {2024, 3, 13}, {2024, 1, 1}, {2024, 6, 30}, 6},
      {-1, 0, {2024, 3, 13}, {2024, 3, 1}, {2024, 3, 31}, 1},
      {INT_MAX, INT_MAX, {2024, 3, 13}, {2014, 3, 1}, {2034, 3, 31}, 241},
      {INT_MIN, INT_MIN, {2024, 3, 13}, {2024, 3, 1}, {2024, 3, 31}, 1},
      {0, 120, {9995, 6, 1}, {9995, 6, 1}, {9999, 12, 31}, 55},
      {120, 0, {105, 6, 1}, {100, 1, 1}, {105, 6, 30}, 66},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.past) + " " + std::to_string(c.future) + " " +
                 std::to_string(c.start.year));
    CalendarPreferences p;
    // The results follow c.start and not the date passed to WindowOf, so with this flag off the
    // stored StartDate is the one used.
    p.UseCurrentStartDate = false;
    p.StartDate = DateSerial(c.start.year, c.start.month, c.start.day);
    p.PastMonths = c.past;
    p.FutureMonths = c.future;
    const GenerationWindow w = WindowOf(p, DateSerial(2000, 1, 1));
    EXPECT_EQ(SplitDay(w.start), c.first);
    EXPECT_EQ(SplitDay(w.end), c.last);
    EXPECT_EQ(w.monthCount, c.months);
  }
}

}  // namespace
}  // namespace qc::test
