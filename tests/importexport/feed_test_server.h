// A real web server for one test: tests/importexport/feed_server.py (http.server) run by
// Debian's /usr/bin/python3 on 127.0.0.1 and a free port, over TLS with a certificate made
// for it when asked; stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace qc::test {

class FeedTestServer {
 public:
  // Serves the files of root (created when missing); tls: over HTTPS with a new
  // self-signed certificate for 127.0.0.1 (certificate()).
  explicit FeedTestServer(std::filesystem::path root, bool tls = false);
  ~FeedTestServer();
  FeedTestServer(const FeedTestServer&) = delete;
  FeedTestServer& operator=(const FeedTestServer&) = delete;

  // Starts the server and waits until it listens; false (with a gtest failure) otherwise.
  bool Start();
  void Stop();

  // The address of path ("/club.ics") on the server.
  std::string Url(const std::string& path) const;
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path certificate() const { return root_.parent_path() / "server.crt"; }
  // One line per request: "PATH IF-MODIFIED-SINCE|IF-NONE-MATCH STATUS".
  std::string Requests() const;

 private:
  std::filesystem::path root_;
  bool tls_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace qc::test
