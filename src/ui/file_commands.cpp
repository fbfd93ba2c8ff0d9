/*
 * Carries out New, Open and Save As for the project file. Each command picks a file through the
 * host, closes the current project and then opens the chosen file through OpenInstead. OpenProject
 * takes no path and works from App().ProjectPath, so that path is set before each call. When
 * creating, copying or opening fails, the previous path is restored and reopened and the command
 * reports Failed, while MustEnd is passed straight back.
 */
#include "ui/file_commands.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/host.h"
#include "core/paths.h"
#include "project/file_transfer.h"
#include "project/project_dialogs.h"
#include "project/project_file.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// Every project dialog starts in the project folder with the project file filter.
FileChoice ProjectDialog(FileChoice::Mode mode, std::string title, std::string fileName,
                         bool mustExist) {
  return DialogInProjectFolder(mode, std::move(title), kProjectFilter, std::move(fileName),
                               mustExist);
}

// Asks until the user picks a file that may be replaced; nothing when cancelled.
std::optional<std::string> ChooseReplaceable(const FileChoice& dialog, const std::string& question) {
  Host& host = CurrentHost();
  // A name that does not exist yet returns at once. The open project's own file is refused and the
  // user is asked again, and declining to overwrite also asks again.
  for (;;) {
    const auto file = host.ChooseFile(dialog);
    if (!file) return std::nullopt;
    std::error_code ec;
    // If existence cannot be determined, this overload returns false, so the path is treated as
    // new.
    if (!fs::exists(*file, ec)) return file;
    if (SameFile(*file, App().ProjectPath)) {
      host.Message("You can not overwrite the currently open file", "Can't Overwrite Open File",
                   Icon::Warning);
      continue;
    }
    if (host.Ask(*file + question, "Overwrite existing file?", Buttons::YesNo, Icon::Warning) ==
        Answer::Yes)
      return file;
  }
}

// Always reports Failed, even when the reopen succeeds; an empty previous path leaves no project
// open.
FileCommandResult ReopenPrevious(const std::string& previous) {
  App().ProjectPath = previous;
  if (!previous.empty()) {
    WriteLog("Reopening " + previous + ".", kLevelTerse);
    OpenProject();
  }
  return FileCommandResult::Failed;
}

// Opens path as the project; when that fails the previous project comes back.
FileCommandResult OpenInstead(const std::string& path, const std::string& previous) {
  App().ProjectPath = path;
  const ProjectStatus status = OpenProject();
  if (status == ProjectStatus::Ok) return FileCommandResult::Opened;
  if (status == ProjectStatus::MustEnd) return FileCommandResult::MustEnd;
  return ReopenPrevious(previous);
}

}  // namespace

FileCommandResult FileNew() {
  const auto file = ChooseReplaceable(
      ProjectDialog(FileChoice::Mode::Open, "Create New Quillion Creator Project", "", false),
      " already exists, are you sure you wish to overwrite this file, with a new empty calendar "
      "project?");
  if (!file) return FileCommandResult::Unchanged;
  const std::string previous = App().ProjectPath;
  // The current project is closed before the new one is created, so a failure must reopen
  // previous.
  CloseProject();
  const ProjectStatus created = CreateProject(*file);
  if (created == ProjectStatus::MustEnd) return FileCommandResult::MustEnd;
  if (created != ProjectStatus::Ok) return ReopenPrevious(previous);
  return OpenInstead(*file, previous);
}

FileCommandResult FileOpen() {
  const auto file =
      CurrentHost().ChooseFile(ProjectDialog(FileChoice::Mode::Open, "", "", true));
  // Choosing the file that is already open changes nothing and closes nothing.
  if (!file || SameFile(*file, App().ProjectPath)) return FileCommandResult::Unchanged;
  const std::string previous = App().ProjectPath;
  CloseProject();
  return OpenInstead(*file, previous);
}

FileCommandResult FileSaveAs() {
  const std::string current = App().ProjectPath;
  const auto file = ChooseReplaceable(
      ProjectDialog(FileChoice::Mode::Save, "", current, false),
      " already exists, are you sure you wish to overwrite the file?");
  if (!file) return FileCommandResult::Unchanged;
  // The project is closed before its file is copied to the chosen path.
  CloseProject();
  // A file being overwritten keeps its content until the copy is complete.
  std::string reason;
  if (!CopyOver(current, *file, reason)) {
    WriteLog("Error in File Save As: " + reason, kLevelErrorsOnly);
    CurrentHost().Message("Unable to save the calendar database as " + *file + " (" + reason +
                              ").",
                          "Unable to save calendar database", Icon::Warning);
    // After a failed copy, the original project is reopened and Failed is returned.
    return ReopenPrevious(current);
  }
  return OpenInstead(*file, current);
}

}  // namespace qc
