// `quillion-cli demo`: the demo project and the web folder generated from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/cli_runner.h"
#include "core/dates.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// Plain substring test that every output and page check in this file relies on.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each test gets its own temporary home, so the demo project and its web folder never meet those
// of another test.
class DemoCommand : public ::testing::Test {
 protected:
  DemoCommand() {
    // Copies the template folder (recursively) and the data files from the built program folder
    // into the temporary home, so the commands run against a project there find them.
    for (const char* item : {"template", "clear.gif", "gray.gif", "se.dat", "default.dat"})
      fs::copy(test::BuiltAppDir() / item, home_.path() / item, fs::copy_options::recursive);
  }
  // Wraps a path in single quotes so a path with spaces reaches the CLI as one argument.
  static std::string Quoted(const std::string& path) { return "'" + path + "'"; }

  // The Saturday the demo holds its open day on.
  static OleDay OpenDay() {
    // Starts ten days after the CLI's clock and walks forward until Weekday gives 7, so the open
    // day always falls 10 to 16 days ahead; if today + 10 gives 3, four steps follow.
    OleDay day = test::CliNow().day + 10;
    while (Weekday(day) != 7) ++day;
    return day;
  }
  // The calendar names listed for day by `occurrences` (private events included).
  std::set<std::string> NamesOn(OleDay day) {
    // Start and end are the same day, so only that day's occurrences are listed.
    const auto r = test::RunCli("occurrences " + Quoted(project_) + " " + FormatIsoDate(day) +
                                " " + FormatIsoDate(day));
    // EXPECT rather than ASSERT, so a failed run still returns a set, empty or partial, to the
    // caller.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::set<std::string> names;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);)
      names.insert(line.substr(line.rfind('\t') + 1));
    return names;
  }

  test::TempHome home_;
  // home_ is declared first and so built before project_ and web_, which both need its path.
  std::string project_ = home_ / "riverside.qlf";
  fs::path web_ = home_.path() / "riverside-web";
};

TEST_F(DemoCommand, MakesAClubCalendarThatGenerates) {
  auto r = test::RunCli("demo " + Quoted(project_));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Contains(r.output, "Created the demo calendar " + project_)) << r.output;

  r = test::RunCli("info " + Quoted(project_));
  // The demo sets its initial page in a folder named after the project, beside it.
  EXPECT_TRUE(Contains(r.output, "Initial page: " + (web_ / "calendar.htm").string())) << r.output;

  // Every kind of rule reaches the coming year.
  const OleDay today = test::CliNow().day;
  // The range runs from 62 days back to 366 ahead, so yearly, monthly and weekly rules each have
  // an occurrence in it.
  const auto all = test::RunCli("occurrences " + Quoted(project_) + " " +
                                FormatIsoDate(today - 62) + " " + FormatIsoDate(today + 366));
  for (const char* name : {"Founders' Regatta", "AGM", "Work Party", "Social Evening",
                           "Early Outing", "Learn to Row", "Erg Challenge"})
    EXPECT_TRUE(Contains(all.output, std::string("\t") + name + "\n")) << name;

  // A single exception date and an exception range, each against its neighbours.
  const OleDay openDay = OpenDay();
  EXPECT_FALSE(NamesOn(openDay).contains("Early Outing"));
  // The Saturday a week earlier still has the outing, so only the open day itself is excepted.
  EXPECT_TRUE(NamesOn(openDay - 7).contains("Early Outing"));
  EXPECT_TRUE(NamesOn(openDay - 1).contains("Learn to Row"));
  // Learn to Row runs the day before, is absent on each of these five days and is back on the
  // ninth day, which marks out a range and not a single date.
  for (OleDay day = openDay + 2; day <= openDay + 6; ++day)
    EXPECT_FALSE(NamesOn(day).contains("Learn to Row")) << FormatIsoDate(day);
  EXPECT_TRUE(NamesOn(openDay + 9).contains("Learn to Row"));

  r = test::RunCli("generate " + Quoted(project_));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string start = test::ReadFile(web_ / "calendar.htm");
  EXPECT_TRUE(Contains(start, "charset=utf-8"));
  EXPECT_TRUE(Contains(start, "Riverside Rowing Club"));
  EXPECT_TRUE(Contains(start, "Maintenance")) << "today's event on the start page";

  const std::string openDayPage =
      test::ReadFile(web_ / ("ca" + FormatMmDdYyyy(openDay) + ".htm"));
  for (const char* name : {"Open Day", "Taster Sessions on the Water", "Family Barbecue",
                           "Prize Giving", "mailto:membership@riverside-rowing.example",
                           "href=\"https://www.example.org/join\""})
    EXPECT_TRUE(Contains(openDayPage, name)) << name;
  EXPECT_FALSE(Contains(openDayPage, "Early Morning Outing"));

  // The private event stays in the project and out of every page; the crowded open day
  // gets its more-events entry; the event with an address links there.
  bool moreEvents = false, headRaceLink = false;
  // directory_iterator is not recursive, so only pages at the top of the web folder are scanned.
  for (const auto& entry : fs::directory_iterator(web_)) {
    if (entry.path().extension() != ".htm") continue;
    const std::string page = test::ReadFile(entry.path());
    EXPECT_FALSE(Contains(page, "Committee")) << entry.path();
    // Both flags only accumulate, so one page with each entry is enough to pass.
    moreEvents = moreEvents || Contains(page, "Title=\"More events on this day");
    headRaceLink = headRaceLink || Contains(page, "<a href=\"https://www.example.org/head-race\"");
  }
  EXPECT_TRUE(moreEvents);
  EXPECT_TRUE(headRaceLink);
  // The private event is still listed by occurrences, so its absence from the pages comes from its
  // privacy and not from the event missing.
  EXPECT_TRUE(NamesOn(test::CliNow().day + 5).contains("Committee"));
}

TEST_F(DemoCommand, NeverOverwritesAndLeavesNothingHalfMade) {
  test::WriteFile(project_, "someone's calendar");
  auto r = test::RunCli("demo " + Quoted(project_));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Contains(r.output, project_ + " already exists")) << r.output;
  EXPECT_EQ(test::ReadFile(project_), "someone's calendar");

  const std::string inMissingFolder = home_ / "no/such/folder/club.qlf";
  r = test::RunCli("demo " + Quoted(inMissingFolder));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_FALSE(fs::exists(inMissingFolder));

  r = test::RunCli("demo");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(Contains(r.output, "Usage: quillion-cli demo PROJECT")) << r.output;
}

}  // namespace
}  // namespace qc
