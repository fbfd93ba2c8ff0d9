// All occurrences of one recurring event in a window of days, in one pass: the
// exceptions are read once and the count limit is carried forward from the series'
// start by jumping between pattern days. Answers are identical to asking IsOccurrence
// (occurrence_rules.h) for every day of the window.
#pragma once

#include <span>
#include <vector>

#include "core/dates.h"
#include "project/event_row.h"
#include "recurrence/recurrence_rule.h"

namespace qc {

// Occurrence days of rule in [first, last] (both inclusive), ascending. Only exceptions
// whose EventId is the rule's eventId are read. Empty for a single-date event, for a
// rule with a defect and for an empty window.
std::vector<OleDay> ExpandOccurrences(const RecurrenceRule& rule,
                                      std::span<const RecurrenceException> exceptions,
                                      OleDay first, OleDay last);

std::vector<OleDay> ExpandOccurrences(const EventRow& event,
                                      std::span<const RecurrenceException> exceptions,
                                      OleDay first, OleDay last);

}  // namespace qc
