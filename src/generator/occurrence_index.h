// The occurrences of a run's window held in memory in the order the pages list them, so
// that a page of a day or a month costs a lookup instead of a query.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/dates.h"
#include "project/event_row.h"

namespace qc {

class OccurrenceIndex {
 public:
  OccurrenceIndex() = default;
  // rows in page order: by day (WhenDate), then start time, short name (case-blind) and
  // `Event ID`. Rows out of day order are put in it, keeping their order within a day.
  explicit OccurrenceIndex(std::vector<EventRow> rows);

  // The occurrences of first..last (inclusive), in page order; empty when none. The span
  // stays valid as long as the index does.
  std::span<const EventRow> Between(OleDay first, OleDay last) const;
  std::span<const EventRow> On(OleDay day) const { return Between(day, day); }

  // The nearest day before (after) day that has an occurrence; nothing when there is none.
  std::optional<OleDay> PreviousDay(OleDay day) const;
  std::optional<OleDay> NextDay(OleDay day) const;

  std::size_t size() const { return rows_.size(); }
  const std::vector<EventRow>& rows() const { return rows_; }

 private:
  std::vector<EventRow> rows_;
};

}  // namespace qc
