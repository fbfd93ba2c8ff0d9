// Runs the built quillion-cli as a user would and captures what it prints.
#pragma once

#include <sys/types.h>

#include <string>

#include "core/dates.h"

namespace qc {
class CoreContext;
}

namespace qc::test {

struct CliResult {
  int exitCode = -1;
  std::string output;  // standard output, and standard error too when merged
  std::string errors;  // standard error when kept apart
};

// The moment every quillion-cli run starts at, in local time: Wednesday 13 March 2024,
// noon. Its clock runs on from there (Debian's faketime), so no test depends on the day it
// runs, and a run never crosses midnight.
LocalNow CliNow();
// Freezes context's clock at CliNow() as well and recomputes its LogFilePath, so that a
// test agrees with the program on today and on today's log file.
void UseCliClock(CoreContext& context);

// text as one word of a shell command line.
std::string ShellQuoted(const std::string& text);

// args go through the shell: quote what needs quoting. The program folder is the one the
// environment names (a test's TempHome sets QUILLION_HOME).
CliResult RunCli(const std::string& args, bool mergeErrors = true);
// A quillion-cli run started as RunCli starts one, but in the background: the test acts
// while it runs (holds its project, kills it). Its standard output and error go to one file.
class CliProcess {
 public:
  explicit CliProcess(const std::string& args);
  ~CliProcess();  // a run still going is killed
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  // Waits until its output holds text; false when the run ended first or after a minute.
  bool WaitForOutput(const std::string& text) const;
  void Kill();  // at once, as SIGKILL does: nothing of the program runs any more
  // Waits for the end: the exit code (-1 when it was killed) and what it printed.
  CliResult Wait();

 private:
  std::string outputFile_;
  pid_t pid_ = -1;
  int status_ = 0;
};

// The same for another built program (e.g. "quillion"); environment, when given, holds
// env(1)'s arguments for the run ("-u DISPLAY NAME=value").
CliResult RunBuilt(const std::string& program, const std::string& args, bool mergeErrors = true,
                   const std::string& environment = "");

}  // namespace qc::test
