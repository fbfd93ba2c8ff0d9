// Filling `EventsTemp`, the work table every page reads, with the dated occurrences of
// the run's window.
#pragma once

#include "generator/generation_run.h"

namespace qc {

inline constexpr const char* kCompilingMessage = "Compiling Event Information";

// Replaces the rows of `EventsTemp` with one row per occurrence in
// [run.WindowStart, run.WindowEnd]: single events dated there and every occurrence of the
// recurring events, each a copy of its `events` row dated to its day. Private events and
// days of a hidden Saturday or Sunday get no row. Sets run.TodayHasRecurring. All or
// nothing: false when App().CancelRequested was set meanwhile, and then `EventsTemp`
// keeps what it held before. Throws DatabaseError when the engine fails (also rolled back).
bool CompileEvents(GenerationRun& run);

}  // namespace qc
