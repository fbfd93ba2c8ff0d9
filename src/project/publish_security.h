// How a calendar's publish run proves who it talks to and who it is, beyond the login:
// whether the server's certificate (FTPS) and host key (SFTP) checks are skipped, and the
// private key file that may replace the SFTP password. Kept in a small table of its own
// beside the preference tables; files without it read as "check, no key file" and open in
// any build.
#pragma once

#include <string>

#include "project/database.h"

namespace qc {

inline constexpr const char* kPublishSecurityTable = "Publish Security";

struct PublishSecurity {
  bool skipVerification = false;
  std::string keyFile;  // trimmed; empty: log in with the password

  bool operator==(const PublishSecurity&) const = default;
};

// The stored values; the defaults when the file has no such table. Throws DatabaseError.
PublishSecurity ReadPublishSecurity(Database& db);

// Stores security, making the table when missing. Throws DatabaseError.
void WritePublishSecurity(Database& db, const PublishSecurity& security);

}  // namespace qc
