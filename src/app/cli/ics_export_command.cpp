// `export-ics PROJECT FILE`: every event of a project written to an iCalendar file.
#include "cli/cli.h"
#include "cli/project_access.h"
#include "importexport/icalendar_export.h"
#include "project/context.h"
#include "project/project_file.h"

namespace qc::cli {
namespace {

int ExportIcs(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 2) {
    Fail(ctx, "Usage: quillion-cli export-ics PROJECT FILE");
    return 2;
  }
  if (!OpenNamedProject(ctx, args[0], "; nothing was exported.")) return 1;
  const ICalendarExportResult result = ExportICalendarFile(ctx, AbsolutePath(args[1]));
  CloseProject(ctx);
  if (!result.ok) {
    Fail(ctx, result.message);
    return 1;
  }
  Report(ctx, result.message);
  return 0;
}

const CliRegistration kExportIcs{
    {"export-ics", "PROJECT FILE", "write every event of a project to an iCalendar (.ics) file",
     ExportIcs}};

}  // namespace
}  // namespace qc::cli
