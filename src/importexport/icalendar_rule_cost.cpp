/*
 * Estimates how many steps walking a recurrence rule over a window of days will take, and keeps
 * the budget those steps are charged to. EstimatedRuleSteps multiplies the number of the rule's
 * periods between the walk's start and end by the most instances one period can hold. RuleBudget
 * gives each event a share of no more than the per-event limit or what the file has left.
 * StartEvent must come before an event's spending, Spend lowers both counts, and TooCostly words
 * the refusal from that share.
 */
#include "importexport/icalendar_rule_cost.h"

#include <algorithm>

#include "generator/icalendar_writer.h"

namespace qc {
namespace {

constexpr std::int64_t kDay = 86400;

// The shortest time one period of the frequency covers, in seconds.
std::int64_t PeriodSeconds(icalrecurrencetype_frequency freq) {
  // Months count as 28 days and years as 365, the shortest each can be, so the estimate has at
  // least as many periods as the walk.
  switch (freq) {
    case ICAL_SECONDLY_RECURRENCE: return 1;
    case ICAL_MINUTELY_RECURRENCE: return 60;
    case ICAL_HOURLY_RECURRENCE: return 3600;
    case ICAL_DAILY_RECURRENCE: return kDay;
    case ICAL_WEEKLY_RECURRENCE: return 7 * kDay;
    case ICAL_MONTHLY_RECURRENCE: return 28 * kDay;
    case ICAL_YEARLY_RECURRENCE: return 365 * kDay;
    // Any other frequency gives 0, which makes EstimatedRuleSteps return 0.
    default: return 0;
  }
}

// Seconds from day 0: the day times 86400, plus the time of day, which is zero for a date.
std::int64_t SecondsOf(OleDay day, const icaltimetype& t) {
  return std::int64_t{day} * kDay + (t.is_date ? 0 : t.hour * 3600 + t.minute * 60 + t.second);
}

// The most instances one period of rule's frequency holds: the product of the sizes of
// the BY parts that expand it. BYDAY without a position stands for every such weekday
// of the month (5) or year (53) where it expands those.
std::int64_t InstancesPerPeriod(const icalrecurrencetype& r) {
  const auto size = [](const auto& list) { return static_cast<std::int64_t>(ByValues(list).size()); };
  const std::int64_t seconds = size(r.by_second), minutes = size(r.by_minute), hours = size(r.by_hour),
                     monthDays = size(r.by_month_day), yearDays = size(r.by_year_day),
                     weeks = size(r.by_week_no), months = size(r.by_month);
  const std::vector<int> days = ByValues(r.by_day);
  // Counts BYDAY entries: one with a position such as 1MO gives one day, one without gives each.
  // Example: MONTHLY with BYDAY=MO,TU gives 5 + 5 = 10.
  const auto weekdays = [&](std::int64_t each) {
    std::int64_t n = 0;
    for (const int code : days)
      n += icalrecurrencetype_day_position(static_cast<short>(code)) == 0 ? each : 1;
    return n;
  };
  const icalrecurrencetype_frequency f = r.freq;
  std::int64_t n = 1;
  const auto expand = [&n](std::int64_t by) { n *= std::max<std::int64_t>(by, 1); };
  // Relies on libical's order of frequencies from SECONDLY up to YEARLY: each BY part finer than
  // the frequency multiplies the instances, and an empty one multiplies by 1.
  if (f >= ICAL_MINUTELY_RECURRENCE) expand(seconds);
  if (f >= ICAL_HOURLY_RECURRENCE) expand(minutes);
  if (f >= ICAL_DAILY_RECURRENCE) expand(hours);
  if (f == ICAL_WEEKLY_RECURRENCE) expand(static_cast<std::int64_t>(days.size()));
  if (f == ICAL_MONTHLY_RECURRENCE) {
    expand(monthDays);
    if (monthDays == 0) expand(weekdays(5));
  }
  if (f == ICAL_YEARLY_RECURRENCE) {
    expand(months);
    expand(weeks);
    expand(yearDays);
    // Without BYMONTH, each month day can fall in every one of the 12 months.
    expand(monthDays * (months == 0 ? 12 : 1));
    // Example: YEARLY;BYMONTH=1,6;BYDAY=MO gives 2 x 5 = 10.
    if (monthDays == 0 && yearDays == 0) expand(weeks > 0 ? weekdays(1) : weekdays(months > 0 ? 5 : 53));
  }
  return n;
}

bool HasByParts(const icalrecurrencetype& r) {
  return !ByValues(r.by_second).empty() || !ByValues(r.by_minute).empty() || !ByValues(r.by_hour).empty() ||
         !ByValues(r.by_day).empty() || !ByValues(r.by_month_day).empty() ||
         !ByValues(r.by_year_day).empty() || !ByValues(r.by_week_no).empty() ||
         !ByValues(r.by_month).empty() || !ByValues(r.by_set_pos).empty();
}

}  // namespace

std::string RuleText(const icalrecurrencetype& rule) {
  std::string text;
  if (char* written = icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&rule))) {
    text = written;
    icalmemory_free_buffer(written);
  }
  return text;
}

std::int64_t EstimatedRuleSteps(const icalrecurrencetype& rule, const icaltimetype& start,
                                OleDay first, OleDay last) {
  // An interval of 2 doubles the period.
  const std::int64_t period = PeriodSeconds(rule.freq) * std::max<std::int64_t>(rule.interval, 1);
  if (period <= 0) return 0;
  const OleDay startDay = OleDayOf(start);
  // With COUNT the walk must begin at the series start to count instances; otherwise it begins at
  // the later of the start and the window's first day.
  const std::int64_t from = rule.count > 0 ? SecondsOf(startDay, start)
                                           : std::max(SecondsOf(startDay, start), std::int64_t{first} * kDay);
  std::int64_t to = (std::int64_t{last} + 1) * kDay;
  // UNTIL is inclusive, hence its second plus one.
  if (!icaltime_is_null_time(rule.until)) to = std::min(to, SecondsOf(OleDayOf(rule.until), rule.until) + 1);
  if (to <= from) return 0;
  // Rounded up. Example: DAILY starting before a 365-day window, with no UNTIL, gives 365 periods.
  const std::int64_t periods = (to - from + period - 1) / period;
  // Below 2^63 for any span of years 100..9999 and BY parts of libical's sizes.
  const std::int64_t steps = periods * InstancesPerPeriod(rule);
  if (rule.count <= 0) return steps;
  // A COUNT ends the walk after that many instances; periods that BY parts leave empty
  // are passed all the same.
  return std::min(steps, HasByParts(rule) ? periods + rule.count : std::int64_t{rule.count});
}

// The event may take the per-event limit, or less when the file has less than that left.
void RuleBudget::StartEvent() {
  share_ = std::min(kMostEventRuleSteps, fileLeft_);
  eventLeft_ = share_;
}

// Both counts stop at zero.
void RuleBudget::Spend(std::int64_t steps) {
  eventLeft_ = std::max<std::int64_t>(eventLeft_ - steps, 0);
  fileLeft_ = std::max<std::int64_t>(fileLeft_ - steps, 0);
}

// Names the per-event limit when the event had it in full, otherwise the smaller remainder of the
// file's total.
std::string RuleBudget::TooCostly(const icalrecurrencetype& rule) const {
  const std::string text = "its rule " + RuleText(rule) + " takes more than ";
  if (share_ >= kMostEventRuleSteps)
    return text + std::to_string(kMostEventRuleSteps) + " steps to map to the calendar's days";
  return text + "the " + std::to_string(share_) + " steps left of the " +
         std::to_string(fileSteps_) + " that the rules of one file may take";
}

}  // namespace qc
