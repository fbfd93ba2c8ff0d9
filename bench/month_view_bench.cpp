// Showing a month in the month view (DisplayMonth: one query for the month, the recurring
// events expanded, 42 cells built) on the large project: 2,000 single events over three
// years and 500 recurring events with counts and exceptions.
#include <benchmark/benchmark.h>

#include "project/context.h"
#include "ui/month/month_window.h"
#include "large_project.h"

namespace qc {
namespace {

constexpr OleDay kAnchor = 45474;  // 1 July 2024

Context& LargeProject() { return bench::OpenLargeProject("qc-month-view-bench", kAnchor); }

// Each iteration shows the next of 24 months around the anchor, as paging through does.
void BM_DisplayMonth(benchmark::State& state) {
  Context& ctx = LargeProject();
  MonthWindow view(ctx);
  view.DisplayMonth(1, 2023);
  int shown = 0;
  for (auto _ : state) {
    if (++shown % 24 == 0) view.DisplayMonth(1, 2023);
    else view.NextMonth();
    benchmark::DoNotOptimize(view.model().eventCount);
  }
}
BENCHMARK(BM_DisplayMonth)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qc

BENCHMARK_MAIN();
