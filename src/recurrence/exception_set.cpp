/*
 * Reduces one event's exception rows to sorted, disjoint, inclusive day ranges so that a day can
 * be tested by binary search. The constructor filters by event, sorts, then merges in a single
 * pass. Excludes looks at one range only.
 */
#include "recurrence/exception_set.h"

#include <algorithm>

namespace qc {

ExceptionSet::ExceptionSet(std::int32_t eventId, std::span<const RecurrenceException> exceptions) {
  for (const RecurrenceException& ex : exceptions) {
    if (ex.EventId != eventId) continue;
    // A single date becomes a one-day range.
    const OleDay last = ex.IsRange ? ex.EndDate : ex.StartDate;
    if (ex.StartDate <= last) ranges_.emplace_back(ex.StartDate, last);
  }
  std::sort(ranges_.begin(), ranges_.end());
  std::vector<std::pair<OleDay, OleDay>> merged;
  for (const auto& range : ranges_) {
    // Overlapping ranges merge, e.g. [10,12] and [12,15] become [10,15]. Adjacent ones such as
    // [10,12] and [13,15] stay apart but still disjoint.
    if (!merged.empty() && range.first <= merged.back().second) {
      merged.back().second = std::max(merged.back().second, range.second);
    } else {
      merged.push_back(range);
    }
  }
  ranges_ = std::move(merged);
}

bool ExceptionSet::Excludes(OleDay day) const {
  // The last range starting on or before day is the only one that can hold it.
  auto it = std::upper_bound(ranges_.begin(), ranges_.end(), day,
                             [](OleDay d, const std::pair<OleDay, OleDay>& r) { return d < r.first; });
  // With ranges [10,15] and [20,20], day 17 lands before [20,20]; its predecessor [10,15] ends at
  // 15, so 17 is kept. Day 5 has no predecessor.
  return it != ranges_.begin() && day <= std::prev(it)->second;
}

}  // namespace qc
