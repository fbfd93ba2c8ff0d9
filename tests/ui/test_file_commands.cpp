// File New, Open and Save As as the host sees them: the questions, the refusals to
// overwrite the open project, and the previous project back after a failed open.
#include <gtest/gtest.h>

#include <filesystem>

#include "project/calendar_preferences.h"
#include "project/event_store.h"
#include "project/project_fixture.h"
#include "ui/month/file_commands.h"
#include "ui/preferences/calendar_prefs_window.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

class FileCommandsTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    current_ = MakeProject("current.qlf", 102);
    other_ = MakeProject("other.qlf", 102);
    Database db = OpenFile(other_);
    InsertEvent(db, EventRow{});
    db.Close();
    ASSERT_EQ(Open(current_), ProjectStatus::Ok);
  }
  std::size_t Loads() const {
    const std::string log = Log();
    std::size_t count = 0;
    for (auto at = log.find("Getting calendar preferences..."); at != std::string::npos;
         at = log.find("Getting calendar preferences...", at + 1))
      ++count;
    return count;
  }

  std::string current_, other_;
};

TEST_F(FileCommandsTest, NewOverAnotherProjectAnsweredYesReplacesItWithAnEmptyOne) {
  host_.ScriptFiles({other_});
  host_.ScriptAnswers({Answer::Yes});
  EXPECT_EQ(FileNew(ctx), FileCommandResult::Opened);
  EXPECT_EQ(host_.QuestionTexts(),
            std::vector<std::string>{other_ + " already exists, are you sure you wish to overwrite "
                                              "this file, with a new empty calendar project?"});
  EXPECT_EQ(host_.fileRequests[0].title, "Create New Quillion Creator Project");
  EXPECT_EQ(host_.fileRequests[0].filter, "Quillion Creator Files (*.qlf)|*.qlf");
  EXPECT_EQ(host_.fileRequests[0].initialFolder, home_.path().string() + "/");
  EXPECT_EQ(ctx.app.ProjectPath, other_);
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 0);
  EXPECT_EQ(ctx.CalendarPreferences.Title,
            "Quillion Creator: The Ultimate HTML Web Calendar");  // first load ran
  EXPECT_EQ(ctx.CalendarPreferences.HtmlFile, home_ / "other-web/calendar.htm");
}

// A new project's defaults pass every check of its Calendar Properties as they stand.
TEST_F(FileCommandsTest, ANewProjectPassesItsOwnCalendarProperties) {
  host_.ScriptFiles({home_ / "fresh.qlf"});
  ASSERT_EQ(FileNew(ctx), FileCommandResult::Opened);
  CalendarPrefsWindow dialog(ctx);
  EXPECT_TRUE(dialog.Ok().closed);
  EXPECT_TRUE(host_.MessageTexts().empty()) << host_.MessageTexts()[0];
  EXPECT_TRUE(host_.QuestionTexts().empty());
  EXPECT_EQ(ctx.CalendarPreferences.HtmlFile, home_ / "fresh-web/calendar.htm");
  EXPECT_TRUE(ctx.CalendarPreferences.ReturnUrl.empty());
}

TEST_F(FileCommandsTest, NewRefusesTheOpenProjectAndAsksAgainAfterNo) {
  host_.ScriptFiles({current_, other_, std::nullopt});
  host_.ScriptAnswers({Answer::No});
  EXPECT_EQ(FileNew(ctx), FileCommandResult::Unchanged);
  EXPECT_EQ(host_.fileRequests.size(), 3u);
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{"You can not overwrite the currently open file"});
  EXPECT_EQ(host_.entries[1].title, "Can't Overwrite Open File");
  EXPECT_EQ(ctx.app.ProjectPath, current_);
  EXPECT_TRUE(ctx.ProjectDatabase.IsOpen());
  Database untouched = OpenFile(other_);
  EXPECT_EQ(CountEvents(untouched), 1);
}

TEST_F(FileCommandsTest, OpenOfTheOpenProjectDoesNothing) {
  const std::size_t loads = Loads();
  host_.ScriptFiles({current_});
  EXPECT_EQ(FileOpen(ctx), FileCommandResult::Unchanged);
  EXPECT_TRUE(host_.fileRequests[0].mustExist);
  EXPECT_EQ(Loads(), loads);
  EXPECT_TRUE(ctx.ProjectDatabase.IsOpen());
}

TEST_F(FileCommandsTest, OpenOfAnotherProjectSwitchesAndABadFileBringsThePreviousBack) {
  host_.ScriptFiles({other_});
  EXPECT_EQ(FileOpen(ctx), FileCommandResult::Opened);
  EXPECT_EQ(ctx.app.ProjectPath, other_);
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 1);

  const std::string bad = home_ / "bad.qlf";
  WriteFile(bad, "not a calendar");
  host_.ScriptFiles({bad});
  EXPECT_EQ(FileOpen(ctx), FileCommandResult::Failed);
  EXPECT_EQ(host_.MessageTexts().size(), 1u);
  EXPECT_EQ(ctx.app.ProjectPath, other_);
  EXPECT_TRUE(ctx.ProjectDatabase.IsOpen());
  EXPECT_EQ(ReadFile(bad), "not a calendar");
}

TEST_F(FileCommandsTest, SaveAsRefusesItsOwnNameAndThenWorksOnTheCopy) {
  const std::string copy = home_ / "copy.qlf";
  host_.ScriptFiles({current_, other_, copy});
  host_.ScriptAnswers({Answer::No});
  InsertEvent(ctx.ProjectDatabase, EventRow{});
  EXPECT_EQ(FileSaveAs(ctx), FileCommandResult::Opened);
  EXPECT_EQ(host_.fileRequests[0].fileName, current_);
  EXPECT_EQ(host_.fileRequests[0].mode, FileChoice::Mode::Save);
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{"You can not overwrite the currently open file"});
  EXPECT_EQ(host_.QuestionTexts(),
            std::vector<std::string>{other_ + " already exists, are you sure you wish to overwrite the file?"});
  EXPECT_EQ(ctx.app.ProjectPath, copy);
  InsertEvent(ctx.ProjectDatabase, EventRow{});
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 2);
  CloseProject(ctx);
  Database original = OpenFile(current_);
  EXPECT_EQ(CountEvents(original), 1);
}

// The temporary files a copy leaves beside its target when it fails half-way.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename().string());
  return names;
}

TEST_F(FileCommandsTest, AProjectNamedLikeTheOpenOneInAnotherLetterCaseIsAnotherFile) {
  const std::string twin = home_ / "Current.qlf";
  WriteEmptyProject(twin, ProjectPassword(ctx.app.SettingsFile), 102);
  if (fs::equivalent(twin, current_)) GTEST_SKIP() << "letter case does not count here";
  {
    Database db = OpenFile(twin);
    InsertEvent(db, EventRow{});
    InsertEvent(db, EventRow{});
  }

  // New and Save As ask before overwriting it instead of refusing it as the open file.
  host_.ScriptFiles({twin, std::nullopt, twin, std::nullopt});
  host_.ScriptAnswers({Answer::No, Answer::No});
  EXPECT_EQ(FileNew(ctx), FileCommandResult::Unchanged);
  EXPECT_EQ(FileSaveAs(ctx), FileCommandResult::Unchanged);
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{});
  EXPECT_EQ(host_.QuestionTexts().size(), 2u);

  host_.ScriptFiles({twin});
  EXPECT_EQ(FileOpen(ctx), FileCommandResult::Opened);
  EXPECT_EQ(ctx.app.ProjectPath, twin);
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 2);
}

TEST_F(FileCommandsTest, SaveAsThatCanNotCopyKeepsTheFileItWasToReplace) {
  // The open project's file vanished from the disk: there is nothing to copy.
  fs::remove(current_);
  host_.ScriptFiles({other_});
  host_.ScriptAnswers({Answer::Yes});
  EXPECT_EQ(FileSaveAs(ctx), FileCommandResult::Failed);
  ASSERT_FALSE(host_.MessageTexts().empty());
  EXPECT_EQ(host_.MessageTexts()[0].rfind("Unable to save the calendar database as " + other_, 0), 0u)
      << host_.MessageTexts()[0];
  EXPECT_TRUE(LogHas("Error in File Save As"));
  Database kept = OpenFile(other_);
  EXPECT_EQ(CountEvents(kept), 1);
  EXPECT_EQ(Leftovers(home_.path()), std::vector<std::string>{});
}

TEST_F(FileCommandsTest, NewThatCanNotCreateKeepsTheFileItWasToReplace) {
  fs::remove(home_ / "default.dat");
  host_.ScriptFiles({other_});
  host_.ScriptAnswers({Answer::Yes});
  EXPECT_EQ(FileNew(ctx), FileCommandResult::MustEnd);
  Database kept = OpenFile(other_);
  EXPECT_EQ(CountEvents(kept), 1);
}

TEST_F(FileCommandsTest, NewWithoutDefaultDatCanNotGoOn) {
  fs::remove(home_ / "default.dat");
  host_.ScriptFiles({home_ / "fresh.qlf"});
  EXPECT_EQ(FileNew(ctx), FileCommandResult::MustEnd);
  EXPECT_EQ(host_.entries.back().title, "Unable To Create New Calendar Database");
}

}  // namespace
}  // namespace qc::test
