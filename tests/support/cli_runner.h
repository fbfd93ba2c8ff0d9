// Runs the built quillion-cli as a user would and captures what it prints.
#pragma once

#include <string>

namespace qc::test {

struct CliResult {
  int exitCode = -1;
  std::string output;  // standard output, and standard error too when merged
  std::string errors;  // standard error when kept apart
};

// args go through the shell: quote what needs quoting. The program folder is the one the
// environment names (a test's TempHome sets QUILLION_HOME).
CliResult RunCli(const std::string& args, bool mergeErrors = true);

}  // namespace qc::test
