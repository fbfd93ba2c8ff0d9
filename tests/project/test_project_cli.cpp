// quillion-cli new and info, run as a user would run them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "project_fixture.h"

namespace qc::test {
namespace {

struct CliRun {
  int code;
  std::string output;
};

// Runs quillion-cli with args (quoted as given) and the test's program folder.
CliRun Cli(const std::string& args) {
  const std::string command = (BuiltAppDir() / "quillion-cli").string() + " " + args + " 2>&1";
  CliRun run{-1, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = ::pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

using ProjectCliTest = ProjectTest;

TEST_F(ProjectCliTest, NewCreatesAnInitialisedProjectThatInfoDescribes) {
  const std::string path = home_ / "club.qlf";
  const CliRun created = Cli("new '" + path + "'");
  ASSERT_EQ(created.code, 0) << created.output;
  EXPECT_NE(created.output.find("Created calendar project " + path), std::string::npos);
  {
    Database db = OpenFile(path);
    Statement general = db.Prepare("SELECT [html file] FROM [pref general]");
    ASSERT_TRUE(general.Step());
    EXPECT_EQ(general.Text(0), App().AppFolder + "html/calendar.htm");
  }

  const CliRun info = Cli("info '" + path + "'");
  ASSERT_EQ(info.code, 0) << info.output;
  for (const std::string& line :
       {std::string("Version:      102"), "Initial page: " + App().AppFolder + "html/calendar.htm",
        "Template:     " + App().DefaultTemplateFolder, std::string("Events:       0")})
    EXPECT_NE(info.output.find(line), std::string::npos) << line << "\n" << info.output;

  EXPECT_NE(Cli("new '" + path + "'").code, 0);
}

TEST_F(ProjectCliTest, InfoUpdatesAnOldProjectAndFailsOnABadOne) {
  const std::string old = MakeProject("old.qlf", 90);
  const CliRun info = Cli("info '" + old + "'");
  EXPECT_EQ(info.code, 0) << info.output;
  EXPECT_TRUE(std::filesystem::exists(home_ / "101old.bak"));

  const std::string bad = home_ / "bad.qlf";
  WriteFile(bad, "not a calendar");
  const CliRun failed = Cli("info '" + bad + "'");
  EXPECT_NE(failed.code, 0);
  EXPECT_NE(failed.output.find("Unable to open the calendar database " + bad), std::string::npos);
  EXPECT_EQ(ReadFile(bad), "not a calendar");
  EXPECT_NE(Cli("info").code, 0);
}

}  // namespace
}  // namespace qc::test
