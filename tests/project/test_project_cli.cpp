// quillion-cli new and info, run as a user would run them.
#include <gtest/gtest.h>

#include <filesystem>

#include "project_fixture.h"
#include "support/cli_runner.h"

namespace qc::test {
namespace {

// Runs quillion-cli with args (quoted as given) and the test's program folder.
CliResult Cli(const std::string& args) { return RunCli(args); }

using ProjectCliTest = ProjectTest;

TEST_F(ProjectCliTest, NewCreatesAnInitialisedProjectThatInfoDescribes) {
  const std::string path = home_ / "club.qlf";
  const CliResult created = Cli("new '" + path + "'");
  ASSERT_EQ(created.exitCode, 0) << created.output;
  EXPECT_NE(created.output.find("Created calendar project " + path), std::string::npos);
  // Its pages go to a folder of its own beside it, not to the program folder's html/.
  const std::string page = home_ / "club-web/calendar.htm";
  EXPECT_NE(created.output.find("Its pages go to " + page), std::string::npos);
  {
    Database db = OpenFile(path);
    Statement general = db.Prepare("SELECT [html file] FROM [pref general]");
    ASSERT_TRUE(general.Step());
    EXPECT_EQ(general.Text(0), page);
  }

  const CliResult info = Cli("info '" + path + "'");
  ASSERT_EQ(info.exitCode, 0) << info.output;
  for (const std::string& line :
       {std::string("Version:      103"),
        "Initial page: " + page,
        "Template:     " + ctx.app.DefaultTemplateFolder, std::string("Events:       0")})
    EXPECT_NE(info.output.find(line), std::string::npos) << line << "\n" << info.output;

  EXPECT_NE(Cli("new '" + path + "'").exitCode, 0);
}

TEST_F(ProjectCliTest, InfoUpdatesAnOldProjectAndFailsOnABadOne) {
  const std::string old = MakeProject("old.qlf", 90);
  const CliResult info = Cli("info '" + old + "'");
  EXPECT_EQ(info.exitCode, 0) << info.output;
  EXPECT_TRUE(std::filesystem::exists(home_ / "101old.bak"));

  const std::string bad = home_ / "bad.qlf";
  WriteFile(bad, "not a calendar");
  const CliResult failed = Cli("info '" + bad + "'");
  EXPECT_NE(failed.exitCode, 0);
  EXPECT_NE(failed.output.find("Unable to open the calendar database " + bad), std::string::npos);
  EXPECT_EQ(ReadFile(bad), "not a calendar");
  EXPECT_NE(Cli("info").exitCode, 0);
}

}  // namespace
}  // namespace qc::test
