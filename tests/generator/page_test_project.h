// A small club calendar for the page writer tests: a real project file in a fresh program
// folder, preferences set in code, a template of bare skeletons, and a run state over a
// three-month window (February to April 2024, anchored in March, today 13 March 2024).
// Occurrences go straight into `EventsTemp`, as a compiled run leaves them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <deque>
#include <vector>

#include "core/app_state.h"
#include "core/dates.h"
#include "core/host.h"
#include "core/text.h"
#include "core/user_settings.h"
#include "generator/generation_run.h"
#include "generator/monthly_page.h"
#include "generator/page_names.h"
#include "project/calendar_preferences.h"
#include "project/database.h"
#include "project/empty_project.h"
#include "project/event_store.h"
#include "project/project_password.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc::test {

inline CalendarPreferences ClubPreferences() {
  CalendarPreferences p;
  p.Title = "Riverside Rowing Club";
  p.HtmlPrefix = "ca";
  p.ReturnUrl = "http://www.riverside.example/";
  p.PastMonths = 1;
  p.FutureMonths = 1;
  p.DisplayedEvents = 3;
  p.AdminName = "Pat Keeper";
  p.AdminEmail = "pat@riverside.example";
  p.MoreInfoText = "Questions?";
  p.CalendarTitleColor = HexToColor("000080");
  p.DateTextsColor = HexToColor("000000");
  p.WeekendHeaderColor = HexToColor("FFFFFF");
  p.WeekendHeaderBackColor = HexToColor("800000");
  p.WeekendDateColor = HexToColor("800000");
  p.WeekendDateBackColor = HexToColor("FFFFFF");
  p.WeekdayHeaderColor = HexToColor("FFFFFF");
  p.WeekdayHeaderBackColor = HexToColor("000080");
  p.WeekdayDateColor = HexToColor("000080");
  p.WeekdayDateBackColor = HexToColor("FFFFFF");
  p.DefEventNameColor = HexToColor("0000FF");
  p.DefEventTextColor = HexToColor("000000");
  p.BodyBackgroundColor = HexToColor("FFFFFF");
  p.BodyTextColor = HexToColor("000000");
  p.BodyLinkColor = HexToColor("0000FF");
  p.BodyVisitedLinkColor = HexToColor("0000FF");
  p.BodyActiveLinkColor = HexToColor("FF0000");
  p.PrevMonthText = "Previous";
  p.NextMonthText = "Next";
  p.ExitText = "Home";
  p.CalendarText = "Calendar";
  p.JumpToTodayText = "Today";
  p.ScrollingText = "List";
  p.GotoTopText = "Top";
  const char* longNames[] = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
  for (int m = 1; m <= 12; ++m) {
    p.MonthLong[static_cast<std::size_t>(m)] = longNames[m - 1];
    p.MonthShort[static_cast<std::size_t>(m)] = std::string(longNames[m - 1]).substr(0, 3);
  }
  const char* weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                            "Thursday", "Friday", "Saturday"};
  for (int d = 1; d <= 7; ++d) p.WeekdayText[static_cast<std::size_t>(d)] = weekdays[d - 1];
  p.TimeText = "Time";
  p.LocationText = "Location";
  p.AdditionalEvents = "More events";
  p.MoreDetails = "more details";
  p.FirstDayOfWeek = 1;
  p.ScrollingDayPageWidth = "600";
  p.CalendarViewWidth = "100%";
  return p;
}

class PageTest : public ::testing::Test {
 protected:
  static constexpr OleDay kToday = 45364;  // Wednesday 13 March 2024

  PageTest() {
    ctx.clock.Fix(LocalNow{kToday, 0.5});
    UseHome(ctx, home_);
    ctx.UserSettings.ShowCalIcon = true;
    ctx.UserSettings.UseJavaScriptNavigation = true;
    ctx.UserSettings.ClockHours = 12;
    ctx.UserSettings.ShortDateFormat = "m/d/yyyy";
    const std::string project = home_ / "club.qlf";
    WriteEmptyProject(project, ProjectPassword(ctx.app.SettingsFile), ctx.app.VersionNumber);
    db_ = Database::Open(project, ProjectPassword(ctx.app.SettingsFile));
    WriteFile(home_.path() / "template/test/month.dat", Skeleton(true));
    WriteFile(home_.path() / "template/test/scrmonth.dat", Skeleton(true));
    WriteFile(home_.path() / "template/test/day.dat", Skeleton(false));
    prefs_ = ClubPreferences();
  }

  // Markers only, so the expected pages show the writers' text and nothing else.
  static std::string Skeleton(bool popUpWidth) {
    std::string text =
        "<HEAD><!-- Head Data --></HEAD>\n<!-- Body Data -->\n<!-- Logo -->\n"
        "<!-- Calendar Data -->\n</BODY>";
    if (popUpWidth) text += "\n<SCRIPT>var w = <-- Pop Up Width -->;</SCRIPT>";
    return text;
  }

  // A run state as the generation run fills it, over the preferences as they are now.
  GenerationRun& Run() {
    run_ = std::make_unique<GenerationRun>(ctx, prefs_, db_);
    GenerationRun& run = *run_;
    run.outputFolder = home_ / "html/";
    std::filesystem::create_directories(run.outputFolder);
    run.initialPageName = "calendar.htm";
    run.pageExtension = ".htm";
    run.pagePrefix = "ca";
    run.todayDate = kToday;
    const GenerationWindow window = WindowOf(prefs_, kToday);
    run.anchorMonth = window.anchorMonth;
    run.windowStart = window.start;
    run.windowEnd = window.end;
    run.monthCount = window.monthCount;
    run.bodyAttributes = BuildBodyAttributes(prefs_);
    run.monthGraphicsUsed = AnyMonthGraphic(prefs_);
    run.templateFolder = home_ / "template/test/";
    return run;
  }

  // Names the month's pages as the run's month loop does before it writes them.
  static void EnterMonth(GenerationRun& run, OleDay anyDay) {
    const MonthPageNames names = NamesForMonth(run.Naming(), FirstOfMonth(anyDay));
    run.monthPageName = names.monthly;
    run.scrollPageName = names.scrolling;
  }

  // Writes month's pages as the run's month loop does.
  static void WriteMonth(GenerationRun& run, OleDay anyDay) {
    EnterMonth(run, anyDay);
    WriteMonthlyPage(run, FirstOfMonth(anyDay));
  }

  // Adds an occurrence; id is its `Event ID`.
  EventRow& Add(int id, OleDay day, const std::string& name) {
    events_.push_back(EventRow{});
    EventRow& e = events_.back();
    e.EventId = id;
    e.WhenDate = day;
    e.FullName = name;
    e.CalName = name.substr(0, std::min<std::size_t>(name.size(), 12));
    return e;
  }
  void StoreEvents() {
    for (const EventRow& e : events_) InsertOccurrence(db_, e);
    events_.clear();
  }

  static double Time(int hours, int minutes) { return TimeSerial(hours, minutes, 0); }

  std::string Page(const std::string& name) const { return ReadFile(home_.path() / "html" / name); }
  bool PageExists(const std::string& name) const {
    return std::filesystem::exists(home_.path() / "html" / name);
  }

  TempHome home_;
  Context ctx;
  ScriptedHost host_;
  ScopedHost scoped_{ctx, host_};
  Database db_;
  CalendarPreferences prefs_;
  std::deque<EventRow> events_;  // a deque keeps Add's references valid
  std::unique_ptr<GenerationRun> run_;
};

// Days of 2024 used throughout.
inline OleDay March(int day) { return DateSerial(2024, 3, day); }

}  // namespace qc::test
