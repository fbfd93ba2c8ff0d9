// Deleting the project's old single events, as the calendar preferences ask.
#pragma once

namespace qc {

class Context;

// Deletes single events dated before the first day of the month DataMonthsToDelete months
// before AnchorMonth, when DeleteOlderData is set; run when the program closes. Recurring
// events are never deleted this way. Returns the number deleted (0 on failure, reported).
int DeleteOldCalendarData(Context& context);

}  // namespace qc
