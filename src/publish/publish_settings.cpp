/*
 * Reads the stored FTP preferences into PublishSettings, trimming the text fields and bounding the
 * numbers, and decides whether the login data is enough to publish.
 */
#include "publish/publish_settings.h"

#include <algorithm>

#include "core/text.h"
#include "project/ftp_preferences.h"
#include "publish/server_address.h"

namespace qc {

namespace {

// Example: 300 becomes 255, and -1 becomes 0.
int Byte(int value) { return std::clamp(value, 0, 255); }

}  // namespace

PublishSettings ReadPublishSettings(Database& db) {
  const FtpPreferences stored = ReadFtpPreferences(db);
  PublishSettings s;
  s.skipVerification = stored.security.skipVerification;
  s.keyFile = stored.security.keyFile;
  s.server = Trim(stored.server);
  s.login = Trim(stored.login);
  s.password = Trim(stored.password);
  s.remoteDir = Trim(stored.remoteDir);
  s.retry = Byte(stored.retry);
  s.retryWait = Byte(stored.retryWait);
  s.timeout = Byte(stored.timeout);
  // The port is bounded to 0..65535 and timeOffset, below, to -32768..32767.
  s.port = std::clamp(stored.port, 0, 65535);
  s.updateWhenNecessary = stored.updateWhenNecessary;
  s.updateCriteria = stored.updateCriteria;
  s.timeOffset = std::clamp(stored.timeOffset, -32768, 32767);
  s.calFilesOnly = stored.calFilesOnly;
  s.deleteOld = stored.deleteOld;
  s.usePassive = stored.usePassive;
  return s;
}

bool HasLoginSettings(const PublishSettings& settings) {
  if (settings.server.empty() || settings.login.empty()) return false;
  // A password settles it for any protocol. Without one, only an SFTP address with a key file
  // qualifies, and a server field that does not parse fails.
  if (!settings.password.empty()) return true;
  const std::optional<ServerAddress> address = ParseServerField(settings.server);
  return address && address->protocol == TransferProtocol::Sftp && !settings.keyFile.empty();
}

}  // namespace qc
