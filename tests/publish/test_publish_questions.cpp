// What the publish command asks before it publishes, and what each answer leads to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "generator/output_record.h"
#include "project/event_store.h"
#include "publish_fixture.h"

namespace qc::test {
namespace {

// Questions are compared as exact strings, including the two spaces after "continuing.", so the
// text must match the product's wording byte for byte.
const std::string kGenerateQuestion =
    "Please be sure you are connected to the Internet before continuing.  Would you like to "
    "generate HTML before publishing this calendar?";
// Also compared exactly, including the blank line made by "\n\n".
const std::string kSettingsQuestion =
    "In order to publish this calendar to a web server, you must first specify the FTP settings "
    "in the calendar preferences.\n\nWould you like to display the calendar preferences now?";

class PublishQuestionsTest : public PublishTest {
 protected:
  // autoRun_ is false so the generate question is asked. The hooks only count their calls.
  // startGeneration returns generationSucceeds_ at the moment of the call, so each case can decide
  // whether generation succeeds.
  PublishQuestionsTest() {
    autoRun_ = false;
    hooks_.startGeneration = [this] {
      ++generations_;
      return generationSucceeds_;
    };
    hooks_.showCalendarPreferences = [this] { ++preferenceDialogs_; };
  }
  // Gives the project an event. The tests below use it to make a calendar that has never been
  // generated.
  void AddEvent() {
    EventRow e;
    e.FullName = e.CalName = "Club night";
    e.WhenDate = DateSerial(2024, 3, 13);
    InsertEvent(ctx.ProjectDatabase, e);
  }

  // Passed to every Publish call in these tests. The two lambdas capture this fixture, so the
  // hooks must not outlive it.
  PublishHooks hooks_;
  bool generationSucceeds_ = true;
  int generations_ = 0;
  int preferenceDialogs_ = 0;
};

TEST_F(PublishQuestionsTest, AnswersToTheQuestions) {
  using Status = PublishOutcome::Status;
  // Each case lists the scripted answers, in the order the questions are expected, and what they
  // must lead to.
  struct Case {
    const char* what;
    std::vector<Answer> answers;
    bool generationSucceeds;
    Status status;
    std::vector<std::string> questions;
    int generations;
    int preferenceDialogs;
  } cases[] = {
      {"Cancel does nothing", {Answer::Cancel}, true, Status::NotStarted, {kGenerateQuestion}, 0, 0},
      {"a generation that stops ends the command", {Answer::Yes}, false, Status::NotStarted,
       {kGenerateQuestion}, 1, 0},
      {"generated, then the missing settings are offered", {Answer::Yes, Answer::Yes}, true,
       Status::SettingsMissing, {kGenerateQuestion, kSettingsQuestion}, 1, 1},
      {"No publishes the folder as it is; No to the offer opens nothing",
       {Answer::No, Answer::No}, true, Status::SettingsMissing,
       {kGenerateQuestion, kSettingsQuestion}, 0, 0},
  };
  // The fixture is shared by all cases, so the host's entries, the scripted answers and both
  // counters are reset before each one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_.entries.clear();
    host_.ScriptAnswers(c.answers);
    generationSucceeds_ = c.generationSucceeds;
    generations_ = preferenceDialogs_ = 0;
    // Answering No to generating skips generation, so that case counts no generation even though
    // it goes on to ask about settings.
    EXPECT_EQ(Publish(hooks_).status, c.status);
    EXPECT_EQ(host_.QuestionTexts(), c.questions);
    EXPECT_EQ(generations_, c.generations);
    EXPECT_EQ(preferenceDialogs_, c.preferenceDialogs);
  }
  // The entries were cleared at the start of each case, so only the last case's two questions are
  // checked here. Each must use the question icon and an empty title.
  for (const auto& entry : host_.entries) {
    EXPECT_EQ(entry.icon, Icon::Question);
    EXPECT_EQ(entry.title, "");
  }
}

TEST_F(PublishQuestionsTest, NeverGeneratedCalendarIsGeneratedWithoutAsking) {
  AddEvent();
  // This is an auto-run, yet the never-generated calendar is generated without the generate
  // question being asked.
  autoRun_ = true;
  host_.ScriptAnswers({Answer::No});
  EXPECT_EQ(Publish(hooks_).status, PublishOutcome::Status::SettingsMissing);
  EXPECT_EQ(generations_, 1);
  // The missing settings are asked about even in an auto-run that has someone watching.
  EXPECT_EQ(host_.QuestionTexts(), std::vector<std::string>{kSettingsQuestion});
}

TEST_F(PublishQuestionsTest, AGenerationThatDoesNotCompleteIsNeverPublished) {
  // All login settings are present, so missing settings cannot be why nothing starts.
  SetFtp({{"ftp server", "127.0.0.1"}, {"ftp login", "alice"}, {"ftp password", "secret"}});
  generationSucceeds_ = false;
  struct Case {
    const char* what;
    bool neverGenerated;
    bool autoRun;
    std::vector<Answer> answers;
  } cases[] = {
      {"Yes to generating first", false, false, {Answer::Yes}},
      {"a calendar never generated, in an auto-run", true, true, {}},
      {"a calendar never generated, from the window", true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // AddEvent is not undone between cases, so the third case runs with two events in the project.
    if (c.neverGenerated) AddEvent();
    autoRun_ = c.autoRun;
    host_.ScriptAnswers(c.answers);
    generations_ = 0;
    // The log file is removed so that Log() below shows only this case's run.
    std::filesystem::remove(ctx.app.LogFilePath);
    EXPECT_EQ(Publish(hooks_).status, PublishOutcome::Status::NotStarted);
    EXPECT_EQ(generations_, 1);
    // The skip line must be logged and no connection attempted, whichever way the failed
    // generation was reached.
    EXPECT_NE(Log().find(kPublishSkippedLine), std::string::npos) << Log();
    EXPECT_EQ(Log().find("Connecting to: "), std::string::npos) << Log();
  }
}

TEST_F(PublishQuestionsTest, AFolderWhoseGenerationDidNotCompleteIsPublishedOnlyOnYes) {
  StartServer();
  Local("calendar.htm", "<html>start</html>");
  // A file with this mark name in the local folder is what these cases treat as a generation that
  // did not complete.
  Local(kGenerationMarkName, "");
  using Status = PublishOutcome::Status;
  struct Case {
    const char* what;
    bool autoRun;
    std::vector<Answer> answers;
    Status status;
    std::vector<std::string> questions;
    // The first answer declines generating. The second, when it is asked, decides whether the
    // unfinished folder is published.
    bool published;
  } cases[] = {
      {"No publishes nothing", false, {Answer::No, Answer::No}, Status::Unfinished,
       {kGenerateQuestion, kUnfinishedFolderQuestion}, false},
      {"nobody to ask in an auto-run", true, {}, Status::Unfinished, {}, false},
      {"Yes publishes the folder as it is", false, {Answer::No, Answer::Yes}, Status::Published,
       {kGenerateQuestion, kUnfinishedFolderQuestion}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    autoRun_ = c.autoRun;
    host_.entries.clear();
    host_.ScriptAnswers(c.answers);
    std::filesystem::remove(ctx.app.LogFilePath);
    EXPECT_EQ(Publish(hooks_).status, c.status);
    EXPECT_EQ(host_.QuestionTexts(), c.questions);
    // The server and its login count persist across cases. The publishing case comes last, so a
    // login by it cannot hide a wrong login in an earlier case.
    EXPECT_EQ(server_->LoginCount() > 0, c.published);
    EXPECT_EQ(std::filesystem::exists(Remote("home/alice/calendar.htm")), c.published);
    EXPECT_EQ(Log().find(kUnfinishedFolderLine) != std::string::npos, !c.published) << Log();
  }
  // Index 1 is the second question of the last case, because entries are cleared per case. That
  // question is the unfinished-folder one.
  const auto& asked = host_.entries.at(1);
  EXPECT_EQ(asked.title, "Unfinished Generation");
  EXPECT_EQ(asked.icon, Icon::Warning);
  EXPECT_EQ(asked.buttons, Buttons::YesNo);
  // generations_ is never reset in this test. Zero therefore covers all three cases: generation
  // was declined or, in the auto-run, never started.
  EXPECT_EQ(generations_, 0);
}

TEST_F(PublishQuestionsTest, UnattendedRunAsksNothing) {
  host_.unattended = true;
  // A password of two spaces counts as not set.
  SetFtp({{"ftp server", "ftp.example.org"}, {"ftp login", "alice"}, {"ftp password", "  "}});
  EXPECT_EQ(Publish(hooks_).status, PublishOutcome::Status::SettingsMissing);
  EXPECT_TRUE(host_.QuestionTexts().empty());
  EXPECT_EQ(generations_, 0);
  EXPECT_EQ(preferenceDialogs_, 0);
  // With nobody to ask, the missing setting is reported only in the log.
  EXPECT_NE(Log().find("password of this calendar is not set; nothing was published."),
            std::string::npos);
}

TEST_F(PublishQuestionsTest, CalendarWithoutAProjectIsReported) {
  // With the project closed, the publish fails instead of asking anything.
  CloseProject(ctx);
  host_.unattended = true;
  EXPECT_EQ(Publish(hooks_).status, PublishOutcome::Status::Failed);
}

}  // namespace
}  // namespace qc::test
