// An open project for the month view's tests: known names and colours, a fixed today,
// and helpers to add events.
#pragma once

#include <string>

#include "project/event_store.h"
#include "project/project_fixture.h"
#include "recurrence/rule_builder.h"
#include "ui/month/month_window.h"

namespace qc::test {

class MonthViewTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    // Opening comes first, because the settings below are changed on the opened project's context.
    ASSERT_EQ(Open(MakeProject("club.qlf", 102)), ProjectStatus::Ok);
    ctx.clock.Fix(LocalNow{Day("2024-03-13"), 0.5});
    CalendarPreferences& p = ctx.CalendarPreferences;
    // Index 0 is left empty, so WeekdayText is filled at positions 1 to 7 with Sun first.
    const char* weekdays[] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int w = 1; w <= 7; ++w) p.WeekdayText[static_cast<std::size_t>(w)] = weekdays[w];
    // Month names M1 to M12 let an assertion tell which month is shown by its number.
    for (int m = 1; m <= 12; ++m) p.MonthLong[static_cast<std::size_t>(m)] = "M" + std::to_string(m);
    p.FirstDayOfWeek = 1;
    // Each colour role gets its own small number, so a test can tell which role painted a cell.
    p.WeekendHeaderColor = 11, p.WeekendHeaderBackColor = 12, p.WeekendHeaderBackTransparent = false;
    p.WeekdayHeaderColor = 21, p.WeekdayHeaderBackColor = 22, p.WeekdayHeaderBackTransparent = false;
    p.WeekendDateColor = 31, p.WeekendDateBackColor = 32, p.WeekendDateBackTransparent = false;
    p.WeekdayDateColor = 41, p.WeekdayDateBackColor = 42, p.WeekdayDateBackTransparent = false;
    p.DefEventNameColor = 0xFF0000;
    p.ColorToday = true, p.ColorTodayColor = 77, p.ColorTodayBorder = false;
    // A fixed start date is used instead of the current one, so the displayed range does not
    // depend on the clock.
    p.UseCurrentStartDate = false;
    p.StartDate = Day("2023-11-10");
    ctx.UserSettings.ClockHours = 12;
    ctx.UserSettings.ShortDateFormat = "m/d/yyyy";
  }

  std::int32_t AddSingle(const std::string& day, const std::string& calName,
                         double startTime = 0, bool useStartTime = false) {
    EventRow e;
    // FullName is always calName plus " in full", so a test can predict both names from one.
    e.FullName = calName + " in full";
    e.CalName = calName;
    e.WhenDate = Day(day);
    e.StartTime = startTime;
    e.UseStartTime = useStartTime;
    return InsertEvent(ctx.ProjectDatabase, e);
  }
  std::int32_t AddRecurring(EventRow e, const std::string& calName) {
    // The row comes by value, so the caller's rule is kept and only the names are overwritten.
    e.FullName = calName + " in full";
    e.CalName = calName;
    return InsertEvent(ctx.ProjectDatabase, e);
  }

  // Names of the lines of the cell that shows day (1..31) of the displayed month.
  std::vector<std::string> NamesOn(int day) const {
    std::vector<std::string> names;
    // A cell is matched by its dayRow text, which is the number followed by a space, e.g. "5 " for
    // day 5. Hidden cells are skipped, and the lines of every visible match are appended.
    for (const DayCell& cell : view.model().cells)
      if (cell.visible && cell.dayRow == std::to_string(day) + " ")
        for (const DayLine& line : cell.lines) names.push_back(line.name);
    return names;
  }

  // Built from ctx after the base class's SetUp has not yet run; it is declared last, so ctx
  // already exists.
  MonthWindow view{ctx};
};

inline std::string Bullet(const std::string& name) { return "\xE2\x80\xA2" + name; }

}  // namespace qc::test
