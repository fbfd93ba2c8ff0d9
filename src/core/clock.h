// The wall clock as the program reads it: the local clock, or one fixed moment (tests,
// and any caller that must treat a given day as today).
#pragma once

#include <chrono>
#include <optional>

#include "core/dates.h"

namespace qc {

class Clock {
 public:
  LocalNow Now() const { return fixed_ ? *fixed_ : LocalClockNow(); }
  OleDay Today() const { return Now().day; }
  // Seconds since local midnight, with fractions.
  double SecondsSinceMidnight() const { return Now().time * 86400.0; }
  // Freezes the clock at now; nullopt lets the local clock run again.
  void Fix(std::optional<LocalNow> now) { fixed_ = now; }

  // A reading for intervals (how long a log line has waited): the system's steady clock,
  // which stands still while the clock is fixed, but for what Advance adds.
  std::chrono::steady_clock::time_point Steady() const {
    return (fixed_ ? std::chrono::steady_clock::time_point() : std::chrono::steady_clock::now()) +
           advanced_;
  }
  void Advance(std::chrono::steady_clock::duration by) { advanced_ += by; }

 private:
  std::optional<LocalNow> fixed_;
  std::chrono::steady_clock::duration advanced_{};
};

}  // namespace qc
