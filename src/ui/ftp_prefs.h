// The calendar's publishing settings as the preferences dialog edits them, and the
// advanced publishing dialog that works on that copy.
#pragma once

#include <string>

namespace qc {

class Database;

// The `pref ftp` row, as stored.
struct FtpValues {
  std::string server, login, password, remoteDir;
  int retry = 0, retryWait = 0, timeout = 0, port = 0;
  bool usePassive = false;
  bool calFilesOnly = false;
  bool deleteOld = false;
  bool updateWhenNecessary = false;
  int updateCriteria = 0;  // 1: name and size only; otherwise name, size and date
  int timeOffset = 0;      // whole hours, negative when the remote clock is earlier
};

// Reads the row (empty values when there is none). Throws DatabaseError.
FtpValues ReadFtpValues(Database& db);
// Writes every field of the row, adding the row when there is none. Throws DatabaseError.
void WriteFtpValues(Database& db, const FtpValues& values);

// The "Remote Publishing" dialog: its controls as the person sees them.
class FtpAdvancedDialog {
 public:
  static constexpr const char* kAllFiles = "All Files In This Calendar's HTML Directory";
  static constexpr const char* kCalendarFiles = "Only Pages & Graphics Used In This Calendar";
  static constexpr const char* kSizeOnly = "Based on remote name and file size only";
  static constexpr const char* kSizeAndDate = "Based on remote name, file size and modified date";

  explicit FtpAdvancedDialog(const FtpValues& values);

  const char* caption() const { return "Remote Publishing"; }
  // The delete box's caption follows the choice of files.
  const char* deleteCaption() const;
  // The criteria and offset controls are enabled only while changed files alone are sent.
  bool criteriaEnabled() const { return updateCheck; }

  // Stores the controls into values; the dialog then closes.
  void Ok(FtpValues& values) const;

  std::string retryText, retryWaitText, timeoutText, portText;  // at most 2, 2, 2, 4 digits
  bool passiveCheck = false;
  bool calendarFilesOnly = false;  // which of the two file choices is shown
  bool deleteCheck = false;
  bool updateCheck = false;
  bool sizeOnly = false;  // which of the two criteria is shown
  std::string offsetText;
  bool offsetLater = false;  // "later" shown, else "earlier"
};

}  // namespace qc
