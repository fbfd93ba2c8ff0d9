#include "importexport/icalendar_rule_cost.h"

#include <algorithm>

#include "generator/icalendar_writer.h"

namespace qc {
namespace {

constexpr std::int64_t kDay = 86400;

// The shortest time one step of the frequency covers, in seconds.
std::int64_t StepSeconds(icalrecurrencetype_frequency freq) {
  switch (freq) {
    case ICAL_SECONDLY_RECURRENCE: return 1;
    case ICAL_MINUTELY_RECURRENCE: return 60;
    case ICAL_HOURLY_RECURRENCE: return 3600;
    case ICAL_DAILY_RECURRENCE: return kDay;
    case ICAL_WEEKLY_RECURRENCE: return 7 * kDay;
    case ICAL_MONTHLY_RECURRENCE: return 28 * kDay;
    case ICAL_YEARLY_RECURRENCE: return 365 * kDay;
    default: return 0;
  }
}

std::int64_t SecondsOf(OleDay day, const icaltimetype& t) {
  return std::int64_t{day} * kDay + (t.is_date ? 0 : t.hour * 3600 + t.minute * 60 + t.second);
}

// Whether any BY part filters or expands the steps (then COUNT says little about them).
bool HasByParts(const icalrecurrencetype& r) {
  return r.by_second[0] != ICAL_RECURRENCE_ARRAY_MAX || r.by_minute[0] != ICAL_RECURRENCE_ARRAY_MAX ||
         r.by_hour[0] != ICAL_RECURRENCE_ARRAY_MAX || r.by_day[0] != ICAL_RECURRENCE_ARRAY_MAX ||
         r.by_month_day[0] != ICAL_RECURRENCE_ARRAY_MAX || r.by_year_day[0] != ICAL_RECURRENCE_ARRAY_MAX ||
         r.by_week_no[0] != ICAL_RECURRENCE_ARRAY_MAX || r.by_month[0] != ICAL_RECURRENCE_ARRAY_MAX ||
         r.by_set_pos[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

}  // namespace

std::int64_t RuleSteps(const icalrecurrencetype& rule, const icaltimetype& start, OleDay first,
                       OleDay last) {
  const std::int64_t step = StepSeconds(rule.freq) * std::max<std::int64_t>(rule.interval, 1);
  if (step <= 0) return 0;
  const OleDay startDay = OleDayOf(start);
  const std::int64_t from = rule.count > 0 ? SecondsOf(startDay, start)
                                           : std::max(SecondsOf(startDay, start), std::int64_t{first} * kDay);
  std::int64_t to = (std::int64_t{last} + 1) * kDay;
  if (!icaltime_is_null_time(rule.until)) to = std::min(to, SecondsOf(OleDayOf(rule.until), rule.until) + 1);
  std::int64_t steps = to > from ? (to - from + step - 1) / step : 0;
  if (rule.count > 0 && !HasByParts(rule)) steps = std::min<std::int64_t>(steps, rule.count);
  return steps;
}

std::optional<std::string> CostlyRule(const icalrecurrencetype& rule, const icaltimetype& start,
                                      OleDay first, OleDay last) {
  if (RuleSteps(rule, start, first, last) <= kMostRuleSteps) return std::nullopt;
  std::string text;
  if (char* written = icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&rule))) {
    text = written;
    icalmemory_free_buffer(written);
  }
  return "its rule " + text + " takes more than " + std::to_string(kMostRuleSteps) +
         " steps to map to the calendar's days";
}

}  // namespace qc
