/*
 * Backs up, compacts and restores the open calendar project file. A backup closes the project,
 * records the project's path in a table of its own inside the file, moves the file to the chosen
 * backup path, then writes a compacted copy back to the project path through sqlcipher_export. A
 * restore swaps the chosen backup with the project through a temporary file. A failed step undoes
 * the earlier moves where it can, and Fail logs it, tells the user and reopens the project. The
 * recorded path lets RefuseBackupTarget and RestoreBackup notice a file that belongs to another
 * calendar.
 */
#include "project/backup.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"
#include "project/context.h"
#include "project/database.h"
#include "project/export_target.h"
#include "project/file_transfer.h"
#include "project/project_dialogs.h"
#include "project/project_file.h"
#include "project/project_password.h"
#include "project/schema.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// Also removes the rollback journal SQLite may leave beside the file; errors are ignored through
// ec.
void RemoveWithJournal(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  fs::remove(path + "-journal", ec);
}

// Uses the current ProjectPath, which after a restore holds the restored file.
void Reopen(Context& ctx) {
  // The reopen reports its own failures.
  OpenProject(ctx, ctx.app.ProjectPath);
}

// Writes the reason to the log and shows the message with the reason appended, then reopens the
// project, so callers can return its result directly.
BackupOutcome Fail(Context& ctx, const char* procedure, const std::string& message,
                   const std::string& reason, const char* title) {
  ctx.log.WriteLog(std::string("Error in ") + procedure + ": " + reason, kLevelErrorsOnly);
  ctx.host().Message(message + " (" + reason + ").", title, Icon::Warning);
  Reopen(ctx);
  return BackupOutcome::Failed;
}

// Where a project records its own path when it is backed up, so that the backup (and the
// compacted copy made from it) names the project it was made of. A table of its own: older
// builds open a file with tables they do not know and leave them alone.
constexpr const char* kBackupSourceTable = "backup source";
constexpr const char* kProjectPathField = "Project Path";

// The path db records, "" when none.
std::string RecordedProjectPath(Database& db) {
  // A file without the table reads as "", the same as no row.
  if (!db.TableExists(kBackupSourceTable)) return {};
  Statement row = db.Prepare("SELECT " + QuoteName(kProjectPathField) + " FROM " +
                             QuoteName(kBackupSourceTable) + " LIMIT 1");
  return row.Step() ? row.Text(0) : std::string();
}

// A backup without the record is still a good backup: a failure is only logged.
void RecordProjectPath(Context& ctx, const std::string& path) {
  // Skips the write when the path is already recorded. Otherwise, inside one transaction, it
  // empties the table and inserts the path, so the table holds at most one row. The project must
  // already be closed, since the file is opened here.
  try {
    Database db = Database::Open(path, ProjectPassword(ctx.app.SettingsFile));
    if (RecordedProjectPath(db) == path) return;
    Transaction transaction(db);
    db.Exec("CREATE TABLE IF NOT EXISTS " + QuoteName(kBackupSourceTable) + " (" +
            QuoteName(kProjectPathField) + " TEXT)");
    db.Exec("DELETE FROM " + QuoteName(kBackupSourceTable));
    db.Prepare("INSERT INTO " + QuoteName(kBackupSourceTable) + " VALUES (?1)").Bind(1, path).Run();
    transaction.Commit();
  } catch (const DatabaseError& e) {
    ctx.log.WriteLog("The backup will not name the calendar it was made of: " +
                         DescribeFailure(e),
                     kLevelTerse);
  }
}

// Nothing when file is no calendar project (it does not open with password as one);
// else the path it records being made of, "" when none.
std::optional<std::string> BackupSourceOf(const std::string& file, const std::string& password) {
  std::optional<Database> db;
  // Failing to open, or having no events table, means the file is no calendar project.
  try {
    db.emplace(Database::Open(file, password));
    if (!db->TableExists(kEventsTable)) return std::nullopt;
  } catch (const DatabaseError&) {
    return std::nullopt;
  }
  // A failure after that point only loses the record, so the file still counts as a project.
  try {
    return RecordedProjectPath(*db);
  } catch (const DatabaseError&) {
    return std::string();  // a project all the same
  }
}

FileChoice BackupDialog(const Context& ctx, std::string title, std::string fileName,
                        bool mustExist) {
  // mustExist chooses the open dialog rather than the save dialog.
  return DialogInProjectFolder(ctx.app.ProjectPath,
                               mustExist ? FileChoice::Mode::Open : FileChoice::Mode::Save,
                               std::move(title), kBackupFilter, std::move(fileName), mustExist);
}

}  // namespace

std::string DefaultBackupPath(const std::string& projectPath) {
  return BesideProject(projectPath, "", ".bcl");
}

std::optional<BackupTargetRefusal> RefuseBackupTarget(const std::string& projectPath,
                                                      const std::string& target,
                                                      const std::string& password) {
  // Overwriting the project with its own backup would delete it.
  if (SameFile(target, projectPath))
    return BackupTargetRefusal{kOverwriteOpenFileText, kOverwriteOpenFileTitle};
  std::error_code ec;
  // A file that does not exist yet can always be written.
  if (!fs::exists(target, ec)) return std::nullopt;
  if (const std::string kind = NonRegularFileKind(target); !kind.empty())
    return BackupTargetRefusal{
        "You can not back up to " + target + ": it is " + kind + ", not a regular file.",
        "Can't Overwrite File"};
  const std::optional<std::string> source = BackupSourceOf(target, password);
  // A file that does not open as a project is allowed; the caller asks before overwriting it.
  if (!source) return std::nullopt;
  // A project without a record counts as this project's own only at the default backup path. A
  // recorded path must name this project. An old record-less backup at the default path is
  // therefore allowed, while one stored elsewhere is refused.
  const bool own = source->empty() ? SameFile(target, DefaultBackupPath(projectPath))
                                   : SameFile(*source, projectPath);
  if (own) return std::nullopt;
  return BackupTargetRefusal{"You can not overwrite " + target +
                                 ": it is another calendar project, or the backup of one.",
                             "Can't Overwrite Project File"};
}

std::string OtherProjectOfBackup(const std::string& backup, const std::string& projectPath,
                                 const std::string& password) {
  const std::optional<std::string> source = BackupSourceOf(backup, password);
  // Empty when the file is no project, carries no record, or was made of this project.
  if (!source || source->empty() || SameFile(*source, projectPath)) return {};
  return *source;
}

std::string OtherProjectBackupText(const std::string& backup, const std::string& other,
                                   const std::string& projectPath) {
  return "The backup " + backup + " was made of the calendar " + other + ", not of " +
         projectPath + ".";
}

void CompactDatabase(const std::string& source, const std::string& destination,
                     const std::string& key) {
  std::error_code ec;
  // A destination that already exists is refused, so the export always writes into a fresh file,
  // which is what makes the copy compact.
  if (fs::exists(destination, ec))
    throw DatabaseError(DbFailure::Other, 0, destination + " already exists");
  if (!fs::is_regular_file(source, ec))
    throw DatabaseError(DbFailure::Missing, 0, "No file at " + source);
  try {
    // The attached copy is created with the main connection's open flags.
    Database db = Database::Open(source, key, Database::Mode::ReadWriteCreate);
    Statement attach = db.Prepare("ATTACH DATABASE ?1 AS compacted KEY ?2");
    // The attached copy is keyed with the same key as the source, so it opens with the project
    // password.
    attach.Bind(1, destination).Bind(2, key).Run();
    db.Exec("SELECT sqlcipher_export('compacted')");
    db.Exec("DETACH DATABASE compacted");
  } catch (...) {
    // A partial copy and its journal are removed, which leaves the destination path free for the
    // caller's undo, and the error is passed on.
    RemoveWithJournal(destination);
    throw;
  }
}

BackupOutcome BackupAndCompact(Context& ctx) {
  const std::string path = ctx.app.ProjectPath;
  CloseProject(ctx);
  Host& host = ctx.host();

  std::string chosen;
  // Repeats the choice until a target is accepted or the dialog is cancelled. A refusal, or
  // answering No to the overwrite question, shows the dialog again.
  for (;;) {
    ctx.log.WriteLog(kBackupStartLine, kLevelTerse);
    const auto file = host.ChooseFile(
        BackupDialog(ctx, " Select Backup Location", DefaultBackupPath(path), false));
    if (!file) {
      Reopen(ctx);
      return BackupOutcome::Cancelled;
    }
    if (const auto refusal =
            RefuseBackupTarget(path, *file, ProjectPassword(ctx.app.SettingsFile))) {
      host.Message(refusal->text, refusal->title, Icon::Warning);
      continue;
    }
    std::error_code ec;
    if (!fs::exists(*file, ec)) {
      chosen = *file;
      break;
    }
    if (host.Ask(*file + " already exists, are you sure you wish to overwrite this file, with a new "
                         "backup?",
                 "Overwrite existing file?", Buttons::YesNo, Icon::Warning) == Answer::Yes) {
      chosen = *file;
      break;
    }
  }
  return BackupTo(ctx, chosen);
}

BackupOutcome BackupTo(Context& ctx, const std::string& chosen) {
  const std::string path = ctx.app.ProjectPath;
  const char* const title = "Unable to back up calendar database";
  const std::string failed = "The calendar database " + path + " could not be backed up";
  // Closing again covers callers that reach BackupTo directly.
  CloseProject(ctx);
  // Recorded before the move, so the backup file carries the name of the project it was made of.
  RecordProjectPath(ctx, path);
  Host& host = ctx.host();
  host.Progress({" Backup Calendar Database", "Deleting previous backup...", -1, -1});
  ctx.log.WriteLog("Deleting previous backup...", kLevelTerse);
  // The previous backup is replaced in one step by the move below, so that a failure
  // keeps it.

  host.Progress({"", "Backing up calendar...", -1, -1});
  ctx.log.WriteLog("Renaming current database to backup....", kLevelTerse);
  std::string reason;
  // Renamed leaves the project path empty; Copied leaves the project in place beside a copy at
  // chosen.
  const Moved moved = MoveFile(path, chosen, reason);
  if (moved == Moved::Not) return Fail(ctx, "BackupAndCompact", failed, reason, title);

  host.Progress({"", "Compacting calendar...", -1, -1});
  ctx.log.WriteLog("Compacting database...", kLevelTerse);
  try {
    if (moved == Moved::Renamed) {
      // The compacted copy is written straight to the freed project path from the backup.
      CompactDatabase(chosen, path, ProjectPassword(ctx.app.SettingsFile));
    } else {
      // Copied to another disk: the project stays in its place until the compacted copy
      // replaces it.
      const std::string temp = UnusedTemporaryName(fs::path(path).parent_path());
      CompactDatabase(chosen, temp, ProjectPassword(ctx.app.SettingsFile));
      if (!PutInPlace(temp, path, reason)) throw DatabaseError(DbFailure::Other, 0, reason);
    }
  } catch (const DatabaseError& e) {
    reason = std::string("compacting failed: ") + e.what();
    std::error_code ec;
    // A copy is simply deleted, since the project never left its place. A renamed project is moved
    // back; CompactDatabase has already removed its partial output from the path.
    if (moved == Moved::Copied) {
      fs::remove(chosen, ec);
    } else if (std::string back; MoveFile(chosen, path, back) == Moved::Not) {
      reason += "; " + back;
    }
    return Fail(ctx, "BackupAndCompact", failed, reason, title);
  }
  ctx.log.WriteLog("Compacting complete...", kLevelTerse);
  Reopen(ctx);
  return BackupOutcome::Done;
}

BackupOutcome RestoreBackup(Context& ctx) {
  CloseProject(ctx);
  ctx.log.WriteLog(kRestoreStartLine, kLevelTerse);
  const auto file =
      ctx.host().ChooseFile(BackupDialog(ctx, " Select Calendar Backup To Restore", "", true));
  if (!file) {
    Reopen(ctx);
    return BackupOutcome::Cancelled;
  }
  const std::string path = ctx.app.ProjectPath;
  // A backup that records another calendar is restored only after the user agrees; a refusal is
  // logged and counts as cancelled.
  if (const std::string other =
          OtherProjectOfBackup(*file, path, ProjectPassword(ctx.app.SettingsFile));
      !other.empty()) {
    const std::string warning = OtherProjectBackupText(*file, other, path);
    if (ctx.host().Ask(warning + " Restoring it puts that calendar in place of this one. "
                                 "Do you want to restore it anyway?",
                       "Restore Another Calendar?", Buttons::YesNo, Icon::Warning) != Answer::Yes) {
      ctx.log.WriteLog(warning + " Nothing was restored.", kLevelTerse);
      Reopen(ctx);
      return BackupOutcome::Cancelled;
    }
  }
  return RestoreFrom(ctx, *file);
}

BackupOutcome RestoreFrom(Context& ctx, const std::string& chosen) {
  const std::string path = ctx.app.ProjectPath;
  const char* const title = "Unable to restore calendar database";
  CloseProject(ctx);
  Host& host = ctx.host();
  const std::string failed = "The backup " + chosen + " could not be restored; the calendar "
                             "database " + path + " has been left as it was";
  // Swapping a file with itself would leave only the temporary file.
  if (SameFile(chosen, path))
    return Fail(ctx, "RestoreBackup", failed, "the backup is the calendar database itself", title);
  for (const std::string& file : {chosen, path}) {
    std::error_code ec;
    if (!fs::exists(file, ec))
      return Fail(ctx, "RestoreBackup", failed, "file not found: " + file, title);
  }
  // Swapping in a file that can not be opened would leave no usable project.
  if (!IsProjectFile(chosen, ProjectPassword(ctx.app.SettingsFile)))
    return Fail(ctx, "RestoreBackup", failed,
                "the backup is not a calendar database this software can "
                "open",
                title);

  host.Progress({" Restore Calendar Database", "Restoring calendar database, please wait...", -1, -1});
  // The swap goes through "~backup.tmp" in the project's folder; a stale one is deleted first, and
  // a failure to delete it stops the restore.
  const std::string temp = AddBackslash(GetDirectoryPart(path)) + "~backup.tmp";
  std::error_code ec;
  if (fs::exists(temp, ec)) {
    ctx.log.WriteLog("Deleting previous temp backup...", kLevelTerse);
    fs::remove(temp, ec);
    if (ec)
      return Fail(ctx, "RestoreBackup", failed, "deleting " + temp + " failed: " + ec.message(),
                  title);
  }
  // Moves between the project's folder and a backup on another disk are copies, and the
  // copied-from file stays until the swap is complete, so each step can be undone.
  std::string reason, back;
  ctx.log.WriteLog("Moving current database to backup temporary file...", kLevelTerse);
  // The swap runs in three steps: project to temp, backup to project path, temp to the backup's
  // place. Afterwards the backup file holds the former project.
  if (MoveFile(path, temp, reason) == Moved::Not)
    return Fail(ctx, "RestoreBackup", failed, reason, title);
  ctx.log.WriteLog("Restoring backup to current database...", kLevelTerse);
  const Moved restored = MoveFile(chosen, path, reason);
  if (restored == Moved::Not) {
    // The restored file never arrived, so the original goes back from temp.
    if (MoveFile(temp, path, back) == Moved::Not) reason += "; " + back;
    return Fail(ctx, "RestoreBackup", failed, reason, title);
  }
  ctx.log.WriteLog("Swapping original to backup...", kLevelTerse);
  const Moved swapped = MoveFile(temp, chosen, reason);
  if (swapped == Moved::Not) {
    // The backup goes back where it was (a copied one simply goes), then the original.
    bool undone = true;
    // The restored backup is undone first (a copy is deleted, a renamed file moved back), then the
    // original returns from temp. Each failure is added to the reason.
    if (restored == Moved::Copied) {
      fs::remove(path, ec);
      undone = !ec;
      if (ec) back = "removing " + path + " failed: " + ec.message();
    } else {
      undone = MoveFile(path, chosen, back) != Moved::Not;
    }
    if (!undone || MoveFile(temp, path, back) == Moved::Not) reason += "; " + back;
    return Fail(ctx, "RestoreBackup", failed, reason, title);
  }
  // A copy leaves temp behind in the project folder, so it is deleted here; any error is ignored.
  if (swapped == Moved::Copied) fs::remove(temp, ec);
  Reopen(ctx);
  return BackupOutcome::Done;
}

}  // namespace qc
