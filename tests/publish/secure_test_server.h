// A real FTPS, FTP or SFTP server for one test (vsftpd or OpenSSH's sshd, run by
// tests/publish/secure_server.py on 127.0.0.1), logging in a system user made for it and
// removed again when the object goes. Needs root: SecureServerUnavailable says why not.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "publish/ftp_client.h"

namespace qc::test {

// Why the servers cannot run here (not root, a program missing); nothing when they can.
std::optional<std::string> SecureServerUnavailable();

class SecureTestServer {
 public:
  // kind: "ftps", "ftp" (vsftpd without TLS) or "sftp". root: the user's home folder.
  SecureTestServer(std::string kind, std::filesystem::path root);
  ~SecureTestServer();
  SecureTestServer(const SecureTestServer&) = delete;
  SecureTestServer& operator=(const SecureTestServer&) = delete;

  // Starts the server and waits until it listens; false (with a gtest failure) otherwise.
  bool Start();
  void Stop();

  int port() const { return port_; }
  const std::string& user() const { return user_; }
  const std::string& password() const { return password_; }
  const std::filesystem::path& root() const { return root_; }
  // The known_hosts line of the SFTP server's host key, and the user's private key.
  std::filesystem::path KnownHostsFile() const { return work_ / "known_hosts"; }
  std::filesystem::path UserKeyFile() const { return work_ / "user_key"; }
  // What the servers wrote (vsftpd's protocol log, sshd's messages).
  std::string Log() const;

  // Client settings for this server, checking the peer against KnownHostsFile.
  FtpSettings Settings() const;
  TransferProtocol protocol() const;

 private:
  std::string kind_;
  std::filesystem::path root_;
  std::filesystem::path work_;
  std::string password_ = "pw-1 \"quoted\"";
  std::string user_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace qc::test
