// The wall clock as the program reads it: the local clock, or one fixed moment (tests,
// and any caller that must treat a given day as today).
#pragma once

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

 private:
  std::optional<LocalNow> fixed_;
};

}  // namespace qc
