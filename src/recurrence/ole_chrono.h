// OLE days as std::chrono calendar days, for the calendar arithmetic of the expander.
#pragma once

#include <chrono>

#include "core/dates.h"

namespace qc::recurrence_detail {

inline constexpr int kOleDayOfUnixEpoch = 25569;  // 1970-01-01

inline std::chrono::sys_days ToSysDays(OleDay day) {
  return std::chrono::sys_days{std::chrono::days{day - kOleDayOfUnixEpoch}};
}

inline OleDay ToOleDay(std::chrono::sys_days day) {
  return static_cast<OleDay>(day.time_since_epoch().count() + kOleDayOfUnixEpoch);
}

// Months counted from year 0: year * 12 + (month - 1).
inline int MonthIndex(const std::chrono::year_month_day& ymd) {
  return static_cast<int>(ymd.year()) * 12 + static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
}

inline std::chrono::year_month MonthOfIndex(int index) {
  return std::chrono::year{index / 12} / std::chrono::month{static_cast<unsigned>(index % 12 + 1)};
}

// Floor division and its remainder, for counts that run before an anchor.
inline int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
inline int FloorMod(int a, int b) { return a - FloorDiv(a, b) * b; }

}  // namespace qc::recurrence_detail
