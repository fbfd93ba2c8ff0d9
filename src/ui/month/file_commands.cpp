/*
 * Runs the New, Open and Save As commands. Each asks the host for a file, closes the open project
 * only once the choice is settled, then opens the new one. If that fails, the previous path is
 * opened again and the command reports Failed; MustEnd from creating or opening passes straight
 * up. ChooseReplaceable holds the questions about existing files, while OpenInstead and
 * ReopenPrevious handle recovery.
 */
#include "ui/month/file_commands.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/host.h"
#include "core/paths.h"
#include "project/context.h"
#include "project/file_transfer.h"
#include "project/new_project_pages.h"
#include "project/project_dialogs.h"
#include "project/project_file.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

FileChoice ProjectDialog(const Context& ctx, FileChoice::Mode mode, std::string title,
                         std::string fileName, bool mustExist) {
  return DialogInProjectFolder(ctx.app.ProjectPath, mode, std::move(title), kProjectFilter,
                               std::move(fileName), mustExist);
}

// Asks until the user picks a file that may be replaced; nothing when cancelled.
std::optional<std::string> ChooseReplaceable(Context& ctx, const FileChoice& dialog,
                                             const std::string& question) {
  Host& host = ctx.host();
  // A file that does not exist is returned at once; an error while checking counts as not
  // existing. The open project is refused and the dialog shown again. Any other existing file
  // needs Yes, and No shows the dialog again.
  for (;;) {
    const auto file = host.ChooseFile(dialog);
    if (!file) return std::nullopt;
    std::error_code ec;
    if (!fs::exists(*file, ec)) return file;
    if (SameFile(*file, ctx.app.ProjectPath)) {
      host.Message("You can not overwrite the currently open file", "Can't Overwrite Open File",
                   Icon::Warning);
      continue;
    }
    if (host.Ask(*file + question, "Overwrite existing file?", Buttons::YesNo, Icon::Warning) ==
        Answer::Yes)
      return file;
  }
}

// Always returns Failed, even with no previous path or when reopening fails too, since
// OpenProject's status is not checked here.
FileCommandResult ReopenPrevious(Context& ctx, const std::string& previous) {
  if (!previous.empty()) {
    ctx.log.WriteLog("Reopening " + previous + ".", kLevelTerse);
    OpenProject(ctx, previous);
  }
  return FileCommandResult::Failed;
}

// Opens path as the project; when that fails the previous project comes back.
FileCommandResult OpenInstead(Context& ctx, const std::string& path, const std::string& previous) {
  const ProjectStatus status = OpenProject(ctx, path);
  if (status == ProjectStatus::Ok) return FileCommandResult::Opened;
  if (status == ProjectStatus::MustEnd) return FileCommandResult::MustEnd;
  return ReopenPrevious(ctx, previous);
}

}  // namespace

FileCommandResult FileNew(Context& ctx) {
  const auto file = ChooseReplaceable(
      ctx,
      ProjectDialog(ctx, FileChoice::Mode::Open, "Create New Quillion Creator Project", "", false),
      " already exists, are you sure you wish to overwrite this file, with a new empty calendar "
      "project?");
  if (!file) return FileCommandResult::Unchanged;
  const std::string previous = ctx.app.ProjectPath;
  CloseProject(ctx);
  const ProjectStatus created = CreateProject(ctx, *file);
  // Creation runs after the current project is closed. A failed creation reopens the previous
  // project without trying the new file.
  if (created == ProjectStatus::MustEnd) return FileCommandResult::MustEnd;
  if (created != ProjectStatus::Ok) return ReopenPrevious(ctx, previous);
  const FileCommandResult opened = OpenInstead(ctx, *file, previous);
  // Pages are put beside the project only when the new project actually opened.
  if (opened == FileCommandResult::Opened) PutPagesBesideProject(ctx);
  return opened;
}

FileCommandResult FileOpen(Context& ctx) {
  const auto file = ctx.host().ChooseFile(ProjectDialog(ctx, FileChoice::Mode::Open, "", "", true));
  // Choosing the open project again does nothing: it is neither closed nor reopened.
  if (!file || SameFile(*file, ctx.app.ProjectPath)) return FileCommandResult::Unchanged;
  const std::string previous = ctx.app.ProjectPath;
  CloseProject(ctx);
  return OpenInstead(ctx, *file, previous);
}

FileCommandResult FileSaveAs(Context& ctx) {
  const std::string current = ctx.app.ProjectPath;
  const auto file =
      ChooseReplaceable(ctx, ProjectDialog(ctx, FileChoice::Mode::Save, "", current, false),
                        " already exists, are you sure you wish to overwrite the file?");
  if (!file) return FileCommandResult::Unchanged;
  // The project is closed before the copy. On success the copy is opened; on failure the original
  // path in current is reopened.
  CloseProject(ctx);
  // A file being overwritten keeps its content until the copy is complete.
  std::string reason;
  if (!CopyOver(current, *file, reason)) {
    ctx.log.WriteLog("Error in File Save As: " + reason, kLevelErrorsOnly);
    ctx.host().Message("Unable to save the calendar database as " + *file + " (" + reason + ").",
                       "Unable to save calendar database", Icon::Warning);
    return ReopenPrevious(ctx, current);
  }
  return OpenInstead(ctx, *file, current);
}

}  // namespace qc
