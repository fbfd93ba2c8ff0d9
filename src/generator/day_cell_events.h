// The list of events inside one day cell of the monthly page.
#pragma once

#include <string>
#include <span>

#include "core/dates.h"
#include "generator/generation_run.h"
#include "project/event_row.h"

namespace qc {

// The cell's event table for day, whose occurrences are events (in page order): the
// first `displayed events` names, each linked to its url, its daily page or the pop-up,
// then a "»" entry whose tooltip names up to ten more. Writes nothing to disk.
std::string DayCellEventsMarkup(const GenerationRun& run, OleDay day,
                                std::span<const EventRow> events);

// Appends day's event table to calendar; when the day has events, first writes its daily
// page. events are the day's occurrences in page order.
void WriteDayCellEvents(GenerationRun& run, OleDay day, std::span<const EventRow> events,
                        std::string& calendar);
// The same, with the day's occurrences of run.Occurrences().
void WriteDayCellEvents(GenerationRun& run, OleDay day, std::string& calendar);

}  // namespace qc
