// Starting a test server as a child process that announces its port in a ready file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "publish/ftp_client.h"

namespace qc::test {

std::string ReadWholeFile(const std::filesystem::path& path);

// Runs args (args[0] a full path) with standard output and error appended to output.
// Answers the child's pid, or -1 (with a gtest failure) when it cannot start.
pid_t SpawnServerProcess(std::vector<std::string> args, const std::filesystem::path& output);

// Waits until the child writes ready (its port); answers the port, or 0 with a gtest
// failure naming what when the child ends first or does not get ready within a minute.
// pid becomes -1 when the child has ended.
int WaitForReadyPort(pid_t& pid, const std::filesystem::path& ready,
                     const std::filesystem::path& output, const std::string& what);

// The lines of a LIST of the client's current directory, or one line telling the error.
std::vector<std::string> ListingLines(FtpClient& client);

}  // namespace qc::test
