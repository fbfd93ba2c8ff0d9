/*
 * Runs tests/importexport/feed_server.py as a child process that serves the files of root_,
 * keeping its side files (ready file, log, output, certificate and key) in the folder above root_.
 * Start spawns the child and gets the port by waiting on the ready file. Url builds addresses from
 * that port and Requests reads the server's log. Stop, also run by the destructor, kills and reaps
 * the child.
 */
#include "feed_test_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>

#include "../publish/server_process.h"
#include "support/temp_home.h"

namespace qc::test {

namespace fs = std::filesystem;

FeedTestServer::FeedTestServer(fs::path root, bool tls) : root_(std::move(root)), tls_(tls) {
  fs::create_directories(root_);
}

FeedTestServer::~FeedTestServer() { Stop(); }

bool FeedTestServer::Start() {
  const fs::path folder = root_.parent_path();
  const fs::path ready = folder / "feed-server.port";
  // A ready file left by an earlier run would give a stale port, so it is removed before the child
  // starts.
  fs::remove(ready);
  std::vector<std::string> args{"/usr/bin/python3",
                                (SourceDir() / "tests/importexport/feed_server.py").string(),
                                "--root", root_.string(), "--ready-file", ready.string(),
                                "--log", (folder / "feed-server.log").string()};
  if (tls_) {
    const fs::path key = folder / "server.key";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                                " -addext subjectAltName=IP:127.0.0.1 -keyout '" + key.string() +
                                "' -out '" + certificate().string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
      ADD_FAILURE() << "openssl could not make the test certificate";
      return false;
    }
    args.insert(args.end(), {"--cert", certificate().string(), "--key", key.string()});
  }
  const fs::path output = folder / "feed-server.out";
  pid_ = SpawnServerProcess(args, output);
  if (pid_ < 0) return false;
  port_ = WaitForReadyPort(pid_, ready, output, "the feed server");
  // When no port arrives the child is killed at once, so a failed start leaves no process running.
  if (port_ == 0) Stop();
  return port_ != 0;
}

void FeedTestServer::Stop() {
  // The pid_ check lets Stop run twice, as when the destructor follows an explicit Stop, without
  // signalling a reaped or reused pid.
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string FeedTestServer::Url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::string FeedTestServer::Requests() const {
  return ReadFile(root_.parent_path() / "feed-server.log");
}

}  // namespace qc::test
