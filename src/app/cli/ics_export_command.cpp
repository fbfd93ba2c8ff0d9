// `export-ics [--force] PROJECT FILE`: every event of a project written to an iCalendar file.
#include "cli/cli.h"
#include "cli/project_access.h"
#include "importexport/icalendar_export.h"
#include "project/context.h"

namespace qc::cli {
namespace {

constexpr const char* kUsage = "[--force] PROJECT FILE";

int ExportIcs(Context& ctx, const std::vector<std::string>& args) {
  return RunExportCommand(ctx, args, "export-ics " + std::string(kUsage),
                          [](Context& context, const std::string& file) {
                            const ICalendarExportResult result = ExportICalendarFile(context, file);
                            return FileWorkResult{result.ok, result.message};
                          });
}

const CliRegistration kExportIcs{
    {"export-ics", kUsage,
     "write every event of a project to an iCalendar (.ics) file; --force replaces an existing one",
     ExportIcs}};

}  // namespace
}  // namespace qc::cli
