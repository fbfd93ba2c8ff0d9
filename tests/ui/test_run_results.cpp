// What the status line says when a generation, a publish, a backup or a restore ends.
#include <gtest/gtest.h>

#include "ui/runs/run_results.h"

namespace qc {
namespace {

// 0.42 seconds is shown as 0.4 s, and a count of 1 takes the singular "page". Only Completed
// offers a file URL of the start page, and NotStarted gives an empty line.
TEST(RunResults, GenerationSaysWhatChangedAndOffersTheStartPageOnlyWhenComplete) {
  using S = GenerationResult::Status;
  struct Case {
    S status;
    int pages;
    const char* text;
    bool offered;
  } cases[] = {
      {S::Completed, 3, "Generated the calendar: 3 pages changed in 0.4 s", true},
      {S::Completed, 1, "Generated the calendar: 1 page changed in 0.4 s", true},
      {S::Cancelled, 2, "Generation cancelled: 2 pages changed", false},
      {S::Failed, 0, "Generation failed: 0 pages changed; the activity log tells why", false},
      {S::NotStarted, 0, "", false},  // its message has said why already
  };
  for (const Case& c : cases) {
    GenerationResult result;
    result.status = c.status;
    result.pagesUpdated = c.pages;
    const RunReport report = GenerationReport(result, "/home/ann/club-web/calendar.htm", 0.42);
    EXPECT_EQ(report.text, c.text);
    EXPECT_EQ(report.openUrl, c.offered ? "file:///home/ann/club-web/calendar.htm" : "");
  }
}

// A count of 1 takes the singular "file". Errors and the cancelled flag change the heading while
// Published keeps the counts. SettingsMissing and NotStarted give empty text, and Unfinished
// explains itself.
TEST(RunResults, PublishCountsWhatWasSentAndDeleted) {
  using S = PublishOutcome::Status;
  struct Case {
    S status;
    int sent, deleted, errors;
    bool cancelled;
    const char* text;
  } cases[] = {
      {S::Published, 3, 1, 0, false, "Published: 3 files sent, 1 deleted"},
      {S::Published, 1, 0, 0, false, "Published: 1 file sent, 0 deleted"},
      {S::Published, 2, 0, 1, false, "Published with 1 error: 2 files sent, 0 deleted"},
      {S::Published, 1, 0, 0, true, "Publishing cancelled: 1 file sent, 0 deleted"},
      {S::SettingsMissing, 0, 0, 0, false, ""},
      {S::NotStarted, 0, 0, 0, false, ""},
      {S::Unfinished, 0, 0, 0, false, "Not published: the last generation did not complete"},
  };
  for (const Case& c : cases) {
    PublishOutcome outcome;
    outcome.status = c.status;
    outcome.filesTransferred = c.sent;
    outcome.filesDeleted = c.deleted;
    outcome.errorCount = c.errors;
    outcome.cancelled = c.cancelled;
    EXPECT_EQ(PublishReport(outcome), c.text);
  }
}

// A finished run names its file, a failed one does not, and a cancelled backup gives empty text.
TEST(RunResults, BackupAndRestoreNameTheirFile) {
  const std::string file = "/home/ann/club.bcl";
  EXPECT_EQ(BackupReport(BackupKind::Backup, BackupOutcome::Done, file), "Backed up to " + file);
  EXPECT_EQ(BackupReport(BackupKind::Restore, BackupOutcome::Done, file), "Restored from " + file);
  EXPECT_EQ(BackupReport(BackupKind::Backup, BackupOutcome::Failed, file), "The backup failed");
  EXPECT_EQ(BackupReport(BackupKind::Restore, BackupOutcome::Failed, file), "The restore failed");
  EXPECT_EQ(BackupReport(BackupKind::Backup, BackupOutcome::Cancelled, ""), "");
}

// Slashes, hyphens and dots stay as they are. A space becomes %20, '#' becomes %23 and '%' becomes
// %25, and each byte outside plain ASCII is encoded on its own in upper-case hex.
TEST(RunResults, FileUrlsEncodeWhatIsNotPlain) {
  EXPECT_EQ(FileUrl("/srv/club-web/calendar.htm"), "file:///srv/club-web/calendar.htm");
  EXPECT_EQ(FileUrl("/home/ann/My Club #1/calendar.htm"),
            "file:///home/ann/My%20Club%20%231/calendar.htm");
  EXPECT_EQ(FileUrl("/r\xC3\xA9gate/a%b.htm"), "file:///r%C3%A9gate/a%25b.htm");
}

}  // namespace
}  // namespace qc
