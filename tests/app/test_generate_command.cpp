// `quillion-cli generate`: an unattended run over a project, its output and exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/cli_runner.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// Each test starts from a fresh home holding the templates, the data files and club.qlf, a copy of
// the default data file.
class GenerateCommand : public ::testing::Test {
 protected:
  GenerateCommand() {
    for (const char* item : {"template", "clear.gif", "gray.gif", "se.dat", "default.dat"})
      fs::copy(test::BuiltAppDir() / item, home_.path() / item, fs::copy_options::recursive);
    fs::copy_file(home_.path() / "default.dat", home_.path() / "club.qlf");
  }
  // Single-quotes the project path so it stays one shell argument.
  test::CliResult Generate() { return test::RunCli("generate '" + (home_ / "club.qlf") + "'"); }

  test::TempHome home_;
};

TEST_F(GenerateCommand, GeneratesThenFindsNothingToUpdate) {
  auto r = Generate();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // [1-9] as the first digit makes a count of zero fail, so the first run must update at least one
  // page.
  EXPECT_TRUE(std::regex_search(r.output,
                                std::regex("HTML generation complete, [1-9][0-9]* pages were updated")))
      << r.output;
  EXPECT_TRUE(fs::exists(home_.path() / "html/calendar.htm"));

  r = Generate();
  EXPECT_EQ(r.exitCode, 0);
  // An exact comparison: with nothing changed, this single line is the whole output.
  EXPECT_EQ(r.output, "HTML generation complete, 0 pages were updated.\n");
}

TEST_F(GenerateCommand, FailsWhenTheRunCannotStartOrEnd) {
  auto r = test::RunCli("generate");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("Usage: quillion-cli generate PROJECT"), std::string::npos);

  r = test::RunCli("generate '" + (home_ / "missing.qlf") + "'");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("could not be opened; nothing was generated."), std::string::npos)
      << r.output;

  // The month template is removed only after the runs above, and those use the same project.
  fs::remove(home_.path() / "template/default/month.dat");
  r = Generate();
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("Unable to locate month template file "), std::string::npos) << r.output;
  // The completion line must be absent, so a failure is not reported as a finished run.
  EXPECT_EQ(r.output.find("HTML generation complete"), std::string::npos);
}

}  // namespace
}  // namespace qc
