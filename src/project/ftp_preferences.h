// The calendar's publishing settings as the project keeps them: the `pref ftp` row and the
// publish security values beside it. This is the one reader and writer of that row; the
// preferences window edits an FtpPreferences and a publish run bounds one for its use.
#pragma once

#include <string>
#include <variant>

#include "project/database.h"
#include "project/publish_security.h"
#include "project/schema.h"

namespace qc {

// The values as stored (texts untrimmed, numbers unbounded). A project without the row
// reads as these defaults.
struct FtpPreferences {
  std::string server, login, password, remoteDir;
  int port = 21;
  int timeout = 0;    // seconds
  int retry = 0;      // further attempts of a failed item
  int retryWait = 0;  // seconds
  bool usePassive = true;
  bool updateWhenNecessary = true;
  int updateCriteria = 0;  // 0: name, size and date; any other value: name and size
  int timeOffset = 0;      // whole hours, positive when the remote clock is later
  bool calFilesOnly = true;
  bool deleteOld = false;
  PublishSecurity security;  // kept in a table of its own

  bool operator==(const FtpPreferences&) const = default;
};

using FtpMember =
    std::variant<std::string FtpPreferences::*, int FtpPreferences::*, bool FtpPreferences::*>;

struct FtpPreferenceField {
  const char* name;
  FieldType type;
  FtpMember member;
  // What an empty (NULL) field reads as; every other field reads as 0, false or "".
  bool emptyReadsTrue = false;
};

// In the table's stored order.
inline const FtpPreferenceField kFtpPreferenceFields[] = {
    {"ftp server", FieldType::Text, &FtpPreferences::server},
    {"ftp login", FieldType::Text, &FtpPreferences::login},
    {"ftp password", FieldType::Text, &FtpPreferences::password},
    {"ftp remote dir", FieldType::Text, &FtpPreferences::remoteDir},
    {"ftp remote port", FieldType::Integer, &FtpPreferences::port},
    {"ftp timeout", FieldType::Integer, &FtpPreferences::timeout},
    {"ftp retry", FieldType::Integer, &FtpPreferences::retry},
    {"ftp retry wait", FieldType::Integer, &FtpPreferences::retryWait},
    {"ftp use passive", FieldType::YesNo, &FtpPreferences::usePassive},
    {"ftp update when necessary", FieldType::YesNo, &FtpPreferences::updateWhenNecessary},
    {"ftp update criteria", FieldType::Integer, &FtpPreferences::updateCriteria},
    {"ftp time offset", FieldType::Integer, &FtpPreferences::timeOffset},
    // Projects of earlier versions left it empty, and they publish only the calendar's files.
    {"ftp cal files only", FieldType::YesNo, &FtpPreferences::calFilesOnly, true},
    {"ftp delete old", FieldType::YesNo, &FtpPreferences::deleteOld},
};

// The stored row and security values. Throws DatabaseError.
FtpPreferences ReadFtpPreferences(Database& db);

// Stores every field (adding the row when there is none) and the security values, in one
// transaction. Throws DatabaseError.
void WriteFtpPreferences(Database& db, const FtpPreferences& settings);

}  // namespace qc
