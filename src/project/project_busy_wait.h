// How a program waits for a project file that another program is using (the scheduler's
// run storing its occurrences, a window saving): up to the user's limit, telling the
// person that it waits, and failing as Locked only when the limit has passed.
#pragma once

#include "project/database.h"

namespace qc {

class CoreContext;

inline constexpr const char* kWaitingForProjectText =
    "Waiting for another program to finish with the calendar\xE2\x80\xA6";

// The limit: key BusyWaitSeconds of section "Database" in quillion.ini.
inline constexpr const char* kBusyWaitKey = "BusyWaitSeconds";
inline constexpr int kMinBusyWaitSeconds = 0;  // fail at once
inline constexpr int kMaxBusyWaitSeconds = 3600;

// The wait by context's settings (two minutes when unset; a value out of range is read as
// the nearest in range, and one that is no number as unset, each with a log line). While
// it waits, context's host shows kWaitingForProjectText as its status, and takes it away
// when the wait is over.
BusyWait ProjectBusyWait(CoreContext& context);

}  // namespace qc
