// Opening the project a subcommand names.
#pragma once

#include <string>

namespace qc::cli {

// The path made absolute and normalised; the path itself when that fails.
std::string AbsolutePath(const std::string& path);

// Makes path the open project (App().ProjectPath) and opens it; on failure reports
// "The calendar <path> could not be opened" + consequence and answers false.
// consequence is e.g. "; nothing was generated." or ".".
bool OpenNamedProject(const std::string& path, const std::string& consequence);

}  // namespace qc::cli
