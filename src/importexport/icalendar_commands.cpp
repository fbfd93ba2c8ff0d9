/*
 * Connects the import and export menu commands to the host's file dialog and to the iCalendar
 * import and export work. Each shows the result message, with an information icon on success and a
 * warning otherwise.
 */
#include "importexport/icalendar_commands.h"

#include "core/app_state.h"
#include "core/host.h"
#include "core/paths.h"
#include "importexport/icalendar_export.h"
#include "importexport/icalendar_import.h"
#include "project/context.h"
#include "project/export_target.h"

namespace qc {
namespace {

constexpr const char* kFilter = "iCalendar Files (*.ics)|*.ics";

}  // namespace

bool ImportEventsFromICalendar(Context& ctx) {
  FileChoice choice;
  choice.mode = FileChoice::Mode::Open;
  choice.filter = kFilter;
  // The open dialog starts in the folder of the current project.
  choice.initialFolder = GetDirectoryPart(ctx.app.ProjectPath);
  choice.mustExist = true;
  const std::optional<std::string> path = ctx.host().ChooseFile(choice);
  if (!path) return false;
  const ICalendarImportResult result = ImportICalendarFile(ctx, *path);
  ctx.host().Message(result.message, "", result.ok ? Icon::Information : Icon::Warning);
  // True only when the import succeeded and stored at least one event.
  return result.ok && result.imported > 0;
}

void ExportEventsToICalendar(Context& ctx) {
  // The export file is chosen by ChooseExportBesideProject rather than directly through the host.
  const std::optional<std::string> path = ChooseExportBesideProject(ctx, kFilter, "ics");
  if (!path) return;
  const ICalendarExportResult result = ExportICalendarFile(ctx, *path);
  ctx.host().Message(result.message, "", result.ok ? Icon::Information : Icon::Warning);
}

}  // namespace qc
