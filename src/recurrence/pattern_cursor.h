// Jumps from one pattern day of a rule to the next without testing the days between.
#pragma once

#include <optional>

#include "core/dates.h"
#include "recurrence/recurrence_rule.h"

namespace qc {

// The first day in [from, until] (inclusive) that matches the rule's pattern, ignoring
// the series' start, end, count and exceptions; nothing when there is none. The rule
// must be able to occur (RecurrenceRule::CanOccur) and from must be a supported day.
std::optional<OleDay> NextPatternDay(const RecurrenceRule& rule, OleDay from, OleDay until);

}  // namespace qc
