// Filling `EventsTemp` for a window: single and recurring events, hidden weekends,
// private events, today's recurring mark, cancelling.
#include "generator/compile_events.h"

#include <gtest/gtest.h>

#include "run_test_project.h"

namespace qc::test {
namespace {

using Rows = std::vector<std::pair<std::string, OleDay>>;

// Recurrence-kind codes passed as the third argument of Series; the monthly case below writes its
// code inline.
constexpr int kWeekly = 5;
constexpr int kDaily = 6;

OleDay D(int y, int m, int d) { return DateSerial(y, m, d); }

// Each MakeRun call replaces the run, so flags set by an earlier compile, such as
// todayHasRecurring, never carry into the next one.
class CompileEventsTest : public RunTest {
 protected:
  // A run over the months from..to (first days), today kToday.
  GenerationRun& MakeRun(OleDay from, OleDay to) {
    run_ = std::make_unique<GenerationRun>(ctx, ctx.CalendarPreferences, ctx.ProjectDatabase);
    run_->windowStart = from;
    // The first day of the month after `to`, minus one day, is the last day of `to`'s month. For
    // example, 1 February 2024 gives 1 March 2024 minus 1, which is 29 February 2024.
    run_->windowEnd = AddMonths(to, 1) - 1;
    run_->todayDate = kToday;
    return *run_;
  }
  std::unique_ptr<GenerationRun> run_;
};

// Only days from 1 December 2023 to 29 February 2024 yield rows; 30 November and 1 March fall
// outside the window. Rows come back ordered by day across the year boundary.
TEST_F(CompileEventsTest, WindowAcrossAYearEndTakesItsDaysAndNoOthers) {
  Add(Single("Before", D(2023, 11, 30)));
  Add(Single("First day", D(2023, 12, 1)));
  Add(Single("New Year", D(2024, 1, 1)));
  Add(Single("Last day", D(2024, 2, 29)));
  Add(Single("After", D(2024, 3, 1)));
  // A stored date with a time part still belongs to its day.
  const std::int32_t late = Add(Single("Late evening", D(2024, 2, 29)));
  // Adding 0.75 to the serial date moves the stored value to 18:00 on the same day.
  ctx.ProjectDatabase
      .Prepare("UPDATE events SET \"When Date\" = \"When Date\" + 0.75 WHERE \"Event ID\" = ?1")
      .Bind(1, late)
      .Run();
  // Started long before the window; ended before it.
  EventRow monthly = Series("Monthly social", D(2022, 5, 15), 3, 0);
  monthly.Recur0 = 15;  // day of month
  monthly.Recur1 = 1;   // every month
  Add(monthly);
  // The series ends on 30 November 2023, the day before the window opens, so it contributes
  // nothing.
  EventRow ended = Series("Old series", D(2023, 1, 1), kDaily, 1);
  ended.RecurEnd = D(2023, 11, 30);
  Add(ended);

  ASSERT_TRUE(CompileEvents(MakeRun(D(2023, 12, 1), D(2024, 2, 1))));
  EXPECT_EQ(Occurrences(), (Rows{{"First day", D(2023, 12, 1)},
                                 {"Monthly social", D(2023, 12, 15)},
                                 {"New Year", D(2024, 1, 1)},
                                 {"Monthly social", D(2024, 1, 15)},
                                 {"Monthly social", D(2024, 2, 15)},
                                 {"Last day", D(2024, 2, 29)},
                                 {"Late evening", D(2024, 2, 29)}}));
}

// A hidden Saturday is skipped on the page but still uses up one of the five repetitions. The
// result is 29, 31, 1 and 2, four rows; if the hidden day were not counted, a fifth would fall on
// 3 January.
TEST_F(CompileEventsTest, HiddenWeekendDaysStillCountTowardsASeriesLimit) {
  ctx.CalendarPreferences.IncludeSaturday = false;
  ctx.CalendarPreferences.IncludeSunday = true;
  // Friday 29 December 2023, five days: Fri, Sat (hidden), Sun, Mon, Tue.
  EventRow counted = Series("Holiday camp", D(2023, 12, 29), kDaily, 1);
  counted.RecurTimes = 5;
  Add(counted);
  // A weekly series on day digit 7 falls only on Saturdays, so with Saturday hidden it produces no
  // rows, just like the single Saturday fair.
  EventRow saturdays = Series("Saturday run", D(2023, 12, 2), kWeekly, 1);
  saturdays.RecurDays = "7";
  Add(saturdays);
  Add(Single("Saturday fair", D(2024, 1, 6)));
  Add(Single("Sunday fair", D(2024, 1, 7)));

  ASSERT_TRUE(CompileEvents(MakeRun(D(2023, 12, 1), D(2024, 1, 1))));
  EXPECT_EQ(Occurrences(), (Rows{{"Holiday camp", D(2023, 12, 29)},
                                 {"Holiday camp", D(2023, 12, 31)},
                                 {"Holiday camp", D(2024, 1, 1)},
                                 {"Holiday camp", D(2024, 1, 2)},
                                 {"Sunday fair", D(2024, 1, 7)}}));
}

// Two weekly Tuesday occurrences from 5 March 2024 land on the 5th and the 12th. Each row must
// match the source event in every field except its date, and the quotes, apostrophes and ampersand
// in the description must come back unchanged.
TEST_F(CompileEventsTest, OccurrencesCopyEveryFieldButTheirDay) {
  EventRow weekly = Series("Training", D(2024, 3, 5), kWeekly, 1);
  weekly.RecurDays = "3";
  weekly.Location = "Boathouse";
  weekly.Description = "Bring \"kit\"; 'O'Neil' & co";
  weekly.UseStartTime = true;
  weekly.StartTime = TimeSerial(18, 30, 0);
  weekly.RecurTimes = 2;
  const std::int32_t id = Add(weekly);

  ASSERT_TRUE(CompileEvents(MakeRun(D(2024, 3, 1), D(2024, 3, 1))));
  const auto rows = ReadAllEvents(ctx.ProjectDatabase, EventTable::EventsTemp);
  ASSERT_EQ(rows.size(), 2u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EventRow expected = weekly;
    expected.EventId = id;
    expected.WhenDate = D(2024, 3, 5 + 7 * static_cast<int>(i));
    EXPECT_EQ(rows[i].EventId, expected.EventId);
    EXPECT_EQ(rows[i].WhenDate, expected.WhenDate);
    EXPECT_EQ(rows[i].Description, expected.Description);
    EXPECT_EQ(rows[i].Location, expected.Location);
    EXPECT_DOUBLE_EQ(rows[i].StartTime, expected.StartTime);
    EXPECT_EQ(rows[i].RecurValue, expected.RecurValue);
    EXPECT_EQ(rows[i].RecurDays, expected.RecurDays);
    EXPECT_EQ(rows[i].RecurTimes, expected.RecurTimes);
  }
}

// The private flag excludes single events and series alike, even on the same day as a public
// event.
TEST_F(CompileEventsTest, PrivateEventsNeverReachTheWorkTable) {
  EventRow secret = Single("Secret", D(2024, 3, 4));
  secret.Private = true;
  Add(secret);
  EventRow secretSeries = Series("Secret series", D(2024, 3, 1), kDaily, 1);
  secretSeries.Private = true;
  Add(secretSeries);
  Add(Single("Open day", D(2024, 3, 4)));

  ASSERT_TRUE(CompileEvents(MakeRun(D(2024, 3, 1), D(2024, 3, 1))));
  EXPECT_EQ(Occurrences(), (Rows{{"Open day", D(2024, 3, 4)}}));
}

// The second compile's window holds only April, so March's row must be gone rather than left next
// to it. The index count of 1 shows the index on EventsTemp is not created a second time.
TEST_F(CompileEventsTest, ARecompileReplacesTheEarlierRows) {
  Add(Single("March", D(2024, 3, 4)));
  Add(Single("April", D(2024, 4, 4)));
  ASSERT_TRUE(CompileEvents(MakeRun(D(2024, 3, 1), D(2024, 3, 1))));
  ASSERT_TRUE(CompileEvents(MakeRun(D(2024, 4, 1), D(2024, 4, 1))));
  EXPECT_EQ(Occurrences(), (Rows{{"April", D(2024, 4, 4)}}));
  EXPECT_EQ(ctx.ProjectDatabase.QueryInt(
                "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                "'EventsTemp'"),
            1);
}

// todayHasRecurring is set only by a recurring occurrence that falls on todayDate. A single event
// on today, or a series on other weekdays, leaves it false.
TEST_F(CompileEventsTest, TodayIsMarkedForRecurringOccurrencesEvenOnAHiddenDay) {
  struct Case {
    const char* what;
    EventRow event;
    bool hideWednesday;
    bool marked;
  };
  EventRow wednesdays = Series("Wednesdays", D(2024, 3, 6), kWeekly, 1);
  wednesdays.RecurDays = "4";
  EventRow tuesdays = wednesdays;
  tuesdays.RecurDays = "3";
  const Case cases[] = {
      {"a series on today", wednesdays, false, true},
      {"a series on other days", tuesdays, false, false},
      {"a single event today", Single("Today only", kToday), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty events table, so only that case's event can set the flag.
    ctx.ProjectDatabase.Exec("DELETE FROM events");
    Add(c.event);
    GenerationRun& run = MakeRun(D(2024, 3, 1), D(2024, 3, 1));
    ASSERT_TRUE(CompileEvents(run));
    EXPECT_EQ(run.todayHasRecurring, c.marked);
  }
  // Today (a Wednesday) as a hidden weekend day still counts: the pages mark today.
  ctx.ProjectDatabase.Exec("DELETE FROM events");
  // A daily series with Saturday hidden and today set to Saturday 16 March still sets the flag:
  // the hidden day is counted for the mark even though it gets no cell.
  EventRow daily = Series("Daily", D(2024, 3, 1), kDaily, 1);
  Add(daily);
  ctx.CalendarPreferences.IncludeSaturday = false;
  GenerationRun& run = MakeRun(D(2024, 3, 1), D(2024, 3, 1));
  run.todayDate = D(2024, 3, 16);  // a Saturday
  ASSERT_TRUE(CompileEvents(run));
  EXPECT_TRUE(run.todayHasRecurring);
}

// The first compile stores "Kept". The second compile adds a daily series and "New" but is
// cancelled from the tenth pump. It returns false and leaves the table exactly as the first
// compile did, without even "New" on 5 March, a day it reached before the cancel.
TEST_F(CompileEventsTest, CancelInTheMiddleKeepsTheEarlierRows) {
  Add(Single("Kept", D(2024, 3, 4)));
  ASSERT_TRUE(CompileEvents(MakeRun(D(2024, 3, 1), D(2024, 3, 1))));
  Add(Series("Daily", D(2024, 3, 1), kDaily, 1));
  Add(Single("New", D(2024, 3, 5)));

  // host_.onPump runs during the compile; on its tenth call it sets the cancel flag.
  int dayProgress = 0;
  host_.onPump = [&](int) {
    if (++dayProgress == 10) ctx.flags.CancelRequested = true;
  };
  host_.progress.clear();
  EXPECT_FALSE(CompileEvents(MakeRun(D(2024, 3, 1), D(2024, 3, 1))));
  EXPECT_EQ(Occurrences(), (Rows{{"Kept", D(2024, 3, 4)}}));
  // Progress runs by day: the label, then days 1.. of 31 until the cancel.
  ASSERT_GE(host_.progress.size(), 2u);
  EXPECT_EQ(host_.progress.front().label, kCompilingMessage);
  EXPECT_EQ(host_.progress.front().maximum, 31);
  // The last reported day is 9, one less than the pump count at which the cancel was set.
  EXPECT_EQ(host_.progress.back().value, 9);
  ctx.flags.CancelRequested = false;
}

// An empty RecurDays on a weekly series drops just that event with a log line naming it; the
// compile still succeeds and the other events are kept.
TEST_F(CompileEventsTest, ADamagedRuleIsLeftOutWithALogLine) {
  EventRow broken = Series("Broken", D(2024, 3, 1), kWeekly, 1);
  broken.RecurDays = "";
  Add(broken);
  Add(Single("Fine", D(2024, 3, 2)));
  ASSERT_TRUE(CompileEvents(MakeRun(D(2024, 3, 1), D(2024, 3, 1))));
  EXPECT_EQ(Occurrences(), (Rows{{"Fine", D(2024, 3, 2)}}));
  EXPECT_NE(Log().find("The recurring event \"Broken\""), std::string::npos);
}

// A row whose private mark or recurrence kind is missing could be anything: it stays off
// the pages and the log says which one and why, whatever its date.
TEST_F(CompileEventsTest, RowsMissingTheirPrivateMarkOrKindAreLeftOutWithALogLine) {
  const std::int32_t unmarked = Add(Single("Unmarked", D(2024, 3, 4)));
  const std::int32_t unmarkedSeries = Add(Series("Unmarked series", D(2024, 3, 1), kDaily, 1));
  const std::int32_t kindless = Add(Single("Kindless", D(2024, 3, 5)));
  // Dated 2019, far outside the window, yet it must still be logged: the missing-field check does
  // not depend on the date.
  const std::int32_t oldKindless = Add(Single("Old kindless", D(2019, 3, 5)));
  Add(Single("Fine", D(2024, 3, 2)));
  Database& db = ctx.ProjectDatabase;
  // The column is cleared to SQL NULL directly in the database rather than through an EventRow
  // field.
  auto clear = [&db](const char* field, std::int32_t id) {
    db.Prepare("UPDATE events SET \"" + std::string(field) + "\" = NULL WHERE \"Event ID\" = ?1")
        .Bind(1, id)
        .Step();
  };
  for (const std::int32_t id : {unmarked, unmarkedSeries}) clear("Private", id);
  for (const std::int32_t id : {kindless, oldKindless}) clear("RecurValue", id);

  ASSERT_TRUE(CompileEvents(MakeRun(D(2024, 3, 1), D(2024, 3, 1))));
  EXPECT_EQ(Occurrences(), (Rows{{"Fine", D(2024, 3, 2)}}));
  const struct {
    const char* name;
    std::int32_t id;
    const char* why;
  } lines[] = {{"Unmarked", unmarked, "the private setting is missing"},
               {"Unmarked series", unmarkedSeries, "the private setting is missing"},
               {"Kindless", kindless, "the recurrence kind is missing"},
               {"Old kindless", oldKindless, "the recurrence kind is missing"}};
  for (const auto& l : lines) {
    EXPECT_NE(Log().find("The event \"" + std::string(l.name) + "\" (Event ID " +
                         std::to_string(l.id) + ") is left out of the calendar: " + l.why + "."),
              std::string::npos)
        << l.name;
  }
}

// The pages show such an event without its link; the log says so once per event, not once
// per occurrence.
TEST_F(CompileEventsTest, LinksThatCannotBecomeLinksAreLogged) {
  // A daily series in March gives 31 occurrences; with "Pictured" and "Fine" that makes the 33
  // rows checked below.
  EventRow scripted = Series("Scripted", D(2024, 3, 1), kDaily, 1);
  scripted.URL = "javascript:alert(1)";
  const std::int32_t scriptedId = Add(scripted);
  EventRow pictured = Single("Pictured", D(2024, 3, 2));
  pictured.GraphicURL = "data:text/html,x";
  const std::int32_t picturedId = Add(pictured);
  EventRow fine = Single("Fine", D(2024, 3, 3));
  fine.URL = "regatta.htm";
  fine.GraphicURL = "http://boats.example/";
  Add(fine);
  // Its link would also be rejected, but since it has no occurrence in the window it must produce
  // no log line.
  EventRow ended = Series("Ended", D(2023, 1, 1), kDaily, 1);  // not on any page
  ended.RecurEnd = D(2023, 1, 31);
  ended.URL = "javascript:alert(4)";
  Add(ended);

  ASSERT_TRUE(CompileEvents(MakeRun(D(2024, 3, 1), D(2024, 3, 1))));
  EXPECT_EQ(Occurrences().size(), 33u);
  const std::string log = Log();
  const std::string scriptedLine = "The event \"Scripted\" (Event ID " +
                                   std::to_string(scriptedId) +
                                   ") is shown without its link: only web, mail and relative "
                                   "addresses become links.";
  const auto at = log.find(scriptedLine);
  EXPECT_NE(at, std::string::npos);
  // Searching again from just past the first match shows the line is written once, not once for
  // each of the 31 occurrences.
  EXPECT_EQ(log.find(scriptedLine, at + 1), std::string::npos);
  EXPECT_NE(log.find("The event \"Pictured\" (Event ID " + std::to_string(picturedId) +
                     ") is shown without its graphic's link: only web, mail and relative "
                     "addresses become links."),
            std::string::npos);
  // A relative address and an http graphic link are accepted, so "Fine" never appears in the log.
  EXPECT_EQ(log.find("\"Fine\""), std::string::npos);
  EXPECT_EQ(log.find("\"Ended\""), std::string::npos);
}

}  // namespace
}  // namespace qc::test
