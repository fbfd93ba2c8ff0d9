// The calendar's publishing settings as a publish run uses them: the project's stored ones
// (project/ftp_preferences.h), read afresh for every run, trimmed and bounded.
#pragma once

#include <string>

#include "project/database.h"

namespace qc {

struct PublishSettings {
  std::string server;    // trimmed
  std::string login;     // trimmed
  std::string password;  // trimmed; never logged or shown
  std::string remoteDir;  // trimmed; empty: the login directory
  int retry = 0;          // further attempts of a failed item, 0..255
  int retryWait = 0;      // seconds before each further attempt, 0..255
  int timeout = 0;        // seconds one FTP operation may wait, 0..255
  int port = 21;
  bool updateWhenNecessary = true;
  int updateCriteria = 0;  // 0: name, size and date; any other value: name and size
  int timeOffset = 0;      // whole hours, positive when the remote clock is later
  bool calFilesOnly = true;
  bool deleteOld = false;
  bool usePassive = true;
  // From the calendar's publish security table (see project/publish_security.h).
  bool skipVerification = false;
  std::string keyFile;  // SFTP only: logs in with this private key; the password unlocks it
};

// The stored settings of db; counts outside 0..255 are brought into that range. Throws
// DatabaseError when the table cannot be read.
PublishSettings ReadPublishSettings(Database& db);

// Whether server, login and password are all given (for SFTP with a key file, the password
// may be blank: an unlocked key needs none): without them nothing can be published.
bool HasLoginSettings(const PublishSettings& settings);

}  // namespace qc
