// Expanding 500 recurring events: over a generation window of 37 months, and over the
// 42 day cells of one month view.
#include <benchmark/benchmark.h>

#include "core/dates.h"
#include "recurrence/occurrence_expander.h"
#include "recurrence/recurrence_rule.h"
#include "recurrence_workload.h"

namespace qc {
namespace {

constexpr int kEvents = 500;

// Each event's rule and exceptions are prepared as a caller would after reading them,
// so the measurement is the expansion itself.
struct Prepared {
  std::vector<RecurrenceRule> rules;
  std::vector<std::vector<RecurrenceException>> exceptions;
};

const Prepared& Workload() {
  static const Prepared prepared = [] {
    const bench::RecurringWorkload load = bench::MakeRecurringWorkload(kEvents, DateSerial(2024, 7, 1));
    Prepared p;
    for (const EventRow& e : load.events) {
      p.rules.push_back(RecurrenceRule::FromEvent(e));
      p.exceptions.push_back(bench::ExceptionsOf(load, e.EventId));
    }
    return p;
  }();
  return prepared;
}

void ExpandAll(benchmark::State& state, OleDay first, OleDay last) {
  const Prepared& work = Workload();
  std::size_t occurrences = 0;
  for (auto _ : state) {
    occurrences = 0;
    for (std::size_t i = 0; i < work.rules.size(); ++i) {
      const auto days = ExpandOccurrences(work.rules[i], work.exceptions[i], first, last);
      occurrences += days.size();
      benchmark::DoNotOptimize(days.data());
    }
  }
  state.counters["occurrences"] = static_cast<double>(occurrences);
}

// 18 months either side of July 2024.
void BM_Expand500EventsOver37Months(benchmark::State& state) {
  ExpandAll(state, DateSerial(2023, 1, 1), DateSerial(2026, 1, 31));
}
BENCHMARK(BM_Expand500EventsOver37Months)->Unit(benchmark::kMillisecond);

// The month view of July 2024: 42 cells from the Sunday before the 1st.
void BM_MonthView42DaysOf500Events(benchmark::State& state) {
  const OleDay first = DateSerial(2024, 6, 30);
  ExpandAll(state, first, first + 41);
}
BENCHMARK(BM_MonthView42DaysOf500Events)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qc

BENCHMARK_MAIN();
