#include "ui/data/csv_export_command.h"

#include "core/host.h"
#include "core/paths.h"
#include "importexport/csv_export.h"
#include "project/context.h"
#include "project/export_target.h"

namespace qc {

bool ExportCommaDelimited(Context& ctx) {
  FileChoice choice;
  choice.mode = FileChoice::Mode::Save;
  choice.filter = kCsvExportFilter;
  choice.initialFolder = GetDirectoryPart(ctx.app.ProjectPath);
  const std::optional<std::string> path = ChooseExportFile(ctx, choice, "csv");
  if (!path) return false;
  return ExportCsv(ctx, *path).ok;
}

}  // namespace qc
