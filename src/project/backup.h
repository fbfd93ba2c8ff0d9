// Backup & Compact and Restore of the open project. Both close the project, ask for a
// file through the host, do their file moves, and reopen the project whatever happened.
// On any failure the project file is put back where it was and the failure is reported.
#pragma once

#include <optional>
#include <string>

namespace qc {

class Context;

inline constexpr const char* kBackupFilter = "Quillion Creator Backup (*.bcl)|*.bcl";

// Texts of the confirmation window the desktop program shows before each command.
inline constexpr const char* kBackupConfirmCaption = " Backup & Compact Calendar Database";
inline constexpr const char* kBackupConfirmText =
    "This process will create a backup copy of your calendar database, then compact the current "
    "working catalog to save space on your hard drive, and keep the calendar database in good "
    "order and improve performance.";
inline constexpr const char* kRestoreConfirmCaption = " Restore Calendar Database";
inline constexpr const char* kRestoreConfirmText =
    "This process will restore a previously backed up copy of your calendar database, the "
    "current working copy of your calendar will replace the previously backed up copy you are "
    "now restoring.  If you wish to undo the changes you are about to make, run this restore "
    "procedure again (before you backup your catalog again).";

// The first log line of each command, written before its file is chosen.
inline constexpr const char* kBackupStartLine = "Backing up calendar database...";
inline constexpr const char* kRestoreStartLine = "Restoring database...";
// A backup may not replace the project it is made of.
inline constexpr const char* kOverwriteOpenFileText = "You can not overwrite the currently open file";
inline constexpr const char* kOverwriteOpenFileTitle = "Can't Overwrite Open File";

enum class BackupOutcome { Done, Cancelled, Failed };

// Why a file may not become a project's backup: the message and its title.
struct BackupTargetRefusal {
  std::string text;
  std::string title;
};

// Why target may not be replaced by a backup of the project at projectPath: it is the
// project itself, no regular file, or another calendar project (a live one, or the backup
// of another). A missing file, this project's own backup (it records this project, or,
// made by an older build, records none and lies where this project's backups go) and any
// other file may be replaced: nothing. An existing project is opened with password.
std::optional<BackupTargetRefusal> RefuseBackupTarget(const std::string& projectPath,
                                                      const std::string& target,
                                                      const std::string& password);

// The project a backup records being made of, when that is not projectPath (restoring it
// would put another calendar in this one's place); empty when it is, when the file is no
// project, and for a backup of an older build, which records none.
std::string OtherProjectOfBackup(const std::string& backup, const std::string& projectPath,
                                 const std::string& password);
// The warning about such a backup: "The backup B was made of the calendar O, not of P."
std::string OtherProjectBackupText(const std::string& backup, const std::string& other,
                                   const std::string& projectPath);

// The proposed backup of a project: its folder + its file name less the last four
// characters + ".bcl" ("/cal/club.qlf" -> "/cal/club.bcl").
std::string DefaultBackupPath(const std::string& projectPath);

// Moves the project file to a backup file the user picks and writes a compacted copy,
// with the same password, back in its place. The project first records its own path, so
// that its backups (and the compacted copy) name the project they were made of.
BackupOutcome BackupAndCompact(Context& context);
// The same with the backup file chosen already (replaced when it exists; RefuseBackupTarget
// must have passed it): the steps after the file dialog.
BackupOutcome BackupTo(Context& context, const std::string& backup);

// Swaps a backup file the user picks with the project file, so restoring the same file
// again undoes it. A backup of another project is restored only when the user says so.
BackupOutcome RestoreBackup(Context& context);
// The same with the backup file chosen already, without that question: the steps after
// the file dialog.
BackupOutcome RestoreFrom(Context& context, const std::string& backup);

// Writes a compacted copy of the project at source to destination (which must not
// exist), both encrypted with key. Throws DatabaseError; a partial destination is removed.
void CompactDatabase(const std::string& source, const std::string& destination,
                     const std::string& key);

}  // namespace qc
