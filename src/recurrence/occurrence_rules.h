// The recurrence test asked one day at a time, exactly as the stored rule reads. Simple
// and slow (a counted series is rescanned from its start); to list the occurrences of a
// window use ExpandOccurrences (occurrence_expander.h), which gives identical answers.
// Every date is a whole OLE day. A rule with a defect (recurrence_rule.h) matches nothing.
#pragma once

#include <span>

#include "core/dates.h"
#include "project/event_row.h"

namespace qc {

// True when the recurring event falls on date: on or after `When Date`, not after
// `RecurEnd`, matching the pattern, within the count limit and not excluded. Only
// exceptions whose EventId is the event's own are read. False for a single-date event,
// which callers test against its `When Date` themselves.
bool IsOccurrence(const EventRow& event, std::span<const RecurrenceException> exceptions,
                  OleDay date);

// The pattern alone, ignoring start, end, count and exceptions; the interval counting is
// anchored at `When Date`. A single-date event matches its `When Date` only.
bool MatchesRecurrencePattern(const EventRow& event, OleDay date);

// True while fewer than `RecurTimes` pattern days lie from `When Date` to date - 1;
// always true without a count limit.
bool WithinOccurrenceLimit(const EventRow& event, OleDay date);

// The ordinal test of the position kinds: is date the `Recur0`-th (0 = last) day of kind
// `Recur1` in its month.
bool MatchesMonthPosition(const EventRow& event, OleDay date);

}  // namespace qc
