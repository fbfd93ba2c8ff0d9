/*
 * Converts between the stored server field and the protocol list with its host box, keeps a port
 * that is still at its default in step when the protocol changes, and holds the advanced window's
 * logic. The constructor turns FtpPreferences into texts and flags, and Ok turns them back after
 * the range checks pass.
 */
#include "ui/preferences/ftp_prefs.h"

#include <cmath>
#include <cstdlib>

#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"
#include "ui/preferences/preference_writing.h"

namespace qc {

namespace {

// Any "://" anywhere in the text counts, whether or not the scheme before it is known.
bool HasScheme(const std::string& text) { return text.find("://") != std::string::npos; }

}  // namespace

// A field that does not parse is kept whole as the host, so nothing stored is lost.
ServerEntry SplitServerField(const std::string& stored) {
  if (const std::optional<ServerAddress> address = ParseServerField(stored))
    return {address->protocol, address->host};
  return {TransferProtocol::Ftp, stored};
}

// The field is parsed only when a scheme is present, so a bare host is never reinterpreted.
ServerEntry TakeSchemeFromBox(const ServerEntry& entry) {
  if (!HasScheme(entry.hostText)) return entry;
  const std::optional<ServerAddress> address = ParseServerField(entry.hostText);
  if (!address) return entry;
  return {address->protocol, address->host};
}

std::string JoinServerEntry(const ServerEntry& entry) {
  const std::string typed = Trim(entry.hostText);
  const ServerEntry taken = TakeSchemeFromBox({entry.protocol, typed});
  if (taken.hostText.empty()) return {};
  // A scheme still there is none of ours: kept as typed, for the person to see and mend.
  if (HasScheme(taken.hostText)) return typed;
  return ServerFieldText({taken.protocol, taken.hostText});
}

// For example, a custom port of 2121 stays 2121 whatever the switch.
int PortAfterProtocolChange(int port, TransferProtocol from, TransferProtocol to) {
  return port == DefaultPort(from) ? DefaultPort(to) : port;
}

// The offset is split into its size and its direction: -5 shows "5" with "earlier", and 0 shows
// "0" with "earlier". Only updateCriteria 1 selects size only; any other stored value shows size
// and date.
FtpAdvancedWindow::FtpAdvancedWindow(const FtpPreferences& v)
    : retryText(std::to_string(v.retry)),
      retryWaitText(std::to_string(v.retryWait)),
      timeoutText(std::to_string(v.timeout)),
      portText(std::to_string(v.port)),
      passiveCheck(v.usePassive),
      calendarFilesOnly(v.calFilesOnly),
      deleteCheck(v.deleteOld),
      updateCheck(v.updateWhenNecessary),
      sizeOnly(v.updateCriteria == 1),
      offsetText(std::to_string(std::abs(v.timeOffset))),
      offsetLater(v.timeOffset > 0),
      skipVerificationCheck(v.security.skipVerification),
      keyFileText(v.security.keyFile) {}

const char* FtpAdvancedWindow::deleteCaption() const {
  return calendarFilesOnly ? "Delete old calendar pages from remote directory."
                           : "Delete all remote files that are not present locally.";
}

// All four ranges are checked before anything is assigned, so a refusal leaves values wholly
// unchanged.
DialogOutcome FtpAdvancedWindow::Ok(Host& host, FtpPreferences& v) const {
  using namespace ftp_controls;
  if (const std::string* refused =
          FirstOutOfRange(host, *this, {&kRetry, &kRetryWait, &kTimeout, &kPort}))
    return {false, refused};
  v.retry = LeadingWholeNumber(retryText);
  v.retryWait = LeadingWholeNumber(retryWaitText);
  v.timeout = LeadingWholeNumber(timeoutText);
  v.port = LeadingWholeNumber(portText);
  v.usePassive = passiveCheck;
  v.deleteOld = deleteCheck;
  v.updateWhenNecessary = updateCheck;
  v.calFilesOnly = calendarFilesOnly;
  v.updateCriteria = sizeOnly ? 1 : 0;
  // Only digits, dots and commas count here, so a typed sign cannot flip the direction
  // the "later"/"earlier" list gives.
  const int hours = std::abs(LeadingWholeNumber(NumericCharsOnly(offsetText)));
  // For example, "-3" typed with "later" chosen gives +3, and with "earlier" gives -3.
  v.timeOffset = offsetLater ? hours : -hours;
  v.security.skipVerification = skipVerificationCheck;
  v.security.keyFile = Trim(keyFileText);
  return {};
}

// The private key file dialog starts in the shown path's folder when it exists, with its file name
// filled in. Otherwise it starts in home's .ssh folder if that exists, else in home itself.
void FtpAdvancedWindow::BrowseKeyFile(Host& host, const std::string& home) {
  FileChoice request;
  request.title = "Choose the Private Key File";
  request.filter = "All Files (*)|*";
  request.mustExist = true;
  const std::string shown = Trim(keyFileText);
  const std::string folder = GetDirectoryPart(shown);
  const std::string ssh = AddBackslash(home) + ".ssh" + Separator();
  if (!folder.empty() && CheckPath(false, AddBackslash(folder))) {
    request.initialFolder = AddBackslash(folder);
    request.fileName = GetFileNamePart(shown);
  } else {
    request.initialFolder = CheckPath(false, ssh) ? ssh : AddBackslash(home);
  }
  // A cancelled choice leaves keyFileText as it was.
  if (const auto chosen = host.ChooseFile(request)) keyFileText = Trim(*chosen);
}

}  // namespace qc
