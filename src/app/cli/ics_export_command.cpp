// `export-ics PROJECT FILE`: every event of a project written to an iCalendar file.
#include "cli/cli.h"
#include "cli/project_access.h"
#include "importexport/icalendar_export.h"
#include "project/context.h"

namespace qc::cli {
namespace {

int ExportIcs(Context& ctx, const std::vector<std::string>& args) {
  return RunProjectFileCommand(ctx, args, "export-ics PROJECT FILE", "; nothing was exported.",
                               [](Context& context, const std::string& file) {
                                 const ICalendarExportResult result = ExportICalendarFile(context, file);
                                 return FileWorkResult{result.ok, result.message};
                               });
}

const CliRegistration kExportIcs{
    {"export-ics", "PROJECT FILE", "write every event of a project to an iCalendar (.ics) file",
     ExportIcs}};

}  // namespace
}  // namespace qc::cli
