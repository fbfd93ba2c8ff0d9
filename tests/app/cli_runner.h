// Runs quillion-cli as a user would and captures what it prints.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace qc::test {

struct CliResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// args are passed through the shell: quote what needs quoting.
inline CliResult RunCli(const std::string& args) {
  CliResult result;
  const std::string command = std::string(QC_CLI_PATH) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace qc::test
