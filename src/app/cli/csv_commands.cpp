// `import-csv PROJECT FILE --link FIELD=COLUMN ...` and `export-csv [--force] PROJECT FILE`.
// FIELD is one of the nine event-field names ("When Date", "Full Name", ...) and COLUMN a
// column name of the file's first line. The import prints its closing message and fails
// when the file was refused or an error stopped it; skipped records alone are no failure.
#include <algorithm>
#include <iostream>

#include "cli/cli.h"
#include "cli/project_access.h"
#include "core/activity_log.h"
#include "importexport/csv_export.h"
#include "importexport/csv_import.h"
#include "project/context.h"
#include "project/project_file.h"

namespace qc::cli {
namespace {

// The closing messages are printed by the commands, not on standard error as the headless
// host would.
class QuietHost : public HeadlessHost {
 public:
  void Message(const std::string&, const std::string&, Icon) override {}
};

// Fills links from the --link arguments; false (after saying why) on a bad one.
bool ReadLinks(Context& ctx, const std::vector<std::string>& args, const CsvSource& source,
               ImportLinks& links) {
  for (std::size_t i = 2; i < args.size(); ++i) {
    std::string link = args[i];
    if (link == "--link" && i + 1 < args.size()) {
      link = args[++i];
    } else if (link.starts_with("--link=")) {
      link = link.substr(7);
    } else {
      Fail(ctx, "Unknown argument " + args[i] + ": expected --link FIELD=COLUMN.");
      return false;
    }
    const std::size_t eq = link.find('=');
    const auto field = eq == std::string::npos ? std::nullopt : ImportFieldIndex(link.substr(0, eq));
    if (!field) {
      std::string names;
      for (const char* name : kImportFieldNames) names += std::string(names.empty() ? "" : ", ") + name;
      Fail(ctx, "Not a link FIELD=COLUMN with one of the fields " + names + ": " + link);
      return false;
    }
    const std::string column = link.substr(eq + 1);
    if (std::find(source.columns.begin(), source.columns.end(), column) == source.columns.end()) {
      Fail(ctx, "The file has no column named " + column + ".");
      return false;
    }
    for (std::size_t other = 0; other < links.size(); ++other) {
      if ((other == *field && !links[other].empty()) || (other != *field && links[other] == column)) {
        Fail(ctx, "A field and a column can each be linked once only: " + link);
        return false;
      }
    }
    links[*field] = column;
  }
  if (!LinksComplete(links)) {
    Fail(ctx, "Link the columns of \"When Date\" and \"Full Name\" (--link \"When Date=COLUMN\").");
    return false;
  }
  return true;
}

int ImportCsv(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() < 2) {
    Fail(ctx, "Usage: quillion-cli import-csv PROJECT FILE --link FIELD=COLUMN ...");
    return 2;
  }
  const std::string file = AbsolutePath(args[1]);
  CsvSource source;
  if (const CsvSourceStatus status = OpenCsvSource(file, source); status != CsvSourceStatus::Ok) {
    Fail(ctx, CsvSourceMessage(status, source));
    return 1;
  }
  ImportLinks links;
  if (!ReadLinks(ctx, args, source, links)) return 2;
  if (!OpenNamedProject(ctx, args[0], "; nothing was imported.")) return 1;
  QuietHost quiet;
  ScopedHost scoped(ctx, quiet);
  const CsvImportResult result = ImportCsvRecords(ctx, source, links);
  CloseProject(ctx);
  (result.stopped ? std::cerr : std::cout) << result.message << std::endl;
  return result.stopped ? 1 : 0;
}

int ExportCsvCommand(Context& ctx, const std::vector<std::string>& args) {
  return RunExportCommand(ctx, args, "export-csv [--force] PROJECT FILE",
                          [](Context& context, const std::string& file) {
                            QuietHost quiet;
                            ScopedHost scoped(context, quiet);
                            const CsvExportResult result = ExportCsv(context, file);
                            return FileWorkResult{result.ok, result.message};
                          });
}

const CliRegistration kImportCsv{
    {"import-csv", "PROJECT FILE --link FIELD=COLUMN ...",
     "import the records of a comma-delimited file as events, columns linked to fields",
     ImportCsv}};
const CliRegistration kExportCsv{
    {"export-csv", "[--force] PROJECT FILE",
     "write every event to a comma-delimited file; --force replaces an existing one",
     ExportCsvCommand}};

}  // namespace
}  // namespace qc::cli
