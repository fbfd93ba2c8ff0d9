/*
 * Asks for a target file beside the project and runs the CSV export on it; a cancelled dialog
 * returns false.
 */
#include "ui/data/csv_export_command.h"

#include "importexport/csv_export.h"
#include "project/context.h"
#include "project/export_target.h"

namespace qc {

bool ExportCommaDelimited(Context& ctx) {
  const std::optional<std::string> path = ChooseExportBesideProject(ctx, kCsvExportFilter, "csv");
  if (!path) return false;
  return ExportCsv(ctx, *path).ok;
}

}  // namespace qc
