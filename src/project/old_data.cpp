/*
 * Deletes non-recurring events dated before a cutoff month taken from the calendar preferences,
 * and answers how many rows went.
 */
#include "project/old_data.h"

#include <string>

#include "core/activity_log.h"
#include "core/dates.h"
#include "project/calendar_preferences.h"
#include "project/context.h"
#include "project/database.h"
#include "project/project_file.h"

namespace qc {

int DeleteOldCalendarData(Context& ctx) {
  const CalendarPreferences& p = ctx.CalendarPreferences;
  // Nothing is done when the preference is off or no project is open.
  if (!p.DeleteOlderData || !ctx.ProjectDatabase.IsOpen()) return 0;
  ctx.log.WriteLog("Deleting old calendar data...", kLevelVerbose);
  // For example, DataMonthsToDelete 3 puts the cutoff three months before AnchorMonth.
  const OleDay cutoff = AddMonths(p.AnchorMonth, -p.DataMonthsToDelete);
  try {
    Statement del = ctx.ProjectDatabase.Prepare(
        "DELETE FROM \"events\" WHERE \"When Date\" < ?1 AND \"RecurValue\" = 0");
    del.Bind(1, cutoff).Run();
    // Changes counts the rows of the last statement, so this is the number of events deleted.
    return ctx.ProjectDatabase.Changes();
  } catch (const DatabaseError& e) {
    ctx.log.WriteLog("Error in DeleteOldCalendarData: " + std::string(e.what()), kLevelErrorsOnly);
    return 0;
  }
}

}  // namespace qc
