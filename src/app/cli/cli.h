// The quillion-cli subcommands: each source file registers its own with a static
// CliRegistration, so adding a subcommand touches no other file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qc {
class Context;
}

namespace qc::cli {

struct CliCommand {
  std::string name;
  std::string usage;    // arguments, e.g. "PROJECT FROM TO"
  std::string summary;  // one line for help
  // Returns the process exit code: 0 when everything succeeded. context is the running
  // program's, made by main.
  std::function<int(Context& context, const std::vector<std::string>& args)> run;
  // Commands that work on the program folder get the engine started first
  // (log folder, start banner, user settings).
  bool needsEngine = true;
};

struct CliRegistration {
  explicit CliRegistration(CliCommand command);
};

const std::vector<CliCommand>& Commands();

// Prints a line to standard output and writes it to the activity log at level terse.
void Report(Context& context, const std::string& line);
// Prints an error to standard error and writes it to the log at level "errors only".
void Fail(Context& context, const std::string& line);

}  // namespace qc::cli
