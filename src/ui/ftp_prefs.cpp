/*
 * Moves the publishing settings between the single row of the FTP preference table, an FtpValues
 * copy, and the controls of the advanced publishing dialog. ReadFtpValues fills the copy from the
 * first row. The dialog's constructor turns the numbers into texts and splits the signed offset
 * into a magnitude and a direction, and Ok parses them back. WriteFtpValues stores every field,
 * first creating the row when the table is empty.
 */
#include "ui/ftp_prefs.h"

#include <cmath>
#include <cstdlib>

#include "core/text.h"
#include "project/database.h"
#include "project/schema.h"
#include "ui/preference_writing.h"

namespace qc {

FtpValues ReadFtpValues(Database& db) {
  FtpValues v;
  Statement row = db.Prepare("SELECT * FROM " + QuoteName(kPrefFtpTable) + " LIMIT 1");
  // With no row yet, every field keeps the FtpValues defaults: empty strings, zero numbers and
  // false flags.
  if (!row.Step()) return v;
  v.server = row.Text("ftp server");
  v.login = row.Text("ftp login");
  v.password = row.Text("ftp password");
  v.remoteDir = row.Text("ftp remote dir");
  v.retry = static_cast<int>(row.Int("ftp retry"));
  v.retryWait = static_cast<int>(row.Int("ftp retry wait"));
  v.timeout = static_cast<int>(row.Int("ftp timeout"));
  v.port = static_cast<int>(row.Int("ftp remote port"));
  v.usePassive = row.Bool("ftp use passive");
  v.calFilesOnly = row.Bool("ftp cal files only");
  v.deleteOld = row.Bool("ftp delete old");
  v.updateWhenNecessary = row.Bool("ftp update when necessary");
  v.updateCriteria = static_cast<int>(row.Int("ftp update criteria"));
  v.timeOffset = static_cast<int>(row.Int("ftp time offset"));
  return v;
}

void WriteFtpValues(Database& db, const FtpValues& v) {
  const std::string table = kPrefFtpTable;
  // A missing count is taken as zero. The one settings row is created with column defaults before
  // any column is written, so an existing row is never duplicated.
  if (db.QueryInt("SELECT count(*) FROM " + QuoteName(table)).value_or(0) == 0)
    db.Exec("INSERT INTO " + QuoteName(table) + " DEFAULT VALUES");
  WritePreferenceValue(db, table, "ftp server", v.server);
  WritePreferenceValue(db, table, "ftp login", v.login);
  WritePreferenceValue(db, table, "ftp password", v.password);
  WritePreferenceValue(db, table, "ftp remote dir", v.remoteDir);
  WritePreferenceValue(db, table, "ftp retry", v.retry);
  WritePreferenceValue(db, table, "ftp retry wait", v.retryWait);
  WritePreferenceValue(db, table, "ftp timeout", v.timeout);
  WritePreferenceValue(db, table, "ftp remote port", v.port);
  // Each of the four flags is written as -1 when true and 0 when false.
  WritePreferenceValue(db, table, "ftp use passive", v.usePassive ? -1 : 0);
  WritePreferenceValue(db, table, "ftp cal files only", v.calFilesOnly ? -1 : 0);
  WritePreferenceValue(db, table, "ftp delete old", v.deleteOld ? -1 : 0);
  WritePreferenceValue(db, table, "ftp update when necessary", v.updateWhenNecessary ? -1 : 0);
  WritePreferenceValue(db, table, "ftp update criteria", v.updateCriteria);
  WritePreferenceValue(db, table, "ftp time offset", v.timeOffset);
}

// The signed offset becomes a magnitude text plus a direction: -3 shows "3" with earlier, 5 shows
// "5" with later, and 0 shows "0" with earlier. Only criteria 1 selects the size-only choice; any
// other stored value shows the date choice.
FtpAdvancedDialog::FtpAdvancedDialog(const FtpValues& v)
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
      offsetLater(v.timeOffset > 0) {}

const char* FtpAdvancedDialog::deleteCaption() const {
  return calendarFilesOnly ? "Delete old calendar pages from remote directory."
                           : "Delete all remote files that are not present locally.";
}

void FtpAdvancedDialog::Ok(FtpValues& v) const {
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
  // The direction list supplies the sign: the text "4" with earlier gives -4, and with later gives
  // 4.
  v.timeOffset = offsetLater ? hours : -hours;
}

}  // namespace qc
