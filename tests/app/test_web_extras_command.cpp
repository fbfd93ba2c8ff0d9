// `quillion-cli web-extras`: shows and sets what generating writes for outside readers, and
// the public address; a generation afterwards follows the settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_runner.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// Each test gets a temporary home holding the program's resources, with default.dat copied to
// club.qlf as the project.
class WebExtrasCommand : public ::testing::Test {
 protected:
  WebExtrasCommand() {
    for (const char* item : {"template", "clear.gif", "gray.gif", "se.dat", "default.dat"})
      fs::copy(test::BuiltAppDir() / item, home_.path() / item, fs::copy_options::recursive);
    fs::copy_file(home_.path() / "default.dat", home_.path() / "club.qlf");
  }
  test::CliResult Run(const std::string& args) {
    // The project path is single-quoted for the shell. Empty args run the command with no
    // settings, which only shows them.
    return test::RunCli("web-extras '" + project_ + "'" + (args.empty() ? "" : " " + args));
  }
  // Builds the expected listing. The other three switches are expected on in every test here.
  std::string Shown(const std::string& box, const std::string& address) const {
    return "The calendar " + project_ + ":\n  structured-data on\n  add-to-calendar on\n"
           "  upcoming-feed on\n  upcoming-box " + box + "\n  public-address " + address + "\n";
  }

  test::TempHome home_;
  std::string project_ = home_ / "club.qlf";
};

TEST_F(WebExtrasCommand, ShowsAndSetsTheSwitchesAndTheAddress) {
  auto r = Run("");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, Shown("on", "(none)"));

  // Settings are given as name and value pairs, several in one call.
  r = Run("upcoming-box off public-address https://club.example.org/calendar/calendar.htm");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, Shown("off", "https://club.example.org/calendar/calendar.htm"));
  EXPECT_EQ(Run("").output, Shown("off", "https://club.example.org/calendar/calendar.htm"));

  ASSERT_EQ(test::RunCli("generate '" + project_ + "'").exitCode, 0);
  // With upcoming-box off its page is not written, while the upcoming feed and the sitemap still
  // are.
  EXPECT_FALSE(fs::exists(home_.path() / "html/ca-upcoming.htm"));
  EXPECT_TRUE(fs::exists(home_.path() / "html/ca-upcoming.xml"));
  EXPECT_TRUE(fs::exists(home_.path() / "html/sitemap.xml"));

  // An empty value clears the address, which is then shown as (none).
  r = Run("public-address ''");
  EXPECT_EQ(r.output, Shown("off", "(none)"));
}

TEST_F(WebExtrasCommand, RefusesWhatItCannotTakeAndWritesNothing) {
  // A missing value, an unknown value and an unknown setting give the usage text with code 2. An
  // address without a scheme gives code 1.
  struct Case {
    const char* args;
    int exitCode;
    const char* says;
  } cases[] = {
      {"upcoming-box", 2, "Usage: quillion-cli web-extras PROJECT [SETTING VALUE]..."},
      {"upcoming-box maybe", 2, "Usage: quillion-cli web-extras PROJECT [SETTING VALUE]..."},
      {"colour on", 2, "Usage: quillion-cli web-extras PROJECT [SETTING VALUE]..."},
      {"upcoming-box off public-address club.example.org", 1,
       "The public address must be a web address beginning with http:// or https://"},
  };
  for (const Case& c : cases) {
    const auto r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    // The listing is unchanged after every case, even when a valid upcoming-box off came before
    // the bad address.
    EXPECT_EQ(Run("").output, Shown("on", "(none)")) << c.args;
  }
}

}  // namespace
}  // namespace qc
