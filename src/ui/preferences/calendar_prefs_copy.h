// The calendar preferences dialog's working copy: every value it and its sub-dialogs edit,
// read from the project's tables when the dialog opens and written back only by its OK.
#pragma once

#include <string>

#include "project/calendar_preferences.h"
#include "ui/preferences/ftp_prefs.h"

namespace qc {

class Database;

struct PrefsWorkingCopy {
  // The fields of `pref general`, `pref template`, `pref text` and `pref html` as stored
  // (nothing derived: the title untrimmed, the widths below).
  CalendarPreferences prefs;
  std::string defaultLocation;
  int scrollingDayPageWidth = 0;  // pixels, 0 for the whole width
  int calendarViewWidth = 0;
  FtpPreferences ftp;
};

// Throws DatabaseError.
PrefsWorkingCopy ReadWorkingCopy(Database& db);
// Writes every field the dialog and its sub-dialogs edit, in one transaction.
// Throws DatabaseError (nothing is then written).
void WriteWorkingCopy(Database& db, const PrefsWorkingCopy& copy);

}  // namespace qc
