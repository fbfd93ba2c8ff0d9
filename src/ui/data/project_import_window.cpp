/*
 * Backs the import-from-project command. ImportFromAnotherProject asks the host for a file until
 * CheckImportSource accepts one, then builds a ProjectImportWindow that lists the source's events,
 * and hands that window to the show callback. The window keeps the chosen row indexes, and Import
 * turns them into event ids for ImportFromProject.
 */
#include "ui/data/project_import_window.h"

#include "core/activity_log.h"
#include "core/dates.h"
#include "core/host.h"
#include "core/text.h"
#include "project/context.h"
#include "project/database.h"

namespace qc {
namespace {

// The refusal CheckImportSource gives for a file it could not read, as opposed to one that
// is merely the wrong file: that one ends the command instead of asking again.
bool IsReadFailure(const std::string& refusal) {
  // rfind with position 0 only matches at the start, so this is a prefix test.
  return refusal.rfind("Unable to continue import - there was an error (", 0) == 0;
}

}  // namespace

ProjectImportWindow::ProjectImportWindow(Context& context, std::string path)
    : context_(context), path_(Trim(path)) {
  try {
    for (const SourceEvent& event : ListSourceEvents(context_, path_))
      rows_.push_back({event.eventId,
                       FormatDate(event.whenDate, context_.UserSettings.ShortDateFormat),
                       event.calName, event.fullName});
  } catch (const DatabaseError& e) {
    // The message is built from the error's code, its description and the trimmed path, then
    // written to the log before it is shown.
    const std::string message = ProjectImportErrorMessage(e.code(), DescribeFailure(e), path_);
    context_.log.WriteLog(message, kLevelErrorsOnly);
    context_.host().Message(message, "", Icon::Warning);
  }
}

std::string ProjectImportWindow::countText() const {
  return std::to_string(rows_.size()) + " events listed";
}

void ProjectImportWindow::Select(const std::vector<int>& rows) {
  selection_.clear();
  for (const int row : rows)
    if (row >= 0 && static_cast<std::size_t>(row) < rows_.size()) selection_.push_back(row);
}

void ProjectImportWindow::SelectAll() {
  selection_.clear();
  // SelectAll chooses every row in order, from 0 to the last.
  for (std::size_t row = 0; row < rows_.size(); ++row) selection_.push_back(static_cast<int>(row));
}

ProjectImportResult ProjectImportWindow::Import() {
  // With no row chosen, a default-built result is returned and ImportFromProject is not called.
  if (!canImport()) return {};
  std::vector<std::int32_t> ids;
  // The ids follow the selection's order, that is, the order in which the rows were chosen.
  for (const int row : selection_) ids.push_back(rows_[static_cast<std::size_t>(row)].eventId);
  return ImportFromProject(context_, path_, ids);
}

bool ImportFromAnotherProject(Context& ctx, const ShowProjectImportWindow& show) {
  Host& host = ctx.host();
  FileChoice choice;
  choice.mode = FileChoice::Mode::Open;
  choice.filter = kProjectImportFilter;
  choice.initialFolder = ctx.app.AppFolder;
  choice.mustExist = true;
  for (;;) {
    const std::optional<std::string> chosen = host.ChooseFile(choice);
    // A cancelled dialog or a blank path ends the command with false.
    if (!chosen) return false;
    const std::string path = Trim(*chosen);
    if (path.empty()) return false;
    if (const std::optional<std::string> refusal = CheckImportSource(ctx, path)) {
      host.Message(*refusal, "", Icon::Warning);
      // A read failure ends the command; any other refusal opens the file dialog again with the
      // same settings.
      if (IsReadFailure(*refusal)) return false;
      continue;
    }
    ProjectImportWindow window(ctx, path);
    // The command's answer is whatever show returns.
    return show(window);
  }
}

}  // namespace qc
