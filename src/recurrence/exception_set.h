// One event's exception rows read once into sorted, merged day ranges.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/dates.h"
#include "project/event_row.h"

namespace qc {

class ExceptionSet {
 public:
  // Keeps the rows whose EventId is eventId; a range that ends before it starts excludes
  // nothing.
  ExceptionSet(std::int32_t eventId, std::span<const RecurrenceException> exceptions);

  bool Excludes(OleDay day) const;

 private:
  std::vector<std::pair<OleDay, OleDay>> ranges_;  // inclusive, ascending, disjoint
};

}  // namespace qc
