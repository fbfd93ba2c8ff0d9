// The daily page: every event of one day in full, each under an anchor named by its
// `Event ID`, with links to the neighbouring event days and back to the month.
#pragma once

#include <optional>
#include <span>

#include "core/dates.h"
#include "generator/generation_run.h"
#include "generator/page_skeleton.h"
#include "project/event_row.h"

namespace qc {

// The nearest days with events before and after the page's day (for `Daily Prev Next`).
struct EventDayNeighbours {
  std::optional<OleDay> previous;
  std::optional<OleDay> next;
};

// The page's marker texts for day, whose occurrences are events (in page order). Copies
// the events' graphics into the output folder on the way; a graphic that cannot be copied
// is reported and may put a question. Nothing when the run is (or gets) cancelled.
std::optional<PageTexts> BuildDailyPage(GenerationRun& run, OleDay day,
                                        std::span<const EventRow> events,
                                        const EventDayNeighbours& neighbours);

// Builds and writes the daily page of day (when its content changed). Writes nothing when
// the run is cancelled before or during it.
void WriteDailyPage(GenerationRun& run, OleDay day, std::span<const EventRow> events);
// The same, with the day's occurrences of run.Occurrences().
void WriteDailyPage(GenerationRun& run, OleDay day);

}  // namespace qc
