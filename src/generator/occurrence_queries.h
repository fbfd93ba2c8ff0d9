// Reading the occurrences of `EventsTemp` as the pages list them. Rows that tie on every
// listed field come in `Event ID` order, so pages are stable from run to run.
#pragma once

#include "generator/occurrence_index.h"
#include "project/database.h"

namespace qc {

// Every row of `EventsTemp` in page order: by date, start time, then short name
// (case-blind), each a whole row. Throws DatabaseError when the engine fails.
OccurrenceIndex ReadStoredOccurrences(Database& db);

}  // namespace qc
