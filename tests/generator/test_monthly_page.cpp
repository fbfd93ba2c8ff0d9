/*
 * Tests the month page builder, the month link lists, the day-cell event markup and the writing of
 * a month's pages, each on a PageTest run set up by the chosen preferences. BuildMonthlyPage is
 * called after EnterMonth for the same month, and its calendar text is the month page.
 * DayCellEventsMarkup builds one day's cell from the events it is given. WriteMonth counts the
 * pages it writes in the run's pagesUpdated.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "generator/day_cell_events.h"
#include "generator/month_navigation.h"
#include "generator/monthly_page.h"
#include "page_test_project.h"
#include "reported_lines.h"

namespace qc::test {
namespace {

// The search resumes one character after each match, so overlapping occurrences are counted too.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) {
    ++count;
  }
  return count;
}

class MonthlyPageTest : public PageTest {};

// 1 March 2024 is a Friday. Sunday first gives five blanks (Sunday to Thursday), Monday first
// gives four, and with weekends hidden Monday to Thursday leaves four. 1 September 2024 is a
// Sunday: with Sunday hidden and Monday first it would sit alone in a row of blanks, and that row
// is not written. The width is 100 divided by the shown columns, rounded down: 14% for 7, 16% for
// 6, 20% for 5.
TEST_F(MonthlyPageTest, LeadingBlankCellsCountOnlyShownColumnsBeforeTheFirstDay) {
  struct Case {
    const char* what;
    OleDay month;
    int firstDayOfWeek;
    bool saturday, sunday;
    std::size_t blanks;
    const char* width;
  } cases[] = {
      {"1st on the first column", DateSerial(2024, 9, 1), 1, true, true, 0, "14%"},
      {"1st on a Friday", March(1), 1, true, true, 5, "14%"},
      {"Monday first, 1st on a Friday", March(1), 2, true, true, 4, "14%"},
      {"hidden Sunday 1st, Sunday first", DateSerial(2024, 9, 1), 1, true, false, 0, "16%"},
      {"hidden Sunday 1st, Monday first: a whole blank row is none", DateSerial(2024, 9, 1), 2,
       true, false, 0, "16%"},
      {"hidden Saturday 1st: a whole blank row is none", DateSerial(2024, 6, 1), 1, false, true,
       0, "16%"},
      {"no weekends, 1st on a Friday", March(1), 1, false, false, 4, "20%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs_.FirstDayOfWeek = c.firstDayOfWeek;
    prefs_.IncludeSaturday = c.saturday;
    prefs_.IncludeSunday = c.sunday;
    GenerationRun& run = Run();
    EnterMonth(run, c.month);
    const auto texts = BuildMonthlyPage(run, c.month, {});
    ASSERT_TRUE(texts);
    const std::string& page = texts->calendar;
    // Blanks are counted only up to the first date number, which starts with "<B><font COLOR=".
    const std::string beforeFirstDay = page.substr(0, page.find("<B><font COLOR="));
    EXPECT_EQ(Count(beforeFirstDay, "&nbsp;</TD>"), c.blanks);
    // The height-15 header row has one cell per shown column.
    EXPECT_EQ(Count(page, "<TD WIDTH=\"" + std::string(c.width) + "\" VALIGN=\"TOP\" HEIGHT=\"15\""),
              7 - (c.saturday ? 0 : 1) - (c.sunday ? 0 : 1));
  }
}

TEST_F(MonthlyPageTest, TransparentDateBacksLeaveBlankCellsUncoloured) {
  prefs_.WeekdayDateBackTransparent = true;
  prefs_.WeekendDateBackTransparent = true;
  GenerationRun& run = Run();
  EnterMonth(run, March(1));
  const std::string page = BuildMonthlyPage(run, March(1), {})->calendar;
  EXPECT_EQ(Count(page, "#e1e1e1"), 0u);
  // March 2024 runs from Friday the 1st to Sunday the 31st. That leaves five closed blank cells
  // before the 1st and six after the 31st, and the last of those six stays open (checked below),
  // so ten closed blanks are found.
  EXPECT_EQ(Count(page, "<TD WIDTH=\"14%\" VALIGN=\"TOP\" HEIGHT=\"90\">&nbsp;</TD>"), 5u + 5u);
  // The trailing Saturday cell is left for the row end to close.
  EXPECT_NE(page.find("<TD WIDTH=\"14%\" VALIGN=\"TOP\" HEIGHT=\"90\">&nbsp;\r\n</TR></TABLE>"),
            std::string::npos);
}

// With no past or future months the window holds one month. The month is named in plain text in
// place of the drop-down and the previous/next links.
TEST_F(MonthlyPageTest, AOneMonthWindowNamesTheMonthInsteadOfNavigating) {
  prefs_.PastMonths = 0;
  prefs_.FutureMonths = 0;
  GenerationRun& run = Run();
  EnterMonth(run, March(1));
  const std::string page = BuildMonthlyPage(run, March(1), {})->calendar;
  EXPECT_EQ(page.find("<select"), std::string::npos);
  EXPECT_EQ(page.find("Title=\"Previous\""), std::string::npos);
  EXPECT_EQ(page.find("Title=\"Next\""), std::string::npos);
  EXPECT_NE(page.find("\r\n<FONT FACE=\"Arial,Helvetica,Geneva,Swiss,SunSans-Regular\" "
                      "COLOR=\"000000\" SIZE=\"4\"><B>March 2024</B></FONT>"),
            std::string::npos);
  // With no previous month the scrolling link starts the navigation, without a separator.
  EXPECT_NE(page.find("SunSans-Regular\"><a href=\"ca032024s.htm\" Title=\"List\">"),
            std::string::npos);
}

// The window holds the twelve months of 2024. The month list breaks once after its tenth entry,
// October; the scrolling list breaks after its seventh, July.
TEST_F(MonthlyPageTest, MonthListsBreakAfterTenOrSevenEntries) {
  prefs_.PastMonths = 2;
  prefs_.FutureMonths = 9;  // January to December 2024
  GenerationRun& run = Run();
  const OleDay april = DateSerial(2024, 4, 1);
  const std::string monthly = MonthLinkList(run, PageKind::Monthly, april, 10);
  const std::string scrolling = MonthLinkList(run, PageKind::Scrolling, april, 7);
  EXPECT_EQ(Count(monthly, "<BR>"), 1u);
  EXPECT_NE(monthly.find("Oct 2024</a> | \r\n<BR>"), std::string::npos);
  EXPECT_EQ(Count(scrolling, "<BR>"), 1u);
  EXPECT_NE(scrolling.find("Jul 2024</a> | \r\n<BR>"), std::string::npos);
  // The month shown is grey; the anchor month is the start page with a short separator;
  // the last entry has none.
  EXPECT_NE(monthly.find("\r\n<font COLOR=\"#c0c0c0\">Apr 2024</font> |\r\n"), std::string::npos);
  // March is the anchor month, so its entry links to the start page calendar.htm, or to
  // ca032024s.htm in the scrolling list, rather than to a page named after the month.
  EXPECT_NE(monthly.find("\r\n<a href=\"calendar.htm\">\r\nMar 2024</a> |\r\n"),
            std::string::npos);
  EXPECT_NE(scrolling.find("\r\n<a href=\"ca032024s.htm\">\r\nMar 2024</a> |\r\n"),
            std::string::npos);
  EXPECT_TRUE(monthly.ends_with("\r\n<a href=\"ca122024.htm\">\r\nDec 2024</a>"));
}

class DayCellTest : public PageTest {
 protected:
  // Event builds a bare event on 13 March with the same full and calendar name. Cell renders the
  // given events for that day on a run taken from the fixture.
  EventRow Event(int id, const std::string& name) {
    EventRow e;
    e.EventId = id;
    e.WhenDate = March(13);
    e.FullName = name;
    e.CalName = name;
    return e;
  }
  std::string Cell(const std::vector<EventRow>& events) {
    return DayCellEventsMarkup(Run(), March(13), events);
  }
};

TEST_F(DayCellTest, EachEventLinksToItsUrlItsDailyPageOrNothing) {
  struct Case {
    const char* what;
    std::function<void(EventRow&, CalendarPreferences&)> set;
    const char* link;  // "" when the name stands without a link
  } cases[] = {
      {"no details", [](EventRow&, CalendarPreferences&) {}, ""},
      {"a description", [](EventRow& e, CalendarPreferences&) { e.Description = "x"; },
       "<a href=\"ca03132024.htm\" Title=\"A &amp; B\">"},
      {"a blank description only", [](EventRow& e, CalendarPreferences&) { e.Description = "  "; },
       ""},
      {"a url", [](EventRow& e, CalendarPreferences&) { e.URL = " http://x.example/ "; },
       "<a href=\"http://x.example/\" Title=\"A &amp; B\">"},
      {"a url in a new window",
       [](EventRow& e, CalendarPreferences& p) {
         e.URL = "http://x.example/";
         e.UseStartTime = true;
         p.SpawnNewBrowser = true;
       },
       "<a href=\"http://x.example/\" Title=\"A &amp; B\" Target=\"_blank\">"},
      {"times and zone",
       [](EventRow& e, CalendarPreferences&) {
         e.UseStartTime = true;
         e.StartTime = TimeSerial(19, 30, 0);
         e.UseEndTime = true;
         e.EndTime = TimeSerial(22, 0, 0);
         e.TimeZone = " CET ";
       },
       "<a href=\"ca03132024.htm\" Title=\"A &amp; B (7:30pm - 10:00pm CET)\">"},
      {"a pop-up",
       [](EventRow& e, CalendarPreferences& p) {
         e.Location = "Pier";
         p.PopUpEvents = true;
       },
       "<a href=\"javascript:dispEvent('ca03132024.htm','03132024')\" Title=\"A &amp; B\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The preferences are reset for each case because the case lambdas change them.
    prefs_ = ClubPreferences();
    EventRow event = Event(7, "A & B");
    c.set(event, prefs_);
    const std::string cell = Cell({event});
    // The name is always escaped text inside the font tag. Linked names close with </a> and end
    // the row.
    const std::string name = "size=\"1\">A &amp; B</font>";  // a name is text
    if (std::string(c.link).empty()) {
      // An unlinked name follows the bullet character reference directly, and no anchor appears
      // anywhere in the cell.
      EXPECT_NE(cell.find("&#149;</font><font"), std::string::npos) << cell;
      EXPECT_EQ(cell.find("<a "), std::string::npos) << cell;
    } else {
      EXPECT_NE(cell.find(std::string(c.link) + "<font"), std::string::npos) << cell;
      EXPECT_NE(cell.find(name + "</a></TD></TR>"), std::string::npos) << cell;
    }
  }
}

TEST_F(DayCellTest, APopUpOpensLaterEventsAtTheirAnchors) {
  prefs_.PopUpEvents = true;
  EventRow first = Event(7, "First");
  first.Description = "x";
  EventRow second = Event(8, "Second");
  second.Description = "y";
  const std::string cell = Cell({first, second});
  // The first event's pop-up opens the daily page itself, while the second adds its EventId as the
  // anchor, "#8".
  EXPECT_NE(cell.find("dispEvent('ca03132024.htm','03132024')\" Title=\"First\""),
            std::string::npos);
  EXPECT_NE(cell.find("dispEvent('ca03132024.htm#8','03132024')\" Title=\"Second\""),
            std::string::npos);
}

TEST_F(DayCellTest, EventsBeyondTheDisplayedOnesAreNamedInTheMoreEntrysTooltip) {
  // A 24-hour clock makes the tooltip time "21:05" rather than "9:05pm".
  ctx.UserSettings.ClockHours = 24;
  std::vector<EventRow> events;
  for (int i = 0; i < 3; ++i) events.push_back(Event(i, "Shown " + std::to_string(i)));
  // Three events fill the cell exactly, so no » entry appears.
  EXPECT_EQ(Cell(events).find("\u00BB"), std::string::npos) << "exactly the displayed count";

  EventRow timed = Event(10, "Late <show>");
  timed.UseStartTime = true;
  timed.StartTime = TimeSerial(21, 5, 0);
  timed.TimeZone = "GMT";  // the tooltip leaves zones out
  events.push_back(timed);
  const std::string one = Cell(events);
  // The fourth event is named only in the tooltip: escaped, with its time but without its zone.
  EXPECT_NE(one.find("<a href=\"ca03132024.htm\" Title=\"More events\r\n\r\nLate &lt;show&gt; "
                     "(21:05)\"><font face=\"Arial,Helvetica,Geneva,Swiss,SunSans-Regular\" "
                     "size=\"1\" color=\"#FF0000\">\u00BB</font><br></a></TD></TR>\r\n\r\n</table>"),
            std::string::npos)
      << one;
  // The last shown row stays open for the entry.
  EXPECT_NE(one.find("Shown 2</font><a href"), std::string::npos) << one;

  // Eleven more events make twelve beyond the three shown. The tooltip names ten (Late through
  // Extra 8) and counts the last two as "2 More events...".
  for (int i = 0; i < 11; ++i) events.push_back(Event(20 + i, "Extra " + std::to_string(i)));
  const std::string many = Cell(events);
  EXPECT_NE(many.find("Extra 8\r\n\r\n2 More events...\""), std::string::npos) << many;
  EXPECT_EQ(many.find("Extra 9"), std::string::npos);
}

TEST_F(DayCellTest, AMoreEntryWithoutDetailsIsNotLinked) {
  std::vector<EventRow> events;
  for (int i = 0; i < 4; ++i) events.push_back(Event(i, "Plain " + std::to_string(i)));
  const std::string cell = Cell(events);
  // When none of the events has details to open, the » entry has no link.
  EXPECT_EQ(cell.find("<a "), std::string::npos);
  EXPECT_NE(cell.find("\u00BB</font><br></TD></TR>"), std::string::npos);
}

TEST_F(MonthlyPageTest, AnUnchangedMonthIsNotWrittenAgain) {
  Add(1, March(13), "Meeting").Description = "x";
  StoreEvents();
  GenerationRun& run = Run();
  WriteMonth(run, March(1));
  // The first write produces March's monthly, daily and scrolling pages, three in all. The second
  // call leaves the count and calendar.htm's write time unchanged because nothing changed.
  EXPECT_EQ(run.pagesUpdated, 3);  // monthly, daily and scrolling page
  const auto stamp = std::filesystem::last_write_time(home_.path() / "html/calendar.htm");
  WriteMonth(run, March(1));
  EXPECT_EQ(run.pagesUpdated, 3);
  EXPECT_EQ(std::filesystem::last_write_time(home_.path() / "html/calendar.htm"), stamp);
}

TEST_F(MonthlyPageTest, ACancelledRunWritesNothing) {
  Add(1, March(13), "Meeting").Description = "x";
  StoreEvents();
  GenerationRun& run = Run();
  ReportedLines reported{ctx};
  // The flag is set only around this one call. No page is written, and the single cancel line is
  // reported.
  ctx.flags.CancelRequested = true;
  WriteMonth(run, March(1));
  ctx.flags.CancelRequested = false;
  EXPECT_EQ(run.pagesUpdated, 0);
  EXPECT_FALSE(PageExists("calendar.htm"));
  EXPECT_EQ(reported.lines(), std::vector<std::string>{
                                  "User request to cancel HTML generation - HTML creation "
                                  "cancelled"});
}

TEST_F(MonthlyPageTest, NoScrollingPageMeansNoneIsWritten) {
  prefs_.NoScrollingPage = true;
  GenerationRun& run = Run();
  // With NoScrollingPage set, the month page is still written but March's list page is not.
  WriteMonth(run, March(1));
  EXPECT_TRUE(PageExists("calendar.htm"));
  EXPECT_FALSE(PageExists("ca032024s.htm"));
}

}  // namespace
}  // namespace qc::test
