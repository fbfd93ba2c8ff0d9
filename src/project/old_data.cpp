#include "project/old_data.h"

#include <string>

#include "core/activity_log.h"
#include "core/dates.h"
#include "project/calendar_preferences.h"
#include "project/database.h"
#include "project/project_file.h"

namespace qc {

int DeleteOldCalendarData() {
  const CalendarPreferences& p = Prefs();
  if (!p.DeleteOlderData || !ProjectDatabase().IsOpen()) return 0;
  WriteLog("Deleting old calendar data...", kLevelVerbose);
  const OleDay cutoff = AddMonths(p.AnchorMonth, -p.DataMonthsToDelete);
  try {
    Statement del = ProjectDatabase().Prepare(
        "DELETE FROM \"events\" WHERE \"When Date\" < ?1 AND \"RecurValue\" = 0");
    del.Bind(1, cutoff).Run();
    return ProjectDatabase().Changes();
  } catch (const DatabaseError& e) {
    WriteLog("Error in DeleteOldCalendarData: " + std::string(e.what()), kLevelErrorsOnly);
    return 0;
  }
}

}  // namespace qc
