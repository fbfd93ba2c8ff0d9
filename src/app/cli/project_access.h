// Opening the project a subcommand names.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qc {
class Context;
}

namespace qc::cli {

// The path made absolute and normalised; the path itself when that fails.
std::string AbsolutePath(const std::string& path);

// Makes path the open project of context and opens it; on failure reports
// "The calendar <path> could not be opened" + consequence and answers false.
// consequence is e.g. "; nothing was generated." or ".".
bool OpenNamedProject(Context& context, const std::string& path, const std::string& consequence);

// Closes the open project as the end of an auto-run does: first the single events older
// than the calendar preferences keep are deleted, when they ask for it (reported when any
// were). For the commands a scheduler runs, whatever their outcome.
void CloseAfterAutoRun(Context& context);

// What a command did to a file: whether it worked, and the line that says so.
struct FileWorkResult {
  bool ok = false;
  std::string message;
};

// The body of the "COMMAND PROJECT FILE" subcommands: checks the two arguments (else
// usage, status 2), opens the project (else status 1, reported with consequence), runs
// work with the file's absolute path, closes the project and prints the result's line, which
// work has logged (status 0 when it worked, else 1).
int RunProjectFileCommand(Context& context, const std::vector<std::string>& args,
                          const std::string& usage, const std::string& consequence,
                          const std::function<FileWorkResult(Context&, const std::string&)>& work);

// The body of the "COMMAND [--force] PROJECT FILE" exports (--force before or after the
// other arguments): a file that is a calendar project is refused, and an existing file
// unless --force is given, before anything is opened (status 1); then as
// RunProjectFileCommand.
int RunExportCommand(Context& context, const std::vector<std::string>& args,
                     const std::string& usage,
                     const std::function<FileWorkResult(Context&, const std::string&)>& work);

}  // namespace qc::cli
