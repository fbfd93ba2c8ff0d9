// Whole generated pages compared with expected files kept in golden/<case>/. Each case is
// the club calendar with one preference changed that changes the markup.
// QC_UPDATE_GOLDEN=1 rewrites the expected files from what the writers produce now;
// read the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "page_test_project.h"

namespace qc::test {
namespace {

std::filesystem::path GoldenFolder() { return SourceDir() / "tests/generator/golden"; }

bool UpdatingGolden() {
  const char* value = std::getenv("QC_UPDATE_GOLDEN");
  return value != nullptr && std::string(value) == "1";
}

// The first differing line, so a failure shows where a page went wrong.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string el, al;
  for (int line = 1;; ++line) {
    const bool he = static_cast<bool>(std::getline(e, el));
    const bool ha = static_cast<bool>(std::getline(a, al));
    if (!he && !ha) return "no difference by line (line ends?)";
    if (!he || !ha || el != al) {
      return "line " + std::to_string(line) + "\n expected: " + (he ? el : "<end>") +
             "\n   actual: " + (ha ? al : "<end>");
    }
  }
}

class GoldenPages : public PageTest {
 protected:
  GoldenPages() {
    prefs_.DailyPrevNext = true;
    prefs_.DailyJump = true;
    prefs_.MonthlyJump = true;
    EventRow& night = Add(11, March(1), "Club Night");
    night.UseStartTime = true;
    night.StartTime = Time(19, 30);
    night.UseEndTime = true;
    night.EndTime = Time(22, 0);
    night.Location = "Boathouse";
    night.Description = "Bring a friend.\r\nSee http://www.riverside.example/club for details.";
    EventRow& regatta = Add(12, March(9), "Spring Regatta");
    regatta.URL = "http://regatta.example/";
    regatta.UseStartTime = true;
    regatta.StartTime = Time(9, 0);
    EventRow& committee = Add(13, March(13), "Committee Meeting");
    committee.UseStartTime = true;
    committee.StartTime = Time(18, 0);
    committee.TimeZone = "GMT";
    committee.Description = "Agenda: budget & boats <draft>";
    committee.UseDefaultEventNameColor = false;
    committee.EventNameColor = HexToColor("008000");
    Add(14, March(13), "Coffee");
    EventRow& learn = Add(15, March(20), "Learn to Row");
    learn.Description = "Six evenings on the water. Ask captain@riverside.example.";
    Add(16, DateSerial(2024, 2, 14), "Valentine Paddle").Description = "Couples welcome.";
    Add(17, DateSerial(2024, 4, 6), "Open Day").Description = "Everyone welcome.";
  }

  // Generates the three months and compares the named pages with golden/<name>/.
  void Check(const std::string& name, const std::vector<std::string>& pages,
             const std::function<void(GenerationRun&)>& adjust = {}) {
    StoreEvents();
    GenerationRun& run = Run();
    if (adjust) adjust(run);
    for (int k = 0; k < run.MonthCount; ++k) WriteMonth(run, AddMonths(run.WindowStart, k));
    for (const std::string& page : pages) {
      SCOPED_TRACE(name + "/" + page);
      ASSERT_TRUE(PageExists(page));
      const std::string actual = Page(page);
      const std::filesystem::path expectedPath = GoldenFolder() / name / page;
      if (UpdatingGolden()) {
        WriteFile(expectedPath, actual);
        continue;
      }
      ASSERT_TRUE(std::filesystem::exists(expectedPath))
          << expectedPath << " is missing; run with QC_UPDATE_GOLDEN=1 to create it";
      const std::string expected = ReadFile(expectedPath);
      EXPECT_TRUE(expected == actual) << FirstDifference(expected, actual);
    }
  }

  void SetPictures() {
    const std::string folder = home_ / "template/test/";
    prefs_.GoHome = folder + "GoHome.gif";
    prefs_.DayBack = folder + "dayback.gif";
    prefs_.GoTop = folder + "gotop.gif";
    prefs_.Today = folder + "today.gif";
    prefs_.TodayX = folder + "todayx.gif";
    prefs_.ViewCal = folder + "viewcal.gif";
    prefs_.ViewNext = folder + "viewnext.gif";
    prefs_.ViewPrev = folder + "viewprev.gif";
    prefs_.ViewScroll = folder + "viewscroll.gif";
    prefs_.MonthBack = folder + "monthback.gif";
    prefs_.MonthScroll = folder + "monthscroll.gif";
  }
};

TEST_F(GoldenPages, StandardCalendarWithScriptNavigation) {
  Check("standard", {"calendar.htm", "ca022024.htm", "ca042024.htm", "ca032024s.htm",
                     "ca03132024.htm", "ca03012024.htm"});
}

TEST_F(GoldenPages, PopUpEvents) {
  prefs_.PopUpEvents = true;
  prefs_.EventCharactersDisplay = 20;  // cut descriptions link to the pop-up
  Check("popup", {"calendar.htm", "ca03132024.htm", "ca032024s.htm"});
}

TEST_F(GoldenPages, StartWithScrollingPage) {
  prefs_.StartWithScrollingPage = true;
  Check("scrolling_start", {"calendar.htm", "ca032024.htm", "ca042024s.htm"});
}

TEST_F(GoldenPages, NoScrollingPages) {
  prefs_.NoScrollingPage = true;
  Check("no_scrolling", {"calendar.htm", "ca03132024.htm"});
  EXPECT_FALSE(PageExists("ca032024s.htm"));
}

TEST_F(GoldenPages, HiddenWeekends) {
  prefs_.IncludeSaturday = false;
  prefs_.IncludeSunday = false;
  Check("weekends_hidden", {"calendar.htm", "ca032024s.htm"});
}

TEST_F(GoldenPages, MondayFirst) {
  prefs_.FirstDayOfWeek = 2;
  Check("monday_first", {"calendar.htm", "ca022024.htm"});
}

TEST_F(GoldenPages, GraphicsAndMonthList) {
  SetPictures();
  prefs_.UseMonthlyGraphic = true;
  prefs_.MonthGraphic[3] = "March.GIF";
  WriteFile(home_.path() / "template/test/March.GIF", "GIF89a");
  ctx.UserSettings.UseJavaScriptNavigation = false;
  Check("graphics", {"calendar.htm", "ca042024.htm", "ca032024s.htm", "ca03132024.htm"});
  EXPECT_TRUE(PageExists("march.gif"));
}

TEST_F(GoldenPages, MonthGraphicMovesTheDropDownBelowTheNavigation) {
  prefs_.UseMonthlyGraphic = true;
  prefs_.MonthGraphic[3] = "march.gif";
  prefs_.MonthGraphic[4] = "april.gif";  // not in the template: the name stands in for it
  WriteFile(home_.path() / "template/test/march.gif", "GIF89a");
  Check("month_graphic", {"calendar.htm", "ca042024.htm"});
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{
                "Unable to copy month graphic april.gif. Please check the calendar properties."});
}

TEST_F(GoldenPages, Logo) {
  prefs_.CalendarUseLogo = true;
  prefs_.CalendarLogo = home_ / "pictures/Club.GIF";
  prefs_.CalendarLogoURL = "http://www.riverside.example/";
  prefs_.CalendarLogoText = "Riverside";
  prefs_.CalendarLogoAlignment = 1;
  Check("logo", {"calendar.htm", "ca032024s.htm", "ca03132024.htm"},
        [](GenerationRun& run) { run.LogoAvailable = true; });
}

TEST_F(GoldenPages, TodayMarkedByBackground) {
  prefs_.ColorToday = true;
  prefs_.ColorTodayColor = HexToColor("FFFF80");
  Check("today_background", {"calendar.htm"});
}

TEST_F(GoldenPages, TodayMarkedByBorder) {
  prefs_.ColorToday = true;
  prefs_.ColorTodayBorder = true;
  prefs_.ColorTodayColor = HexToColor("FF0000");
  Check("today_border", {"calendar.htm"});
}

TEST_F(GoldenPages, MoreEventsThanDisplayed) {
  for (int i = 0; i < 3; ++i) {
    EventRow& e = Add(20 + i, March(13), "Extra " + std::to_string(i + 1));
    e.UseStartTime = true;
    e.StartTime = Time(20 + i, 15);
  }
  Check("more_events", {"calendar.htm"});
}

}  // namespace
}  // namespace qc::test
