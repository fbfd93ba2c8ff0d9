// The month view's model: where the days stand, the headers and cell colours, today's
// mark, the selectors, the status line, navigation at the ends of the years it can show,
// the tool tips, and what happens when the project cannot be read.
#include <gtest/gtest.h>

#include "core/activity_log.h"
#include "month_view_fixture.h"

namespace qc::test {
namespace {

// One row of the placement table. The month's 1st lands at firstCell = ((weekday of the 1st -
// firstDayOfWeek) mod 7) + 1, with Sunday as 1.
struct PlacementCase {
  const char* month;  // yyyy-mm-01
  int firstDayOfWeek;
  // For example, 1 September 2024 is a Sunday (1). With firstDayOfWeek 3 that gives ((1 - 3) mod
  // 7) + 1 = 6.
  int firstCell;  // 1-based, as the window numbers its cells
  int lastCell;
};

// Cells outside the month are hidden. A visible cell shows its day number with a trailing space
// and holds that day's date.
TEST_F(MonthViewTest, EveryFirstWeekdayAndMonthLengthFillsExactlyItsCells) {
  const PlacementCase cases[] = {
      {"2015-02-01", 1, 1, 28},   // 28 days from the first day of week: four rows
      {"2015-02-01", 2, 7, 34},
      {"2016-02-01", 1, 2, 30},   // leap February
      {"2016-02-01", 2, 1, 29},
      {"2024-06-01", 1, 7, 36},   // 30 days from a Saturday
      {"2024-06-01", 7, 1, 30},
      {"2024-09-01", 3, 6, 35},
      {"2024-03-01", 6, 1, 31},   // 31 days
      {"2024-03-01", 7, 7, 37},   // the 1st in the 7th position: six rows
      {"2025-01-01", 4, 1, 31},
      {"2025-01-01", 5, 7, 37},
      {"2024-08-01", 4, 2, 32},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(std::string(c.month) + " first day of week " + std::to_string(c.firstDayOfWeek));
    // The preference is read when the month is displayed, so it is set before DisplayMonth.
    ctx.CalendarPreferences.FirstDayOfWeek = c.firstDayOfWeek;
    const Ymd ymd = SplitDay(Day(c.month));
    view.DisplayMonth(ymd.month, ymd.year);
    for (int k = 1; k <= kDayCells; ++k) {
      const DayCell& cell = view.model().cells[static_cast<std::size_t>(k - 1)];
      const bool inMonth = k >= c.firstCell && k <= c.lastCell;
      ASSERT_EQ(cell.visible, inMonth) << "cell " << k;
      if (!inMonth) continue;
      const int day = k - c.firstCell + 1;
      EXPECT_EQ(cell.dayRow, std::to_string(day) + " ");
      EXPECT_EQ(cell.date, Day(c.month) + day - 1);
    }
  }
}

// With Monday first, Saturday and Sunday fall in header columns 5 and 6. Weekend headers and cells
// take the weekend colours, and a transparent background is given as the default BackColor().
TEST_F(MonthViewTest, MondayFirstShiftsHeadersAndWeekendColoursFollowTheDays) {
  ctx.CalendarPreferences.FirstDayOfWeek = 2;
  ctx.CalendarPreferences.WeekdayHeaderBackTransparent = true;
  view.DisplayMonth(6, 2024);  // 1 June 2024 is a Saturday
  const MonthModel& m = view.model();
  const char* texts[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    const WeekdayHeader& header = m.headers[static_cast<std::size_t>(k)];
    EXPECT_EQ(header.text, texts[k]);
    const bool weekend = k >= 5;
    EXPECT_EQ(header.textColor, weekend ? 11 : 21);
    EXPECT_EQ(header.back, weekend ? BackColor(12) : BackColor());  // transparent: button face
  }
  // Saturday the 1st stands in column 6, Sunday the 2nd in column 7, Monday the 3rd in 8.
  EXPECT_EQ(m.cells[5].dayRow, "1 ");
  EXPECT_EQ(m.cells[5].back, BackColor(32));
  EXPECT_EQ(m.cells[5].textColor, 31);
  EXPECT_EQ(m.cells[6].textColor, 31);
  EXPECT_EQ(m.cells[7].dayRow, "3 ");
  EXPECT_EQ(m.cells[7].back, BackColor(42));
  EXPECT_EQ(m.cells[7].textColor, 41);
  // The transparency preference takes effect on Redisplay without a new DisplayMonth.
  ctx.CalendarPreferences.WeekendDateBackTransparent = true;
  view.Redisplay();
  EXPECT_EQ(view.model().cells[5].back, BackColor());
}

TEST_F(MonthViewTest, TodayIsColouredOnlyWithItsFlagWithoutBorderAndInItsMonth) {
  struct Case {
    bool colorToday, border;
    bool marked;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  // 13 March 2024 is a Wednesday: cell 6 + 13 - 1 with Sunday first.
  const std::size_t todayCell = 17;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.colorToday) + std::to_string(c.border));
    ctx.CalendarPreferences.ColorToday = c.colorToday;
    ctx.CalendarPreferences.ColorTodayBorder = c.border;
    view.DisplayMonth(3, 2024);
    // Cell 18 (index 17) holds the 13th with Sunday first. It is marked only with ColorToday set
    // and ColorTodayBorder clear; otherwise it keeps the weekday colours.
    const DayCell& cell = view.model().cells[todayCell];
    ASSERT_EQ(cell.dayRow, "13 ");
    EXPECT_EQ(cell.today, c.marked);
    EXPECT_EQ(cell.back, c.marked ? BackColor(77) : BackColor(42));
    EXPECT_EQ(cell.textColor, 41);
  }
  ctx.CalendarPreferences.ColorToday = true;
  ctx.CalendarPreferences.ColorTodayBorder = false;
  // Today's date is not in March 2023, so no cell is marked.
  view.DisplayMonth(3, 2023);
  for (const DayCell& cell : view.model().cells) EXPECT_FALSE(cell.today);
}

// Years are clamped to 100 through 9999: 50 shows as 100 and 12000 as 9999. The year list always
// covers that full range.
TEST_F(MonthViewTest, SelectorsListTheMonthNamesAndEveryYearAnEventCanHave) {
  struct Case {
    int year, shown;
  } cases[] = {{2024, 2024}, {150, 150}, {9950, 9950}, {50, 100}, {12000, 9999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    view.DisplayMonth(7, c.year);
    const MonthModel& m = view.model();
    EXPECT_EQ(m.year, c.shown);
    EXPECT_EQ(m.month, 7);
    EXPECT_EQ(m.firstListedYear, 100);
    EXPECT_EQ(m.lastListedYear, 9999);
    EXPECT_EQ(m.selectedMonth, 7);
    EXPECT_EQ(m.displayedMonth, DateSerial(c.shown, 7, 1));
  }
  // Month names come from the fixture's names, "M1" through "M12".
  EXPECT_EQ(view.model().monthNames[0], "M1");
  EXPECT_EQ(view.model().monthNames[11], "M12");
}

// Each command moves from a set month. At 100 and 9999 the month commands do nothing, while the
// year commands go to January 100 or December 9999. StartDateMonth goes to the start date's month,
// and CurrentMonth goes to today's month.
TEST_F(MonthViewTest, NavigationMovesByMonthAndYearAndStopsAtTheEndsOfTheShownYears) {
  using Command = void (MonthWindow::*)();
  struct Case {
    int month, year;
    Command command;
    int toMonth, toYear;
  } cases[] = {
      {1, 2024, &MonthWindow::PreviousMonth, 12, 2023}, {12, 2024, &MonthWindow::NextMonth, 1, 2025},
      {6, 2024, &MonthWindow::PreviousYear, 6, 2023},   {6, 2024, &MonthWindow::NextYear, 6, 2025},
      {1, 100, &MonthWindow::PreviousMonth, 1, 100},    {12, 9999, &MonthWindow::NextMonth, 12, 9999},
      {6, 100, &MonthWindow::PreviousYear, 1, 100},     {6, 9999, &MonthWindow::NextYear, 12, 9999},
      {6, 2000, &MonthWindow::StartDateMonth, 11, 2023}, {6, 2000, &MonthWindow::CurrentMonth, 3, 2024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    view.DisplayMonth(c.month, c.year);
    (view.*c.command)();
    EXPECT_EQ(view.model().month, c.toMonth);
    EXPECT_EQ(view.model().year, c.toYear);
    // Closing the window saves the month on display.
    EXPECT_EQ(ctx.UserSettings.DisplayDate, DateSerial(c.toYear, c.toMonth, 1));
  }
  // With UseCurrentStartDate set, the start date is today, so StartDateMonth shows March 2024.
  ctx.CalendarPreferences.UseCurrentStartDate = true;
  view.StartDateMonth();
  EXPECT_EQ(view.model().displayedMonth, Day("2024-03-01"));
}

// Outside a redraw, each selector choice changes the displayed month or year.
TEST_F(MonthViewTest, SelectorsChooseMonthAndYearButNotWhileTheyAreBeingFilled) {
  view.DisplayMonth(5, 2020);
  view.MonthChosen(9);
  EXPECT_EQ(view.model().displayedMonth, Day("2020-09-01"));
  view.YearChosen(2031);
  EXPECT_EQ(view.model().displayedMonth, Day("2031-09-01"));

  // A window fills its selectors while it draws, which fires their choices.
  int draws = 0;
  // The redraw callback fires the choices the way filling a real selector would. They must be
  // ignored, so the month stays April 2022.
  view.SetRedraw([&](const MonthModel&) {
    ++draws;
    EXPECT_TRUE(view.FillingSelectors());
    view.MonthChosen(1);
    view.YearChosen(1999);
  });
  view.DisplayMonth(4, 2022);
  EXPECT_EQ(draws, 1);
  EXPECT_FALSE(view.FillingSelectors());
  EXPECT_EQ(view.model().displayedMonth, Day("2022-04-01"));
}

// The status line counts every line shown in the month, recurring ones included, and uses "Event"
// for exactly one.
TEST_F(MonthViewTest, StatusLineCountsEveryShownLineWithOneForOne) {
  view.DisplayMonth(4, 2024);
  EXPECT_EQ(view.model().status, " 0 Events This Month");
  AddSingle("2024-04-10", "Regatta");
  AddSingle("2024-05-01", "Next month");
  view.Redisplay();
  EXPECT_EQ(view.model().status, " 1 Event This Month");
  // Every Tuesday: five in April 2024 (2, 9, 16, 23, 30), one taken out by an exception.
  const std::int32_t id = AddRecurring(RuleBuilder(5, "2024-01-02", 1, 0, 0, "3"), "Training");
  // The Tuesday series adds five lines to the one single event.
  view.Redisplay();
  EXPECT_EQ(view.model().eventCount, 6);
  EXPECT_EQ(view.model().status, " 6 Events This Month");
  // The exception removes only the 16th; the 9th keeps its line.
  AddException(ctx.ProjectDatabase, {id, Day("2024-04-16"), false, 0});
  view.Redisplay();
  EXPECT_EQ(view.model().status, " 5 Events This Month");
  EXPECT_EQ(NamesOn(9), std::vector<std::string>{Bullet("Training")});
  EXPECT_TRUE(NamesOn(16).empty());
  EXPECT_FALSE(view.model().eventMenuEnabled);
}

// Lines sort by stored start time and then by name regardless of case. "beta" comes before
// "zebra", both at 0.25, even though neither uses its start time. The daily series at time 0 comes
// first.
TEST_F(MonthViewTest, LinesOfADayComeByStartTimeThenNameWhateverTheTimeIsUsedFor) {
  AddSingle("2024-04-10", "zebra", 0.25);
  AddSingle("2024-04-10", "Alpha", 0.75, true);
  AddSingle("2024-04-10", "beta", 0.25);
  AddRecurring(RuleBuilder(6, "2024-04-01", 1), "Early");  // daily, start time 0
  view.DisplayMonth(4, 2024);
  EXPECT_EQ(NamesOn(10), (std::vector<std::string>{Bullet("Early"), Bullet("beta"),
                                                   Bullet("zebra"), Bullet("Alpha")}));
}

// Tips are indexed by button. The start-date tip names the start date, plus today's date for
// Shift, unless the start date already is today; then only the date in the user's short format is
// shown.
TEST_F(MonthViewTest, ToolTipsNameEveryButtonAndTheStartDateButtonItsDates) {
  const auto tips = view.ToolTips(true);
  EXPECT_EQ(tips[0], " New Calendar ");
  EXPECT_EQ(tips[6], " Find or Browse Event(s) ");
  EXPECT_EQ(tips[12], " Previous Month (+Shift=Previous Year) ");
  EXPECT_EQ(tips[13], " Jump To Start Date: 11/10/2023 (+Shift=3/13/2024) ");
  EXPECT_EQ(tips[14], " Next Month (+Shift=Next Year) ");
  EXPECT_EQ(tips[15], " Display Help File ");
  ctx.CalendarPreferences.UseCurrentStartDate = true;
  ctx.UserSettings.ShortDateFormat = "dd.mm.yyyy";
  EXPECT_EQ(view.ToolTips(true)[13], " Jump To Start Date: 13.03.2024 ");
  // With tips turned off, every tip is empty.
  for (const std::string& tip : view.ToolTips(false)) EXPECT_EQ(tip, "");
}

TEST_F(MonthViewTest, EventToolTipShowsTheDetailOfAnEventLineOnly) {
  AddSingle("2024-04-10", "Regatta", 19.0 / 24, true);
  view.DisplayMonth(4, 2024);
  const std::size_t cell = 10;  // Monday the 1st stands at index 1
  ASSERT_EQ(view.model().cells[cell].dayRow, "10 ");
  EXPECT_EQ(view.EventToolTip(cell, 1), " Regatta in full (7:00pm) ");
  EXPECT_EQ(view.EventToolTip(cell, 0), "");   // the day row
  EXPECT_EQ(view.EventToolTip(cell, 2), "");   // below the last line
  // Index 0 is before April's 1st and is hidden, so it has no tip.
  EXPECT_EQ(view.EventToolTip(0, 1), "");      // a hidden cell
  EXPECT_EQ(view.EventToolTip(-1, 1), "");
}

TEST_F(MonthViewTest, AnUnreadableProjectIsReportedOnceAndTheMonthIsStillDrawn) {
  // Dropping the events table makes the month read fail.
  ctx.ProjectDatabase.Exec("DROP TABLE events");
  view.DisplayMonth(4, 2024);
  // The failure is reported with a single warning and also logged. The month is still drawn with
  // no events, default headers and its days, and its date is saved.
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_EQ(host_.entries[0].text, "Error in Display Month routine, attempting to resume operation.");
  EXPECT_EQ(host_.entries[0].title, "Unexpected Error");
  EXPECT_EQ(host_.entries[0].icon, Icon::Warning);
  EXPECT_TRUE(LogHas("Error in Display Month routine, attempting to resume operation."));
  EXPECT_EQ(view.model().status, " 0 Events This Month");
  EXPECT_EQ(view.model().cells[1].dayRow, "1 ");
  EXPECT_EQ(view.model().headers[0].text, "Sun");
  EXPECT_EQ(ctx.UserSettings.DisplayDate, Day("2024-04-01"));
}

}  // namespace
}  // namespace qc::test
