// A calendar's worth of recurring events for the benchmarks: mixed kinds, a third of
// them counted, series that started up to ten years before the anchor day, a few
// exceptions each. Fixed seed, so every run measures the same work.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "core/dates.h"
#include "project/event_row.h"

namespace qc::bench {

struct RecurringWorkload {
  std::vector<EventRow> events;
  std::vector<RecurrenceException> exceptions;  // of all events, as the table holds them
};

inline RecurringWorkload MakeRecurringWorkload(int count, OleDay anchor) {
  std::mt19937 rng(4242);
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  RecurringWorkload load;
  for (int id = 1; id <= count; ++id) {
    EventRow e;
    e.EventId = id;
    e.WhenDate = anchor - between(0, 10 * 365);
    e.RecurValue = between(1, 6);
    switch (*e.RecurValue) {
      case 1: e.Recur0 = between(1, 12), e.Recur1 = between(1, 28); break;
      case 2: e.Recur0 = between(0, 4), e.Recur1 = between(1, 10), e.Recur2 = between(1, 12); break;
      case 3: e.Recur0 = between(1, 31), e.Recur1 = between(1, 3); break;
      case 4: e.Recur0 = between(0, 4), e.Recur1 = between(1, 10), e.Recur2 = between(1, 3); break;
      case 5: {
        e.Recur0 = between(1, 3);
        std::string days;
        for (char c = '1'; c <= '7'; ++c) {
          if (between(0, 2) == 0) days += c;
        }
        e.RecurDays = days.empty() ? "4" : days;
        break;
      }
      default: e.Recur0 = between(0, 7); break;
    }
    if (id % 3 == 0) e.RecurTimes = between(1, 999);
    for (int n = between(0, 3); n > 0; --n) {
      const OleDay start = anchor + between(-400, 400);
      const bool range = between(0, 1) == 1;
      load.exceptions.push_back({id, start, range, range ? start + between(0, 10) : 0});
    }
    load.events.push_back(std::move(e));
  }
  return load;
}

// The rows of one event, as the storage layer hands them to the expander.
inline std::vector<RecurrenceException> ExceptionsOf(const RecurringWorkload& load, int eventId) {
  std::vector<RecurrenceException> own;
  for (const auto& ex : load.exceptions) {
    if (ex.EventId == eventId) own.push_back(ex);
  }
  return own;
}

}  // namespace qc::bench
