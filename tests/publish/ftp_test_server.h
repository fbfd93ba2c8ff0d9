// A real FTP server for one test: tests/publish/ftp_server.py (pyftpdlib) run by Debian's
// /usr/bin/python3 on 127.0.0.1 and a free port, stopped when the object goes.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "publish/ftp_client.h"
#include "support/temp_home.h"

namespace qc::test {

struct FtpTestUser {
  std::string name;
  std::string password;
  std::string loginDirectory;  // relative to the server root, created when missing
  bool readOnly = false;
};

struct FtpServerOptions {
  std::vector<FtpTestUser> users = {{"alice", "secret", "home/alice", false}};
  std::vector<std::string> readOnlyFolders;  // relative to the root; no user may change them
  // Folder (relative to the root) and pyftpdlib permission letters ("e": may enter, not list).
  std::vector<std::pair<std::string, std::string>> folderPermissions;
  bool refuseLogins = false;
  std::string stallOn;      // a command the server never answers ("CWD")
  std::string dieOn;        // "STOR" or "STOR:2": the server process ends on that command
  // "DELE:2": the server carries out the 2nd DELE, logs "answer withheld" and never answers
  // it, so that the client can be stopped exactly after it.
  std::string answerWithheldAfter;
  std::string listingFile;  // whose bytes answer every LIST
  std::string hangUpAfter;  // a command after whose answer the server closes the session
  // A command line as the server receives it ("CWD /www/cal") and the reply it gets
  // instead of being carried out ("451 Try again later.").
  std::vector<std::pair<std::string, std::string>> replies;
};

class FtpTestServer {
 public:
  // root: the folder served as "/" (created when missing).
  explicit FtpTestServer(std::filesystem::path root, FtpServerOptions options = {});
  ~FtpTestServer();
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  // Starts the server and waits until it listens; false (with a gtest failure) otherwise.
  bool Start();
  // Ends the server process (a hard stop: open sessions are cut).
  void Stop();
  // Waits until the server process has ended by itself (see dieOn); false after a minute.
  bool WaitForExit();

  int port() const { return port_; }
  const std::filesystem::path& root() const { return root_; }
  // Settings that log in as the options' user number `user` with passive transfers. The
  // time-out is only reached when something is broken: a loaded machine must not reach it.
  FtpSettings Settings(std::size_t user = 0, int timeoutSeconds = 60) const;
  // The server's log, and how many logins it has seen.
  std::string Log() const;
  // Waits until the log holds text; false after a minute.
  bool WaitForLog(const std::string& text) const;
  int LoginCount() const;

 private:
  std::filesystem::path root_;
  std::filesystem::path work_;
  FtpServerOptions options_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// A fresh program folder, a server serving its folder "ftproot", and a client for it.
class FtpSessionTest : public ::testing::Test {
 protected:
  // Starts the server (a test failure when it does not listen) and points the client at it.
  void StartServer(FtpServerOptions options = {});
  // A path below the server's root.
  std::filesystem::path Remote(const std::string& relative) const;
  // Writes a local file below the program folder; answers its path.
  std::string Local(const std::string& name, const std::string& content);

  TempHome home_;
  HomeContext ctx{home_};
  std::unique_ptr<FtpTestServer> server_;
  FtpClient client_;  // declared last: closes its session before the server stops
};

}  // namespace qc::test
