// `import-ics PROJECT FILE`: the events of an iCalendar file added to a project.
#include "cli/cli.h"
#include "cli/project_access.h"
#include "importexport/icalendar_import.h"
#include "project/context.h"
#include "project/project_file.h"

namespace qc::cli {
namespace {

int ImportIcs(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 2) {
    Fail(ctx, "Usage: quillion-cli import-ics PROJECT FILE");
    return 2;
  }
  if (!OpenNamedProject(ctx, args[0], "; nothing was imported.")) return 1;
  const ICalendarImportResult result = ImportICalendarFile(ctx, AbsolutePath(args[1]));
  CloseProject(ctx);
  if (!result.ok) {
    Fail(ctx, result.message);
    return 1;
  }
  Report(ctx, result.message);
  return 0;
}

const CliRegistration kImportIcs{
    {"import-ics", "PROJECT FILE", "add the events of an iCalendar (.ics) file to a project",
     ImportIcs}};

}  // namespace
}  // namespace qc::cli
