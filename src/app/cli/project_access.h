// Opening the project a subcommand names.
#pragma once

#include <string>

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

}  // namespace qc::cli
