// The find window's logic on a real project: the checks of the date range, the events found
// by text and range, the buttons that follow the chosen rows, Open, and Delete with its
// questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/event_store.h"
#include "project/project_fixture.h"
#include "ui/data/find_window.h"

namespace qc::test {
namespace {

using Strings = std::vector<std::string>;

class FindWindowTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    ctx.UserSettings.ShortDateFormat = "m/d/yyyy";
    ASSERT_EQ(Open(MakeProject("club.qlf", ctx.app.VersionNumber)), ProjectStatus::Ok);
    Add(DateSerial(2024, 3, 20), "Regatta", "Spring regatta at 10 o'clock");
    weekly_ = Add(DateSerial(2024, 2, 26), "Outing", "Weekly outing", 5);
    Add(DateSerial(2024, 3, 5), "Meeting", "Committee meeting");
    Add(DateSerial(2024, 4, 1), "Dinner", "Club dinner");
    host_.entries.clear();
  }
  std::int32_t Add(OleDay day, const std::string& calName, const std::string& fullName,
                   int recurValue = 0) {
    EventRow event;
    event.WhenDate = day;
    event.CalName = calName;
    event.FullName = fullName;
    event.RecurValue = recurValue;
    return InsertEvent(ctx.ProjectDatabase, event);
  }
  static Strings Names(const FindWindow& window) {
    Strings names;
    for (const FindWindow::Row& row : window.rows()) names.push_back(row.event.calName);
    return names;
  }
  std::int32_t weekly_ = 0;
};

TEST_F(FindWindowTest, StartsOnTheMonthOnDisplayAndNeedsAText) {
  FindWindow window(ctx, DateSerial(2024, 2, 1));
  EXPECT_EQ(window.startDate(), DateSerial(2024, 2, 1));
  EXPECT_EQ(window.endDate(), DateSerial(2024, 2, 29));  // a leap year
  EXPECT_FALSE(window.rangeOn());
  EXPECT_FALSE(window.canSearch());
  window.SetText("   ");
  EXPECT_FALSE(window.canSearch());
  window.SetText(std::string(60, 'x'));
  EXPECT_EQ(window.text().size(), 50u);
  EXPECT_TRUE(window.canSearch());
}

TEST_F(FindWindowTest, FindsByTextAndRangeInDateOrder) {
  FindWindow window(ctx, DateSerial(2024, 3, 1));
  struct Case {
    const char* text;
    bool range;
    Strings found;
  } cases[] = {
      {"*", false, {"Outing", "Meeting", "Regatta", "Dinner"}},
      {" MEETING ", false, {"Meeting"}},
      {"o'clock", false, {"Regatta"}},
      {"*", true, {"Meeting", "Regatta"}},  // the outing recurs into March but starts before
      {"d?nner", false, {"Dinner"}},
      {"#", false, {"Regatta"}},
  };
  for (const Case& c : cases) {
    window.SetText(c.text);
    window.SetRangeOn(c.range);
    EXPECT_EQ(window.Search(), FindWindow::Focus::None) << c.text;
    EXPECT_EQ(Names(window), c.found) << c.text;
  }
  window.SetText("*");
  window.SetRangeOn(false);
  window.Search();
  EXPECT_EQ(window.rows()[1].date, "3/5/2024");
  EXPECT_TRUE(host_.MessageTexts().empty());
}

TEST_F(FindWindowTest, RefusesARangeThatIsIncompleteOrEmpty) {
  struct Case {
    std::optional<OleDay> start, end;
    std::string warning;
    FindWindow::Focus focus;
  } cases[] = {
      {std::nullopt, DateSerial(2024, 3, 31),
       "The start search date is invalid, please specify a complete date!",
       FindWindow::Focus::StartDate},
      {DateSerial(2024, 3, 1), std::nullopt,
       "The end search date is invalid, please specify a complete date!",
       FindWindow::Focus::EndDate},
      {DateSerial(2024, 3, 5), DateSerial(2024, 3, 5),
       "The end search date may not be on or before the start search date, please correct "
       "this setting!",
       FindWindow::Focus::EndDate},
      {DateSerial(2024, 3, 6), DateSerial(2024, 3, 5),
       "The end search date may not be on or before the start search date, please correct "
       "this setting!",
       FindWindow::Focus::EndDate},
  };
  FindWindow window(ctx, DateSerial(2024, 3, 1));
  window.SetText("*");
  window.Search();
  ASSERT_FALSE(window.rows().empty());
  window.SetRangeOn(true);
  for (const Case& c : cases) {
    host_.entries.clear();
    window.SetStartDate(c.start);
    window.SetEndDate(c.end);
    EXPECT_EQ(window.Search(), c.focus) << c.warning;
    EXPECT_EQ(host_.MessageTexts(), Strings{c.warning});
    EXPECT_TRUE(window.rows().empty());  // the old results are gone
  }
}

TEST_F(FindWindowTest, ButtonsFollowTheChosenRowsAndOpenShowsTheEventsMonth) {
  FindWindow window(ctx, DateSerial(2024, 3, 1));
  window.SetText("*");
  window.Search();
  EXPECT_FALSE(window.canOpen());
  EXPECT_FALSE(window.canDelete());
  window.Select({3});
  EXPECT_TRUE(window.canOpen());
  EXPECT_TRUE(window.canDelete());
  window.Select({3, 1});
  EXPECT_FALSE(window.canOpen());
  EXPECT_TRUE(window.canDelete());

  std::vector<std::pair<int, int>> shown;
  std::vector<std::pair<std::int32_t, OleDay>> opened;
  window.Open([&](int month, int year) { shown.emplace_back(month, year); },
              [&](std::int32_t id, OleDay date) { opened.emplace_back(id, date); });
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{4, 2024}}));  // the first chosen: Dinner
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, window.rows()[3].event.eventId);
  EXPECT_EQ(opened[0].second, window.rows()[3].event.whenDate);
  EXPECT_TRUE(host_.MessageTexts().empty());
}

TEST_F(FindWindowTest, DeleteAsksOnceForAllAndAgainForEachRecurringEvent) {
  FindWindow window(ctx, DateSerial(2024, 3, 1));
  window.SetText("*");
  window.Search();
  window.Select({0, 1, 2});  // Outing (recurs), Meeting, Regatta
  host_.ScriptAnswers({Answer::No});
  EXPECT_FALSE(window.Delete());
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 4);

  host_.entries.clear();
  host_.ScriptAnswers({Answer::Yes, Answer::No});
  EXPECT_TRUE(window.Delete());
  EXPECT_EQ(host_.QuestionTexts(),
            (Strings{"Are you sure you want to permanently delete all the selected event?",
                     "'Outing' is a recurring event, if you delete this event you will also "
                     "delete all occurrences of this event\n\nDo you still want to delete this "
                     "recurring event?"}));
  EXPECT_EQ(Names(window), (Strings{"Outing", "Dinner"}));
  EXPECT_EQ(window.selection(), std::vector<int>{0});  // the kept one stays chosen
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 2);
  EXPECT_TRUE(ReadEvent(ctx.ProjectDatabase, weekly_).has_value());

  // An event deleted elsewhere meanwhile just leaves the list.
  window.Select({1});
  ASSERT_TRUE(DeleteEventWithExceptions(ctx.ProjectDatabase, window.rows()[1].event.eventId));
  host_.ScriptAnswers({Answer::Yes});
  EXPECT_TRUE(window.Delete());
  EXPECT_EQ(Names(window), Strings{"Outing"});
}

}  // namespace
}  // namespace qc::test
