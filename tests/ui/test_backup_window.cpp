// Backup & Compact and Restore as their confirmation window runs them: the two windows'
// texts, the progress window the operation speaks through, and the project open again
// whichever way the operation ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "demo_project_test.h"
#include "project/event_store.h"
#include "ui/runs/backup_window.h"
#include "ui/runs/progress_window.h"

namespace qc::test {
namespace {

// Needs no project: the windows' fixed texts are checked directly, including the leading space in
// each caption.
TEST(BackupWindowTest, CaptionsAndTextsOfTheTwoConfirmations) {
  const BackupWindow backup(BackupKind::Backup);
  EXPECT_STREQ(backup.caption(), " Backup & Compact Calendar Database");
  EXPECT_STREQ(backup.text(),
               "This process will create a backup copy of your calendar database, then compact "
               "the current working catalog to save space on your hard drive, and keep the "
               "calendar database in good order and improve performance.");
  const BackupWindow restore(BackupKind::Restore);
  EXPECT_STREQ(restore.caption(), " Restore Calendar Database");
  EXPECT_STREQ(restore.text(),
               "This process will restore a previously backed up copy of your calendar "
               "database, the current working copy of your calendar will replace the "
               "previously backed up copy you are now restoring.  If you wish to undo the "
               "changes you are about to make, run this restore procedure again (before you "
               "backup your catalog again).");
}

class BackupCommandTest : public DemoProjectTest {
 protected:
  // Goes ahead in the confirmation window of kind; the progress window shows what the
  // operation reported, its caption and labels are kept.
  BackupOutcome GoAhead(BackupKind kind) {
    // The callback gets the progress window. It replays every progress update the host has
    // recorded so far and keeps the window's caption before and after the replay.
    return BackupWindow(kind).GoAhead(ctx, [&](ProgressWindow& window) {
      captionAtOpen_ = window.caption();
      ASSERT_TRUE(window.Activated());
      for (const ProgressUpdate& update : host_.progress) {
        window.Show(update);
        // Updates without a label only change other parts of the window, so they are not listed.
        if (!update.label.empty()) labels_.push_back(update.label);
      }
      captionAtEnd_ = window.caption();
    });
  }
  std::int64_t Events() { return CountEvents(ctx.ProjectDatabase); }

  std::string captionAtOpen_, captionAtEnd_;
  std::vector<std::string> labels_;
};

TEST_F(BackupCommandTest, BackupShowsItsStepsAndLeavesTheProjectOpenWithABackupBeside) {
  const std::int64_t events = Events();
  // The scripted file dialog answer is the backup file's path.
  host_.ScriptFiles({home_ / "club.bcl"});
  EXPECT_EQ(GoAhead(BackupKind::Backup), BackupOutcome::Done);
  EXPECT_EQ(captionAtOpen_, " Backup Calendar Database");
  EXPECT_EQ(captionAtEnd_, " Backup Calendar Database");
  // The three steps must appear in this order.
  EXPECT_EQ(labels_, (std::vector<std::string>{"Deleting previous backup...",
                                                "Backing up calendar...",
                                                "Compacting calendar..."}));
  // The file dialog proposed the project's backup name beside it.
  EXPECT_EQ(host_.fileRequests.at(0).fileName, home_ / "club.bcl");
  EXPECT_TRUE(std::filesystem::exists(home_ / "club.bcl"));
  ASSERT_TRUE(ctx.ProjectDatabase.IsOpen());
  EXPECT_EQ(Events(), events);
}

TEST_F(BackupCommandTest, CancelledFileDialogsLeaveTheProjectAsItWasAndOpen) {
  for (BackupKind kind : {BackupKind::Backup, BackupKind::Restore}) {
    // The project file's write time is taken first, to prove afterwards that a cancelled run left
    // the file untouched.
    const auto before = std::filesystem::last_write_time(ctx.app.ProjectPath);
    // A nullopt file choice reads as a cancelled dialog.
    host_.ScriptFiles({std::nullopt});
    EXPECT_EQ(GoAhead(kind), BackupOutcome::Cancelled);
    EXPECT_TRUE(ctx.ProjectDatabase.IsOpen());
    EXPECT_EQ(std::filesystem::last_write_time(ctx.app.ProjectPath), before);
    EXPECT_TRUE(host_.MessageTexts().empty());
  }
  // After both cancellations, neither a backup nor the temporary file may be left behind.
  EXPECT_FALSE(std::filesystem::exists(home_ / "club.bcl"));
  EXPECT_FALSE(std::filesystem::exists(home_ / "~backup.tmp"));
}

TEST_F(BackupCommandTest, RestoreBringsTheBackedUpEventsBack) {
  const std::int64_t events = Events();
  host_.ScriptFiles({home_ / "club.bcl"});
  ASSERT_EQ(GoAhead(BackupKind::Backup), BackupOutcome::Done);
  EventRow added;
  added.FullName = "Added after the backup";
  added.CalName = added.FullName;
  // The same day number that OpenDemoProject fixes as today.
  added.WhenDate = 45364;
  InsertEvent(ctx.ProjectDatabase, added);
  // The added event must be counted, so the restore below clearly removes it.
  ASSERT_EQ(Events(), events + 1);

  // GoAhead replays all of host_.progress, so the backup's updates are cleared here; otherwise
  // they would reappear among the restore's labels.
  labels_.clear();
  host_.progress.clear();
  host_.ScriptFiles({home_ / "club.bcl"});
  EXPECT_EQ(GoAhead(BackupKind::Restore), BackupOutcome::Done);
  EXPECT_EQ(captionAtEnd_, " Restore Calendar Database");
  EXPECT_EQ(labels_, std::vector<std::string>{"Restoring calendar database, please wait..."});
  ASSERT_TRUE(ctx.ProjectDatabase.IsOpen());
  // The count is back to the one at backup time: the event added later is gone.
  EXPECT_EQ(Events(), events);
}

}  // namespace
}  // namespace qc::test
