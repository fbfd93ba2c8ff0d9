// The calendar's publishing settings as the project keeps them: the `pref ftp` row and the
// publish security values beside it. This is the one reader and writer of that row; the
// preferences window edits an FtpPreferences and a publish run bounds one for its use.
#pragma once

#include <string>
#include <variant>

#include "project/database.h"
#include "project/preference_range.h"
#include "project/publish_security.h"
#include "project/schema.h"

namespace qc {

// The values as stored (texts untrimmed, numbers within their fields' ranges). A project
// without the row reads as these defaults.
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
  std::optional<NumberRange> range = std::nullopt;  // a number's, as the Advanced window allows
  // What an empty (NULL) field reads as; every other field reads as 0, false or "".
  bool emptyReadsTrue = false;
};

// In the table's stored order.
inline const FtpPreferenceField kFtpPreferenceFields[] = {
    {"ftp server", FieldType::Text, &FtpPreferences::server},
    {"ftp login", FieldType::Text, &FtpPreferences::login},
    {"ftp password", FieldType::Text, &FtpPreferences::password},
    {"ftp remote dir", FieldType::Text, &FtpPreferences::remoteDir},
    {"ftp remote port", FieldType::Integer, &FtpPreferences::port, NumberRange{1, 65535}},
    {"ftp timeout", FieldType::Integer, &FtpPreferences::timeout, NumberRange{0, 99}},
    {"ftp retry", FieldType::Integer, &FtpPreferences::retry, NumberRange{0, 99}},
    {"ftp retry wait", FieldType::Integer, &FtpPreferences::retryWait, NumberRange{0, 99}},
    {"ftp use passive", FieldType::YesNo, &FtpPreferences::usePassive},
    {"ftp update when necessary", FieldType::YesNo, &FtpPreferences::updateWhenNecessary},
    {"ftp update criteria", FieldType::Integer, &FtpPreferences::updateCriteria, NumberRange{0, 1}},
    {"ftp time offset", FieldType::Integer, &FtpPreferences::timeOffset, NumberRange{-999, 999}},
    // Projects of earlier versions left it empty, and they publish only the calendar's files.
    {"ftp cal files only", FieldType::YesNo, &FtpPreferences::calFilesOnly, std::nullopt, true},
    {"ftp delete old", FieldType::YesNo, &FtpPreferences::deleteOld},
};

// The stored row and security values, each number read within its range; one outside is
// reported in corrections (when given). Throws DatabaseError.
FtpPreferences ReadFtpPreferences(Database& db, StoredValueCorrections* corrections = nullptr);

// Stores every field (adding the row when there is none) and the security values, in one
// transaction. Throws DatabaseError.
void WriteFtpPreferences(Database& db, const FtpPreferences& settings);

}  // namespace qc
