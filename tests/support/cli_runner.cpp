/*
 * Runs the built command-line programs as child processes whose wall clock starts at CliNow, and
 * collects their exit code and output. RunBuilt runs a program to completion through popen,
 * reading stdout from the pipe and sending stderr either into it or to a temporary file.
 * CliProcess starts the program in the background through fork and exec, with all output going to
 * a temporary file. A test can then poll WaitForOutput, Kill the process, and Wait for its status.
 * UseCliClock fixes an in-process context's clock to the same moment, so the test and the program
 * agree on today.
 */
#include "support/cli_runner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/app_state.h"
#include "core/context.h"
#include "support/temp_home.h"

namespace qc::test {

// Wraps the text in single quotes and turns each embedded quote into '\'' (close, escaped quote,
// reopen). For example, it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

namespace {

// Debian's libfaketime, preloaded directly rather than through its faketime command: that
// command names a semaphore after its own process id and refuses to start when a killed
// earlier run left one under the same name.
std::string FaketimeLibrary() {
  namespace fs = std::filesystem;
  // The error_code overloads mean a missing or unreadable /usr/lib ends the scan instead of
  // throwing. The scan looks in each subdirectory for faketime/libfaketime.so.1 and falls back to
  // the path directly under /usr/lib.
  std::error_code ec;
  for (fs::directory_iterator it("/usr/lib", ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path library = it->path() / "faketime" / "libfaketime.so.1";
    if (fs::exists(library, ec)) return library.string();
  }
  return "/usr/lib/faketime/libfaketime.so.1";
}

// libfaketime starts the program's clock at CliNow(). The monotonic clock stays real
// (timeouts keep their length), and so do file times. It is preloaded ahead of the
// sanitizer runtime, which the sanitizer must be told to accept.
std::string ClockPrefix() {
  // Any existing ASAN_OPTIONS are kept, and the link-order setting is appended after a colon.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions =
      (asan && *asan ? std::string(asan) + ":" : std::string()) + "verify_asan_link_order=0";
  const LocalNow now = CliNow();
  const Hms time = SplitTime(now.time);
  // The leading @ tells libfaketime to start the clock at this moment and let it run on from
  // there.
  char moment[32];
  std::snprintf(moment, sizeof moment, "@%s %02d:%02d:%02d", FormatIsoDate(now.day).c_str(),
                time.hours, time.minutes, time.seconds);
  return "ASAN_OPTIONS=" + ShellQuoted(asanOptions) +
         " DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 LD_PRELOAD=" + ShellQuoted(FaketimeLibrary()) +
         " FAKETIME=" + ShellQuoted(moment) + " ";
}

}  // namespace

LocalNow CliNow() { return LocalNow{DateSerial(2024, 3, 13), 0.5}; }

// Fixes the context clock and recomputes the log file path for that fixed day, the same day the
// faked program sees.
void UseCliClock(CoreContext& context) {
  context.clock.Fix(CliNow());
  ComputeLogFilePath(context.app, context.clock.Today());
}

CliProcess::CliProcess(const std::string& args) {
  // mkstemp creates a file with a unique name. Its descriptor is closed at once, because only the
  // name is needed for the shell's redirection.
  std::string pattern = (std::filesystem::temp_directory_path() / "qc-cli-out-XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd >= 0) ::close(fd);
  outputFile_ = pattern;
  // exec, twice: the process the test kills is the program itself, not a shell.
  const std::string command = "exec env " + ClockPrefix() +
                              ShellQuoted((BuiltAppDir() / "quillion-cli").string()) + " " + args +
                              " >" + ShellQuoted(outputFile_) + " 2>&1";
  pid_ = ::fork();
  if (pid_ == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  EXPECT_GT(pid_, 0) << "quillion-cli could not be started";
}

// A child that is still running is killed and reaped here, and the output file is removed even if
// it was never created.
CliProcess::~CliProcess() {
  if (pid_ > 0) {
    Kill();
    Wait();
  }
  std::error_code ec;
  std::filesystem::remove(outputFile_, ec);
}

// Polls the output file every 10 ms for up to a minute. waitid with WNOWAIT only checks whether
// the child has exited and leaves it unreaped, so Wait can still collect its status. On exit or
// timeout the file is read one last time, since the text may have arrived just before.
bool CliProcess::WaitForOutput(const std::string& text) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (ReadFile(outputFile_).find(text) == std::string::npos) {
    siginfo_t ended{};
    const bool gone = pid_ <= 0 || ::waitid(P_PID, static_cast<id_t>(pid_), &ended,
                                            WEXITED | WNOHANG | WNOWAIT) != 0 ||
                      ended.si_pid != 0;
    if (gone || std::chrono::steady_clock::now() > deadline)
      return ReadFile(outputFile_).find(text) != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void CliProcess::Kill() {
  if (pid_ > 0) ::kill(pid_, SIGKILL);
}

// waitpid is retried when a signal interrupts it. Setting pid_ to -1 stops the destructor and any
// later Wait from waiting again. status_ is kept, so a repeated Wait reports the same exit code. A
// process ended by a signal, such as after Kill, gives -1.
CliResult CliProcess::Wait() {
  CliResult result;
  if (pid_ > 0) {
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
  result.exitCode = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  result.output = ReadFile(outputFile_);
  return result;
}

CliResult RunCli(const std::string& args, bool mergeErrors) {
  return RunBuilt("quillion-cli", args, mergeErrors);
}

// environment is placed in front of the command through env. If the temporary file for stderr
// cannot be made, the result comes back empty and the program is not run.
CliResult RunBuilt(const std::string& programName, const std::string& args, bool mergeErrors,
                   const std::string& environment) {
  CliResult result;
  std::string errorFile;
  if (!mergeErrors) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qc-cli-err-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return result;
    ::close(fd);
    errorFile = pattern;
  }
  const std::string program = ShellQuoted((BuiltAppDir() / programName).string());
  const std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                              ClockPrefix() + program + " " + args +
                              (mergeErrors ? " 2>&1" : " 2>'" + errorFile + "'");
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe) {
    std::array<char, 4096> buffer{};
    std::size_t n;
    // stdout is read in 4 KiB chunks until end of file. pclose then waits for the shell and gives
    // its status, and a non-normal exit becomes -1.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  if (!mergeErrors) {
    result.errors = ReadFile(errorFile);
    std::filesystem::remove(errorFile);
  }
  return result;
}

}  // namespace qc::test
