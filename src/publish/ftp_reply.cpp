#include "publish/ftp_reply.h"

#include "core/text.h"

namespace qc {

namespace {

// Takes complete lines off the front of buffer, without their line ends.
template <typename F>
void ForEachLine(std::string& buffer, F&& onLine) {
  std::size_t newline;
  while ((newline = buffer.find('\n')) != std::string::npos) {
    std::string line = buffer.substr(0, newline);
    buffer.erase(0, newline + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    onLine(std::move(line));
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string RedactCommand(std::string_view commandLine) {
  const std::string verb = ToLower(commandLine.substr(0, commandLine.find(' ')));
  if (verb == "pass") return "PASS";
  return std::string(commandLine);
}

std::vector<std::string> FtpReplyLog::Sent(std::string_view data) {
  std::vector<std::string> lines;
  pendingOut_ += data;
  ForEachLine(pendingOut_, [&](std::string line) {
    lastCommand_ = RedactCommand(line);
    lines.push_back(lastCommand_);
  });
  // A password must not linger in the buffer if its line end comes in a later piece.
  if (!pendingOut_.empty() && RedactCommand(pendingOut_) == "PASS") pendingOut_ = "PASS ";
  return lines;
}

std::vector<std::string> FtpReplyLog::Received(std::string_view data) {
  std::vector<std::string> lines;
  pendingIn_ += data;
  ForEachLine(pendingIn_, [&](std::string line) {
    lines.push_back(line);
    // Only the final line of a reply ("ddd text") completes it; "ddd-" opens a multi-line one.
    const bool final = line.size() >= 3 && IsDigit(line[0]) && IsDigit(line[1]) &&
                       IsDigit(line[2]) && (line.size() == 3 || line[3] == ' ');
    if (!final) return;
    const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    exchanges_.push_back({lastCommand_, code, std::move(line)});
    // A preliminary 1xx reply is followed by the command's real answer.
    if (code >= 200) lastCommand_.clear();
  });
  return lines;
}

void FtpReplyLog::Clear() {
  pendingIn_.clear();
  pendingOut_.clear();
  lastCommand_.clear();
  exchanges_.clear();
}

const FtpExchange* FtpReplyLog::ReplyTo(std::string_view command) const {
  for (auto it = exchanges_.rbegin(); it != exchanges_.rend(); ++it) {
    if (it->command == command) return &*it;
  }
  return nullptr;
}

const FtpExchange* FtpReplyLog::LastFailure() const {
  for (auto it = exchanges_.rbegin(); it != exchanges_.rend(); ++it) {
    if (it->code >= 400) return &*it;
  }
  return nullptr;
}

std::optional<std::string> ParsePwdReply(std::string_view replyText) {
  const std::size_t open = replyText.find('"');
  if (open == std::string_view::npos) return std::nullopt;
  std::string directory;
  for (std::size_t i = open + 1; i < replyText.size(); ++i) {
    if (replyText[i] != '"') {
      directory += replyText[i];
    } else if (i + 1 < replyText.size() && replyText[i + 1] == '"') {
      directory += '"';
      ++i;
    } else {
      return directory.empty() ? std::nullopt : std::optional<std::string>(directory);
    }
  }
  return std::nullopt;
}

}  // namespace qc
