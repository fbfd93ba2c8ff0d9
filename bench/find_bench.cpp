// Finding events by text on the large project of the generation workload (2,000 single
// events over three years, 500 recurring events): a word of many descriptions anywhere in
// the project, and a word of titles within one year's first dates.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/app_state.h"
#include "project/database.h"
#include "project/empty_project.h"
#include "search/event_search.h"
#include "workload/generation_workload.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "bench";
constexpr OleDay kAnchor = 45474;  // 1 July 2024

// Made once for both benchmarks, removed when the program ends.
class LargeProject {
 public:
  LargeProject() : folder_(fs::temp_directory_path() / "qc-find-bench") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const std::string path = (folder_ / "large.qlf").string();
    WriteEmptyProject(path, kKey, kVersionNumber);
    db_ = Database::Open(path, kKey);
    bench::FillGenerationWorkload(db_, kAnchor, bench::WorkloadSize{});
  }
  ~LargeProject() {
    db_.Close();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  LargeProject(const LargeProject&) = delete;
  LargeProject& operator=(const LargeProject&) = delete;

  static Database& Shared() {
    static LargeProject project;
    return project.db_;
  }

 private:
  fs::path folder_;
  Database db_;
};

void FindTextAnywhere(benchmark::State& state) {
  Database& db = LargeProject::Shared();
  std::size_t found = 0;
  for (auto _ : state) found = FindEvents(db, "*friends*").size();
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(FindTextAnywhere)->Unit(benchmark::kMillisecond);

void FindWordWithinAYear(benchmark::State& state) {
  Database& db = LargeProject::Shared();
  const DayRange year{DateSerial(2024, 1, 1), DateSerial(2024, 12, 31)};
  std::size_t found = 0;
  for (auto _ : state) found = FindEvents(db, "*meeting*", year).size();
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(FindWordWithinAYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qc

BENCHMARK_MAIN();
