// One publish target: where the calendar's folder goes and how it is synchronised.
#pragma once

#include <string>
#include <string_view>

#include "publish/publish_settings.h"

namespace qc {

class Host;

// Texts are kept whole: the settings dialog takes longer server names, logins and
// passwords than a fixed-width record would hold, and a cut one reaches the wrong place.
struct SessionItem {
  std::string localFolder;  // with one trailing separator
  bool lowerCaseRemoteNames = true;
  bool uploadOnlyWhenNecessary = true;
  bool deleteStale = false;
  std::string server;
  std::string login;
  std::string password;
  // Components separated by '\', ending with one; empty for the login directory.
  std::string remoteFolder;
  int remotePort = 21;
  int timeout = 0;  // seconds
  bool compareDates = true;
  int retryCount = 0;
  int timeOffset = 0;     // whole hours, positive when the remote clock is later
  int dateTolerance = 5;  // minutes
  bool passive = true;
  int retryWait = 0;  // seconds
  bool skipVerification = false;  // FTPS certificate and SFTP host key go unchecked
  std::string keyFile;            // SFTP private key; empty: the password logs in
  std::string name;   // always empty; failure texts include it
};

// Why item must not be connected at all, or empty: a server field holding a login or
// password, or a remote folder holding a control character (which no server folder can
// be named with, and which would otherwise be sent as a command of its own).
std::string RefusalBeforeConnecting(const SessionItem& item);

// The folder of the calendar's start page, with one trailing separator: the one published.
std::string PublishedFolder(std::string_view htmlFile);

// The item for settings and the calendar's start page (its folder is published).
// Pumps host (when given) while it rewrites the remote folder.
SessionItem BuildSessionItem(const PublishSettings& settings, std::string_view htmlFile,
                             Host* host = nullptr);

}  // namespace qc
