/*
 * Picks the confirmation and progress texts by kind_ and runs the chosen engine operation inside a
 * progress window. GoAhead reports Cancelled unless the window's work actually ran and replaced
 * the outcome.
 */
#include "ui/runs/backup_window.h"

#include "project/context.h"
#include "ui/runs/progress_window.h"

namespace qc {

const char* BackupWindow::caption() const {
  return kind_ == BackupKind::Backup ? kBackupConfirmCaption : kRestoreConfirmCaption;
}

const char* BackupWindow::text() const {
  return kind_ == BackupKind::Backup ? kBackupConfirmText : kRestoreConfirmText;
}

const char* BackupWindow::progressCaption() const {
  return kind_ == BackupKind::Backup ? " Backup Calendar Database" : " Restore Calendar Database";
}

BackupOutcome BackupWindow::GoAhead(Context& ctx, const ShowProgressWindow& show) const {
  // A window closed before its work ran leaves the project as it was: open.
  BackupOutcome outcome = BackupOutcome::Cancelled;
  // Start::Always runs the work on the first activation without looking at GenerationPending, so a
  // backup or restore never waits on a generation flag.
  ProgressWindow window(ctx.flags, ProgressWindow::Start::Always, progressCaption(), "", [&] {
    outcome = kind_ == BackupKind::Backup ? BackupAndCompact(ctx) : RestoreBackup(ctx);
  });
  show(window);
  return outcome;
}

}  // namespace qc
