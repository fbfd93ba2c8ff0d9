// Deleting the dated pages that have left the window.
#include "generator/cleanup_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/app_state.h"
#include "core/host.h"
#include "project/database.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

// Runs each name through ParseDatedPageName with prefix "ca" and extension ".htm". The shapes
// accepted are prefix plus MMYYYY (monthly), MMYYYY followed by s or S (scrolling), and MMDDYYYY
// (daily), with prefix and extension matched in either case. Five or seven digits, a non-digit,
// ".html", another suffix letter or another prefix are all rejected.
TEST(DatedPageNames, OnlyTheThreeDatedShapesAreRecognised) {
  using K = DatedPage::Kind;
  // A null kind marks a name that must be rejected; month and year are then ignored.
  struct Case {
    const char* name;
    std::optional<K> kind;
    int month;
    int year;
  };
  const Case cases[] = {
      {"ca122001.htm", K::Monthly, 12, 2001},
      {"ca122001s.htm", K::Scrolling, 12, 2001},
      {"ca122001S.htm", K::Scrolling, 12, 2001},
      {"ca12152001.htm", K::Daily, 12, 2001},
      {"CA122001.HTM", K::Monthly, 12, 2001},
      {"calendar.htm", std::nullopt, 0, 0},
      {"ca12200.htm", std::nullopt, 0, 0},
      {"ca1220011.htm", std::nullopt, 0, 0},
      {"ca12x001.htm", std::nullopt, 0, 0},
      {"ca122001.html", std::nullopt, 0, 0},
      {"ca122001x.htm", std::nullopt, 0, 0},
      {"xa122001.htm", std::nullopt, 0, 0},
      {"ca.htm", std::nullopt, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto page = ParseDatedPageName(c.name, "ca", ".htm");
    // Asserting on presence first means the dereferences below only run when both sides hold a
    // value.
    ASSERT_EQ(page.has_value(), c.kind.has_value());
    if (!page) continue;
    EXPECT_EQ(page->kind, *c.kind);
    EXPECT_EQ(page->month, c.month);
    EXPECT_EQ(page->year, c.year);
  }
  // The prefix length is not fixed: "c" followed by eight digits still splits into month 03, day
  // 15 and year 2002.
  const auto oneLetter = ParseDatedPageName("c03152002.htm", "c", ".htm");
  ASSERT_TRUE(oneLetter);
  EXPECT_EQ(oneLetter->kind, K::Daily);
  EXPECT_EQ(oneLetter->month, 3);
}

// Every test starts with the anchor month March 2002 as the window start, three months kept, and
// the twelve kFiles written into the output folder.
class CleanUpTest : public ::testing::Test {
 protected:
  CleanUpTest() {
    UseHome(ctx, home_);
    prefs_.DeleteOlderPages = true;
    prefs_.PageMonthsToDelete = 3;
    // The trailing slash matters because the log line is built as outputFolder followed directly
    // by the file name.
    run_.outputFolder = home_ / "html/";
    run_.initialPageName = "calendar.htm";
    run_.pageExtension = ".htm";
    run_.pagePrefix = "ca";
    run_.anchorMonth = DateSerial(2002, 3, 1);
    run_.windowStart = run_.anchorMonth;
    for (const char* name : kFiles) WriteFile(home_.path() / "html" / name, "x");
  }

  // Only file names are compared, and as a set, so the order of the directory listing does not
  // matter.
  std::set<std::string> Remaining() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(home_.path() / "html"))
      names.insert(entry.path().filename().string());
    return names;
  }

  // A mix of monthly, scrolling and daily pages from November 1999 to May 2002, plus a non-dated
  // page and a dated name with another extension, which must both survive every cleanup.
  static constexpr const char* kFiles[] = {
      "calendar.htm",   "ca122001.htm",  "ca012002.htm", "ca12152001.htm", "ca122001s.htm",
      "ca032002s.htm",  "ca052002.htm",  "ca111999.htm", "notes.htm",      "ca122001.gif",
      "ca01312002.htm", "ca022001s.htm"};

  TempHome home_;
  Context ctx;
  ScriptedHost host_;
  ScopedHost scoped_{ctx, host_};
  Database db_;
  CalendarPreferences prefs_;
  GenerationRun run_{ctx, prefs_, db_};
};

// Age is counted in months back from March 2002, and a page goes once that count reaches 3.
// December 2001 (3 months) goes in all three shapes, as do February 2001 and November 1999.
// January 2002 (2 months), March and May 2002 stay. That makes five deletions, which is also the
// last progress value and its maximum.
TEST_F(CleanUpTest, PagesAtLeastTheSetNumberOfMonthsOldAreDeleted) {
  CleanUpOldPages(run_);
  EXPECT_EQ(Remaining(), (std::set<std::string>{"calendar.htm", "ca012002.htm", "ca032002s.htm",
                                                "ca052002.htm", "notes.htm", "ca122001.gif",
                                                "ca01312002.htm"}));
  const std::string log = ReadFile(ctx.app.LogFilePath);
  EXPECT_NE(log.find("Cleaning up old calendar pages..."), std::string::npos);
  EXPECT_NE(log.find("Deleting local calendar file " + run_.outputFolder + "ca12152001.htm"),
            std::string::npos);
  EXPECT_NE(log.find("Deleted 5 calendar pages as per cleanup preferences."), std::string::npos);
  ASSERT_FALSE(host_.progress.empty());
  EXPECT_EQ(host_.progress.front().label, "Deleting Old Web Pages.");
  EXPECT_EQ(host_.progress.back().value, 5);
  EXPECT_EQ(host_.progress.back().maximum, 5);
}

// However few months the setting keeps, the pages the run has just written for its window
// (here November 2001 to March 2002, and the future) stay.
TEST_F(CleanUpTest, PagesOfTheWindowStayWhateverTheSetting) {
  // With the window starting in November 2001, only the February 2001 and November 1999 pages go,
  // for a setting of 0, 2 or 4 alike.
  for (const int months : {0, 2, 4}) {
    SCOPED_TRACE(months);
    // Each pass rewrites the files because the previous pass deleted some of them.
    for (const char* name : kFiles) WriteFile(home_.path() / "html" / name, "x");
    prefs_.PageMonthsToDelete = months;
    run_.windowStart = DateSerial(2001, 11, 1);
    CleanUpOldPages(run_);
    EXPECT_EQ(Remaining(), (std::set<std::string>{"calendar.htm", "ca122001.htm", "ca012002.htm",
                                                  "ca12152001.htm", "ca122001s.htm",
                                                  "ca032002s.htm", "ca052002.htm", "notes.htm",
                                                  "ca122001.gif", "ca01312002.htm"}));
  }
}

// Turning scrolling pages off removes every scrolling page, even the current month's. The age rule
// still applies beside it: November 1999 is 28 months back, past 24, while December 2001 stays.
TEST_F(CleanUpTest, WithoutScrollingPagesEveryScrollingPageGoes) {
  prefs_.NoScrollingPage = true;
  prefs_.PageMonthsToDelete = 24;
  CleanUpOldPages(run_);
  const auto left = Remaining();
  EXPECT_EQ(left.count("ca032002s.htm"), 0u);
  EXPECT_EQ(left.count("ca122001s.htm"), 0u);
  EXPECT_EQ(left.count("ca022001s.htm"), 0u);
  EXPECT_EQ(left.count("ca111999.htm"), 0u);  // 28 months old
  EXPECT_EQ(left.count("ca122001.htm"), 1u);
}

// With cleanup off, nothing is deleted and nothing is logged. With it on but set to 100 months,
// the oldest page (28 months) is not old enough, so no "Deleted" line appears.
TEST_F(CleanUpTest, NothingHappensWhenNotAskedOrNothingIsOld) {
  prefs_.DeleteOlderPages = false;
  CleanUpOldPages(run_);
  EXPECT_EQ(Remaining().size(), std::size(kFiles));
  EXPECT_EQ(ReadFile(ctx.app.LogFilePath).find("Cleaning up"), std::string::npos);

  prefs_.DeleteOlderPages = true;
  prefs_.PageMonthsToDelete = 100;
  CleanUpOldPages(run_);
  EXPECT_EQ(Remaining().size(), std::size(kFiles));
  EXPECT_EQ(ReadFile(ctx.app.LogFilePath).find("Deleted "), std::string::npos);
}

// A missing folder does not throw out of CleanUpOldPages; the failure only shows as the recovery
// line in the log.
TEST_F(CleanUpTest, AnUnreadableFolderIsLoggedAndTheRunGoesOn) {
  run_.outputFolder = home_ / "missing/";
  CleanUpOldPages(run_);
  EXPECT_NE(ReadFile(ctx.app.LogFilePath)
                .find("There was an error deleting files in the pages cleanup routine, attempting "
                      "to recover."),
            std::string::npos);
}

}  // namespace
}  // namespace qc::test
