/*
 * Finds the next day from `from` up to `until` that a rule's pattern picks, ignoring the count,
 * the end and the exceptions. NextPatternDay clamps `until` to the supported range and dispatches
 * by kind. Daily rules step by arithmetic, weekly rules walk 7-day blocks anchored on the start,
 * and the monthly and yearly kinds step through month indexes with DayInMonth. Every helper
 * returns nothing once the next day lies past `until`, so callers loop with *day + 1.
 */
#include "recurrence/pattern_cursor.h"

#include <algorithm>
#include <chrono>

#include "recurrence/month_position.h"
#include "recurrence/ole_chrono.h"

namespace qc {
namespace chr = std::chrono;
using namespace recurrence_detail;

namespace {

bool IsSaturdayOrSunday(OleDay day) {
  const chr::weekday w{ToSysDays(day)};
  return w == chr::Saturday || w == chr::Sunday;
}

// Wide enough for a stored interval of any size added to a day.
using Wide = long long;

std::optional<OleDay> Within(Wide day, OleDay until) {
  // The narrowing happens only after the comparison, so a Wide value beyond `until` is never
  // converted.
  return day <= until ? std::optional<OleDay>(static_cast<OleDay>(day)) : std::nullopt;
}

std::optional<OleDay> NextDaily(const RecurrenceRule& rule, OleDay from, OleDay until) {
  Wide day = from;
  // A positive interval jumps to the next day a whole number of intervals from the start;
  // otherwise the next day that is not a Saturday or Sunday is taken. With start 100, interval 3
  // and from 104, behind is 1 and the result is 106; from 98 gives behind 1 and the result 100.
  if (rule.interval > 0) {
    const int behind = FloorMod(from - rule.start, rule.interval);
    if (behind != 0) day += rule.interval - behind;
  } else {
    while (IsSaturdayOrSunday(static_cast<OleDay>(day))) ++day;
  }
  return Within(day, until);
}

std::optional<OleDay> NextWeekly(const RecurrenceRule& rule, OleDay from, OleDay until) {
  OleDay day = from;
  while (day <= until) {
    // Weeks are 7-day blocks anchored on the start day; every interval-th block is live,
    // and a live block holds each weekday once.
    const int week = FloorDiv(day - rule.start, 7);
    const int behind = FloorMod(week, rule.interval);
    if (behind != 0) {
      // With interval 2 and start 100, day 108 lies in block 1, which is not live. The next live
      // block starts at 100 + (1 + 2 - 1) * 7 = 114.
      const Wide next = rule.start + (Wide{week} + rule.interval - behind) * 7;
      if (next > until) return std::nullopt;
      day = static_cast<OleDay>(next);
      continue;
    }
    const OleDay blockEnd = rule.start + week * 7 + 6;
    // c_encoding numbers Sunday as 0, and bit n of weekdays stands for that weekday.
    unsigned weekday = chr::weekday{ToSysDays(day)}.c_encoding();
    // When the rest of the block has no chosen weekday, day ends at blockEnd + 1 and the outer
    // loop moves on to the next block.
    for (; day <= blockEnd; ++day, weekday = (weekday + 1) % 7) {
      // The block may reach past `until`, so the day found is still bounded.
      if (rule.weekdays & (1u << weekday)) return Within(day, until);
    }
  }
  return std::nullopt;
}

// The kinds that pick at most one day in every step-th month counted from anchorMonth.
std::optional<unsigned> DayInMonth(const RecurrenceRule& rule, chr::year_month month) {
  switch (rule.kind) {
    case RecurrenceKind::YearlyDate:
    case RecurrenceKind::MonthlyDay: {
      // A day the month lacks, such as 31 in April or 30 in February, skips that month rather than
      // moving to another day.
      const auto day = month / chr::day{static_cast<unsigned>(rule.day)};
      return day.ok() ? std::optional<unsigned>(static_cast<unsigned>(rule.day)) : std::nullopt;
    }
    default:
      return MonthPositionDay(month, rule.ordinal, rule.dayKind);
  }
}

std::optional<OleDay> NextMonthly(const RecurrenceRule& rule, OleDay from, OleDay until) {
  const bool yearly =
      rule.kind == RecurrenceKind::YearlyDate || rule.kind == RecurrenceKind::YearlyPosition;
  const int step = yearly ? 12 : rule.interval;
  // Yearly kinds are anchored on rule.month with a step of 12; monthly kinds are anchored on the
  // start's month index with the rule's interval.
  const int anchor = yearly ? rule.month - 1 : MonthNumber(rule.start);
  const int fromMonth = MonthNumber(from);
  const int lastMonth = MonthNumber(until);
  // The loop starts at the first index at or after fromMonth in the anchor's series. With anchor
  // 5, step 12 and fromMonth 30, it starts at 30 + 11 = 41.
  for (Wide index = fromMonth + FloorMod(anchor - fromMonth, step); index <= lastMonth; index += step) {
    const chr::year_month month = MonthOfIndex(static_cast<int>(index));
    const std::optional<unsigned> day = DayInMonth(rule, month);
    if (!day) continue;
    const OleDay date = ToOleDay(chr::sys_days{month / chr::day{*day}});
    // Only the first month can hold a day before `from`; such a day moves the search on by one
    // step.
    if (date < from) continue;
    // The first day found answers, and it yields nothing when it lies past `until`.
    return Within(date, until);
  }
  return std::nullopt;
}

}  // namespace

std::optional<OleDay> NextPatternDay(const RecurrenceRule& rule, OleDay from, OleDay until) {
  until = std::min(until, kLastSupportedDay);
  if (from > until) return std::nullopt;
  switch (rule.kind) {
    case RecurrenceKind::Daily:
      return NextDaily(rule, from, until);
    case RecurrenceKind::Weekly:
      return NextWeekly(rule, from, until);
    case RecurrenceKind::YearlyDate:
    case RecurrenceKind::YearlyPosition:
    case RecurrenceKind::MonthlyDay:
    case RecurrenceKind::MonthlyPosition:
      return NextMonthly(rule, from, until);
    // A single-date rule has no pattern days to step through.
    case RecurrenceKind::None:
      break;
  }
  return std::nullopt;
}

}  // namespace qc
