/*
 * Runs a Python FTP server script as a child process for one test and reads back what it logged.
 * Start turns the options into command-line flags, spawns the script, and waits for the script to
 * write its port into a ready file in a private work folder. Settings and the log readers use the
 * port and work folder that Start set up. Stop and the destructor end the process. FtpSessionTest
 * builds a server under the test's home folder and points its client at it.
 */
#include "ftp_test_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "server_process.h"

namespace qc::test {

namespace {

using namespace std::chrono_literals;

// Only reached when something is broken, so generous enough for a loaded machine.
constexpr auto kWaitLimit = 60s;

}  // namespace

FtpTestServer::FtpTestServer(std::filesystem::path root, FtpServerOptions options)
    : root_(std::move(root)), options_(std::move(options)) {
  // The served folder must exist before the script starts, so that it can serve it as "/".
  std::filesystem::create_directories(root_);
  std::random_device rd;
  // A random number keeps the work folders of servers running at the same time apart. The folder
  // holds the ready file, the log and the script's output.
  work_ = std::filesystem::temp_directory_path() / ("qc-ftpd-" + std::to_string(rd()));
  std::filesystem::create_directories(work_);
}

FtpTestServer::~FtpTestServer() {
  // Stop comes before the removal so that the process no longer writes into work_. The error_code
  // overload keeps a failed removal from throwing out of the destructor.
  Stop();
  std::error_code ec;
  std::filesystem::remove_all(work_, ec);
}

bool FtpTestServer::Start() {
  // Stopping first means a second Start never leaves the earlier process running once pid_ is
  // overwritten.
  Stop();
  const std::filesystem::path ready = work_ / "ready";
  // Removing a ready file left by an earlier run keeps WaitForReadyPort from reading a stale port.
  std::filesystem::remove(ready);
  std::vector<std::string> args = {
      "/usr/bin/python3",
      (SourceDir() / "tests/publish/ftp_server.py").string(),
      "--root", root_.string(),
      "--ready-file", ready.string(),
      "--log", (work_ / "server.log").string()};
  for (const FtpTestUser& user : options_.users) {
    args.push_back("--user");
    // The user alice with password secret and login folder home/alice becomes
    // "alice:secret:home/alice", with ":ro" appended only for a read-only user.
    args.push_back(user.name + ":" + user.password + ":" + user.loginDirectory +
                   (user.readOnly ? ":ro" : ""));
  }
  for (const std::string& folder : options_.readOnlyFolders) {
    args.push_back("--readonly");
    args.push_back(folder);
  }
  for (const auto& [folder, permissions] : options_.folderPermissions) {
    args.push_back("--perm");
    args.push_back(folder + ":" + permissions);
  }
  if (options_.refuseLogins) args.push_back("--refuse-logins");
  // An empty string means the option is off, so the flag and its value are passed only as a pair
  // when the option is set.
  if (!options_.stallOn.empty()) args.insert(args.end(), {"--stall", options_.stallOn});
  if (!options_.dieOn.empty()) args.insert(args.end(), {"--die-on", options_.dieOn});
  if (!options_.answerWithheldAfter.empty())
    args.insert(args.end(), {"--withhold-answer", options_.answerWithheldAfter});
  if (!options_.hangUpAfter.empty()) {
    args.insert(args.end(), {"--hang-up-after", options_.hangUpAfter});
  }
  for (const auto& [command, reply] : options_.replies)
    args.insert(args.end(), {"--reply", command + "=" + reply});
  if (!options_.listingFile.empty()) {
    args.insert(args.end(), {"--listing", options_.listingFile});
  }

  const std::filesystem::path output = work_ / "server.out";
  pid_ = SpawnServerProcess(std::move(args), output);
  if (pid_ <= 0) return false;
  // A port of 0 means the server never became ready. The process is then killed, so no
  // half-started server outlives a failed Start.
  port_ = WaitForReadyPort(pid_, ready, output, "the FTP test server");
  if (port_ == 0) Stop();
  return port_ != 0;
}

void FtpTestServer::Stop() {
  if (pid_ <= 0) return;
  // SIGKILL followed by a blocking waitpid reaps the child. Setting pid_ to -1 then makes later
  // Stop calls do nothing.
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

bool FtpTestServer::WaitForExit() {
  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // The loop polls with WNOHANG every 10 ms. If the process is still running at the deadline,
    // pid_ stays set and the result is false, so the destructor still kills it.
    if (waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
    else std::this_thread::sleep_for(10ms);
  }
  return pid_ <= 0;
}

FtpSettings FtpTestServer::Settings(std::size_t user, int timeoutSeconds) const {
  FtpSettings settings;
  settings.host = "127.0.0.1";
  settings.port = port_;
  // at() throws std::out_of_range when user is past the end of the options' users.
  settings.user = options_.users.at(user).name;
  settings.password = options_.users.at(user).password;
  settings.timeoutSeconds = timeoutSeconds;
  settings.passive = true;
  return settings;
}

std::string FtpTestServer::Log() const { return ReadWholeFile(work_ / "server.log"); }

bool FtpTestServer::WaitForLog(const std::string& text) const {
  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  // The whole log is read again on each pass, so text written at any point since the start counts.
  while (Log().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

int FtpTestServer::LoginCount() const {
  const std::string log = Log();
  int count = 0;
  // Each search resumes one character after the last match, so a log with two "logged in." lines
  // gives 2.
  for (std::size_t at = log.find("logged in."); at != std::string::npos;
       at = log.find("logged in.", at + 1)) {
    ++count;
  }
  return count;
}

void FtpSessionTest::StartServer(FtpServerOptions options) {
  server_ = std::make_unique<FtpTestServer>(home_.path() / "ftproot", std::move(options));
  // EXPECT rather than ASSERT: a server that fails to start records a failure, but the client is
  // still given the settings.
  EXPECT_TRUE(server_->Start());
  client_.SetSettings(server_->Settings());
}

std::filesystem::path FtpSessionTest::Remote(const std::string& relative) const {
  return server_->root() / relative;
}

std::string FtpSessionTest::Local(const std::string& name, const std::string& content) {
  const std::filesystem::path path = home_.path() / "local" / name;
  WriteFile(path, content);
  return path.string();
}

}  // namespace qc::test
