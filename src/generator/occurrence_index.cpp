/*
 * Keeps event rows sorted by day, so that range and single-day lookups are binary searches over
 * one vector instead of queries. The constructor sorts once, only when needed. Between,
 * PreviousDay and NextDay then search the same rows_ with lower_bound and upper_bound on WhenDate
 * alone. Within a day, rows keep whatever order the caller supplied.
 */
#include "generator/occurrence_index.h"

#include <algorithm>

namespace qc {
namespace {

bool DayBefore(const EventRow& a, const EventRow& b) { return a.WhenDate < b.WhenDate; }

}  // namespace

OccurrenceIndex::OccurrenceIndex(std::vector<EventRow> rows) : rows_(std::move(rows)) {
  // The is_sorted check skips sorting rows that already arrive in page order. stable_sort keeps
  // the caller's within-day order of start time, name and ID.
  if (!std::is_sorted(rows_.begin(), rows_.end(), DayBefore))
    std::stable_sort(rows_.begin(), rows_.end(), DayBefore);
}

std::span<const EventRow> OccurrenceIndex::Between(OleDay first, OleDay last) const {
  // A reversed range returns an empty span rather than letting end fall before begin.
  if (last < first) return {};
  const auto begin = std::lower_bound(rows_.begin(), rows_.end(), first,
                                      [](const EventRow& e, OleDay d) { return e.WhenDate < d; });
  const auto end = std::upper_bound(begin, rows_.end(), last,
                                    [](OleDay d, const EventRow& e) { return d < e.WhenDate; });
  return {begin, end};
}

// lower_bound finds the first row on or after day, so the row before it is the latest earlier day;
// rows on days 5, 5, 9 with day 9 give 5.
std::optional<OleDay> OccurrenceIndex::PreviousDay(OleDay day) const {
  const auto it = std::lower_bound(rows_.begin(), rows_.end(), day,
                                   [](const EventRow& e, OleDay d) { return e.WhenDate < d; });
  if (it == rows_.begin()) return std::nullopt;
  return std::prev(it)->WhenDate;
}

std::optional<OleDay> OccurrenceIndex::NextDay(OleDay day) const {
  const auto it = std::upper_bound(rows_.begin(), rows_.end(), day,
                                   [](OleDay d, const EventRow& e) { return d < e.WhenDate; });
  if (it == rows_.end()) return std::nullopt;
  return it->WhenDate;
}

}  // namespace qc
