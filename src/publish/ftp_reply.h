// Reading the server's replies off the control connection as libcurl passes them along.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qc {

// One command sent and the final line of the server's reply to it. The command is empty
// for the greeting; a PASS command is kept as "PASS" alone.
struct FtpExchange {
  std::string command;
  int code = 0;
  std::string text;  // the reply's final line without its line end
};

// Pairs each reply with the command it answers, from the raw control-connection text in
// both directions (lines may arrive split or several at once).
class FtpReplyLog {
 public:
  // Each returns the lines it completed (a password line as "PASS" alone), for a trace.
  std::vector<std::string> Sent(std::string_view data);
  std::vector<std::string> Received(std::string_view data);
  void Clear();

  const std::vector<FtpExchange>& exchanges() const { return exchanges_; }
  // The last reply to exactly this command line, if one arrived.
  const FtpExchange* ReplyTo(std::string_view command) const;
  // The last 4xx or 5xx reply, if any.
  const FtpExchange* LastFailure() const;

 private:
  std::string pendingIn_;
  std::string pendingOut_;
  std::string lastCommand_;
  std::vector<FtpExchange> exchanges_;
};

// The command line as it may be shown or counted: "PASS" alone for a password.
std::string RedactCommand(std::string_view commandLine);

// The directory of a PWD reply ("257 \"/home/a\" is the current directory."), with doubled
// quotes undone; nothing when the reply names no directory.
std::optional<std::string> ParsePwdReply(std::string_view replyText);

}  // namespace qc
