/*
 * Answers day by day whether a stored rule falls on a date, reading the EventRow fields directly.
 * IsOccurrence checks, in order: a recurrence is set, the start, the end, the pattern, the count
 * limit and finally the exceptions in a linear scan. The pattern test first refuses a defective
 * rule or an unsupported date, then dispatches by kind in MatchesSoundPattern. The position kinds
 * go through MatchesMonthPosition and QualifyingTarget. WithinOccurrenceLimit rescans from When
 * Date on every call, so its cost grows with the date's distance from the start.
 */
#include "recurrence/occurrence_rules.h"

#include <string>

#include "core/text.h"
#include "recurrence/recurrence_rule.h"

namespace qc {
namespace {

bool InSupportedRange(OleDay date) {
  return date >= kFirstSupportedDay && date <= kLastSupportedDay;
}

// Calendar months between the two dates, so 31 January to 1 February counts as 1.
int MonthsBetween(OleDay from, OleDay to) { return MonthNumber(to) - MonthNumber(from); }

int WeeksBetween(OleDay from, OleDay to) {
  const int days = to - from;
  // Floor division: -1 days is week -1, -7 is -1 and -8 is -2.
  return days >= 0 ? days / 7 : -((-days + 6) / 7);
}

// A remainder of zero also means divisible for negative counts, e.g. -6 % 3 == 0.
bool Divisible(int count, int interval) { return count % interval == 0; }

bool IsWeekdayMonToFri(OleDay date) {
  const int w = Weekday(date);
  // Weekday values 2 to 6 count as working days.
  return w >= 2 && w <= 6;
}

bool Qualifies(OleDay date, int dayKind) {
  // Any kind other than the weekday kind is treated as the weekend-day kind.
  return dayKind == kDayKindWeekday ? IsWeekdayMonToFri(date) : !IsWeekdayMonToFri(date);
}

// The weekday and weekend-day kinds: the ordinal-th qualifying day of the month, the last
// one when the month has fewer (or for the ordinal "Last"); 0 for a negative ordinal.
int QualifyingTarget(int year, int month, int ordinal, int dayKind) {
  // A month DaysInMonth rejects gives 0 days, so both loops are skipped and the result is 0.
  const int last = DaysInMonth(month, year).value_or(0);
  if (ordinal == kOrdinalLast) {
    for (int d = last; d >= 1; --d) {
      if (Qualifies(DateSerial(year, month, d), dayKind)) return d;
    }
    return 0;
  }
  if (ordinal < 0) return 0;
  int count = 0;
  int lastQualifying = 0;
  for (int d = 1; d <= last; ++d) {
    if (!Qualifies(DateSerial(year, month, d), dayKind)) continue;
    lastQualifying = d;
    if (++count == ordinal) return d;
  }
  // With fewer qualifying days than the ordinal, the last qualifying day is picked, as in
  // QualifyingDay.
  return lastQualifying;
}

// The pattern of a rule already known to be sound, on a supported date.
bool MatchesSoundPattern(const EventRow& event, OleDay date) {
  const OleDay start = event.WhenDate;
  // Missing rule fields read as 0.
  const int r0 = event.Recur0.value_or(0);
  const int r1 = event.Recur1.value_or(0);
  const int r2 = event.Recur2.value_or(0);
  switch (static_cast<RecurrenceKind>(*event.RecurValue)) {
    case RecurrenceKind::None:
      return date == start;
    case RecurrenceKind::YearlyDate: {
      const Ymd ymd = SplitDay(date);
      // The two strings are equal exactly when the month equals Recur0 and the day equals Recur1,
      // e.g. 25 December matches 12 and 25.
      return std::to_string(ymd.month) + "-" + std::to_string(ymd.day) ==
             std::to_string(r0) + "-" + std::to_string(r1);
    }
    case RecurrenceKind::YearlyPosition:
      // Recur2 holds the month here; MatchesMonthPosition reads Recur0 and Recur1.
      return SplitDay(date).month == r2 && MatchesMonthPosition(event, date);
    case RecurrenceKind::MonthlyDay:
      // With a start of 15 January and Recur1 2, 15 March matches and 15 February does not.
      return SplitDay(date).day == r0 && Divisible(MonthsBetween(start, date), r1);
    case RecurrenceKind::MonthlyPosition:
      return Divisible(MonthsBetween(start, date), r2) && MatchesMonthPosition(event, date);
    case RecurrenceKind::Weekly:
      return Divisible(WeeksBetween(start, date), r0) &&
             event.RecurDays->find(static_cast<char>('0' + Weekday(date))) != std::string::npos;
    case RecurrenceKind::Daily:
      // An interval of 0 or less means every working day.
      return r0 > 0 ? Divisible(date - start, r0) : IsWeekdayMonToFri(date);
  }
  // A RecurValue outside the known kinds matches nothing.
  return false;
}

}  // namespace

bool MatchesMonthPosition(const EventRow& event, OleDay date) {
  if (!InSupportedRange(date)) return false;
  const int ordinal = event.Recur0.value_or(-1);
  const int dayKind = event.Recur1.value_or(-1);
  const Ymd ymd = SplitDay(date);
  const int daysInMonth = DaysInMonth(ymd.month, ymd.year).value_or(0);
  if (dayKind == kDayKindDay) {
    // The ordinal "last" matches the month's final day.
    return ordinal == kOrdinalLast ? ymd.day == daysInMonth : ymd.day == ordinal;
  }
  if (dayKind == kDayKindWeekday || dayKind == kDayKindWeekendDay) {
    return ymd.day == QualifyingTarget(ymd.year, ymd.month, ordinal, dayKind);
  }
  // The named kinds compare directly with Weekday's numbering.
  if (Weekday(date) != dayKind) return false;
  int wanted = ordinal;
  if (ordinal == kOrdinalLast) {
    // For "last", the wanted position is the number of times this weekday occurs in the month, 4
    // or 5.
    wanted = 0;
    for (int d = 1; d <= daysInMonth; ++d) {
      if (Weekday(DateSerial(ymd.year, ymd.month, d)) == dayKind) ++wanted;
    }
  }
  // (day + 6) / 7 gives which occurrence of its weekday the day is: days 1 to 7 give 1, and day 29
  // gives 5.
  return (ymd.day + 6) / 7 == wanted;
}

bool MatchesRecurrencePattern(const EventRow& event, OleDay date) {
  if (FindRuleDefect(event) != RuleDefect::None || !InSupportedRange(date)) return false;
  return MatchesSoundPattern(event, date);
}

bool WithinOccurrenceLimit(const EventRow& event, OleDay date) {
  const int times = event.RecurTimes.value_or(0);
  // A defective rule has no pattern days to count.
  if (times <= 0 || FindRuleDefect(event) != RuleDefect::None) return true;
  int count = 0;
  // The stop clamp keeps the scan within the supported range.
  const OleDay stop = date <= kLastSupportedDay ? date : kLastSupportedDay + 1;
  for (OleDay d = event.WhenDate; d < stop; ++d) {
    // With a count of 3 and pattern days at start, +7 and +14: date +14 sees two earlier days and
    // passes, while date +15 sees three and fails.
    if (MatchesSoundPattern(event, d) && ++count >= times) return false;
  }
  return true;
}

bool IsOccurrence(const EventRow& event, std::span<const RecurrenceException> exceptions,
                  OleDay date) {
  // A missing or zero RecurValue marks a single-date event.
  if (!event.RecurValue || *event.RecurValue == 0) return false;
  if (event.WhenDate > date) return false;
  const OleDay end = event.RecurEnd.value_or(0);
  // An end of 0 or less means the series has no end.
  if (end > 0 && end < date) return false;
  if (!MatchesRecurrencePattern(event, date) || !WithinOccurrenceLimit(event, date)) return false;
  for (const RecurrenceException& ex : exceptions) {
    if (ex.EventId != event.EventId) continue;
    // A range excludes both of its end days; a single exception excludes only its StartDate.
    if (ex.IsRange ? ex.StartDate <= date && date <= ex.EndDate : ex.StartDate == date) {
      return false;
    }
  }
  return true;
}

}  // namespace qc
