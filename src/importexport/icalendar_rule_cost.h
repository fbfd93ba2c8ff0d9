// The cost of walking an iCalendar rule step by step, known before walking it: a rule
// that repeats every few seconds for millions of steps can not be mapped to whole days
// in any time a person waits for, and is refused at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <libical/ical.h>

#include "core/dates.h"

namespace qc {

// The most steps of a rule walked to find its days in a window; a few milliseconds.
inline constexpr std::int64_t kMostRuleSteps = 20000;

// The steps libical takes to walk rule from start through the days [first, last]: from
// start itself when a COUNT is to be counted, else from the window's first day.
std::int64_t RuleSteps(const icalrecurrencetype& rule, const icaltimetype& start, OleDay first,
                       OleDay last);

// Why rule is refused (its text and what it costs), or nothing when it may be walked.
std::optional<std::string> CostlyRule(const icalrecurrencetype& rule, const icaltimetype& start,
                                      OleDay first, OleDay last);

}  // namespace qc
