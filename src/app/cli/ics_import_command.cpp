// `import-ics PROJECT FILE`: the events of an iCalendar file added to a project.
#include "cli/cli.h"
#include "cli/project_access.h"
#include "importexport/icalendar_import.h"
#include "project/context.h"

namespace qc::cli {
namespace {

int ImportIcs(Context& ctx, const std::vector<std::string>& args) {
  return RunProjectFileCommand(ctx, args, "import-ics PROJECT FILE", "; nothing was imported.",
                               [](Context& context, const std::string& file) {
                                 const ICalendarImportResult result = ImportICalendarFile(context, file);
                                 return FileWorkResult{result.ok, result.message};
                               });
}

const CliRegistration kImportIcs{
    {"import-ics", "PROJECT FILE", "add the events of an iCalendar (.ics) file to a project",
     ImportIcs}};

}  // namespace
}  // namespace qc::cli
