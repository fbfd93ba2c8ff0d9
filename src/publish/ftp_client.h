// A blocking FTP client session on libcurl: one control connection, logged in once and
// reused by every operation until Disconnect, Reset or a failure that breaks it. The same
// operations run over FTP, FTP with explicit TLS (FTPS) and SFTP; the names of the
// operations are FTP's.
//
// The current remote directory is kept here, not on the server: every command names an
// absolute path, so a reconnect or a refused change never leaves files going elsewhere.
// Every operation returns true on success and leaves LastError() at 0, or returns false
// with LastError() set to a code from 22001 to 22053 (see ftp_error_codes.h).
// The password is never logged, shown or kept in any trace.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "publish/ftp_reply.h"
#include "publish/server_address.h"

namespace qc {

struct FtpSettings {
  std::string host;
  std::string user;
  std::string password;
  int port = 21;
  // Seconds one step may wait: connecting, each server reply, and a transfer that moves no
  // data. Never a cap on a whole transfer. 0 or less means kDefaultTimeoutSeconds.
  int timeoutSeconds = 0;
  bool passive = true;  // FTPS is always passive: active TLS transfers hang with this libcurl
  TransferProtocol protocol = TransferProtocol::Ftp;
  // Whether the FTPS server's certificate is checked against the system's authorities and
  // the SFTP server's host key against knownHostsFile. Off only when the person says so.
  bool verifyPeer = true;
  std::string knownHostsFile;  // empty: ~/.ssh/known_hosts
  // SFTP: log in with this private key (the password, when given, unlocks it) instead of
  // the password.
  std::string keyFile;
};

// The known_hosts file of the user running the program: $HOME/.ssh/known_hosts.
std::string UserKnownHostsFile();

// Bytes sent so far, the file's length in bytes, and sent * 100 / length (0 when the
// length is 0).
struct FtpProgress {
  std::uint64_t bytes = 0;
  std::uint64_t length = 0;
  int percent = 0;
};

class FtpClient {
 public:
  static constexpr int kDefaultTimeoutSeconds = 60;
  // A listing larger than this is refused rather than held in memory.
  static constexpr std::size_t kMaxListingBytes = 64u << 20;

  FtpClient();
  ~FtpClient();
  FtpClient(const FtpClient&) = delete;
  FtpClient& operator=(const FtpClient&) = delete;

  // The host, port, user and password are used by the next Connect; the time-out and the
  // transfer mode by every operation from the next one on.
  void SetSettings(FtpSettings settings);
  const FtpSettings& settings() const { return settings_; }

  // Opens the control connection and logs in (a connected client is disconnected first).
  bool Connect();
  // True after a successful Connect until Disconnect, Reset or a failure that broke the
  // connection.
  bool Connected() const { return connected_; }
  // Logs out and closes the connection; nothing when not connected.
  void Disconnect();
  // Abandons the operation in progress (from a progress handler); the connection is then
  // closed. Does nothing while no operation runs.
  void Cancel();
  // Back to the idle initial state: closed, no error, no directory, no listing.
  void Reset();

  int LastError() const { return lastError_; }
  void ClearLastError() {
    lastError_ = 0;
    untrustedServer_ = false;
  }
  // Why the last operation failed, for the log beside the error code's text: the server's
  // reply (the server replied "550 Not enough privileges."), the system's reason for a
  // failed connection (cannot connect to HOST port N: Connection refused), a time-out (the
  // server did not answer within N seconds), or libcurl's or our own description.
  const std::string& LastErrorDetail() const { return lastErrorDetail_; }
  // Whether the last failure was the server's certificate or host key not passing its
  // check: trying again cannot help.
  bool LastErrorIsUntrustedServer() const { return untrustedServer_; }

  // PWD: on success CurrentDirectory() holds the current remote directory.
  bool QueryWorkingDirectory();
  const std::string& CurrentDirectory() const { return currentDirectory_; }
  // The directory the server put the session in at login; empty before.
  const std::string& LoginDirectory() const { return loginDirectory_; }

  // CWD to a directory name or path (relative to the current directory unless it starts
  // with '/'). A missing or inaccessible directory gives 22049.
  bool ChangeDirectory(std::string_view path);
  // MKD of a name or path, resolved like ChangeDirectory.
  bool MakeDirectory(std::string_view path);
  // STOR of a local file into the current directory under remoteName, replacing a file of
  // that name. remoteName must be a bare name (22051 otherwise). Raises progress meanwhile.
  bool PutFile(std::string_view remoteName, const std::string& localPath);
  // DELE of a bare name in the current directory.
  bool DeleteFile(std::string_view remoteName);

  // LIST of the current directory. The lines are then read one at a time with
  // ReadListingLine (without line ends); nothing means the listing has ended.
  bool OpenListing();
  std::optional<std::string> ReadListingLine();
  void CloseListing();

  // Called during transfers; the handler may call Cancel().
  void SetProgressHandler(std::function<void(const FtpProgress&)> handler);
  // Receives every command sent (a password shown as "PASS" alone) and every reply line.
  void SetTraceHandler(std::function<void(std::string_view)> handler);

  // How many times each command verb was sent on this client ("USER", "STOR", ...), for
  // measurements; kept for the client's whole life, across connections and resets.
  const std::map<std::string, int>& CommandCounts() const { return commandCounts_; }

  // libcurl's callbacks; not for callers.
  struct Callbacks;

 private:
  // Probe reads a directory's names only to learn that it can be read (SFTP has no CWD).
  enum class Body { None, Upload, Listing, Probe };
  struct Operation {
    std::string url;
    // FTP: commands sent with "*" (a refusal is not fatal). SFTP: commands whose refusal
    // fails the operation but keeps the connection.
    std::vector<std::string> quoted;
    Body body = Body::None;
    const char* verb = nullptr;  // SFTP: the FTP verb counted for the operation
  };

  bool Sftp() const { return settings_.protocol == TransferProtocol::Sftp; }
  void SetProtocolOptions();
  std::string RemoteUrl(const std::string& absolutePath, bool directory) const;
  std::string KnownHostsFile() const;
  // Why the server was not trusted, from libcurl's text and the host key comparison.
  std::string VerificationFailure(const std::string& curlText) const;

  bool Run(Operation& op);
  // verb: the FTP verb the command counts as (SFTP's commands have names of their own).
  bool RunCommand(const std::string& command, const char* verb);
  bool Fail(int code, std::string detail);
  bool FailFromReply(const FtpExchange& reply);
  void DropConnection();
  std::string BaseUrl() const;

  FtpSettings settings_;
  void* curl_ = nullptr;   // CURL*, created by Connect
  void* multi_ = nullptr;  // CURLM*: drives each operation and keeps the control connection
  bool connected_ = false;
  bool running_ = false;
  bool cancelRequested_ = false;
  int lastError_ = 0;
  std::string lastErrorDetail_;
  std::string loginDirectory_;
  std::string cwd_;
  bool changedDirectory_ = false;
  std::string currentDirectory_;
  std::string listing_;
  std::size_t listingPos_ = 0;
  bool listingTooLarge_ = false;
  FtpReplyLog replies_;
  std::map<std::string, int> commandCounts_;
  std::function<void(const FtpProgress&)> progressHandler_;
  std::function<void(std::string_view)> traceHandler_;
  std::FILE* upload_ = nullptr;
  std::uint64_t uploadLength_ = 0;
  bool localReadFailed_ = false;
  FtpProgress lastProgress_;
  int hostKeyMatch_ = -1;  // how the SFTP server's key compared with known_hosts (curl_khmatch)
  bool untrustedServer_ = false;
};

}  // namespace qc
