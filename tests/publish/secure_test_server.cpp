#include "secure_test_server.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "support/temp_home.h"

extern char** environ;

namespace qc::test {

namespace {

using namespace std::chrono_literals;

// Only reached when something is broken; generous for a loaded machine.
constexpr auto kStartLimit = 60s;

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

std::optional<std::string> SecureServerUnavailable() {
  if (geteuid() != 0) return "the FTPS and SFTP test servers log in system users: they need root";
  for (const char* program : {"/usr/sbin/vsftpd", "/usr/sbin/sshd", "/usr/bin/ssh-keygen",
                              "/usr/bin/openssl", "/usr/sbin/useradd"}) {
    if (access(program, X_OK) != 0) return std::string(program) + " is missing (scripts/setup installs it)";
  }
  return std::nullopt;
}

SecureTestServer::SecureTestServer(std::string kind, std::filesystem::path root)
    : kind_(std::move(kind)), root_(std::move(root)) {
  std::filesystem::create_directories(root_);
  std::random_device rd;
  work_ = std::filesystem::temp_directory_path() / ("qc-secure-" + std::to_string(rd()));
  std::filesystem::create_directories(work_);
}

SecureTestServer::~SecureTestServer() {
  Stop();
  std::error_code ec;
  std::filesystem::remove_all(work_, ec);
}

bool SecureTestServer::Start() {
  Stop();
  const std::filesystem::path ready = work_ / "ready";
  std::filesystem::remove(ready);
  std::vector<std::string> args = {"/usr/bin/python3",
                                   (SourceDir() / "tests/publish/secure_server.py").string(),
                                   "--kind", kind_,
                                   "--root", root_.string(),
                                   "--work", work_.string(),
                                   "--password", password_,
                                   "--ready-file", ready.string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string output = (work_ / "launcher.out").string();
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    ADD_FAILURE() << "cannot start /usr/bin/python3";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      ADD_FAILURE() << "the " << kind_ << " test server ended at start:\n"
                    << ReadWhole(work_ / "launcher.out");
      return false;
    }
    if (std::filesystem::exists(ready)) {
      port_ = std::stoi(ReadWhole(ready));
      user_ = ReadWhole(work_ / "user");
      return true;
    }
    std::this_thread::sleep_for(20ms);
  }
  ADD_FAILURE() << "the " << kind_ << " test server did not start listening";
  Stop();
  return false;
}

void SecureTestServer::Stop() {
  if (pid_ <= 0) return;
  // SIGTERM lets the launcher end its servers and remove its user.
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

std::string SecureTestServer::Log() const {
  return ReadWhole(work_ / "server.log") + ReadWhole(work_ / "vsftpd.log");
}

TransferProtocol SecureTestServer::protocol() const {
  return kind_ == "sftp" ? TransferProtocol::Sftp
         : kind_ == "ftps" ? TransferProtocol::Ftps
                           : TransferProtocol::Ftp;
}

FtpSettings SecureTestServer::Settings() const {
  FtpSettings settings;
  settings.protocol = protocol();
  settings.host = "127.0.0.1";
  settings.port = port_;
  settings.user = user_;
  settings.password = password_;
  settings.timeoutSeconds = 60;
  settings.knownHostsFile = KnownHostsFile().string();
  return settings;
}

}  // namespace qc::test
