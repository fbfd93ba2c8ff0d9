#include "publish/ftp_client.h"

#include <curl/curl.h>
#include <sys/select.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "core/text.h"
#include "publish/ftp_error_codes.h"
#include "publish/remote_path.h"

namespace qc {

namespace {

CURL* Handle(void* curl) { return static_cast<CURL*>(curl); }
CURLM* MultiHandle(void* multi) { return static_cast<CURLM*>(multi); }

// Whether libcurl has a socket it waits on for this transfer.
bool HasSocketToWaitOn(CURLM* multi) {
  fd_set read, write, error;
  FD_ZERO(&read);
  FD_ZERO(&write);
  FD_ZERO(&error);
  int highest = -1;
  return curl_multi_fdset(multi, &read, &write, &error, &highest) == CURLM_OK && highest >= 0;
}

// Runs one transfer to its end, sleeping only until one of its sockets is ready or one of
// libcurl's timers is due. With this libcurl a passive-mode reply is now and then read
// without any socket or timer left to wake it for the data connection (curl_easy_perform
// then sits a whole second): a step that leaves nothing to wait on is taken again at once.
CURLcode Perform(CURLM* multi, CURL* easy) {
  if (!multi || curl_multi_add_handle(multi, easy) != CURLM_OK) return curl_easy_perform(easy);
  // Only an upper bound: libcurl's own timers (time-outs included) end a wait sooner.
  constexpr int kLongestWaitMs = 1000;
  // Should libcurl ever keep nothing to wait on, it is asked again this often.
  constexpr int kIdleRetryMs = 10;
  CURLcode result = CURLE_OK;
  int running = 1;
  bool idleBefore = false;
  while (running) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_SEND_ERROR;
      break;
    }
    if (!running) break;
    const bool idle = !HasSocketToWaitOn(multi);
    if (idle && !idleBefore) {
      idleBefore = true;
      continue;
    }
    idleBefore = idle;
    if (curl_multi_poll(multi, nullptr, 0, idle ? kIdleRetryMs : kLongestWaitMs, nullptr) !=
        CURLM_OK) {
      result = CURLE_RECV_ERROR;
      break;
    }
  }
  int pending = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &pending)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
  }
  curl_multi_remove_handle(multi, easy);
  return result;
}

void InitCurlOnce() {
  static const bool initialised = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)initialised;
}

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_';
}

// The host as it goes into the URL, or nothing when it is not a plain host name or IP
// address (a '/', '@' or ':' in it would change what the URL names).
std::optional<std::string> UrlHost(const std::string& host) {
  if (host.empty()) return std::nullopt;
  const bool ipv6 = host.find(':') != std::string::npos;
  if (ipv6) {
    std::string bare = host;
    if (bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
    if (bare.empty()) return std::nullopt;
    for (char c : bare) {
      if (!(IsHostChar(c) || c == ':') || c == '_' || c == '-') return std::nullopt;
    }
    return "[" + bare + "]";
  }
  for (char c : host) {
    if (!IsHostChar(c)) return std::nullopt;
  }
  if (host.front() == '-' || host.front() == '.') return std::nullopt;
  return host;
}

// Results for which the server refused a command: its reply says more than libcurl's code.
bool IsRefusal(CURLcode result) {
  return result == CURLE_UPLOAD_FAILED || result == CURLE_REMOTE_ACCESS_DENIED ||
         result == CURLE_REMOTE_FILE_NOT_FOUND || result == CURLE_FTP_COULDNT_RETR_FILE ||
         result == CURLE_QUOTE_ERROR;
}

// The log's account of a refusal: the server's own words.
std::string ServerReplied(const std::string& replyLine) {
  return "the server replied \"" + replyLine + "\"";
}

std::string Verb(std::string_view commandLine) {
  std::string verb(commandLine.substr(0, commandLine.find(' ')));
  for (char& c : verb) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return verb;
}

}  // namespace

std::string UserKnownHostsFile() {
  // No fallback folder as the program folder has: a known_hosts in a shared folder such as
  // /tmp could be planted by anyone, and a missing file only refuses the server.
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "") + "/.ssh/known_hosts";
}

struct FtpClient::Callbacks {
  static int Debug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    auto& client = *static_cast<FtpClient*>(self);
    if (type == CURLINFO_HEADER_OUT) {
      for (const std::string& line : client.replies_.Sent(std::string_view(data, size))) {
        ++client.commandCounts_[Verb(line)];
        if (client.traceHandler_) client.traceHandler_("> " + line);
      }
    } else if (type == CURLINFO_HEADER_IN) {
      for (const std::string& line : client.replies_.Received(std::string_view(data, size))) {
        if (client.traceHandler_) client.traceHandler_("< " + line);
      }
    }
    return 0;
  }

  static size_t Read(char* buffer, size_t size, size_t count, void* self) {
    auto& client = *static_cast<FtpClient*>(self);
    const size_t got = std::fread(buffer, size, count, client.upload_);
    if (got < count && std::ferror(client.upload_)) {
      client.localReadFailed_ = true;
      return CURL_READFUNC_ABORT;
    }
    return got;
  }

  static size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

  // Accepts the SFTP server only when its key is the one known_hosts holds for it.
  static int HostKey(CURL*, const curl_khkey*, const curl_khkey*, curl_khmatch match,
                     void* self) {
    static_cast<FtpClient*>(self)->hostKeyMatch_ = match;
    return match == CURLKHMATCH_OK ? CURLKHSTAT_FINE : CURLKHSTAT_REJECT;
  }

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto& client = *static_cast<FtpClient*>(self);
    const size_t bytes = size * count;
    if (client.listing_.size() + bytes > kMaxListingBytes) {
      client.listingTooLarge_ = true;
      return 0;
    }
    client.listing_.append(data, bytes);
    return bytes;
  }

  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    auto& client = *static_cast<FtpClient*>(self);
    if (client.cancelRequested_) return 1;
    if (client.upload_ && client.progressHandler_ && sent >= 0) {
      FtpProgress progress;
      progress.bytes = static_cast<std::uint64_t>(sent);
      progress.length = client.uploadLength_;
      progress.percent =
          progress.length == 0 ? 0 : static_cast<int>(progress.bytes * 100 / progress.length);
      if (progress.bytes != client.lastProgress_.bytes) {
        client.lastProgress_ = progress;
        client.progressHandler_(progress);
      }
    }
    return client.cancelRequested_ ? 1 : 0;
  }
};

FtpClient::FtpClient() { InitCurlOnce(); }

FtpClient::~FtpClient() {
  // The QUIT sent on closing must not reach handlers whose owners may already be gone.
  traceHandler_ = nullptr;
  progressHandler_ = nullptr;
  DropConnection();
}

void FtpClient::SetSettings(FtpSettings settings) { settings_ = std::move(settings); }

void FtpClient::SetProgressHandler(std::function<void(const FtpProgress&)> handler) {
  progressHandler_ = std::move(handler);
}

void FtpClient::SetTraceHandler(std::function<void(std::string_view)> handler) {
  traceHandler_ = std::move(handler);
}

std::string FtpClient::BaseUrl() const {
  return std::string(Sftp() ? "sftp://" : "ftp://") + UrlHost(settings_.host).value_or("") + ":" +
         std::to_string(settings_.port);
}

std::string FtpClient::RemoteUrl(const std::string& absolutePath, bool directory) const {
  std::string url = RemoteUrlPath(absolutePath, directory);
  // FTP needs "%2F" to name a path from the root; SFTP paths are from the root already.
  if (Sftp()) {
    url.erase(1, 3);
    if (url.rfind("//", 0) == 0) url.erase(0, 1);
  }
  return url;
}

std::string FtpClient::KnownHostsFile() const {
  return settings_.knownHostsFile.empty() ? UserKnownHostsFile() : settings_.knownHostsFile;
}

std::string FtpClient::VerificationFailure(const std::string& curlText) const {
  if (!Sftp()) return "the server's certificate could not be verified: " + curlText;
  switch (hostKeyMatch_) {
    case CURLKHMATCH_MISSING:
      return "the server's host key is not in " + KnownHostsFile();
    case CURLKHMATCH_MISMATCH:
      return "the server's host key differs from the one in " + KnownHostsFile() +
             ": this may not be the server you expect";
    default:
      return "the server's host key could not be checked against " + KnownHostsFile();
  }
}

void FtpClient::SetProtocolOptions() {
  CURL* curl = Handle(curl_);
  const long verify = settings_.verifyPeer ? 1L : 0L;
  switch (settings_.protocol) {
    case TransferProtocol::Ftp:
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
      curl_easy_setopt(curl, CURLOPT_FTPPORT, settings_.passive ? nullptr : "-");
      break;
    case TransferProtocol::Ftps: {
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
      curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
      curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
      // TLS 1.2 exactly: servers that insist the data connections resume the control
      // connection's TLS session (vsftpd's and ProFTPD's default) refuse this libcurl's TLS
      // 1.3 data connections, which resume the previous data connection's session instead.
      const long tls12 = CURL_SSLVERSION_TLSv1_2;
      curl_easy_setopt(curl, CURLOPT_SSLVERSION, tls12 | (tls12 << 16));  // minimum | maximum
      curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, verify);
      curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, verify * 2);
      curl_easy_setopt(curl, CURLOPT_FTPPORT, nullptr);
      break;
    }
    case TransferProtocol::Sftp:
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "sftp");
      if (settings_.keyFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES,
                         static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
      } else {
        curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PUBLICKEY));
        curl_easy_setopt(curl, CURLOPT_SSH_PRIVATE_KEYFILE, settings_.keyFile.c_str());
        // The public half is derived from the private key.
        curl_easy_setopt(curl, CURLOPT_SSH_PUBLIC_KEYFILE, "");
        curl_easy_setopt(curl, CURLOPT_KEYPASSWD, settings_.password.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, nullptr);
      }
      if (settings_.verifyPeer) {
        curl_easy_setopt(curl, CURLOPT_SSH_KNOWNHOSTS, KnownHostsFile().c_str());
        curl_easy_setopt(curl, CURLOPT_SSH_KEYFUNCTION, &Callbacks::HostKey);
        curl_easy_setopt(curl, CURLOPT_SSH_KEYDATA, this);
      }
      break;
  }
}

bool FtpClient::Fail(int code, std::string detail) {
  lastError_ = code;
  lastErrorDetail_ = std::move(detail);
  return false;
}

bool FtpClient::FailFromReply(const FtpExchange& reply) {
  const int code = FtpCodeForReply(reply.code);
  return Fail(code != 0 ? code : kFtpUnexpectedServerError, ServerReplied(reply.text));
}

void FtpClient::DropConnection() {
  if (curl_) {
    // Closing sends QUIT on a live connection; its reply is nobody's business any more.
    curl_easy_cleanup(Handle(curl_));
    curl_ = nullptr;
  }
  if (multi_) {
    curl_multi_cleanup(MultiHandle(multi_));
    multi_ = nullptr;
  }
  connected_ = false;
}

bool FtpClient::Run(Operation& op) {
  CURL* curl = Handle(curl_);
  if (!curl) return Fail(kFtpNotLoggedIn, "not connected");
  curl_easy_reset(curl);

  const long timeout = settings_.timeoutSeconds > 0 ? settings_.timeoutSeconds
                                                    : kDefaultTimeoutSeconds;
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  const std::string url = BaseUrl() + op.url;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERNAME, settings_.user.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, settings_.password.c_str());
  curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
  curl_easy_setopt(curl, CURLOPT_MAXCONNECTS, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
  // A stalled transfer ends after the time-out; a long but moving one never does.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
  curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, timeout * 1000);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  // Verbose output goes only to our own callback, which never keeps a password.
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Callbacks::Debug);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Callbacks::Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  SetProtocolOptions();

  curl_slist* quote = nullptr;
  for (const std::string& command : op.quoted) {
    quote = curl_slist_append(quote, (Sftp() ? command : "*" + command).c_str());
    // SFTP shows no commands to the debug callback: the trace and the counts come from here.
    if (Sftp() && traceHandler_) traceHandler_("> " + command);
  }
  if (Sftp() && op.verb) ++commandCounts_[op.verb];
  if (quote) curl_easy_setopt(curl, CURLOPT_QUOTE, quote);

  switch (op.body) {
    case Body::None:
      curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
      break;
    case Body::Upload:
      curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Callbacks::Read);
      curl_easy_setopt(curl, CURLOPT_READDATA, this);
      curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE,
                       static_cast<curl_off_t>(uploadLength_));
      break;
    case Body::Listing:
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Callbacks::Write);
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
      break;
    case Body::Probe:
      curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Callbacks::Discard);
      break;
  }

  replies_.Clear();
  cancelRequested_ = false;
  localReadFailed_ = false;
  listingTooLarge_ = false;
  hostKeyMatch_ = -1;
  untrustedServer_ = false;
  running_ = true;
  const CURLcode result = Perform(MultiHandle(multi_), curl);
  running_ = false;
  const bool cancelled = cancelRequested_;
  cancelRequested_ = false;
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
  curl_slist_free_all(quote);

  if (result == CURLE_OK) {
    lastError_ = 0;
    lastErrorDetail_.clear();
    return true;
  }

  int code = FtpCodeForCurlResult(result);
  std::string detail = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
  // The server's last word, when it was a refusal, says why the operation failed.
  const std::vector<FtpExchange>& exchanges = replies_.exchanges();
  const FtpExchange* finalRefusal =
      !exchanges.empty() && exchanges.back().code >= 400 ? &exchanges.back() : nullptr;
  if (cancelled) {
    code = kFtpTransferAborted;
    detail = "cancelled";
  } else if (localReadFailed_) {
    code = kFtpCannotReadLocal;
  } else if (listingTooLarge_) {
    code = kFtpUnknownRemoteProblem;
    detail = "listing larger than " + std::to_string(kMaxListingBytes) + " bytes";
  } else if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CONNECT_ERROR) {
    code = kFtpCannotConnect;
    detail = VerificationFailure(detail);
    untrustedServer_ = result == CURLE_PEER_FAILED_VERIFICATION;
  } else if (Sftp() && IsRefusal(result)) {
    // The SFTP server said no; the connection stays good for the next operation.
    return Fail(kFtpCannotAccessRemote, std::move(detail));
  } else if (const FtpExchange* refusal = IsRefusal(result) ? replies_.LastFailure() : nullptr) {
    // The server said no: its reply says more than libcurl's code.
    if (const int replyCode = FtpCodeForReply(refusal->code)) code = replyCode;
    detail = ServerReplied(refusal->text);
  } else if (finalRefusal) {
    detail = ServerReplied(finalRefusal->text);
  } else if (result == CURLE_COULDNT_CONNECT) {
    long osError = 0;
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osError);
    detail = "cannot connect to " + settings_.host + " port " + std::to_string(settings_.port) +
             ": " +
             (osError != 0 ? std::error_code(static_cast<int>(osError), std::generic_category())
                                 .message()
                           : std::string(curl_easy_strerror(result)));
  } else if (result == CURLE_RECV_ERROR || result == CURLE_SEND_ERROR ||
             result == CURLE_GOT_NOTHING) {
    // libcurl's own text may carry a stale system error number here.
    detail = std::string("the connection to the server was lost: ") + curl_easy_strerror(result);
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    detail = "the server did not answer within " + std::to_string(timeout) + " seconds";
  }
  // After a failed transfer libcurl may keep a connection whose replies run a step behind;
  // the next operation must start on a fresh one.
  DropConnection();
  return Fail(code, std::move(detail));
}

bool FtpClient::RunCommand(const std::string& command, const char* verb) {
  Operation op;
  op.url = "/";
  op.quoted.push_back(command);
  // An SFTP command's refusal fails the operation itself; there is no reply to read.
  if (Sftp()) {
    op.verb = verb;
    return Run(op);
  }
  if (!Run(op)) return false;
  const FtpExchange* reply = replies_.ReplyTo(command);
  if (!reply) {
    DropConnection();
    return Fail(kFtpServerClosed, "no reply to " + Verb(command));
  }
  if (reply->code < 200 || reply->code >= 300) return FailFromReply(*reply);
  return true;
}

bool FtpClient::Connect() {
  if (connected_ || curl_) DropConnection();
  lastError_ = 0;
  loginDirectory_.clear();
  cwd_ = "/";
  changedDirectory_ = false;
  if (!UrlHost(settings_.host))
    return Fail(kFtpCannotResolve, "invalid host name \"" + settings_.host + "\"");
  if (settings_.port < 1 || settings_.port > 65535) {
    return Fail(kFtpInvalidParameter, "invalid port " + std::to_string(settings_.port));
  }
  if (!IsSendableRemoteText(settings_.user) ||
      (!settings_.password.empty() && !IsSendableRemoteText(settings_.password))) {
    return Fail(kFtpInvalidParameter, "invalid user name or password");
  }
  curl_ = curl_easy_init();
  if (!curl_) return Fail(22001, "curl_easy_init failed");
  multi_ = curl_multi_init();
  if (multi_) curl_multi_setopt(MultiHandle(multi_), CURLMOPT_MAXCONNECTS, 1L);

  Operation op;
  op.url = "/";
  op.verb = "USER";
  if (!Run(op)) return false;
  connected_ = true;
  char* entry = nullptr;
  if (curl_easy_getinfo(Handle(curl_), CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry) {
    loginDirectory_ = entry;
    cwd_ = ResolveRemotePath("/", loginDirectory_);
  }
  return true;
}

void FtpClient::Disconnect() {
  if (!connected_ && !curl_) return;
  DropConnection();
}

void FtpClient::Cancel() {
  if (running_) cancelRequested_ = true;
}

void FtpClient::Reset() {
  DropConnection();
  lastError_ = 0;
  untrustedServer_ = false;
  lastErrorDetail_.clear();
  loginDirectory_.clear();
  cwd_.clear();
  currentDirectory_.clear();
  changedDirectory_ = false;
  CloseListing();
}

}  // namespace qc
