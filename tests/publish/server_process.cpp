/*
 * Runs test servers as child processes: SpawnServerProcess starts one with its output in a file,
 * and WaitForReadyPort then polls that pid until the child writes its port to a ready file, ends,
 * or the minute runs out. ReadWholeFile reads those files back, and ListingLines gathers an FTP
 * client's directory listing into lines.
 */
#include "server_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

// Declared here so posix_spawn can hand the test's own environment to the child.
extern char** environ;

namespace qc::test {

namespace {
using namespace std::chrono_literals;
// Only reached when something is broken; generous for a loaded machine.
constexpr auto kStartLimit = 60s;
}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // A file that cannot be opened gives an empty string.
  out << in.rdbuf();
  return out.str();
}

pid_t SpawnServerProcess(std::vector<std::string> args, const std::filesystem::path& output) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string outputPath = output.string();
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0644);
  // Descriptor 1 is opened in append mode on output before 2 is duplicated from it, so both
  // streams land in the one file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  // posix_spawn does no PATH search, which is why args[0] must be a full path.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << args[0];
    return -1;
  }
  return pid;
}

int WaitForReadyPort(pid_t& pid, const std::filesystem::path& ready,
                     const std::filesystem::path& output, const std::string& what) {
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // Checked before the ready file, so a child that has already exited fails even if it wrote its
    // port; it is reaped here, which is why pid becomes -1.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      ADD_FAILURE() << what << " ended at start:\n" << ReadWholeFile(output);
      return 0;
    }
    if (std::filesystem::exists(ready)) return std::stoi(ReadWholeFile(ready));
    std::this_thread::sleep_for(20ms);
  }
  ADD_FAILURE() << what << " did not start listening";
  return 0;
}

std::vector<std::string> ListingLines(FtpClient& client) {
  std::vector<std::string> lines;
  if (!client.OpenListing()) return {"<listing failed: " + std::to_string(client.LastError()) + ">"};
  while (auto line = client.ReadListingLine()) lines.push_back(*line);
  client.CloseListing();
  return lines;
}

}  // namespace qc::test
