// Whole generated pages compared with expected files kept in golden/<case>/. Each case is
// the club calendar with one preference changed that changes the markup; where that change
// is one cell, the cell's fragment is checked instead.
// QC_UPDATE_GOLDEN=1 rewrites the expected files from what the writers produce now;
// read the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "page_test_project.h"

namespace qc::test {
namespace {

// Expected pages are read from the source tree, not from the temporary home, so an update run
// writes straight into the files kept beside the tests.
std::filesystem::path GoldenFolder() { return SourceDir() / "tests/generator/golden"; }

// Only the exact value "1" turns updating on. Unset, empty, "0" and "true" all leave the
// comparisons in force.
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

// Each test starts from the same club calendar: several March 2024 events plus one each in
// February and April, so every month page in the window has content. Tests change prefs_ or add
// events and then call Check or Generate, which stores the events.
class GoldenPages : public PageTest {
 protected:
  GoldenPages() {
    // Previous/next and both jump lists are on, so every golden page also carries that navigation
    // markup.
    prefs_.DailyPrevNext = true;
    prefs_.DailyJump = true;
    prefs_.MonthlyJump = true;
    EventRow& night = Add(11, March(1), "Club Night");
    night.UseStartTime = true;
    night.StartTime = Time(19, 30);
    night.UseEndTime = true;
    night.EndTime = Time(22, 0);
    night.Location = "Boathouse";
    // This description has a "\r\n" break and a web address, and the committee description below
    // has &, < and >. Together they show how descriptions are broken, linked and escaped on the
    // pages.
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
    // A second event on 13 March, the day TodayCell treats as today, gives that cell and its daily
    // page more than one entry.
    Add(14, March(13), "Coffee");
    EventRow& learn = Add(15, March(20), "Learn to Row");
    learn.Description = "Six evenings on the water. Ask captain@riverside.example.";
    // These put content into February and April, whose pages ca022024.htm and ca042024.htm are
    // compared in the standard case.
    Add(16, DateSerial(2024, 2, 14), "Valentine Paddle").Description = "Couples welcome.";
    Add(17, DateSerial(2024, 4, 6), "Open Day").Description = "Everyone welcome.";
  }

  // Generates the three months.
  void Generate(const std::function<void(GenerationRun&)>& adjust = {}) {
    // Events are stored before Run() is called. The adjust callback changes the run before any
    // month is written, which lets a test set run fields that no preference sets, such as
    // logoAvailable.
    StoreEvents();
    GenerationRun& run = Run();
    if (adjust) adjust(run);
    // Months are written one at a time, counting from windowStart. For example, a window starting
    // in February with monthCount 3 writes February, March and April.
    for (int k = 0; k < run.monthCount; ++k) WriteMonth(run, AddMonths(run.windowStart, k));
  }

  // Generates the three months and compares the named pages with golden/<name>/.
  void Check(const std::string& name, const std::vector<std::string>& pages,
             const std::function<void(GenerationRun&)>& adjust = {}) {
    Generate(adjust);
    for (const std::string& page : pages) {
      SCOPED_TRACE(name + "/" + page);
      // ASSERT leaves Check at the first page that was not generated, so the later pages in the
      // list are not compared.
      ASSERT_TRUE(PageExists(page));
      const std::string actual = Page(page);
      const std::filesystem::path expectedPath = GoldenFolder() / name / page;
      // In update mode the page becomes the expected file and nothing is compared, so such a run
      // passes whatever the writers produce.
      if (UpdatingGolden()) {
        WriteFile(expectedPath, actual);
        continue;
      }
      // A missing expected file fails the test with a hint, rather than being skipped.
      ASSERT_TRUE(std::filesystem::exists(expectedPath))
          << expectedPath << " is missing; run with QC_UPDATE_GOLDEN=1 to create it";
      const std::string expected = ReadFile(expectedPath);
      // EXPECT_TRUE on == keeps gtest from printing both whole pages; only the first differing
      // line is shown.
      EXPECT_TRUE(expected == actual) << FirstDifference(expected, actual);
    }
  }

  // Points each navigation picture preference at a file of that name in the home's template/test
  // folder, for the graphics case.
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

// The standard case compares the month page, both neighbouring months, March's list page and the
// daily pages for 13 and 1 March.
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
  // With the scrolling page first, March's month page is compared as ca032024.htm, and April's
  // list page is compared too.
  Check("scrolling_start", {"calendar.htm", "ca032024.htm", "ca042024s.htm"});
}


TEST_F(GoldenPages, HiddenWeekends) {
  prefs_.IncludeSaturday = false;
  prefs_.IncludeSunday = false;
  Check("weekends_hidden", {"calendar.htm", "ca032024s.htm"});
}

TEST_F(GoldenPages, MondayFirst) {
  // 2 means Monday, the same value the monthly-page cases use for Monday first.
  prefs_.FirstDayOfWeek = 2;
  Check("monday_first", {"calendar.htm", "ca022024.htm"});
}

TEST_F(GoldenPages, GraphicsAndMonthList) {
  SetPictures();
  prefs_.UseMonthlyGraphic = true;
  prefs_.MonthGraphic[3] = "March.GIF";
  WriteFile(home_.path() / "template/test/March.GIF", "GIF89a");
  // Script navigation is turned off here, so these pages are compared without it.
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
  // April's graphic has no file in the template, so exactly this one message is reported while the
  // pages are still compared.
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{
                "Unable to copy month graphic april.gif. Please check the calendar properties."});
}

// The details below change one line or one cell of a page: its fragment is checked.
constexpr const char* kFonts = "Arial,Helvetica,Geneva,Swiss,SunSans-Regular";

// The search resumes one character after each match, so overlapping matches count: "aaa" holds
// "aa" twice.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The start of today's (13 March) cell, with the attributes of its TD.
std::string TodayCell(const std::string& attributes) {
  // The 14% width belongs to the seven-column month grid. The text after the attributes is today's
  // bold date number in the page font.
  return "<TD WIDTH=\"14%\"" + attributes +
         "\r\n<B><font COLOR=\"#000080\" size=\"2\" face=\"" + kFonts + "\">13</font></B>";
}

TEST_F(GoldenPages, NoScrollingPages) {
  prefs_.NoScrollingPage = true;
  Generate();
  EXPECT_FALSE(PageExists("ca032024s.htm"));
  for (const char* name : {"calendar.htm", "ca03132024.htm"}) {
    SCOPED_TRACE(name);
    const std::string page = Page(name);
    // Without scrolling pages, neither page may link to the list page or offer a "List" link.
    EXPECT_EQ(Occurrences(page, "ca032024s.htm"), 0u);
    EXPECT_EQ(Occurrences(page, "Title=\"List\""), 0u);
    const bool monthPage = std::string(name) == "calendar.htm";
    // The month page has no "Calendar" link, while the daily page keeps exactly one link back to
    // it.
    EXPECT_EQ(Occurrences(page, "Title=\"Calendar\""), monthPage ? 0u : 1u);
  }
}

// The logo line stands where the skeleton's logo marker line was: across the month page,
// indented like the text on the list and daily pages.
TEST_F(GoldenPages, Logo) {
  prefs_.CalendarUseLogo = true;
  prefs_.CalendarLogo = home_ / "pictures/Club.GIF";
  prefs_.CalendarLogoURL = "http://www.riverside.example/";
  prefs_.CalendarLogoText = "Riverside";
  // Alignment 1 gives the centred logo cell expected in the link string.
  prefs_.CalendarLogoAlignment = 1;
  // logoAvailable is set on the run directly, before any page is written; the test writes no
  // Club.GIF into the home.
  Generate([](GenerationRun& run) { run.logoAvailable = true; });
  const std::string link =
      "<TD align=\"center\"><a href=\"http://www.riverside.example/\"><img src=\"club.gif\" "
      "alt=\"Riverside\" border=\"0\"></A></TD></TR></TABLE>\n";
  const std::string table = "\n<TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" WIDTH=";
  const std::string indent =
      "<TD VALIGN=\"TOP\" WIDTH=\"35\">"
      "<IMG SRC=\"clear.gif\" WIDTH=\"35\" HEIGHT=\"1\" ALT=\"\"></TD>";
  // On the month page the logo table spans the full width. The list and daily pages use a 600-wide
  // table that starts with the 35-pixel spacer cell.
  EXPECT_EQ(Occurrences(Page("calendar.htm"), table + "\"100%\"><TR>" + link), 1u);
  for (const char* name : {"ca032024s.htm", "ca03132024.htm"}) {
    EXPECT_EQ(Occurrences(Page(name), table + "\"600\"><TR>" + indent + link), 1u) << name;
  }
}

TEST_F(GoldenPages, TodayMarkedByBackground) {
  prefs_.ColorToday = true;
  prefs_.ColorTodayColor = HexToColor("FFFF80");
  Generate();
  const std::string page = Page("calendar.htm");
  EXPECT_EQ(Occurrences(page, TodayCell(R"( ALIGN="LEFT" VALIGN="TOP" HEIGHT="90")"
                                        R"( BGCOLOR="#FFFF80">)")),
            1u);
  // The colour appears exactly once, so no cell other than today's gets it.
  EXPECT_EQ(Occurrences(page, "#FFFF80"), 1u);
}

TEST_F(GoldenPages, TodayMarkedByBorder) {
  prefs_.ColorToday = true;
  prefs_.ColorTodayBorder = true;
  prefs_.ColorTodayColor = HexToColor("FF0000");
  Generate();
  const std::string page = Page("calendar.htm");
  EXPECT_EQ(Occurrences(page, TodayCell(R"( BORDERCOLOR="#FF0000" ALIGN="LEFT" VALIGN="TOP")"
                                        R"( HEIGHT="90" BGCOLOR="#FFFFFF">)")),
            1u);
  // Only today's cell gets a border colour. That cell still gets the white BGCOLOR shown in the
  // cell string.
  EXPECT_EQ(Occurrences(page, "BORDERCOLOR"), 1u);
}

TEST_F(GoldenPages, MoreEventsThanDisplayed) {
  // Three timed extras at 8:15, 9:15 and 10:15pm are added to 13 March, beyond what the cell
  // shows. Extra 1 is still displayed, and the other two appear only in the tooltip of the » link.
  for (int i = 0; i < 3; ++i) {
    EventRow& e = Add(20 + i, March(13), "Extra " + std::to_string(i + 1));
    e.UseStartTime = true;
    e.StartTime = Time(20 + i, 15);
  }
  Generate();
  const std::string page = Page("calendar.htm");
  // The third shown event, then the others only in the title of the more-events link.
  const std::string fonts = kFonts;
  const std::string cellEnd =
      "<a href=\"ca03132024.htm\" Title=\"Extra 1 (8:15pm)\"><font face=\"" + fonts +
      "\" color=\"#0000FF\" size=\"1\">Extra 1</font></a>"
      "<a href=\"ca03132024.htm\" Title=\"More events\r\n\r\nExtra 2 (9:15pm)\r\n\r\n"
      "Extra 3 (10:15pm)\"><font face=\"" +
      fonts + "\" size=\"1\" color=\"#FF0000\">\u00BB</font><br></a></TD></TR>";
  EXPECT_EQ(Occurrences(page, cellEnd), 1u);
  // Extra 2 and Extra 3 never appear as link text, only inside the Title attribute.
  EXPECT_EQ(Occurrences(page, ">Extra 2<"), 0u);
  EXPECT_EQ(Occurrences(page, ">Extra 3<"), 0u);
}

}  // namespace
}  // namespace qc::test
