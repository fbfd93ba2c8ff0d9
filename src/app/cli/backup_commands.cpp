// `backup PROJECT [FILE] [--overwrite]` and `restore [--force] PROJECT FILE`: the desktop
// program's Backup & Compact and Restore, with the file named on the command line instead
// of chosen in a dialog, and an option where the desktop program asks. Their failures are
// reported as the desktop program reports them.
#include <filesystem>
#include <system_error>

#include "cli/cli.h"
#include "cli/project_access.h"
#include "core/activity_log.h"
#include "core/app_state.h"
#include "project/backup.h"
#include "project/context.h"
#include "project/project_dialogs.h"
#include "project/project_file.h"
#include "project/project_password.h"

namespace qc::cli {
namespace {

constexpr const char* kOverwriteOption = "--overwrite";
constexpr const char* kForceOption = "--force";

// The arguments that are no option, and whether option was among them; false when any
// other option was.
bool SplitArguments(const std::vector<std::string>& args, const char* option,
                    std::vector<std::string>& paths, bool& given) {
  given = false;
  for (const std::string& arg : args) {
    if (arg == option) given = true;
    else if (arg.starts_with("--")) return false;
    else paths.push_back(arg);
  }
  return true;
}

int Backup(Context& ctx, const std::vector<std::string>& args) {
  std::vector<std::string> paths;
  bool overwrite = false;
  if (!SplitArguments(args, kOverwriteOption, paths, overwrite) || paths.empty() ||
      paths.size() > 2) {
    Fail(ctx, "Usage: quillion-cli backup PROJECT [FILE] [--overwrite]");
    return 2;
  }
  if (!OpenNamedProject(ctx, paths[0], "; nothing was backed up.")) return 1;
  const std::string project = ctx.app.ProjectPath;
  const std::string backup =
      paths.size() == 2 ? AbsolutePath(paths[1]) : DefaultBackupPath(project);
  ctx.log.WriteLog(kBackupStartLine, kLevelTerse);
  std::error_code ec;
  std::string refusal;
  if (const auto refused =
          RefuseBackupTarget(project, backup, ProjectPassword(ctx.app.SettingsFile)))
    refusal = refused->text;
  else if (std::filesystem::exists(backup, ec) && !overwrite)
    refusal = backup + " already exists; give " + kOverwriteOption +
              " to replace it with a new backup.";
  if (!refusal.empty()) {
    CloseProject(ctx);
    Fail(ctx, refusal + " Nothing was backed up.");
    return 1;
  }
  const BackupOutcome outcome = BackupTo(ctx, backup);
  CloseProject(ctx);
  if (outcome != BackupOutcome::Done) return 1;
  Report(ctx, "Backed up " + project + " to " + backup + " and compacted the project.");
  return 0;
}

int Restore(Context& ctx, const std::vector<std::string>& args) {
  std::vector<std::string> paths;
  bool force = false;
  if (!SplitArguments(args, kForceOption, paths, force) || paths.size() != 2) {
    Fail(ctx, "Usage: quillion-cli restore [--force] PROJECT FILE");
    return 2;
  }
  // A project that no longer opens is what a restore is for: it is not opened first.
  ctx.app.ProjectPath = AbsolutePath(paths[0]);
  const std::string backup = AbsolutePath(paths[1]);
  ctx.log.WriteLog(kRestoreStartLine, kLevelTerse);
  if (const std::string other =
          OtherProjectOfBackup(backup, ctx.app.ProjectPath, ProjectPassword(ctx.app.SettingsFile));
      !other.empty() && !force) {
    Fail(ctx, OtherProjectBackupText(backup, other, ctx.app.ProjectPath) +
                  " Nothing was restored; give " + kForceOption + " to restore it anyway.");
    return 1;
  }
  const BackupOutcome outcome = RestoreFrom(ctx, backup);
  const bool opened = ctx.ProjectDatabase.IsOpen();
  CloseProject(ctx);
  if (outcome != BackupOutcome::Done) return 1;
  Report(ctx, "Restored " + backup + " as " + ctx.app.ProjectPath + "; " + backup +
                  " now holds the project as it was, so restoring it again undoes this.");
  if (!opened) {
    Fail(ctx, "The restored calendar " + ctx.app.ProjectPath + " could not be opened.");
    return 1;
  }
  return 0;
}

const CliRegistration kBackup{{"backup", "PROJECT [FILE] [--overwrite]",
                               "back the project up (to PROJECT less .qlf + .bcl) and compact it",
                               Backup}};
const CliRegistration kRestore{
    {"restore", "[--force] PROJECT FILE",
     "swap a backup file with the project (again: undone); --force restores the backup of "
     "another project",
     Restore}};

}  // namespace
}  // namespace qc::cli
