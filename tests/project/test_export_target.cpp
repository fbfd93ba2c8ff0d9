// Which files an export may write, judged on real files: never the open project nor any
// other project whatever its name, never anything but a regular file (and without opening
// it), an existing file only after the user agreed, and the desktop's choice adding the
// export's extension.
#include <gtest/gtest.h>

#include <filesystem>

#include "project/export_target.h"
#include "project_fixture.h"
#include "support/fifo_watch.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;
using Verdict = ExportTargetCheck::Verdict;

class ExportTargetTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    project_ = MakeProject("club.qlf", ctx.app.VersionNumber);
    ASSERT_EQ(Open(project_), ProjectStatus::Ok);
  }
  std::string project_;
};

TEST_F(ExportTargetTest, ProjectsAreRefusedWhateverTheirNameAndTextMayBeReplaced) {
  // Another project, renamed as an export would be named.
  const std::string other = MakeProject("other.qlf", ctx.app.VersionNumber);
  fs::rename(other, home_ / "events.csv");
  fs::create_symlink(project_, home_ / "link.ics");
  fs::create_directory(home_ / "sub");
  WriteFile(home_ / "old.csv", "When Date,Full Name\r\n2024-03-01,Fair\r\n");
  WriteFile(home_ / "text.qlf", "not a project, but a project's name\n");
  WriteFile(home_ / "picture.ics", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13));
  WriteFile(home_ / "empty.csv", "");

  const std::string openRefusal = "You can not overwrite the currently open file";
  struct Case {
    std::string path;
    Verdict verdict;
    std::string refusal;
  };
  const Case cases[] = {
      {home_ / "new.csv", Verdict::New, ""},
      {home_ / "old.csv", Verdict::Existing, ""},
      {home_ / "empty.csv", Verdict::Existing, ""},
      {project_, Verdict::Refused, openRefusal},
      {home_ / "sub/../club.qlf", Verdict::Refused, openRefusal},
      {home_ / "link.ics", Verdict::Refused, openRefusal},
      {home_ / "events.csv", Verdict::Refused,
       "You can not overwrite " + (home_ / "events.csv") +
           ": it is a calendar project file or another file that is not text."},
      {home_ / "text.qlf", Verdict::Refused, "You can not overwrite " + (home_ / "text.qlf")},
      {home_ / "picture.ics", Verdict::Refused, "You can not overwrite " + (home_ / "picture.ics")},
  };
  for (const Case& c : cases) {
    const ExportTargetCheck check = CheckExportTarget(c.path, project_);
    EXPECT_EQ(check.verdict, c.verdict) << c.path;
    EXPECT_EQ(check.refusal.rfind(c.refusal, 0), 0u) << c.path << ": " << check.refusal;
  }
}

TEST_F(ExportTargetTest, TargetsThatAreNoRegularFileAreRefusedWithoutBeingOpened) {
  const FifoWatch pipe(home_ / "pipe.csv");
  ASSERT_TRUE(pipe.made());
  fs::create_symlink(pipe.path(), home_ / "link.ics");
  fs::create_directory(home_ / "folder.csv");
  struct Case {
    std::string path;
    const char* kind;
  } const cases[] = {
      {"/dev/null", "a device"},
      {pipe.path(), "a pipe"},
      {home_ / "link.ics", "a pipe"},
      {home_ / "folder.csv", "a folder"},
  };
  for (const Case& c : cases) {
    const ExportTargetCheck check = CheckExportTarget(c.path, project_);
    EXPECT_EQ(check.verdict, Verdict::Refused) << c.path;
    EXPECT_EQ(check.refusal,
              "You can not export to " + c.path + ": it is " + c.kind + ", not a regular file.");
  }

  // The desktop explains and shows its dialog again.
  host_.ScriptFiles({home_ / "link.ics", std::nullopt});
  EXPECT_EQ(ChooseExportFile(ctx, FileChoice{}, "ics"), std::nullopt);
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"You can not export to " + home_ / "link.ics" +
                                     ": it is a pipe, not a regular file."});
  EXPECT_TRUE(host_.QuestionTexts().empty());
  EXPECT_FALSE(pipe.opened());
  EXPECT_TRUE(fs::is_fifo(pipe.path()));
}

TEST_F(ExportTargetTest, TheDesktopAddsTheExtensionAndAsksBeforeReplacing) {
  WriteFile(home_ / "old.csv", "When Date\r\n");
  FileChoice dialog;
  dialog.mode = FileChoice::Mode::Save;

  // A bare name gets the extension; a name with one keeps it.
  host_.ScriptFiles({home_ / "season", home_ / "season.txt"});
  EXPECT_EQ(ChooseExportFile(ctx, dialog, "csv"), home_ / "season.csv");
  EXPECT_EQ(ChooseExportFile(ctx, dialog, "csv"), home_ / "season.txt");
  EXPECT_TRUE(host_.entries.size() == 2 && host_.QuestionTexts().empty());

  // The project is refused and the dialog comes back; an existing file is replaced only
  // on Yes, and No shows the dialog again; cancelling ends it.
  host_.entries.clear();
  host_.ScriptFiles({project_, home_ / "old", home_ / "old.csv", std::nullopt});
  host_.ScriptAnswers({Answer::No, Answer::Yes});
  EXPECT_EQ(ChooseExportFile(ctx, dialog, "csv"), home_ / "old.csv");
  ASSERT_EQ(host_.entries.size(), 6u);
  EXPECT_EQ(host_.entries[1].kind, ScriptedHost::Entry::Kind::Message);
  EXPECT_EQ(host_.entries[1].text, "You can not overwrite the currently open file");
  EXPECT_EQ(host_.entries[1].title, "Can't Overwrite Open File");
  EXPECT_EQ(host_.entries[1].icon, Icon::Warning);
  const std::string question =
      home_ / "old.csv" + " already exists. Do you want to replace it?";
  EXPECT_EQ(host_.QuestionTexts(), (std::vector<std::string>{question, question}));
  EXPECT_EQ(host_.entries[3].title, "Overwrite existing file?");
  EXPECT_EQ(host_.entries[3].buttons, Buttons::YesNo);
  EXPECT_EQ(ChooseExportFile(ctx, dialog, "csv"), std::nullopt);
  EXPECT_EQ(ReadFile(home_ / "old.csv"), "When Date\r\n");
}

}  // namespace
}  // namespace qc::test
