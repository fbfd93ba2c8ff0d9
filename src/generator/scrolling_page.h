// The scrolling page of a month: every event of the month in one list under date
// headings, long descriptions cut short with a link to the daily page.
#pragma once

#include <optional>
#include <span>

#include "core/dates.h"
#include "generator/generation_run.h"
#include "generator/page_skeleton.h"
#include "project/event_row.h"

namespace qc {

// The page's marker texts for the month starting at firstOfMonth, whose occurrences are
// events (by date, start time and short name). Copies the graphics shown on this page; a
// graphic that cannot be copied is only reported. Lets pending window events run per
// event; nothing when the run gets cancelled meanwhile (the cancel line is reported).
std::optional<PageTexts> BuildScrollingPage(GenerationRun& run, OleDay firstOfMonth,
                                            std::span<const EventRow> events);

// Builds and writes the month's scrolling page (run.scrollPageName) when it changed.
void WriteScrollingPage(GenerationRun& run, OleDay firstOfMonth,
                        std::span<const EventRow> events);
// The same, with the month's occurrences of run.Occurrences().
void WriteScrollingPage(GenerationRun& run, OleDay firstOfMonth);

}  // namespace qc
