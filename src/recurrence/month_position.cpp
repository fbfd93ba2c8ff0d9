/*
 * Finds the day that a position rule picks in one calendar month, using std::chrono calendar
 * types. Plain day-of-month kinds are checked against the month's length. The weekday and
 * weekend-day kinds count qualifying days in QualifyingDay. The seven named weekdays use chrono's
 * indexed and last weekday. An ordinal or kind that picks no day yields nothing.
 */
#include "recurrence/month_position.h"

#include "recurrence/recurrence_rule.h"

namespace qc {
namespace chr = std::chrono;

namespace {

bool IsWeekend(chr::weekday w) { return w == chr::Saturday || w == chr::Sunday; }

// The weekday and weekend-day kinds: the ordinal-th qualifying day, or the month's last
// qualifying day when it has fewer.
unsigned QualifyingDay(chr::year_month month, int ordinal, bool weekend) {
  // The month's length, e.g. 29 for February 2024.
  const unsigned last = static_cast<unsigned>((month / chr::last).day());
  const chr::weekday firstWeekday{chr::sys_days{month / 1}};
  // Weekday arithmetic wraps modulo 7, so day d's weekday comes from the first day's weekday plus
  // d - 1.
  auto qualifies = [&](unsigned day) { return IsWeekend(firstWeekday + chr::days{day - 1}) == weekend; };
  if (ordinal == kOrdinalLast) {
    unsigned day = last;
    while (!qualifies(day)) --day;  // every 3-day stretch holds both kinds
    return day;
  }
  int count = 0;
  unsigned found = 0;
  // Counting stops at the ordinal-th qualifying day. When the month has fewer, found keeps the
  // last one, so a 25th weekday in a month of 22 weekdays gives the 22nd.
  for (unsigned day = 1; day <= last; ++day) {
    if (!qualifies(day)) continue;
    found = day;
    if (++count == ordinal) break;
  }
  return found;
}

}  // namespace

std::optional<unsigned> MonthPositionDay(chr::year_month month, int ordinal, int dayKind) {
  // A negative ordinal is refused for every kind.
  if (ordinal < 0) return std::nullopt;
  if (dayKind == kDayKindDay) {
    const unsigned last = static_cast<unsigned>((month / chr::last).day());
    if (ordinal == kOrdinalLast) return last;
    // For example ordinal 31 in April yields nothing.
    if (static_cast<unsigned>(ordinal) > last) return std::nullopt;
    return static_cast<unsigned>(ordinal);
  }
  if (dayKind == kDayKindWeekday || dayKind == kDayKindWeekendDay) {
    return QualifyingDay(month, ordinal, dayKind == kDayKindWeekendDay);
  }
  if (dayKind < 1 || dayKind > 7) return std::nullopt;
  // Kinds 1 to 7 map to chrono weekdays 0 to 6, so kind 1 is Sunday.
  const chr::weekday weekday{static_cast<unsigned>(dayKind - 1)};
  if (ordinal == kOrdinalLast) {
    return static_cast<unsigned>(chr::year_month_day{chr::sys_days{month / weekday[chr::last]}}.day());
  }
  // Chrono's weekday index accepts only 1 to 5, so larger ordinals are refused before the index is
  // built.
  if (ordinal > 5) return std::nullopt;
  const chr::year_month_weekday nth = month / weekday[static_cast<unsigned>(ordinal)];
  // A fifth Friday in a month with four Fridays is not ok() and yields nothing.
  if (!nth.ok()) return std::nullopt;
  return static_cast<unsigned>(chr::year_month_day{chr::sys_days{nth}}.day());
}

}  // namespace qc
