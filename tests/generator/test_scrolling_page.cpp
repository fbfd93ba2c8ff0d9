/*
 * Checks the scrolling month page written for March 2024 from events stored in a PageTest project.
 * Each check stores its events, enters March on a generation run, writes the scrolling page and
 * then looks for exact HTML fragments in the file. The cases cover the notice for a month with
 * nothing shown, one heading shared by a date's events, and descriptions cut at a character limit
 * with a link to the daily page. They also cover a graphic that cannot be copied and a cancel
 * during listing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "generator/scrolling_page.h"
#include "page_test_project.h"
#include "reported_lines.h"

namespace qc::test {
namespace {

class ScrollingPageTest : public PageTest {
 protected:
  // March's scrolling page as written ("" when it was not).
  std::string Scrolling() {
    StoreEvents();
    GenerationRun& run = Run();
    EnterMonth(run, March(1));
    WriteScrollingPage(run, March(1));
    // A cancelled run writes no file, so an empty string means no page.
    return PageExists("ca032024s.htm") ? Page("ca032024s.htm") : std::string();
  }
  static bool Has(const std::string& page, const std::string& part) {
    return page.find(part) != std::string::npos;
  }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Searching again from one past each hit also counts overlapping occurrences.
    for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
  }
};

TEST_F(ScrollingPageTest, AMonthWithoutShownEventsSaysSoBetweenGreyBars) {
  // With Sundays hidden, March's one event, on Sunday the 3rd, is not shown, and April's event
  // falls outside the page, so March has nothing to list.
  prefs_.IncludeSunday = false;
  Add(1, March(3), "On a hidden Sunday");
  Add(2, DateSerial(2024, 4, 1), "Next month");
  const std::string page = Scrolling();
  EXPECT_TRUE(Has(page, "\r\n<HR SIZE=\"1\" NOSHADE WIDTH=\"100%\"><P><img src=\"gray.gif\" "
                        "width=\"200\" height=\"5\"><BR>No Events For This Month<BR><img "
                        "src=\"gray.gif\" width=\"200\" height=\"5\"><BR>\r\n<p><TABLE"));
  EXPECT_FALSE(Has(page, "hidden Sunday"));
}

TEST_F(ScrollingPageTest, EventsOfOneDateShareTheirHeading) {
  Add(1, March(4), "Early").StartTime = Time(8, 0);
  Add(2, March(4), "Late").StartTime = Time(20, 0);
  Add(3, March(7), "Other day");
  const std::string page = Scrolling();
  // Three events on two dates give two heading bars.
  EXPECT_EQ(Count(page, "<HR><FONT COLOR="), 2u);
  EXPECT_TRUE(Has(page, "<B>Monday 3/4/2024</B></FONT><P></TD></TR></TABLE>\r\n<font face="));
  EXPECT_LT(page.find("<B>Early</B>"), page.find("<B>Late</B>"));
  // The second event of a date follows after a clearing break, with no heading of its own.
  EXPECT_TRUE(Has(page, "\r\n<BR CLEAR=\"ALL\"><P>\r\n<font face=\"Arial,Helvetica,Geneva,Swiss,"
                        "SunSans-Regular\" color=\"#0000FF\" size=\"3\"><B>Late</B>"));
  // A new date closes the previous event's table and opens its own heading.
  EXPECT_TRUE(Has(page, "</td></tr></table>\r\n<BR CLEAR=\"ALL\">\r\n<TABLE WIDTH=\"100%\" "
                        "CELLPADDING=\"0\" CELLSPACING=\"0\"><TR><TD ALIGN=\"LEFT\"><HR><FONT "
                        "COLOR=\"000000\" FACE=\"Arial,Helvetica,Geneva,Swiss,SunSans-Regular\" "
                        "Size=\"4\"><B>Thursday 3/7/2024</B>"));
}

TEST_F(ScrollingPageTest, LongDescriptionsAreCutWithALinkToTheDailyPage) {
  // 99 one-byte characters, a two-byte one as the 100th, then 150 more. The limit counts
  // characters, so the two-byte one is kept whole before the ellipsis.
  const std::string longText = std::string(99, 'a') + "\xC3\xA9" + std::string(150, 'b');
  const std::string shortText = "Mail x@y.example " + std::string(73, 'c');
  struct Case {
    const char* what;
    int limit;
    bool popUp;
    std::string description;
    std::string expected;
  } cases[] = {
      {"cut after 100 characters, a two-byte one last", 100, false, longText,
       std::string(99, 'a') + "\xC3\xA9...[<a href=\"ca03042024.htm\" Title=\"Talk\">more "
                              "details</a>]</FONT>"},
      {"cut, opening the pop-up", 100, true, longText,
       "...[<a href=\"javascript:dispEvent('ca03042024.htm','03042024')\" Title=\"Talk\">more "
       "details</a>]</FONT>"},
      {"short enough: whole, with links", 100, false, shortText,
       "Mail <a href=\"mailto:x@y.example\">x@y.example</a> " + std::string(73, 'c') + "</FONT>"},
      {"no limit", 0, false, longText, std::string(150, 'b') + "</FONT>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // prefs_ is reset so the previous case's limit and pop-up setting do not carry over.
    prefs_ = ClubPreferences();
    prefs_.EventCharactersDisplay = c.limit;
    prefs_.PopUpEvents = c.popUp;
    // Empties the stored events so each case lists only its own Talk.
    db_.Exec("DELETE FROM \"EventsTemp\"");
    Add(1, March(4), "Talk").Description = c.description;
    EXPECT_TRUE(Has(Scrolling(), c.expected));
  }
}

TEST_F(ScrollingPageTest, AMissingGraphicIsOnlyLogged) {
  EventRow& e = Add(1, March(4), "Show");
  e.UseGraphic = true;
  e.GraphicOnScroll = true;
  e.Graphic = "/nowhere/poster.gif";
  // This graphic is named but not switched on, so no copy is tried and no line mentions it.
  Add(2, March(5), "Not on this page").Graphic = "/nowhere/other.gif";
  ReportedLines reported{ctx};
  const std::string page = Scrolling();
  EXPECT_TRUE(Has(page, "<B>Show</B>"));
  EXPECT_FALSE(Has(page, "poster.gif"));
  // No question is put to the user; the failed copy is only logged.
  EXPECT_TRUE(host_.QuestionTexts().empty());
  const auto lines = reported.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Unable to copy event graphic /nowhere/poster.gif specified on 3/4/2024, "
                      "for display on monthly scrolling page. Please ensure this file exists, "
                      "or remove it from this events configuration."),
            lines.end());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("other.gif") != l.npos; }),
            0);
}

TEST_F(ScrollingPageTest, ACancelWhileListingLeavesThePageUnwritten) {
  for (int day = 4; day < 8; ++day) Add(day, March(day), "Event");
  // Cancel is requested on the host's second pump, while the four events are being listed.
  host_.onPump = [this](int pump) {
    if (pump == 2) ctx.flags.CancelRequested = true;
  };
  ReportedLines reported{ctx};
  EXPECT_EQ(Scrolling(), "");
  // ctx is shared fixture state, so the flag is cleared before the checks go on.
  ctx.flags.CancelRequested = false;
  EXPECT_EQ(reported.lines(), std::vector<std::string>{
                                  "User request to cancel HTML generation - HTML creation "
                                  "cancelled"});
}

}  // namespace
}  // namespace qc::test
