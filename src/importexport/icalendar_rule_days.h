// The days of an iCalendar rule in the calendar's window, each with the time of its first
// instance that day. The calendar is made of days, so a rule that repeats within a day
// gives each day it touches once. Rules of a day or a finer frequency are walked day by
// day here, each day's instances following from where it falls in the rule's pattern, so
// FREQ=SECONDLY costs what FREQ=DAILY does; coarser rules are walked by libical, with
// their times of day set aside when they give several.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <libical/ical.h>

#include "core/dates.h"
#include "importexport/icalendar_rule_cost.h"

namespace qc {

// The most days walked for one rule (to count a COUNT from a distant start): about 137
// years, a few milliseconds.
inline constexpr std::int64_t kMostRuleDays = 50000;

struct RuleDay {
  OleDay day = 0;
  int second = 0;  // of the day's first instance, after midnight (0 for a date)
  bool operator==(const RuleDay&) const = default;
};

struct RuleDays {
  std::vector<RuleDay> days;           // ascending
  bool severalADay = false;            // some day of the window holds more than one instance
  std::optional<std::string> refusal;  // why the rule was not walked ("its rule ..."); no days then
};

// The days in [first, last] (inclusive) on which rule, from start, has an instance. start
// is a date or a wall time; rule.until must be in start's wall time. A COUNT counts the
// instances (not the days), and an instance before start does not count. libical's steps
// are spent from budget; a rule that would take more than its share is refused.
RuleDays DaysOfRule(const icalrecurrencetype& rule, const icaltimetype& start, OleDay first,
                    OleDay last, RuleBudget& budget);

}  // namespace qc
