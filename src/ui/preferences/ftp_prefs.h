// The publishing settings as the preferences window shows them: the server as a protocol
// and a host, and the advanced publishing window that works on the window's copy.
#pragma once

#include <string>

#include "project/ftp_preferences.h"
#include "publish/server_address.h"
#include "ui/preferences/control_bindings.h"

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

  // Refuses a number outside its range (the box that shows it is refused); else stores the
  // controls into values, and the dialog closes.
  DialogOutcome Ok(Host& host, FtpPreferences& values) const;

  std::string retryText, retryWaitText, timeoutText, portText;  // within their fields' ranges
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

// The window's controls, each described once (control_bindings.h).
namespace ftp_controls {
using W = FtpAdvancedWindow;
inline constexpr BoxBinding<W> kRetry{"FTPRetry", &W::retryText, 0, kPrefFtpTable, "ftp retry"};
inline constexpr BoxBinding<W> kRetryWait{"FTPRetryWait", &W::retryWaitText, 0, kPrefFtpTable,
                                          "ftp retry wait"};
inline constexpr BoxBinding<W> kTimeout{"FTPTimeout", &W::timeoutText, 0, kPrefFtpTable,
                                        "ftp timeout"};
inline constexpr BoxBinding<W> kPort{"FTPPort", &W::portText, 0, kPrefFtpTable, "ftp remote port"};
// The hours without their sign, which the list beside gives: three digits keep them within
// the range of `ftp time offset`.
inline constexpr BoxBinding<W> kOffset{"FTPRemoteOffset", &W::offsetText, 3};
inline constexpr BoxBinding<W> kKeyFile{"KeyFileText", &W::keyFileText, 255};
inline constexpr CheckBinding<W> kPassive{"PassiveCheck", &W::passiveCheck};
inline constexpr CheckBinding<W> kDelete{"DeleteCheck", &W::deleteCheck};
inline constexpr CheckBinding<W> kUpdate{"UpdateCheck", &W::updateCheck};
inline constexpr CheckBinding<W> kSkipVerification{"SkipVerifyCheck", &W::skipVerificationCheck};
inline constexpr ListBinding<W> kFiles{"Combo3", &W::calendarFilesOnly, {W::kAllFiles, W::kCalendarFiles}, 1};
inline constexpr ListBinding<W> kCriteria{"Combo1", &W::sizeOnly, {W::kSizeOnly, W::kSizeAndDate}, 0};
inline constexpr ListBinding<W> kDirection{"Combo5", &W::offsetLater, {"later", "earlier"}, 0};
}  // namespace ftp_controls

}  // namespace qc
