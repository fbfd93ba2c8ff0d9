// The cost of walking an iCalendar rule with libical, known before walking it, and the
// budget that bounds the walks of one file: a rule whose BY parts multiply its instances
// by thousands, or a file of many costly rules, is refused at once rather than walked for
// minutes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <libical/ical.h>

#include "core/dates.h"

namespace qc {

// The most steps (instances libical gives, or frequency periods it passes) that the rules
// of one event may take to find their days in the calendar's months: a few milliseconds.
inline constexpr std::int64_t kMostEventRuleSteps = 2000;
// The most steps the rules of one file may take together: about a second.
inline constexpr std::int64_t kMostFileRuleSteps = 200000;

// The values of one BY part of a rule (empty when the rule has none).
template <std::size_t N>
std::vector<int> ByValues(const short (&list)[N]) {
  std::vector<int> values;
  for (std::size_t i = 0; i < N && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) values.push_back(list[i]);
  return values;
}

// The rule as iCalendar text ("FREQ=...").
std::string RuleText(const icalrecurrencetype& rule);

// The steps libical takes to walk rule from start through the days [first, last]: from
// start itself when a COUNT is to be counted, else from the window's first day. Every
// instance a frequency period can hold counts, as many as the BY parts that expand the
// frequency (RFC 5545's table) multiply; an upper estimate.
std::int64_t EstimatedRuleSteps(const icalrecurrencetype& rule, const icaltimetype& start,
                                OleDay first, OleDay last);

// What walking rules may still cost while one file is read: each event its own share, all
// of them together the file's (fileSteps).
class RuleBudget {
 public:
  explicit RuleBudget(std::int64_t fileSteps = kMostFileRuleSteps) : fileSteps_(fileSteps), fileLeft_(fileSteps) {}
  // A new event's share: kMostEventRuleSteps, or what the file has left when less.
  void StartEvent();
  std::int64_t Left() const { return eventLeft_; }
  void Spend(std::int64_t steps);
  // Why a rule that would take more than Left() steps is refused.
  std::string TooCostly(const icalrecurrencetype& rule) const;

 private:
  std::int64_t fileSteps_;
  std::int64_t fileLeft_;
  std::int64_t share_ = 0;  // the event's share when it started
  std::int64_t eventLeft_ = 0;
};

}  // namespace qc
