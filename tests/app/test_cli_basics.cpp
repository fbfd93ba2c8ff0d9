/*
 * Runs quillion-cli in a fresh temporary program folder and checks its basics. These are the
 * version line and help text, exit code 2 for an unknown command, filling an empty folder from the
 * installed resources, stopping with a message when the log folder cannot be made, and writing the
 * day's log on each run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_runner.h"
#include "core/app_state.h"
#include "support/temp_home.h"

namespace qc {
namespace {

TEST(CliBasics, VersionAndHelp) {
  test::TempHome home;
  auto r = test::RunCli("--version");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "Version 2002 (Build 103a)\n");
  r = test::RunCli("help");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("Usage: quillion-cli COMMAND"), std::string::npos);
}

TEST(CliBasics, UnknownCommandFails) {
  test::TempHome home;
  const auto r = test::RunCli("frobnicate");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("unknown command 'frobnicate'"), std::string::npos);
}

TEST(CliBasics, AnEmptyProgramFolderIsFilledFromTheInstalledResources) {
  test::TempHome home;  // holds nothing but the log folder
  const std::string project = home / "club.qlf";
  const auto r = test::RunCli("new '" + project + "'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(project));
  EXPECT_TRUE(std::filesystem::exists(home.path() / "template/default/template.ini"));
}

TEST(CliBasics, UnusableLogFolderStopsWithItsMessage) {
  test::TempHome home;
  // A file where the log folder must be.
  std::filesystem::remove_all(home.path() / "log_files");
  test::WriteFile(home.path() / "log_files", "not a folder");
  const auto r = test::RunCli("where");
  // Any non-zero code passes; only the message is pinned.
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("Unable to create or access directory for log files " +
                          (home.path() / "log_files/").string() +
                          ". Please ensure you have correct permissions"),
            std::string::npos)
      << r.output;
}

TEST(CliBasics, EveryEngineCommandWritesTheLog) {
  test::TempHome home;
  test::HomeContext ctx{home};
  // UseCliClock is set before the run, so the dated log name can be written out in full below.
  test::UseCliClock(ctx);
  // With the log folder gone, the command must make it again before it can log.
  std::filesystem::remove_all(home.path() / "log_files");
  const auto r = test::RunCli("where");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("Program folder: " + home.path().string() + "/"), std::string::npos);
  // Every run is on the same day, whenever the test runs.
  EXPECT_NE(r.output.find("Activity log:   " + home.path().string() +
                          "/log_files/cal-03-13-2024.log\n"),
            std::string::npos)
      << r.output;
  const std::string log = test::ReadFile(ctx.app.LogFilePath);
  // The separator, started and stopped lines must each appear in the log.
  EXPECT_NE(log.find(" - ************************************************\r\n"), std::string::npos)
      << log;
  EXPECT_NE(log.find(" - Quillion Creator started at "), std::string::npos);
  EXPECT_NE(log.find(" - Quillion Creator stopped at "), std::string::npos);
}

}  // namespace
}  // namespace qc
