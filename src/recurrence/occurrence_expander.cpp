/*
 * Lists the occurrence days of one rule in a window by jumping between pattern days with
 * NextPatternDay, instead of testing every day. The window is first clamped to the rule's start,
 * its end and the supported range. Pattern days before the window are counted so the count limit
 * carries over. The window is then walked, dropping the days that ExceptionSet excludes.
 */
#include "recurrence/occurrence_expander.h"

#include <algorithm>

#include "recurrence/exception_set.h"
#include "recurrence/pattern_cursor.h"

namespace qc {

std::vector<OleDay> ExpandOccurrences(const RecurrenceRule& rule,
                                      std::span<const RecurrenceException> exceptions,
                                      OleDay first, OleDay last) {
  if (!rule.CanOccur()) return {};
  first = std::max(first, rule.start);
  // An end of 0 or less means the series has no end.
  if (rule.end > 0) last = std::min(last, rule.end);
  last = std::min(last, kLastSupportedDay);
  if (first > last) return {};

  // Pattern days before the window use up the count, exceptions or not.
  int counted = 0;
  if (rule.times > 0) {
    for (auto day = NextPatternDay(rule, rule.start, first - 1); day;
         day = NextPatternDay(rule, *day + 1, first - 1)) {
      // With a count of 3 and three pattern days before first, the series is used up and the
      // result is empty.
      if (++counted >= rule.times) return {};
    }
  }

  const ExceptionSet excluded(rule.eventId, exceptions);
  std::vector<OleDay> days;
  for (auto day = NextPatternDay(rule, first, last); day; day = NextPatternDay(rule, *day + 1, last)) {
    // The count rises before the exception test, so excluded days still use it up. With a count of
    // 2 and the first pattern day excluded, only the second day is returned.
    if (rule.times > 0 && counted++ >= rule.times) break;
    if (!excluded.Excludes(*day)) days.push_back(*day);
  }
  return days;
}

std::vector<OleDay> ExpandOccurrences(const EventRow& event,
                                      std::span<const RecurrenceException> exceptions,
                                      OleDay first, OleDay last) {
  // FromEvent builds the rule, and CanOccur in the other overload then decides whether there is
  // anything to list.
  return ExpandOccurrences(RecurrenceRule::FromEvent(event), exceptions, first, last);
}

}  // namespace qc
