// Filling `EventsTemp`, the work table every page reads, with the dated occurrences of
// the run's window.
#pragma once

#include "generator/generation_run.h"

namespace qc {

inline constexpr const char* kCompilingMessage = "Compiling Event Information";

// Makes `EventsTemp` hold one row per occurrence in [run.windowStart, run.windowEnd]:
// single events dated there and every occurrence of the recurring events, each a copy of
// its `events` row dated to its day. Private events and days of a hidden Saturday or
// Sunday get no row; rows with a damaged rule or without their private mark or recurrence
// kind are logged and get none. Hands the same occurrences to the pages (run.SetOccurrences) and
// sets run.todayHasRecurring. Only rows that differ are written; a table that already holds the
// window's occurrences is not touched. All or nothing: false when run.flags.CancelRequested was
// set meanwhile, and then `EventsTemp` keeps what it held before. Throws DatabaseError when
// the engine fails (also rolled back).
bool CompileEvents(GenerationRun& run);

// The same, but the table is still being written when this returns: the pages can be made
// meanwhile, and run.FinishStoringOccurrences() waits for it.
bool CompileEventsStoringMeanwhile(GenerationRun& run);

}  // namespace qc
