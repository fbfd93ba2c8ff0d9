// Tests of quillion-cli commands on a real project file: a fresh program folder, the
// clock the program runs at, and a project made by the program itself.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/cli_runner.h"
#include "support/temp_home.h"

namespace qc::test {

inline bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class CliProjectTest : public ::testing::Test {
 protected:
  // maker: the command that makes the project ("new", "demo").
  explicit CliProjectTest(const std::string& maker) {
    UseCliClock(ctx);
    const CliResult made = RunCli(maker + " " + ShellQuoted(project));
    EXPECT_EQ(made.exitCode, 0) << made.output;
  }

  // "command PROJECT args"; mergeErrors as RunCli takes it.
  CliResult OnProject(const std::string& command, const std::string& args = "",
                      bool mergeErrors = true) {
    return RunCli(command + " " + ShellQuoted(project) + " " + args, mergeErrors);
  }

  TempHome home_;
  HomeContext ctx{home_};
  std::string project = home_ / "club.qlf";
};

}  // namespace qc::test
