// `quillion PROJECT generate|publish|genpub` on a machine with no display, as cron or a
// systemd timer runs it: the run, its log lines and its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/cli_runner.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// Environment changes handed to RunBuilt, unsetting both display variables so the desktop program
// starts with no display.
const char kNoDisplay[] = "-u DISPLAY -u WAYLAND_DISPLAY";

class DesktopUnattended : public ::testing::Test {
 protected:
  // Same layout as the CLI tests, plus a project copied from the shipped default data file.
  DesktopUnattended() {
    for (const char* item : {"template", "clear.gif", "gray.gif", "se.dat", "default.dat"})
      fs::copy(test::BuiltAppDir() / item, home_.path() / item, fs::copy_options::recursive);
    fs::copy_file(home_.path() / "default.dat", project_);
  }
  test::CliResult Quillion(const std::string& args) {
    return test::RunBuilt("quillion", args, false, kNoDisplay);
  }
  std::string Log() const {
    // The log path is fixed, so every run in one test writes to the same file and each check reads
    // it whole.
    return test::ReadFile(home_ / "log_files/cal-03-13-2024.log");
  }
  // Reads the log afresh on each call, so lines written by a later run are seen.
  bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }

  test::TempHome home_;
  std::string project_ = home_ / "club.qlf";
};

TEST_F(DesktopUnattended, GenerateWritesThePagesAndEndsLikeTheWindowWould) {
  const auto r = Quillion("'" + project_ + "' generate");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  EXPECT_TRUE(fs::exists(home_.path() / "html/calendar.htm"));
  EXPECT_TRUE(LogHas("- Quillion Creator started at 12:00:"));
  // Log lines end in CR LF, so the checks include "\r\n".
  EXPECT_TRUE(LogHas("- Starting 'generate' AutoRun event for calendar " + project_ + ".\r\n"));
  EXPECT_TRUE(LogHas("- Completed AutoRun event.\r\n"));
  EXPECT_TRUE(LogHas("- Quillion Creator stopped at 12:00:"));
  // The closing steps saved the settings, with the project as the last open file.
  EXPECT_NE(test::ReadFile(home_ / "quillion.ini").find("LastOpenFile=" + project_ + "\r\n"),
            std::string::npos);
}

TEST_F(DesktopUnattended, ADisplayThatIsGoneDoesNotStopAScheduledRun) {
  // QT_QPA_PLATFORM is unset too, and DISPLAY names a display the run cannot reach, unlike the
  // empty environment of kNoDisplay.
  const auto r = test::RunBuilt("quillion", "'" + project_ + "' generate", false,
                                "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4093");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(fs::exists(home_.path() / "html/calendar.htm"));
  EXPECT_TRUE(LogHas("- Completed AutoRun event.\r\n"));
}

TEST_F(DesktopUnattended, WhatCannotRunEndsNonZeroAndSaysWhy) {
  // Cases run one after another on the same home; each case undoes its damage at the end of the
  // loop.
  const struct {
    const char* what;
    std::string args;
    std::function<void()> prepare;
    int status;
    std::string said;  // on standard error or in the log
    bool opened;       // the project was opened (a first open completes its preferences)
  } cases[] = {
      {"a missing project", "'" + home_ / "missing.qlf" + "' genpub", [] {}, 1,
       "The file specified for this autorun session (" + home_ / "missing.qlf" +
           " ) does not exist, or is of the wrong type, please check the file and try again.",
       false},
      {"a damaged project", "'" + project_ + "' generate",
       [this] { test::WriteFile(project_, "not a calendar"); }, 1,
       "Unable to open the calendar database " + project_, false},
      {"a missing default template", "'" + project_ + "' generate",
       [this] { fs::remove(home_.path() / "template/default/day.dat"); }, 1,
       "The default template (" + home_ / "template/default/" + ") has been deleted", false},
      {"an output folder that cannot be made", "'" + project_ + "' generate",
       [this] { test::WriteFile(home_.path() / "html", "a file"); }, 1,
       "Completed AutoRun event.", true},
      {"a genpub whose generation fails", "'" + project_ + "' genpub",
       [this] { test::WriteFile(home_.path() / "html", "a file"); }, 1,
       "Publishing skipped: the generation did not complete (cancelled or failed), so the "
       "published calendar was left as it is.",
       true},
      {"a publish with no server set", "'" + project_ + "' publish", [] {}, 1,
       "The FTP server, login name or password of this calendar is not set; nothing was "
       "published.",
       true},
      {"no auto-run word", "'" + project_ + "'", [] {}, 2,
       "the desktop program needs a display", false},
  };
  // SCOPED_TRACE labels every failure with the case being run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The contents are read before prepare(), so the case's damage can be undone afterwards.
    const std::string original = test::ReadFile(project_);
    c.prepare();
    // The snapshot is taken after the damage, so "nothing lost" compares the file with what the
    // run was given.
    const std::string prepared = test::ReadFile(project_);
    const auto r = Quillion(c.args);
    EXPECT_EQ(r.exitCode, c.status) << r.errors;
    // A message counts whether it went to standard error or into the log.
    EXPECT_TRUE(r.errors.find(c.said) != std::string::npos || LogHas(c.said)) << r.errors;
    // An opened project may be rewritten when its preferences are completed, so its contents are
    // compared only when it was not opened.
    if (!c.opened) {
      EXPECT_TRUE(test::ReadFile(project_) == prepared);  // nothing lost
    }
    EXPECT_FALSE(fs::exists(home_.path() / "quillion.qlf"));  // no other calendar made
    // Undo the case's damage for the next one.
    test::WriteFile(project_, original);
    // The template is copied back only when a case removed it.
    if (!fs::exists(home_.path() / "template/default/day.dat"))
      fs::copy(test::BuiltAppDir() / "template/default/day.dat",
               home_.path() / "template/default/day.dat");
    // Removes the plain file that two cases put where the output folder goes; fs::remove returns
    // false when nothing is there.
    fs::remove(home_.path() / "html");
  }
}

}  // namespace
}  // namespace qc
