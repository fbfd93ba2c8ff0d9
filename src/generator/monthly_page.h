// The monthly calendar page: the month's grid of day cells with its heading, navigation
// and footer. Writing it also writes the daily pages of its days with events and,
// afterwards, the month's scrolling page.
#pragma once

#include <optional>
#include <span>

#include "core/dates.h"
#include "generator/generation_run.h"
#include "generator/page_skeleton.h"
#include "project/event_row.h"

namespace qc {

// The page's marker texts for the month starting at firstOfMonth, whose occurrences are
// events (by date, start time and short name). Writes the daily page of every shown day
// with events, and copies the month graphic. Nothing when the run got cancelled while
// the daily pages were written.
std::optional<PageTexts> BuildMonthlyPage(GenerationRun& run, OleDay firstOfMonth,
                                          std::span<const EventRow> events);

// Writes the month's page (run.monthPageName) when it changed, with its daily pages, and
// then its scrolling page unless the calendar has none. Called by the run once per month.
void WriteMonthlyPage(GenerationRun& run, OleDay firstOfMonth);

}  // namespace qc
