// Importing a comma-delimited file of 10,000 events, all nine columns linked, into a new
// empty project (one transaction, a log line per event).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/app_state.h"
#include "core/file_io.h"
#include "core/host.h"
#include "importexport/csv_import.h"
#include "project/context.h"
#include "project/empty_project.h"

namespace qc {
namespace {

namespace fs = std::filesystem;
constexpr const char* kKey = "bench";
constexpr int kEvents = 10000;

// The closing message would otherwise reach the terminal on every iteration.
class QuietHost : public HeadlessHost {
 public:
  void Message(const std::string&, const std::string&, Icon) override {}
};

std::string TimeText(int hour, int minute) {
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  return std::to_string(twelve) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute) +
         (hour < 12 ? " am" : " pm");
}

// A club's year exported from a spreadsheet: dates in the user's m/d/yyyy form, times with
// am/pm, one title in ten and one description in five quoted for their commas.
std::string TenThousandRecords() {
  static const char* const kTitles[] = {"Board Meeting", "Choir Rehearsal", "Open Day",
                                        "Quiz Night",    "Book Club",       "Workshop"};
  static const char* const kPlaces[] = {"Club House", "\"Main Hall, 12 Harbour Road\"",
                                        "Riverside Park", "Room 4", "Town Library"};
  std::string text = "Date,Short,Title,Link,Venue,Details,Starts,Ends,Zone\r\n";
  for (int i = 0; i < kEvents; ++i) {
    const std::string number = std::to_string(i);
    const std::string title = kTitles[i % 6];
    text += std::to_string(1 + i % 12) + "/" + std::to_string(1 + i % 28) + "/" +
            std::to_string(2023 + i % 3) + ",";
    text += (i % 3 == 0 ? std::string() : title.substr(0, 10)) + ",";
    text += (i % 10 == 0 ? "\"" + title + ", part " + number + "\"" : title + " " + number) + ",";
    text += (i % 20 == 0 ? "http://www.example.org/events/" + number : std::string()) + ",";
    text += std::string(kPlaces[i % 5]) + ",";
    text += i % 5 == 0 ? "\"Members welcome, bring friends; tea follows the talk.\","
                       : "Members welcome and please register early.,";
    const int hour = 8 + i % 12;
    text += TimeText(hour, (i % 4) * 15) + "," + TimeText(hour + 1, (i % 4) * 15) + ",";
    text += i % 10 == 0 ? "EST" : "";
    text += "\r\n";
  }
  return text;
}

void ImportTenThousandCsvRecords(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "qc-bench-csv-import";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string csv = (folder / "events.csv").string();
  ReplaceFileContent(csv, TenThousandRecords());
  ImportLinks links;
  const char* const columns[] = {"Date",    "Short",  "Title", "Link", "Venue",
                                 "Details", "Starts", "Ends",  "Zone"};
  for (std::size_t i = 0; i < links.size(); ++i) links[i] = columns[i];
  QuietHost host;
  int imported = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path project = folder / "project.qlf";
    fs::remove(project);
    Context ctx;
    ctx.SetHost(&host);
    InitAppState(ctx.app, folder.string(), folder.string(), ctx.clock.Today());
    // The log's folder exists wherever the program is installed.
    fs::create_directories(fs::path(ctx.app.LogFilePath).parent_path());
    fs::remove(ctx.app.LogFilePath);
    WriteEmptyProject(project.string(), kKey, ctx.app.VersionNumber);
    ctx.ProjectDatabase = Database::Open(project.string(), kKey);
    state.ResumeTiming();
    // Reading the file is part of what the user waits for.
    CsvSource source;
    if (OpenCsvSource(csv, source) != CsvSourceStatus::Ok) {
      state.SkipWithError("the file could not be read");
      break;
    }
    imported = ImportCsvRecords(ctx, source, links).imported;
    state.PauseTiming();
    ctx.ProjectDatabase.Close();
    state.ResumeTiming();
  }
  state.counters["events stored"] = imported;
  fs::remove_all(folder);
}
BENCHMARK(ImportTenThousandCsvRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qc

BENCHMARK_MAIN();
