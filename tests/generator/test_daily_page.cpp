/*
 * Tests the writing of one day's page within a generation run: links to the previous, next and
 * today's pages, one anchor per event with rules between them, the pop-up variant, graphic
 * placement, the question asked when an event graphic cannot be copied, and the time and zone
 * line. Each test adds event rows, and Daily stores them, gives the run the occurrences read back
 * from storage, enters the day's month and writes the page. Tests that prepare the run's state
 * first call Run() beforehand, so that Daily reuses that run instead of making a fresh one. A page
 * that was not written comes back as an empty string, which is how the cancel case is detected.
 */
#include <gtest/gtest.h>

#include "generator/daily_page.h"
#include "generator/occurrence_queries.h"
#include "page_test_project.h"
#include "reported_lines.h"

namespace qc::test {
namespace {

class DailyPageTest : public PageTest {
 protected:
  // Writes the daily page of day inside March's month loop and returns it ("" if none).
  std::string Daily(OleDay day) {
    StoreEvents();
    // If run_ is already set, that run is reused, so flags a test set on it survive into the page.
    GenerationRun& run = run_ ? *run_ : Run();
    // A run reads `EventsTemp` once; a run kept for its state must see what was stored since.
    run.SetOccurrences(ReadStoredOccurrences(db_));
    // The month must be entered before the daily page is written; that order matches the loop the
    // pages are generated in.
    EnterMonth(run, day);
    WriteDailyPage(run, day);
    const std::string name = run.DailyNameOf(day);
    return PageExists(name) ? Page(name) : std::string();
  }

  static bool Has(const std::string& page, const std::string& part) {
    return page.find(part) != std::string::npos;
  }
};

// Previous and next go to the nearest days that have events, not to adjacent days. From 11 March
// the previous link is the 4th and the next link jumps over the rest of March to 2 April.
TEST_F(DailyPageTest, PreviousAndNextLinksSkipDaysWithoutEvents) {
  prefs_.DailyPrevNext = true;
  Add(1, March(4), "First");
  Add(2, March(11), "Middle");
  Add(3, DateSerial(2024, 4, 2), "Last");
  // The stored occurrence index is checked directly first, so a wrong link can be told apart from
  // a wrong index.
  StoreEvents();
  const OccurrenceIndex stored = ReadStoredOccurrences(db_);
  EXPECT_EQ(stored.PreviousDay(March(11)), March(4));
  EXPECT_EQ(stored.NextDay(March(11)), DateSerial(2024, 4, 2));

  const std::string first = Daily(March(4));
  EXPECT_FALSE(Has(first, "Title=\"Previous\""));
  // Without a previous link the calendar link starts the items, without a separator.
  EXPECT_TRUE(Has(first, "NOWRAP><FONT SIZE=\"2\" FACE=\"Arial,Helvetica,Geneva,Swiss,"
                         "SunSans-Regular\">\r\n<a href=\"calendar.htm\" Title=\"Calendar\">"));
  // Each item after the first is written on its own CR LF line starting with "| ".
  EXPECT_TRUE(Has(first, "\r\n| <a href=\"ca03112024.htm\" Title=\"Next\">Next</a>"));

  const std::string middle = Daily(March(11));
  EXPECT_TRUE(Has(middle, "\r\n<a href=\"ca03042024.htm\" Title=\"Previous\">Previous</a>\r\n| "
                          "<a href=\"calendar.htm\""));
  EXPECT_TRUE(Has(middle, "<a href=\"ca04022024.htm\" Title=\"Next\">"));

  const std::string last = Daily(DateSerial(2024, 4, 2));
  EXPECT_FALSE(Has(last, "Title=\"Next\""));
  EXPECT_TRUE(Has(last, "<a href=\"ca03112024.htm\" Title=\"Previous\">"));
}

// Events sorted by start time get anchors named by their event ids, 5, 6 and 7 in order. A rule
// separates each pair, none follows the last event, and the last one closes the table before a
// clearing break.
TEST_F(DailyPageTest, ThreeEventsGetAnchorsAndRulesBetweenThem) {
  Add(5, March(11), "One").StartTime = Time(9, 0);
  Add(6, March(11), "Two").StartTime = Time(10, 0);
  Add(7, March(11), "Three").StartTime = Time(11, 0);
  const std::string page = Daily(March(11));
  const std::string rule = "<BR CLEAR=\"ALL\"><HR NOSHADE WIDTH=\"50%\" SIZE=\"1\" ALIGN=\"LEFT\">";
  const auto one = page.find("\r\n\r\n<a name=\"5\"></a>");
  const auto two = page.find("\r\n\r\n<a name=\"6\"></a>");
  const auto three = page.find("\r\n\r\n<a name=\"7\"></a>");
  ASSERT_LT(one, two);
  ASSERT_LT(two, three);
  ASSERT_NE(three, std::string::npos);
  EXPECT_NE(page.find(rule), std::string::npos);
  EXPECT_LT(page.find(rule), two);
  EXPECT_LT(page.find(rule, two), three);
  EXPECT_EQ(page.find(rule, three), std::string::npos);
  EXPECT_TRUE(Has(page.substr(three), "</td></tr></table>\r\n<BR CLEAR=\"ALL\">\r\n<TABLE"));
}

// A pop-up day page has neither the calendar link nor the list link; a link that closes the window
// takes their place.
TEST_F(DailyPageTest, APopUpPageClosesItselfInsteadOfLinkingToTheCalendar) {
  prefs_.PopUpEvents = true;
  Add(1, March(11), "Race");
  const std::string page = Daily(March(11));
  EXPECT_FALSE(Has(page, "Title=\"Calendar\""));
  EXPECT_FALSE(Has(page, "Title=\"List\""));
  EXPECT_TRUE(Has(page, "| <a href=\"javascript:closewindow()\" Target=\"_self\" Title=\"Home\">"));
}

// Alignments 0 and 1 float the image left or right, 2 puts a line break after it, and 3 puts
// breaks on both sides. The alt text is trimmed, and the graphic is copied into the output folder
// under a lower-case name.
TEST_F(DailyPageTest, TheGraphicTakesItsPlaceByAlignment) {
  WriteFile(home_.path() / "pictures/Boat.GIF", "GIF89a");
  const std::string source = home_ / "pictures/Boat.GIF";
  struct Case {
    int alignment;
    const char* image;
    const char* after;  // what follows the graphic block
  } cases[] = {
      {0, "<img src=\"boat.gif\" border=\"0\" align=\"left\" vspace=\"5\" hspace=\"5\" alt=\"Our boat\">",
       "\r\n<FONT FACE="},
      {1, "<img src=\"boat.gif\" border=\"0\" align=\"right\" vspace=\"5\" hspace=\"5\" alt=\"Our boat\">",
       "\r\n<FONT FACE="},
      {2, "<img src=\"boat.gif\" border=\"0\" alt=\"Our boat\"><BR>", "<font face="},
      {3, "<BR><img src=\"boat.gif\"  border=\"0\" alt=\"Our boat\"><BR>", "\r\n<BR CLEAR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    // Each alignment uses its own event id and day, so every case writes a separate page.
    EventRow& e = Add(40 + c.alignment, March(11 + c.alignment), "Launch");
    e.Description = "Words";
    e.UseGraphic = true;
    e.Graphic = source;
    e.GraphicText = " Our boat ";
    e.GraphicURL = "http://boats.example/";
    e.GraphicAlignment = c.alignment;
    const std::string page = Daily(March(11 + c.alignment));
    const std::string block = "\r\n<a href=\"http://boats.example/\">\r\n" + std::string(c.image) +
                              "\r\n</a>" + c.after;
    EXPECT_TRUE(Has(page, block)) << page;
  }
  EXPECT_TRUE(PageExists("boat.gif"));
}

// Three events on 11 March, at 10, 11 and 12 o'clock, all point at the same graphic path that does
// not exist, so three copy failures come up in order.
class EventGraphicQuestion : public DailyPageTest {
 protected:
  EventGraphicQuestion() {
    for (int i = 0; i < 3; ++i) {
      EventRow& e = Add(i + 1, March(11), "Show " + std::to_string(i + 1));
      e.StartTime = Time(10 + i, 0);
      e.UseGraphic = true;
      e.Graphic = "/nowhere/poster.gif";
    }
  }
  // The question names the event and its date; the log line does not name the event, so all three
  // log lines are the same text.
  static std::string Question(int show) {
    return "Unable to copy EVENT graphic /nowhere/poster.gif specified for the event 'Show " +
           std::to_string(show) +
           "' on 3/11/2024. Please ensure this file exists, or remove it from this events "
           "configuration. Would you like to be notified of other invalid EVENT graphics during "
           "this generation cycle? Select 'No' to proceed without further error messages (log "
           "file will list errors). Select 'Yes' to be notified of other invalid event "
           "graphics.  Select 'Cancel' to abort HTML generation.";
  }
  static constexpr const char* kLogLine =
      "Unable to copy event graphic /nowhere/poster.gif specified on 3/11/2024. Please ensure "
      "this file exists, or remove it from this events configuration.";

  // Counts the reported lines that exactly equal kLogLine.
  std::size_t LogLines(const ReportedLines& reported) const {
    std::size_t n = 0;
    for (const std::string& line : reported.lines()) n += line == kLogLine ? 1 : 0;
    return n;
  }
};

// Answering Yes keeps the questions coming, one per event, with the given title and Yes/No/Cancel
// buttons. Every event is still written, without the graphic.
TEST_F(EventGraphicQuestion, YesKeepsAskingAndTheEventsAreShownWithoutIt) {
  ReportedLines reported{ctx};
  host_.ScriptAnswers({Answer::Yes, Answer::Yes, Answer::Yes});
  const std::string page = Daily(March(11));
  EXPECT_EQ(host_.QuestionTexts(), (std::vector<std::string>{Question(1), Question(2), Question(3)}));
  EXPECT_EQ(host_.entries.front().title, "Unable to copy graphic file");
  EXPECT_EQ(host_.entries.front().buttons, Buttons::YesNoCancel);
  EXPECT_EQ(LogLines(reported), 3u);
  EXPECT_TRUE(Has(page, "<B>Show 3</B>"));
  EXPECT_FALSE(Has(page, "poster.gif"));
}

// After a first No, the run stops asking by clearing notifyEventGraphicErrors, but a log line is
// still written for each of the three failures.
TEST_F(EventGraphicQuestion, NoStopsTheQuestionsButNotTheLogLines) {
  ReportedLines reported{ctx};
  host_.ScriptAnswers({Answer::No});
  EXPECT_FALSE(Daily(March(11)).empty());
  EXPECT_EQ(host_.QuestionTexts(), std::vector<std::string>{Question(1)});
  EXPECT_FALSE(run_->notifyEventGraphicErrors);
  EXPECT_EQ(LogLines(reported), 3u);
}

// Cancel sets the shared cancel flag and the page is not written at all. The flag is cleared
// afterwards.
TEST_F(EventGraphicQuestion, CancelEndsThePageUnwritten) {
  host_.ScriptAnswers({Answer::Cancel});
  EXPECT_EQ(Daily(March(11)), "");
  EXPECT_TRUE(ctx.flags.CancelRequested);
  EXPECT_EQ(host_.QuestionTexts().size(), 1u);
  ctx.flags.CancelRequested = false;
}

// An unattended host is never asked; each failure is only logged.
TEST_F(EventGraphicQuestion, AnUnattendedRunOnlyLogs) {
  ReportedLines reported{ctx};
  host_.unattended = true;
  EXPECT_FALSE(Daily(March(11)).empty());
  EXPECT_TRUE(host_.QuestionTexts().empty());
  EXPECT_EQ(LogLines(reported), 3u);
}

// Depends on where the page sits. Today's own page shows a grey, unlinked "Today". With a
// recurring event today, other days link to today's day page, unless today is a hidden Saturday,
// in which case they link to the calendar. Without one, the grey text or a calendar link is
// expected, as each case lists.
TEST_F(DailyPageTest, JumpToTodayLeadsToTodaysPageOnlyWhereItExists) {
  prefs_.DailyJump = true;
  struct Case {
    const char* what;
    bool todayHasRecurring;
    OleDay today;
    OleDay page;
    const char* item;
  } cases[] = {
      {"today's own page", true, March(13), March(13),
       "\r\n| <FONT COLOR=\"#808080\">Today</FONT>"},
      {"another day, today recurring", true, March(13), DateSerial(2024, 4, 2),
       "\r\n| <a href=\"ca03132024.htm\" Title=\"Today\">Today</a>"},
      {"today is a hidden Saturday", true, March(16), DateSerial(2024, 4, 2),
       "\r\n| <a href=\"calendar.htm\" Title=\"Today\">Today</a>"},
      {"the anchor month without recurring", false, March(13), March(20),
       "\r\n<FONT COLOR=\"#808080\">Today</FONT>"},
      {"another month without recurring", false, March(13), DateSerial(2024, 4, 2),
       "\r\n| <a href=\"calendar.htm\" Title=\"Today\">Today</a>"},
  };
  prefs_.IncludeSaturday = false;
  Add(1, March(13), "Weekly");
  Add(2, March(20), "Weekly");
  Add(3, DateSerial(2024, 4, 2), "Weekly");
  StoreEvents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh run is made for each case and set up before Daily reuses it, so each case's flag and
    // date reach the page.
    GenerationRun& run = Run();
    run.todayHasRecurring = c.todayHasRecurring;
    run.todayDate = c.today;
    EXPECT_TRUE(Has(Daily(c.page), c.item));
  }
}

// With a 24-hour clock the start time prints as 17:45 followed by the zone. A web address in the
// location becomes a link.
TEST_F(DailyPageTest, TimesAndZoneShowOnlyWithAStartTime) {
  ctx.UserSettings.ClockHours = 24;
  EventRow& timed = Add(1, March(11), "Timed");
  timed.UseStartTime = true;
  timed.StartTime = Time(17, 45);
  timed.TimeZone = "CET";
  timed.Location = "Pier 4, see http://pier.example/";
  Add(2, March(11), "Untimed").TimeZone = "CET";
  const std::string page = Daily(March(11));
  EXPECT_TRUE(Has(page, "<B>Time:</B> \r\n17:45 CET\r\n</FONT><BR>"));
  EXPECT_TRUE(Has(page, "<B>Location:</B> \r\nPier 4, see <a href=\"http://pier.example/\">"
                        "http://pier.example/</a></FONT><BR>"));
  // find and rfind agree only when "CET" appears once, so the untimed event's zone must not be
  // printed.
  EXPECT_EQ(page.find("CET"), page.rfind("CET"));
}

}  // namespace
}  // namespace qc::test
