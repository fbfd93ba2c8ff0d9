/*
 * Checks whether the FTPS and SFTP test servers can run, and runs one through a Python launcher as
 * a child process. SecureServerUnavailable gives a reason text, or nullopt when everything is in
 * place. Start passes the kind, served root, work folder, password and ready file to the launcher
 * and waits for its port. After that it reads the user name the launcher wrote into the work
 * folder, and Settings joins it with the port and the protocol. Stop sends SIGTERM so the launcher
 * can clean up.
 */
#include "secure_test_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <vector>

#include "server_process.h"
#include "support/temp_home.h"

namespace qc::test {

std::optional<std::string> SecureServerUnavailable() {
  // The reason is returned as text so a caller can report why the servers cannot run.
  if (geteuid() != 0) return "the FTPS and SFTP test servers log in system users: they need root";
  for (const char* program : {"/usr/sbin/vsftpd", "/usr/sbin/sshd", "/usr/bin/ssh-keygen",
                              "/usr/bin/openssl", "/usr/sbin/useradd"}) {
    // Each program is checked in order for execute permission, and the first one that fails is the
    // only one named.
    if (access(program, X_OK) != 0) return std::string(program) + " is missing (scripts/setup installs it)";
  }
  return std::nullopt;
}

SecureTestServer::SecureTestServer(std::string kind, std::filesystem::path root)
    : kind_(std::move(kind)), root_(std::move(root)) {
  std::filesystem::create_directories(root_);
  std::random_device rd;
  // A random suffix keeps the work folders of concurrent servers apart; the launcher writes its
  // ready file, logs and user name there.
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
  const std::filesystem::path output = work_ / "launcher.out";
  pid_ = SpawnServerProcess(std::move(args), output);
  if (pid_ <= 0) return false;
  port_ = WaitForReadyPort(pid_, ready, output, "the " + kind_ + " test server");
  // A port of 0 means the launcher never became ready. It is stopped, and user_ is left unread.
  if (port_ == 0) {
    Stop();
    return false;
  }
  // The user name is available only once the launcher is ready, so Settings before a successful
  // Start carries an empty user.
  user_ = ReadWholeFile(work_ / "user");
  return true;
}

void SecureTestServer::Stop() {
  if (pid_ <= 0) return;
  // SIGTERM lets the launcher end its servers and remove its user.
  kill(pid_, SIGTERM);
  int status = 0;
  // The blocking waitpid returns only after the launcher has finished ending its servers and
  // removing its user.
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

std::string SecureTestServer::Log() const {
  return ReadWholeFile(work_ / "server.log") + ReadWholeFile(work_ / "vsftpd.log");
}

TransferProtocol SecureTestServer::protocol() const {
  // "sftp" and "ftps" choose their protocols; any other kind falls back to plain Ftp.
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
