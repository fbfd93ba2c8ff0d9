// The client's file commands once logged in: where it is, folders, uploads, deletions and
// the listing of the current folder, over FTP(S) or SFTP alike.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "publish/ftp_client.h"
#include "publish/ftp_error_codes.h"
#include "publish/ftp_reply.h"
#include "publish/remote_path.h"

namespace qc {

namespace {

// A path as one argument of an SFTP quote command: in double quotes, with '"' and '\\'
// escaped, so blanks and quotes in a name cannot split it or start another argument.
std::string SftpArgument(std::string_view path) {
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

bool FtpClient::QueryWorkingDirectory() {
  if (!connected_) return Fail(kFtpNotLoggedIn, "not connected");
  // The login already asked the server; its answer stands until the first CWD.
  if (loginDirectory_.empty()) {
    if (Sftp()) return Fail(kFtpUnexpectedServerError, "the server did not name the login directory");
    if (!RunCommand("PWD", "PWD")) return false;
    const std::optional<std::string> directory = ParsePwdReply(replies_.ReplyTo("PWD")->text);
    if (!directory) return Fail(kFtpUnexpectedServerError, replies_.ReplyTo("PWD")->text);
    loginDirectory_ = *directory;
    if (!changedDirectory_) cwd_ = ResolveRemotePath("/", loginDirectory_);
  }
  currentDirectory_ = changedDirectory_ ? cwd_ : loginDirectory_;
  lastError_ = 0;
  return true;
}

bool FtpClient::ChangeDirectory(std::string_view path) {
  if (!connected_) return Fail(kFtpNotLoggedIn, "not connected");
  if (!IsSendableRemoteText(path)) return Fail(kFtpInvalidFileName, "invalid directory name");
  const std::string target = ResolveRemotePath(cwd_, path);
  if (Sftp()) {
    // SFTP has no current directory: reading the names of the folder tells it is usable.
    Operation op;
    op.url = RemoteUrl(target, true);
    op.body = Body::Probe;
    op.verb = "CWD";
    if (!Run(op)) return false;
  } else if (!RunCommand("CWD " + target, "CWD")) {
    return false;
  }
  cwd_ = target;
  changedDirectory_ = true;
  return true;
}

bool FtpClient::MakeDirectory(std::string_view path) {
  if (!connected_) return Fail(kFtpNotLoggedIn, "not connected");
  if (!IsSendableRemoteText(path)) return Fail(kFtpInvalidFileName, "invalid directory name");
  const std::string target = ResolveRemotePath(cwd_, path);
  return RunCommand(Sftp() ? "mkdir " + SftpArgument(target) : "MKD " + target, "MKD");
}

bool FtpClient::DeleteFile(std::string_view remoteName) {
  if (!connected_) return Fail(kFtpNotLoggedIn, "not connected");
  if (!IsBareRemoteName(remoteName)) return Fail(kFtpInvalidFileName, "invalid file name");
  const std::string target = JoinRemotePath(cwd_, remoteName);
  return RunCommand(Sftp() ? "rm " + SftpArgument(target) : "DELE " + target, "DELE");
}

bool FtpClient::PutFile(std::string_view remoteName, const std::string& localPath) {
  if (!connected_) return Fail(kFtpNotLoggedIn, "not connected");
  if (!IsBareRemoteName(remoteName)) return Fail(kFtpInvalidFileName, "invalid file name");
  std::FILE* file = std::fopen(localPath.c_str(), "rb");
  struct stat info {};
  if (!file || fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    if (file) std::fclose(file);
    return Fail(kFtpCannotOpenLocal, "cannot open " + localPath);
  }
  upload_ = file;
  uploadLength_ = static_cast<std::uint64_t>(info.st_size);
  lastProgress_ = {};
  lastProgress_.bytes = UINT64_MAX;  // so the first notification goes out, even at 0 bytes
  Operation op;
  op.url = RemoteUrl(JoinRemotePath(cwd_, remoteName), false);
  op.body = Body::Upload;
  op.verb = "STOR";
  const bool ok = Run(op);
  std::fclose(file);
  upload_ = nullptr;
  if (ok && progressHandler_ && uploadLength_ > 0 && lastProgress_.bytes != uploadLength_) {
    progressHandler_({uploadLength_, uploadLength_, 100});
  }
  return ok;
}

bool FtpClient::OpenListing() {
  CloseListing();
  if (!connected_) return Fail(kFtpNotLoggedIn, "not connected");
  Operation op;
  op.url = RemoteUrl(cwd_, true);
  op.body = Body::Listing;
  op.verb = "LIST";
  if (Run(op)) return true;
  CloseListing();
  return false;
}

std::optional<std::string> FtpClient::ReadListingLine() {
  if (listingPos_ >= listing_.size()) return std::nullopt;
  // Lines may end in CR LF, LF or a lone CR.
  const std::size_t end = listing_.find_first_of("\r\n", listingPos_);
  if (end == std::string::npos) {
    std::string line = listing_.substr(listingPos_);
    listingPos_ = listing_.size();
    return line;
  }
  std::string line = listing_.substr(listingPos_, end - listingPos_);
  listingPos_ = end + 1;
  if (listing_[end] == '\r' && listingPos_ < listing_.size() && listing_[listingPos_] == '\n') {
    ++listingPos_;
  }
  return line;
}

void FtpClient::CloseListing() {
  listing_.clear();
  listing_.shrink_to_fit();
  listingPos_ = 0;
}

}  // namespace qc
