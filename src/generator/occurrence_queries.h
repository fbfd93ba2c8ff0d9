// The page writers' reads of `EventsTemp`, each in the order its page lists events.
// Rows that tie on every listed field come in `Event ID` order, so pages are stable from
// run to run. All functions throw DatabaseError when the engine fails.
#pragma once

#include <optional>
#include <vector>

#include "core/dates.h"
#include "project/database.h"
#include "project/event_row.h"

namespace qc {

// Rows carry the fields the pages show; the recurrence fields are left at their defaults.

// The occurrences of one day, by start time, then short name (case-blind).
std::vector<EventRow> OccurrencesOn(Database& db, OleDay day);

// The occurrences of first..last (inclusive), by date, start time, then short name.
std::vector<EventRow> OccurrencesBetween(Database& db, OleDay first, OleDay last);

// The nearest day before (after) day that has an occurrence; nothing when there is none.
std::optional<OleDay> PreviousEventDay(Database& db, OleDay day);
std::optional<OleDay> NextEventDay(Database& db, OleDay day);

}  // namespace qc
