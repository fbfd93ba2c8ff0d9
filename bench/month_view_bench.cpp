// Showing a month in the month view (DisplayMonth: one query for the month, the recurring
// events expanded, 42 cells built) on the large project: 2,000 single events over three
// years and 500 recurring events with counts and exceptions.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/app_state.h"
#include "project/context.h"
#include "project/database.h"
#include "project/empty_project.h"
#include "project/project_password.h"
#include "ui/month_view.h"
#include "workload/generation_workload.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

constexpr OleDay kAnchor = 45474;  // 1 July 2024

Context& LargeProject() {
  static Context* context = [] {
    auto* ctx = new Context;
    const fs::path folder = fs::temp_directory_path() / "qc-month-view-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    InitAppState(ctx->app, folder.string(), folder.string(), ctx->clock.Today());
    const std::string path = (folder / "large.qlf").string();
    const std::string password = ProjectPassword(ctx->app.SettingsFile);
    WriteEmptyProject(path, password, ctx->app.VersionNumber);
    ctx->ProjectDatabase = Database::Open(path, password);
    bench::FillGenerationWorkload(ctx->ProjectDatabase, kAnchor, bench::WorkloadSize{});
    ctx->app.ProjectPath = path;
    return ctx;
  }();
  return *context;
}

// Each iteration shows the next of 24 months around the anchor, as paging through does.
void BM_DisplayMonth(benchmark::State& state) {
  Context& ctx = LargeProject();
  MonthView view(ctx);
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
