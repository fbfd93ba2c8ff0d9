// The events a calendar shows on its pages and in its month view: its own (`events`) and
// those of its shown subscriptions. Readers take them from here; writers keep to `events`.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "project/database.h"
#include "project/event_row.h"

namespace qc {

// A FROM-clause source with the fields `events` and `subscribed events` share: `events`
// itself while no shown subscription holds an event, else a query of both. Throws
// DatabaseError when the engine fails.
std::string ShownEventsSource(Database& db);

// The exception rows of every shown event, grouped by event id, each by `start date`.
std::map<std::int32_t, std::vector<RecurrenceException>> ReadShownExceptions(Database& db);

}  // namespace qc
