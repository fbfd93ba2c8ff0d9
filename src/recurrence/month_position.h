// The day a position rule ("the last Friday", "the 2nd weekday") picks in one month.
#pragma once

#include <chrono>
#include <optional>

namespace qc {

// Day of month (1..31) of the ordinal-th (kOrdinalLast = last) day of dayKind in month;
// nothing when the month has no such day.
std::optional<unsigned> MonthPositionDay(std::chrono::year_month month, int ordinal, int dayKind);

}  // namespace qc
