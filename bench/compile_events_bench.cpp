// Filling `EventsTemp` for a 37-month window from a large project file on disk: 2,000
// single events over three years and 500 recurring events with counts and exceptions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "core/app_state.h"
#include "core/context.h"
#include "core/dates.h"
#include "generator/compile_events.h"
#include "project/calendar_preferences.h"
#include "project/database.h"
#include "project/empty_project.h"
#include "project/event_store.h"
#include "project/project_password.h"
#include "recurrence_workload.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

constexpr OleDay kAnchor = 45474;  // 1 July 2024

// The program's state: a folder of its own, a headless host.
CoreContext& Core() {
  static CoreContext context;
  return context;
}

Database& Project() {
  static Database db = [] {
    const fs::path folder = fs::temp_directory_path() / "qc-compile-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    CoreContext& core = Core();
    InitAppState(core.app, folder.string(), folder.string(), core.clock.Today());
    const std::string path = (folder / "large.qlf").string();
    const std::string password = ProjectPassword(core.app.SettingsFile);
    WriteEmptyProject(path, password, core.app.VersionNumber);
    Database project = Database::Open(path, password);
    Transaction fill(project);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> day(-540, 540);
    for (int i = 0; i < 2000; ++i) {
      EventRow e;
      e.FullName = "Event " + std::to_string(i);
      e.WhenDate = kAnchor + day(rng);
      InsertEvent(project, e);
    }
    const bench::RecurringWorkload load = bench::MakeRecurringWorkload(500, kAnchor);
    for (const EventRow& e : load.events) {
      const std::int32_t id = InsertEvent(project, e);
      for (RecurrenceException ex : bench::ExceptionsOf(load, e.EventId)) {
        ex.EventId = id;
        AddException(project, ex);
      }
    }
    fill.Commit();
    return project;
  }();
  return db;
}

// A run over the 37-month window, its today in the middle.
GenerationRun WindowRun(Database& db, const CalendarPreferences& prefs) {
  GenerationRun run(Core(), prefs, db);
  run.windowStart = AddMonths(kAnchor, -18);
  run.windowEnd = AddMonths(kAnchor, 19) - 1;
  run.todayDate = kAnchor;
  return run;
}

// A regeneration: the table already holds the window's occurrences.
void CompileUnchanged(benchmark::State& state) {
  Database& db = Project();
  CalendarPreferences prefs;
  GenerationRun run = WindowRun(db, prefs);
  for (auto _ : state) benchmark::DoNotOptimize(CompileEvents(run));
  state.counters["rows"] = static_cast<double>(CountEvents(db, EventTable::EventsTemp));
}
BENCHMARK(CompileUnchanged)->Unit(benchmark::kMillisecond);

// A first generation: every row is written.
void CompileIntoEmptyTable(benchmark::State& state) {
  Database& db = Project();
  CalendarPreferences prefs;
  GenerationRun run = WindowRun(db, prefs);
  for (auto _ : state) {
    state.PauseTiming();
    db.Exec("DELETE FROM \"EventsTemp\"");
    state.ResumeTiming();
    benchmark::DoNotOptimize(CompileEvents(run));
  }
  state.counters["rows"] = static_cast<double>(CountEvents(db, EventTable::EventsTemp));
}
BENCHMARK(CompileIntoEmptyTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qc

BENCHMARK_MAIN();
