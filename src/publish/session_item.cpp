/*
 * Turns publish settings and the path of the calendar's start page into a SessionItem, and decides
 * whether an item may be connected at all. BuildSessionItem copies most settings one to one. It
 * derives the local folder from the start page and rewrites the remote folder into
 * backslash-separated form. RefusalBeforeConnecting returns the reason to stop, or an empty string
 * when the item may go ahead.
 */
#include "publish/session_item.h"

#include "core/paths.h"
#include "core/text.h"
#include "publish/remote_path.h"
#include "publish/server_address.h"

namespace qc {

std::string RefusalBeforeConnecting(const SessionItem& item) {
  // The server is checked first, so an item failing both tests gets the server text.
  if (HoldsUserInformation(item.server)) return kServerUserInformationRefusal;
  if (HoldsControlCharacter(item.remoteFolder))
    return "The remote folder of this calendar holds a line break or another control "
           "character; correct it in the calendar preferences";
  return {};
}

std::string PublishedFolder(std::string_view htmlFile) {
  return AddBackslash(GetDirectoryPart(Trim(htmlFile)));
}

SessionItem BuildSessionItem(const PublishSettings& s, std::string_view htmlFile, Host* host) {
  SessionItem item;
  item.localFolder = PublishedFolder(htmlFile);
  item.uploadOnlyWhenNecessary = s.updateWhenNecessary;
  item.deleteStale = s.deleteOld;
  item.server = s.server;
  item.login = s.login;
  item.password = s.password;
  if (!s.remoteDir.empty()) {
    // For example "www/cal" becomes "www\cal\" after the next line, while "www/cal/" becomes
    // "www\cal\" without a second separator.
    item.remoteFolder = ReplaceText(s.remoteDir, "/", "\\", LetterCase::Sensitive, host);
    if (item.remoteFolder.back() != '\\') item.remoteFolder += '\\';
  }
  item.remotePort = s.port;
  item.timeout = s.timeout;
  // Dates are compared only for update criterion 0; any other value turns the comparison off.
  item.compareDates = s.updateCriteria == 0;
  item.retryCount = s.retry;
  item.timeOffset = s.timeOffset;
  item.passive = s.usePassive;
  item.retryWait = s.retryWait;
  item.skipVerification = s.skipVerification;
  item.keyFile = s.keyFile;
  // lowerCaseRemoteNames, dateTolerance and name are not set here and keep their declared
  // defaults.
  return item;
}

}  // namespace qc
