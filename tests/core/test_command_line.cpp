/*
 * Checks how the start-up command line is read and which project opens. ParseCommandLine takes an
 * auto-run word (generate, publish or genpub) from the end of the line, a -minimized flag
 * anywhere, and a project path. It accepts auto-run only for an existing file ending in .qlf in
 * any case; otherwise it sets a warning built from kWarningHead, the project text and
 * kWarningTail. ChooseProject then picks, in turn, the accepted or plain project, a .qlf still to
 * be created, an existing last-opened file, or quillion.qlf in the given folder.
 */
#include <gtest/gtest.h>

#include "core/command_line.h"
#include "support/temp_home.h"

namespace qc {
namespace {

const char kWarningHead[] = "The file specified for this autorun session (";
const char kWarningTail[] =
    ") does not exist, or is of the wrong type, please check the file and try again.";

class CommandLineTest : public ::testing::Test {
 protected:
  test::TempHome home;
  std::string project = home / "club.qlf";
  // Only club.qlf and notes.txt exist, so every other path in these tests is missing.
  void SetUp() override {
    test::WriteFile(project, "x");
    test::WriteFile(home / "notes.txt", "x");
  }
};

TEST_F(CommandLineTest, AutoRunWords) {
  const struct {
    std::string line;
    const char* action;
  } cases[] = {
      {project + " generate", "generate"},
      {project + " publish", "publish"},
      {project + " genpub", "genpub"},
      {"  " + project + " GENPUB  ", "genpub"},
      {project + "genpub", "genpub"},  // no blank needed: the word is taken from the end
  };
  for (const auto& c : cases) {
    const auto r = ParseCommandLine(c.line);
    EXPECT_TRUE(r.autoRunAccepted) << c.line;
    EXPECT_EQ(r.autoRunAction, c.action);
    // An empty last-opened file leaves the accepted project as the choice.
    EXPECT_EQ(ChooseProject(r, "", home.path().string()), project);
    EXPECT_TRUE(r.warning.empty());
  }
}

TEST_F(CommandLineTest, RefusedAutoRunWarnsAndStartsInteractively) {
  const std::string quoted = "\"" + project + "\"";
  const struct {
    std::string line;
    // The project text is the line up to the word, trailing blank included, and is empty when only
    // the word was given.
    std::string projectText;
  } cases[] = {
      {"generate", ""},
      {home / "missing.qlf" + " publish", home / "missing.qlf" + " "},
      {home / "notes.txt" + " genpub", home / "notes.txt" + " "},
      {quoted + " generate", quoted + " "},  // quotes are not interpreted
  };
  for (const auto& c : cases) {
    const auto r = ParseCommandLine(c.line);
    EXPECT_TRUE(r.autoRunRequested) << c.line;
    EXPECT_FALSE(r.autoRunAccepted) << c.line;
    EXPECT_EQ(r.warning, kWarningHead + c.projectText + kWarningTail);
    // A refused auto-run falls back to quillion.qlf in the folder.
    EXPECT_EQ(ChooseProject(r, "", home.path().string()), home / "quillion.qlf");
  }
}

TEST_F(CommandLineTest, MinimizedOption) {
  for (const std::string& line : {project + " -minimized genpub", project + " genpub -MINIMIZED",
                                  "-minimized " + project + " generate"}) {
    const auto r = ParseCommandLine(line);
    EXPECT_TRUE(r.autoRunAccepted) << line;
    EXPECT_TRUE(r.startMinimized) << line;
  }
  EXPECT_FALSE(ParseCommandLine(project + " genpub").startMinimized);
  // Only an accepted auto-run starts minimized.
  EXPECT_FALSE(ParseCommandLine(home / "missing.qlf" + " -minimized genpub").startMinimized);
}

TEST_F(CommandLineTest, PlainProjectPath) {
  auto r = ParseCommandLine("  " + project + " ");
  EXPECT_FALSE(r.autoRunRequested);
  EXPECT_EQ(r.plainProject, project);
  // An existing plain project wins over the last opened file.
  EXPECT_EQ(ChooseProject(r, home / "other.qlf", home.path().string()), project);
  // A project file that does not exist yet is one to create; other types and quoted
  // paths are ignored without a message.
  struct Case {
    std::string line, newProject;
  } cases[] = {{home / "missing.qlf", home / "missing.qlf"},
               {"club.QLF", "club.QLF"},
               {home / "notes.txt", ""},
               {"\"" + project + "\"", ""}};
  for (const Case& c : cases) {
    r = ParseCommandLine(c.line);
    EXPECT_TRUE(r.plainProject.empty()) << c.line;
    EXPECT_EQ(r.newProject, c.newProject) << c.line;
    EXPECT_TRUE(r.warning.empty()) << c.line;
    const std::string chosen = c.newProject.empty() ? home / "quillion.qlf" : c.newProject;
    EXPECT_EQ(ChooseProject(r, "", home.path().string()), chosen) << c.line;
  }
}

TEST_F(CommandLineTest, ChoosingTheProject) {
  const CommandLineRequest none = ParseCommandLine("");
  const std::string last = home / "last.qlf";
  // The last opened file is used only while it exists.
  EXPECT_EQ(ChooseProject(none, last, home.path().string()), home / "quillion.qlf")
      << "a last open file that no longer exists is skipped";
  test::WriteFile(last, "x");
  EXPECT_EQ(ChooseProject(none, last, home.path().string()), last);
  EXPECT_EQ(ChooseProject(none, "", home.path().string()), home / "quillion.qlf");
}

}  // namespace
}  // namespace qc
