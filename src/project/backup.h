// Backup & Compact and Restore of the open project. Both close the project, ask for a
// file through the host, do their file moves, and reopen the project whatever happened.
// On any failure the project file is put back where it was and the failure is reported.
#pragma once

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

// The proposed backup of a project: its folder + its file name less the last four
// characters + ".bcl" ("/cal/club.qlf" -> "/cal/club.bcl").
std::string DefaultBackupPath(const std::string& projectPath);

// Moves the project file to a backup file the user picks and writes a compacted copy,
// with the same password, back in its place.
BackupOutcome BackupAndCompact(Context& context);
// The same with the backup file chosen already (replaced when it exists; it must not be the
// project itself): the steps after the file dialog.
BackupOutcome BackupTo(Context& context, const std::string& backup);

// Swaps a backup file the user picks with the project file, so restoring the same file
// again undoes it.
BackupOutcome RestoreBackup(Context& context);
// The same with the backup file chosen already: the steps after the file dialog.
BackupOutcome RestoreFrom(Context& context, const std::string& backup);

// Writes a compacted copy of the project at source to destination (which must not
// exist), both encrypted with key. Throws DatabaseError; a partial destination is removed.
void CompactDatabase(const std::string& source, const std::string& destination,
                     const std::string& key);

}  // namespace qc
