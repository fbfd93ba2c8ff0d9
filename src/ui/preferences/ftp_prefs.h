// The publishing settings as the preferences window shows them: the server as a protocol
// and a host, and the advanced publishing window that works on the window's copy.
#pragma once

#include <array>
#include <string>

#include "project/ftp_preferences.h"
#include "publish/server_address.h"

namespace qc {

class Host;

// The server as the publishing tab shows it: a protocol list beside a box for the host.
struct ServerEntry {
  TransferProtocol protocol = TransferProtocol::Ftp;
  std::string hostText;

  bool operator==(const ServerEntry&) const = default;
};

// The protocol list's entries, in the order of TransferProtocol.
inline constexpr const char* kProtocolChoices[] = {"FTP", "FTPS (FTP over TLS)",
                                                   "SFTP (SSH file transfer)"};

// A stored server field taken apart; one with a scheme of no known protocol is shown whole,
// with FTP chosen, so that nothing of it is lost.
ServerEntry SplitServerField(const std::string& stored);
// A scheme typed into the box wins over the list: "sftp://host" becomes SFTP and "host".
// Anything else (no scheme, or one of no known protocol) is returned as it is.
ServerEntry TakeSchemeFromBox(const ServerEntry& entry);
// The field to store: empty for a blank box, the box's trimmed text when it holds a scheme of no
// known protocol, else the protocol's form of the host (FTP as the bare host).
std::string JoinServerEntry(const ServerEntry& entry);
// The port after the protocol changes: the old protocol's default becomes the new one's; any
// other port was chosen on purpose and stays.
int PortAfterProtocolChange(int port, TransferProtocol from, TransferProtocol to);

// The "Remote Publishing" dialog: its controls as the person sees them.
class FtpAdvancedWindow {
 public:
  static constexpr const char* kAllFiles = "All Files In This Calendar's HTML Directory";
  static constexpr const char* kCalendarFiles = "Only Pages & Graphics Used In This Calendar";
  static constexpr const char* kSizeOnly = "Based on remote name and file size only";
  static constexpr const char* kSizeAndDate = "Based on remote name, file size and modified date";

  explicit FtpAdvancedWindow(const FtpPreferences& values);

  const char* caption() const { return "Remote Publishing"; }
  // The delete box's caption follows the choice of files.
  const char* deleteCaption() const;
  // The criteria and offset controls are enabled only while changed files alone are sent.
  bool criteriaEnabled() const { return updateCheck; }

  static constexpr const char* kSkipCaption =
      "Skip the server's certificate and host key checks (self-signed or new servers)";
  static constexpr const char* kKeyFileCaption = "Private key file (SFTP):";

  // Asks host for the private key file, starting in the folder of the one shown or else in
  // home's .ssh folder; a chosen file replaces the shown path.
  void BrowseKeyFile(Host& host, const std::string& home);

  // Stores the controls into values; the dialog then closes.
  void Ok(FtpPreferences& values) const;

  std::string retryText, retryWaitText, timeoutText, portText;  // at most 2, 2, 2, 4 digits
  bool passiveCheck = false;
  bool calendarFilesOnly = false;  // which of the two file choices is shown
  bool deleteCheck = false;
  bool updateCheck = false;
  bool sizeOnly = false;  // which of the two criteria is shown
  std::string offsetText;
  bool offsetLater = false;  // "later" shown, else "earlier"
  bool skipVerificationCheck = false;
  std::string keyFileText;
};

// The window's controls, each described once: its name and the value it shows, with a
// box's length, a list's entries and the entry that means true.
enum class FtpBox { Retry, RetryWait, Timeout, Port, Offset, KeyFile };
enum class FtpFlag { Passive, Delete, Update, SkipVerification, Files, Criteria, Direction };
struct FtpAdvancedBox {
  const char* name;
  std::string FtpAdvancedWindow::*value;
  int maxLength;
};
struct FtpAdvancedFlag {
  const char* name;
  bool FtpAdvancedWindow::*value;
  std::array<const char*, 2> entries{};  // a list's; none for a check box
  int trueEntry = 0;
};
inline constexpr std::array<FtpAdvancedBox, 6> kFtpAdvancedBoxes = {{
    {"FTPRetry", &FtpAdvancedWindow::retryText, 2},
    {"FTPRetryWait", &FtpAdvancedWindow::retryWaitText, 2},
    {"FTPTimeout", &FtpAdvancedWindow::timeoutText, 2},
    {"FTPPort", &FtpAdvancedWindow::portText, 4},
    {"FTPRemoteOffset", &FtpAdvancedWindow::offsetText, 3},
    {"KeyFileText", &FtpAdvancedWindow::keyFileText, 255},
}};
inline constexpr std::array<FtpAdvancedFlag, 7> kFtpAdvancedFlags = {{
    {"PassiveCheck", &FtpAdvancedWindow::passiveCheck},
    {"DeleteCheck", &FtpAdvancedWindow::deleteCheck},
    {"UpdateCheck", &FtpAdvancedWindow::updateCheck},
    {"SkipVerifyCheck", &FtpAdvancedWindow::skipVerificationCheck},
    {"Combo3", &FtpAdvancedWindow::calendarFilesOnly,
     {FtpAdvancedWindow::kAllFiles, FtpAdvancedWindow::kCalendarFiles}, 1},
    {"Combo1", &FtpAdvancedWindow::sizeOnly,
     {FtpAdvancedWindow::kSizeOnly, FtpAdvancedWindow::kSizeAndDate}, 0},
    {"Combo5", &FtpAdvancedWindow::offsetLater, {"later", "earlier"}, 0},
}};
inline const FtpAdvancedBox& Describe(FtpBox box) {
  return kFtpAdvancedBoxes.at(static_cast<std::size_t>(box));
}
inline const FtpAdvancedFlag& Describe(FtpFlag flag) {
  return kFtpAdvancedFlags.at(static_cast<std::size_t>(flag));
}

}  // namespace qc
