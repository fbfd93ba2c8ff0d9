// The closing steps: the last open file and the placement go into quillion.ini, old single
// events go when the calendar asks for it, and the stop line is written before the save.
#include <gtest/gtest.h>

#include "core/ini_file.h"
#include "core/user_settings.h"
#include "project/event_store.h"
#include "project/project_fixture.h"
#include "ui/common/closing.h"

namespace qc::test {
namespace {

// The fixture fixes the clock at half of 13 March 2024, which the stop line shows as 12:00:00,
// then creates and opens club.qlf.
class ClosingTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    ctx.clock.Fix(LocalNow{DateSerial(2024, 3, 13), 0.5});
    project_ = MakeProject("club.qlf", 102);
    ASSERT_EQ(Open(project_), ProjectStatus::Ok);
  }
  // The caption is the prefix followed by the project path. The first test adds trailing spaces
  // and still saves project_ as the last file.
  std::string Caption() const { return ctx.app.CaptionPrefix + project_; }
  // The settings are read back from the file that CloseProgram writes.
  UserSettings Saved() const { return GetUserSettings(ctx.app.SettingsFile, DateSerial(2024, 3, 13)); }

  std::string project_;
};

TEST_F(ClosingTest, PlacementAndLastFileAreSavedAndTheProjectClosed) {
  // The placement is given as top, left, height and width, then the minimized and maximized flags.
  ASSERT_TRUE(CloseProgram(ctx, Caption() + "  ", WindowPlacement{120, 240, 7000, 9000, false, false}));
  const UserSettings saved = Saved();
  EXPECT_EQ(saved.LastOpenFile, project_);
  EXPECT_EQ(saved.FormTop, 120);
  EXPECT_EQ(saved.FormLeft, 240);
  EXPECT_EQ(saved.FormHeight, 7000);
  EXPECT_EQ(saved.FormWidth, 9000);
  EXPECT_FALSE(ctx.ProjectDatabase.IsOpen());
  EXPECT_TRUE(LogHas("Quillion Creator stopped at 12:00:00 on 03132024"));
}

// A minimized window records only its minimized flag and keeps the earlier size and position. With
// no window, every stored placement value is kept.
TEST_F(ClosingTest, AMinimizedWindowKeepsItsSavedSizeAndAWindowlessRunKeepsEverything) {
  ctx.UserSettings.FormTop = 10;
  ctx.UserSettings.FormWidth = 8000;
  ASSERT_TRUE(CloseProgram(ctx, Caption(), WindowPlacement{0, 0, 100, 100, false, true}));
  EXPECT_EQ(Saved().FormTop, 10);
  EXPECT_EQ(Saved().FormWidth, 8000);
  EXPECT_TRUE(Saved().FormMinimized);

  // The first close closed the project, so it is reopened for the second run.
  ASSERT_EQ(Open(project_), ProjectStatus::Ok);
  ctx.UserSettings.FormMinimized = false;
  ctx.UserSettings.FormMaximized = true;
  ASSERT_TRUE(CloseProgram(ctx, Caption(), std::nullopt));
  EXPECT_TRUE(Saved().FormMaximized);
  EXPECT_EQ(Saved().FormWidth, 8000);
}

// A 2020 event is more than 6 months before 13 March 2024, so it is deleted. The deletion's log
// line must come before the stop line.
TEST_F(ClosingTest, OldSingleEventsAreDeletedWhenTheCalendarAsksAndBeforeTheStopLine) {
  EventRow old;
  old.FullName = old.CalName = "Old";
  old.WhenDate = DateSerial(2020, 1, 1);
  InsertEvent(ctx.ProjectDatabase, old);
  ctx.CalendarPreferences.DeleteOlderData = true;
  ctx.CalendarPreferences.DataMonthsToDelete = 6;
  ASSERT_TRUE(CloseProgram(ctx, Caption(), std::nullopt));
  Database db = OpenFile(project_);
  EXPECT_EQ(CountEvents(db), 0);
  const std::string log = Log();
  const auto deleting = log.find("Deleting old calendar data...");
  ASSERT_NE(deleting, std::string::npos);
  EXPECT_LT(deleting, log.find("Quillion Creator stopped at"));
}

// The folder does not exist, so saving fails and CloseProgram returns false, but the project is
// still closed.
TEST_F(ClosingTest, AnUnwritableSettingsFileIsLoggedAndTheProjectStillClosed) {
  ctx.app.SettingsFile = (home_ / "missing-folder") + "/quillion.ini";
  EXPECT_FALSE(CloseProgram(ctx, Caption(), std::nullopt));
  EXPECT_TRUE(LogHas("Unable to save the user settings to " + ctx.app.SettingsFile + "."));
  EXPECT_FALSE(ctx.ProjectDatabase.IsOpen());
}

}  // namespace
}  // namespace qc::test
