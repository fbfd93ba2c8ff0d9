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
#include "project/file_transfer.h"
#include "project/project_dialogs.h"
#include "project/project_file.h"
#include "project/project_password.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

void RemoveWithJournal(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  fs::remove(path + "-journal", ec);
}

void Reopen(Context& ctx) {
  // The reopen reports its own failures.
  OpenProject(ctx, ctx.app.ProjectPath);
}

BackupOutcome Fail(Context& ctx, const char* procedure, const std::string& message,
                   const std::string& reason, const char* title) {
  ctx.log.WriteLog(std::string("Error in ") + procedure + ": " + reason, kLevelErrorsOnly);
  ctx.host().Message(message + " (" + reason + ").", title, Icon::Warning);
  Reopen(ctx);
  return BackupOutcome::Failed;
}

FileChoice BackupDialog(const Context& ctx, std::string title, std::string fileName,
                        bool mustExist) {
  return DialogInProjectFolder(ctx.app.ProjectPath,
                               mustExist ? FileChoice::Mode::Open : FileChoice::Mode::Save,
                               std::move(title), kBackupFilter, std::move(fileName), mustExist);
}

}  // namespace

std::string DefaultBackupPath(const std::string& projectPath) {
  return BesideProject(projectPath, "", ".bcl");
}

void CompactDatabase(const std::string& source, const std::string& destination,
                     const std::string& key) {
  std::error_code ec;
  if (fs::exists(destination, ec))
    throw DatabaseError(DbFailure::Other, 0, destination + " already exists");
  if (!fs::is_regular_file(source, ec))
    throw DatabaseError(DbFailure::Missing, 0, "No file at " + source);
  try {
    // The attached copy is created with the main connection's open flags.
    Database db = Database::Open(source, key, Database::Mode::ReadWriteCreate);
    Statement attach = db.Prepare("ATTACH DATABASE ?1 AS compacted KEY ?2");
    attach.Bind(1, destination).Bind(2, key).Run();
    db.Exec("SELECT sqlcipher_export('compacted')");
    db.Exec("DETACH DATABASE compacted");
  } catch (...) {
    RemoveWithJournal(destination);
    throw;
  }
}

BackupOutcome BackupAndCompact(Context& ctx) {
  const std::string path = ctx.app.ProjectPath;
  CloseProject(ctx);
  Host& host = ctx.host();

  std::string chosen;
  for (;;) {
    ctx.log.WriteLog(kBackupStartLine, kLevelTerse);
    const auto file = host.ChooseFile(
        BackupDialog(ctx, " Select Backup Location", DefaultBackupPath(path), false));
    if (!file) {
      Reopen(ctx);
      return BackupOutcome::Cancelled;
    }
    std::error_code ec;
    if (!fs::exists(*file, ec)) {
      chosen = *file;
      break;
    }
    // Overwriting the project with its own backup would delete it.
    if (SameFile(*file, path)) {
      host.Message(kOverwriteOpenFileText, kOverwriteOpenFileTitle, Icon::Warning);
      continue;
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
  CloseProject(ctx);
  Host& host = ctx.host();
  host.Progress({" Backup Calendar Database", "Deleting previous backup...", -1, -1});
  ctx.log.WriteLog("Deleting previous backup...", kLevelTerse);
  // The previous backup is replaced in one step by the move below, so that a failure
  // keeps it.

  host.Progress({"", "Backing up calendar...", -1, -1});
  ctx.log.WriteLog("Renaming current database to backup....", kLevelTerse);
  std::string reason;
  const Moved moved = MoveFile(path, chosen, reason);
  if (moved == Moved::Not) return Fail(ctx, "BackupAndCompact", failed, reason, title);

  host.Progress({"", "Compacting calendar...", -1, -1});
  ctx.log.WriteLog("Compacting database...", kLevelTerse);
  try {
    if (moved == Moved::Renamed) {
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
  return RestoreFrom(ctx, *file);
}

BackupOutcome RestoreFrom(Context& ctx, const std::string& chosen) {
  const std::string path = ctx.app.ProjectPath;
  const char* const title = "Unable to restore calendar database";
  CloseProject(ctx);
  Host& host = ctx.host();
  const std::string failed = "The backup " + chosen + " could not be restored; the calendar "
                             "database " + path + " has been left as it was";
  if (SameFile(chosen, path))
    return Fail(ctx, "RestoreBackup", failed, "the backup is the calendar database itself", title);
  // Swapping in a file that can not be opened would leave no usable project.
  if (!IsProjectFile(chosen, ProjectPassword(ctx.app.SettingsFile)))
    return Fail(ctx, "RestoreBackup", failed,
                "the backup is not a calendar database this software can "
                "open",
                title);

  host.Progress({" Restore Calendar Database", "Restoring calendar database, please wait...", -1, -1});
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
  if (MoveFile(path, temp, reason) == Moved::Not)
    return Fail(ctx, "RestoreBackup", failed, reason, title);
  ctx.log.WriteLog("Restoring backup to current database...", kLevelTerse);
  const Moved restored = MoveFile(chosen, path, reason);
  if (restored == Moved::Not) {
    if (MoveFile(temp, path, back) == Moved::Not) reason += "; " + back;
    return Fail(ctx, "RestoreBackup", failed, reason, title);
  }
  ctx.log.WriteLog("Swapping original to backup...", kLevelTerse);
  const Moved swapped = MoveFile(temp, chosen, reason);
  if (swapped == Moved::Not) {
    // The backup goes back where it was (a copied one simply goes), then the original.
    bool undone = true;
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
  if (swapped == Moved::Copied) fs::remove(temp, ec);
  Reopen(ctx);
  return BackupOutcome::Done;
}

}  // namespace qc
