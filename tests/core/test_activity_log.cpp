/*
 * Checks the activity log. Each entry is one line made of the short date, the time, a dash and the
 * text, ended by CR LF, in a dated file in the log folder. A frozen clock and a scripted host make
 * each line and each window pump predictable. WriteLog filters entries by the logging level,
 * ReportActivity always writes, and long texts wrap at 74 characters under an indent. Batch holds
 * its entries until it ends or drops them on Discard. Buffer holds progress entries until Flush,
 * its end, a second passing, or enough of them piling up, while other entries write through.
 * PruneLogs deletes dated log files older than the age setting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/host.h"
#include "core/user_settings.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// A program folder with the clock frozen at 7 December 2001, 14:05, and a scripted host.
class ActivityLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed clock makes every date and time in the expected lines known. UseHome then sets the
    // log path from that day.
    ctx.clock.Fix(LocalNow{DateSerial(2001, 12, 7), TimeSerial(14, 5, 30)});
    test::UseHome(ctx, home);
  }
  std::string Log() const { return test::ReadFile(ctx.app.LogFilePath); }

  test::TempHome home;
  CoreContext ctx;
  ScriptedHost host;
  // Built from ctx and host, so it must be declared after both.
  ScopedHost scoped{ctx, host};
};

TEST_F(ActivityLogTest, LineIsShortDateTimeDashTextWithCrLf) {
  // The file name puts month, day and year in that order.
  EXPECT_EQ(ctx.app.LogFilePath, home / "log_files/cal-12-07-2001.log");
  ctx.log.WriteLog("Checking calendar database version.", kLevelTerse);
  // Changing the format affects the next entry only. The default writes month and day without
  // leading zeros.
  ctx.UserSettings.ShortDateFormat = "dd.mm.yyyy";
  ctx.log.WriteLog("second", kLevelTerse);
  EXPECT_EQ(Log(),
            "12/7/2001 14:05 - Checking calendar database version.\r\n"
            "07.12.2001 14:05 - second\r\n");
  // One pump per entry, two entries.
  EXPECT_EQ(host.pumps, 2);  // every entry lets pending window events run
}

// Setting and level compare without regard to case. An empty or unknown setting lets everything
// through, Terse stops only verbose, and Errors Only lets only errors-only through.
TEST(ActivityLevels, LoggingLevelLetsThroughItsLevelsOnly) {
  const struct {
    const char* setting;
    const char* level;
    bool written;
  } cases[] = {
      {"Verbose", "verbose", true},         {"Verbose", "errors only", true},
      {"Terse", "verbose", false},          {"Terse", "terse", true},
      {"TERSE", "Errors Only", true},       {"Errors Only", "terse", false},
      {"Errors Only", "verbose", false},    {"errors only", "ERRORS ONLY", true},
      {"", "verbose", true},                {"Chatty", "verbose", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevelPasses(c.setting, c.level), c.written) << c.setting << " / " << c.level;
  }
}

// Verbose and terse entries are dropped under Errors Only, but ReportActivity is written whatever
// the level.
TEST_F(ActivityLogTest, FilteredEntriesStayOutOfTheFileButReportActivityAlwaysWrites) {
  ctx.UserSettings.LoggingLevel = "Errors Only";
  ctx.log.WriteLog("detail", kLevelVerbose);
  ctx.log.WriteLog("milestone", kLevelTerse);
  ctx.log.WriteLog("failure", kLevelErrorsOnly);
  ctx.log.ReportActivity("generated page");
  EXPECT_EQ(Log(),
            "12/7/2001 14:05 - failure\r\n"
            "12/7/2001 14:05 - generated page\r\n");
}

// A text of up to 83 characters is left whole. Longer texts are cut into 74-character pieces, with
// a hyphen added after a cut.
TEST(ActivityWrapping, LongTextsAreCutInto74CharacterPieces) {
  // The indent is 18 blanks, the length of the date, time and dash prefix each entry starts with.
  const std::string indent = "\r\n" + std::string(18, ' ');
  std::string blankAt74(200, 'a');
  blankAt74[73] = ' ';  // 74th character: no hyphen after the first piece
  std::string punctuated(160, 'b');
  punctuated[73] = ':';
  // A piece ending in a colon or a hyphen gets no added hyphen either.
  punctuated[147] = '-';
  const struct {
    std::string text;
    std::string wrapped;
  } cases[] = {
      {std::string(83, 'x'), std::string(83, 'x')},
      {std::string(84, 'x'), std::string(74, 'x') + "-" + indent + std::string(10, 'x')},
      {blankAt74, blankAt74.substr(0, 74) + indent + blankAt74.substr(74, 74) + "-" + indent +
                      blankAt74.substr(148)},
      {punctuated, punctuated.substr(0, 74) + indent + punctuated.substr(74, 74) + indent +
                       punctuated.substr(148)},
      // Blanks at the ends of a wrapped text go; a short text is left as it is.
      {"  " + std::string(90, 'c') + "  ",
       std::string(72, 'c') + "-" + indent + std::string(18, 'c')},
      {"  short  ", "  short  "},
  };
  // The second argument is the indent width for continuation lines.
  for (const auto& c : cases) EXPECT_EQ(WrapActivityText(c.text, 18), c.wrapped) << c.text;
}

TEST(ActivityWrapping, CountsCharactersNotBytes) {
  std::string text;
  // Each repetition is two bytes but one character, so 84 of them wrap exactly like 84 single-byte
  // characters.
  for (int i = 0; i < 84; ++i) text += "\xC3\xA9";  // é
  std::string first, second;
  for (int i = 0; i < 74; ++i) first += "\xC3\xA9";
  for (int i = 0; i < 10; ++i) second += "\xC3\xA9";
  EXPECT_EQ(WrapActivityText(text, 2), first + "-\r\n  " + second);
  EXPECT_EQ(WrapActivityText(first, 2), first);
}

TEST_F(ActivityLogTest, ReportActivityIndentsContinuationLinesUnderTheText) {
  // ReportActivity wraps with the 18-blank indent, so continuation lines sit under the text, past
  // the prefix.
  ctx.log.ReportActivity(std::string(84, 'x'));
  EXPECT_EQ(Log(), "12/7/2001 14:05 - " + std::string(74, 'x') + "-\r\n" + std::string(18, ' ') +
                       std::string(10, 'x') + "\r\n");
}

TEST_F(ActivityLogTest, TwoStartsOnOneDayAppendToOneFile) {
  ctx.log.WriteLog("first start", kLevelTerse);
  // A second UseHome on the same day points at the same file, and the new entry is appended.
  test::UseHome(ctx, home);
  ctx.log.WriteLog("second start", kLevelTerse);
  EXPECT_EQ(Log(),
            "12/7/2001 14:05 - first start\r\n"
            "12/7/2001 14:05 - second start\r\n");
}

TEST_F(ActivityLogTest, RemovedLogFolderIsSurvived) {
  fs::remove_all(home.path() / "log_files");
  // WriteLog does not recreate a missing folder, and the lost entry produces no message.
  ctx.log.WriteLog("lost, and nothing breaks", kLevelTerse);
  EXPECT_FALSE(fs::exists(home.path() / "log_files"));

  // The run's writer puts the folder back.
  ctx.log.ReportActivity("written again");
  EXPECT_EQ(Log(), "12/7/2001 14:05 - written again\r\n");
  EXPECT_TRUE(host.MessageTexts().empty());
}

TEST_F(ActivityLogTest, LogFileRemovedBetweenEntriesIsStartedAgain) {
  // The recreated file holds only the entry written after the removal.
  ctx.log.WriteLog("before", kLevelTerse);
  fs::remove(ctx.app.LogFilePath);
  ctx.log.WriteLog("after", kLevelTerse);
  EXPECT_EQ(Log(), "12/7/2001 14:05 - after\r\n");
}

// Entries from nested batches and after them all reach the file, in the order they were written.
TEST_F(ActivityLogTest, BatchedEntriesAreAllWrittenWhenTheBatchEnds) {
  {
    const ActivityLog::Batch outer(ctx.log);
    {
      const ActivityLog::Batch inner(ctx.log);
      ctx.log.WriteLog("one", kLevelTerse);
    }
    ctx.log.WriteLog("two", kLevelTerse);
  }
  ctx.log.WriteLog("three", kLevelTerse);
  EXPECT_EQ(Log(),
            "12/7/2001 14:05 - one\r\n"
            "12/7/2001 14:05 - two\r\n"
            "12/7/2001 14:05 - three\r\n");
}

// Progress entries from both ReportActivity and WriteLog wait in the buffer. Flush writes them and
// returns true, and the buffer's end writes what was added after.
TEST_F(ActivityLogTest, BufferedProgressReachesTheFileOnFlushAndWhenTheBufferEnds) {
  {
    const ActivityLog::Buffer buffered(ctx.log);
    ctx.log.ReportActivity("skipped a", LogKind::Progress);
    ctx.log.WriteLog("skipped b", kLevelTerse, LogKind::Progress);
    EXPECT_EQ(Log(), "");  // held, not yet written
    ASSERT_TRUE(ctx.log.Flush());
    EXPECT_EQ(Log(), "12/7/2001 14:05 - skipped a\r\n12/7/2001 14:05 - skipped b\r\n");
    ctx.log.ReportActivity("skipped c", LogKind::Progress);
  }
  EXPECT_EQ(Log(),
            "12/7/2001 14:05 - skipped a\r\n12/7/2001 14:05 - skipped b\r\n"
            "12/7/2001 14:05 - skipped c\r\n");
}

// What a kill must not lose is in the file when the call returns, after the progress held
// before it; progress waits a second at most, as the next entry finds.
TEST_F(ActivityLogTest, EvidenceIsWrittenThroughAndProgressWaitsASecondAtMost) {
  const ActivityLog::Buffer buffered(ctx.log);
  const auto evidence = std::vector<std::function<void()>>{
      [&] { ctx.log.ReportActivity("Deleting unreferenced remote file: ca011999.htm"); },
      [&] { ctx.log.WriteLog("Deleting local calendar file ca011999.htm", kLevelTerse); },
      [&] { ctx.log.WriteLog("Error in Generate: the disk is full", kLevelErrorsOnly); },
  };
  std::string expected;
  for (const auto& write : evidence) {
    ctx.log.ReportActivity("Skipping a.htm", LogKind::Progress);
    EXPECT_EQ(Log(), expected);
    // Every evidence entry first writes the progress line held before it, then itself, adding
    // exactly two lines each time.
    write();
    const std::string log = Log();
    ASSERT_TRUE(log.starts_with(expected + "12/7/2001 14:05 - Skipping a.htm\r\n")) << log;
    EXPECT_TRUE(log.ends_with("\r\n")) << log;
    EXPECT_EQ(std::count(log.begin() + static_cast<long>(expected.size()), log.end(), '\n'), 2);
    expected = log;
  }

  ctx.log.ReportActivity("Skipping b.htm", LogKind::Progress);
  // 999 ms is still under a second, so both progress lines stay held. One more millisecond reaches
  // the second, and the next entry writes all three.
  ctx.clock.Advance(std::chrono::milliseconds(999));
  ctx.log.ReportActivity("Skipping c.htm", LogKind::Progress);
  EXPECT_EQ(Log(), expected);
  ctx.clock.Advance(std::chrono::milliseconds(1));
  ctx.log.ReportActivity("Skipping d.htm", LogKind::Progress);
  EXPECT_EQ(Log(), expected + "12/7/2001 14:05 - Skipping b.htm\r\n12/7/2001 14:05 - Skipping c.htm\r\n"
                              "12/7/2001 14:05 - Skipping d.htm\r\n");
}

TEST_F(ActivityLogTest, ABufferWritesWholeBlocksLongBeforeItEnds) {
  const ActivityLog::Buffer buffered(ctx.log);
  const std::string text(60, 'x');
  // Each line is 18 + 60 + 2 = 80 bytes, so all 5000 would be 400000. The file is checked to hold
  // some but not all of them.
  for (int i = 0; i < 5000; ++i) ctx.log.ReportActivity(text, LogKind::Progress);
  const std::string written = Log();
  // Some blocks are on disk already, each ending with a whole line.
  EXPECT_GT(written.size(), 0u);
  EXPECT_LT(written.size(), 5000u * (text.size() + 20));
  // What is written so far ends at a line boundary.
  EXPECT_TRUE(written.ends_with(text + "\r\n"));
}

TEST_F(ActivityLogTest, ADiscardedBatchInsideABufferDropsOnlyItsOwnLines) {
  {
    const ActivityLog::Buffer buffered(ctx.log);
    ctx.log.ReportActivity("kept before", LogKind::Progress);
    {
      ActivityLog::Batch batch(ctx.log);
      ctx.log.ReportActivity("undone");
      // Flush still returns true while the batch holds lines back.
      EXPECT_TRUE(ctx.log.Flush());  // a batch's lines wait for the batch
      EXPECT_EQ(Log(), "");
      // Discarding drops "undone" only; the progress line held in the buffer before the batch
      // survives.
      batch.Discard();
    }
    ctx.log.ReportActivity("kept after");
  }
  EXPECT_EQ(Log(), "12/7/2001 14:05 - kept before\r\n12/7/2001 14:05 - kept after\r\n");
}

TEST_F(ActivityLogTest, ABufferedLineThatCannotBeWrittenIsReportedAndTheLogGoesOn) {
  {
    const ActivityLog::Buffer buffered(ctx.log);
    ctx.log.ReportActivity("held", LogKind::Progress);
    fs::remove_all(home.path() / "log_files");
    // A file in place of the log folder makes writing fail.
    test::WriteFile(home.path() / "log_files", "a file where the folder should be");
    // Flush reports the failure by returning false.
    EXPECT_FALSE(ctx.log.Flush());
  }
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});  // the end of a buffer is silent
  fs::remove(home.path() / "log_files");
  ctx.log.ReportActivity("later");
  // The held line is lost, but once the folder path is free the log works again.
  EXPECT_EQ(Log(), "12/7/2001 14:05 - later\r\n");
}

TEST_F(ActivityLogTest, UnreachableLogFolderIsReportedOnceAndLosesOnlyTheEntry) {
  fs::remove_all(home.path() / "log_files");
  test::WriteFile(home.path() / "log_files", "a file where the folder should be");
  ctx.log.WriteLog("ignored", kLevelTerse);
  ctx.log.ReportActivity("cannot be written");
  // Two failed entries produce a single message, and the file blocking the folder is left
  // untouched.
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Unable to write to the log file (" +
                                                          ctx.app.LogFilePath + ")."});
  EXPECT_EQ(test::ReadFile(home.path() / "log_files"), "a file where the folder should be");
}

class PruneLogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time of day is 0.5, midday of the frozen day. Logs older than 7 days are due for
    // deletion.
    ctx.clock.Fix(LocalNow{DateSerial(2001, 12, 15), 0.5});
    ctx.UserSettings.AutoPruneLogDays = 7;
    test::UseHome(ctx, home);
  }
  fs::path LogFolder() const { return home.path() / "log_files"; }
  void Touch(const std::string& name) { test::WriteFile(LogFolder() / name, "x"); }
  bool Kept(const std::string& name) const { return fs::exists(LogFolder() / name); }

  test::TempHome home;
  CoreContext ctx;
};

TEST_F(PruneLogsTest, DeletesDatedLogsOlderThanTheSettingOnly) {
  const struct {
    const char* name;
    bool kept;
  } cases[] = {
      {"cal-12-15-2001.log", true},   // today
      {"cal-12-08-2001.log", true},   // exactly 7 days old
      {"cal-12-07-2001.log", false},  // 8 days old
      {"CAL-11-01-2001.LOG", false},  // names compare lower-cased
      {"cal-11-38-2001.log", true},   // day 38 of November carries to 8 December
      {"cal-13-01-2000.log", false},  // month 13 of 2000 carries to January 2001
      {"cal-01-05-2002.log", true},   // in the future
      {"calendar.log", true},
      {"cal-1-07-2001.log", true},
      {"cal-12-07-2001.log.bak", true},
      {"cal-ab-07-2001.log", true},
      {"notes.txt", true},
  };
  for (const auto& c : cases) Touch(c.name);
  // A folder whose name looks like an old log is left alone; only files are deleted.
  fs::create_directory(LogFolder() / "cal-01-01-2000.log");
  ctx.log.PruneLogs();
  for (const auto& c : cases) EXPECT_EQ(Kept(c.name), c.kept) << c.name;
  EXPECT_TRUE(fs::is_directory(LogFolder() / "cal-01-01-2000.log"));
}

TEST_F(PruneLogsTest, NegativeAgeStillKeepsTodaysLog) {
  ctx.UserSettings.AutoPruneLogDays = -3;
  Touch("cal-12-15-2001.log");
  Touch("cal-12-14-2001.log");
  // With a negative age, yesterday's file goes but today's stays.
  ctx.log.PruneLogs();
  EXPECT_TRUE(Kept("cal-12-15-2001.log"));
  EXPECT_FALSE(Kept("cal-12-14-2001.log"));
}

TEST_F(PruneLogsTest, MissingLogFolderIsNotAnError) {
  fs::remove_all(LogFolder());
  // Pruning does not create the missing folder.
  ctx.log.PruneLogs();
  EXPECT_FALSE(fs::exists(LogFolder()));
}

}  // namespace
}  // namespace qc
