// Month arithmetic on std::chrono calendar days for the expander (days convert with
// ToSysDays and ToOleDay of core/dates.h).
#pragma once

#include <chrono>

#include "core/dates.h"

namespace qc::recurrence_detail {

// The month of a MonthNumber (core/dates.h).
inline std::chrono::year_month MonthOfIndex(int index) {
  return std::chrono::year{index / 12} / std::chrono::month{static_cast<unsigned>(index % 12 + 1)};
}

// Floor division and its remainder, for counts that run before an anchor.
inline int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
inline int FloorMod(int a, int b) { return a - FloorDiv(a, b) * b; }

}  // namespace qc::recurrence_detail
