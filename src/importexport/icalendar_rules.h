// Which RRULEs one of the project's recurrence kinds expresses exactly, and as what.
#pragma once

#include <optional>

#include <libical/ical.h>

#include "core/dates.h"
#include "project/event_row.h"

namespace qc {

// The recurrence fields (`When Date`, `RecurValue` .. `RecurEnd`) that give exactly the
// days of rule from a series starting at start (a date or a floating or zoned wall time,
// taken as it stands): the same days, counted the same way. Nothing when no kind does.
// The event's other fields are left as they are.
std::optional<EventRow> RecurrenceFromRRule(const icalrecurrencetype& rule,
                                            const icaltimetype& start, const EventRow& event);

}  // namespace qc
