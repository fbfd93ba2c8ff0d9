#include "publish/publish_settings.h"

#include <algorithm>
#include <cstdint>

#include "core/text.h"
#include "project/publish_security.h"
#include "project/schema.h"
#include "publish/server_address.h"

namespace qc {

namespace {

int Byte(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, 255)); }

}  // namespace

PublishSettings ReadPublishSettings(Database& db) {
  PublishSettings s;
  const PublishSecurity security = ReadPublishSecurity(db);
  s.skipVerification = security.skipVerification;
  s.keyFile = security.keyFile;
  Statement row = db.Prepare("SELECT * FROM " + QuoteName(kPrefFtpTable));
  if (!row.Step()) return s;
  s.server = Trim(row.Text("ftp server"));
  s.login = Trim(row.Text("ftp login"));
  s.password = Trim(row.Text("ftp password"));
  s.remoteDir = Trim(row.Text("ftp remote dir"));
  s.retry = Byte(row.Int("ftp retry"));
  s.retryWait = Byte(row.Int("ftp retry wait"));
  s.timeout = Byte(row.Int("ftp timeout"));
  s.port = static_cast<int>(std::clamp<std::int64_t>(row.Int("ftp remote port"), 0, 65535));
  s.updateWhenNecessary = row.Bool("ftp update when necessary");
  s.updateCriteria = static_cast<int>(row.Int("ftp update criteria"));
  s.timeOffset =
      static_cast<int>(std::clamp<std::int64_t>(row.Int("ftp time offset"), -32768, 32767));
  // Only a stored false turns the calendar-only mode off; an empty field keeps it on.
  const std::optional<std::int64_t> calOnly = row.OptInt("ftp cal files only");
  s.calFilesOnly = !calOnly || *calOnly != 0;
  s.deleteOld = row.Bool("ftp delete old");
  s.usePassive = row.Bool("ftp use passive");
  return s;
}

bool HasLoginSettings(const PublishSettings& settings) {
  if (settings.server.empty() || settings.login.empty()) return false;
  if (!settings.password.empty()) return true;
  const std::optional<ServerAddress> address = ParseServerField(settings.server);
  return address && address->protocol == TransferProtocol::Sftp && !settings.keyFile.empty();
}

}  // namespace qc
