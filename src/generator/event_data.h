// The daily page's events as schema.org data for search engines: one JSON-LD block.
#pragma once

#include <span>
#include <string>

#include "core/dates.h"
#include "project/event_row.h"

namespace qc {

struct GenerationRun;

// `<script type="application/ld+json">` holding an array with one schema.org Event per
// occurrence of day (names, descriptions and places as plain text), on a line of its own;
// "" when there are none.
std::string EventDataBlock(GenerationRun& run, OleDay day, std::span<const EventRow> events);

}  // namespace qc
