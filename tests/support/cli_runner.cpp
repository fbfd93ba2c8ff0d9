#include "support/cli_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/temp_home.h"

namespace qc::test {

CliResult RunCli(const std::string& args, bool mergeErrors) {
  CliResult result;
  std::string errorFile;
  if (!mergeErrors) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qc-cli-err-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return result;
    ::close(fd);
    errorFile = pattern;
  }
  const std::string command = (BuiltAppDir() / "quillion-cli").string() + " " + args +
                              (mergeErrors ? " 2>&1" : " 2>'" + errorFile + "'");
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe) {
    std::array<char, 4096> buffer{};
    std::size_t n;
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
