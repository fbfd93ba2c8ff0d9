// iCalendar import and export: a file of 10,000 events imported into a new project (one
// transaction), and the generation benchmark's large project exported.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/app_state.h"
#include "core/file_io.h"
#include "importexport/icalendar_export.h"
#include "importexport/icalendar_import.h"
#include "project/context.h"
#include "project/empty_project.h"
#include "workload/generation_workload.h"

namespace {

namespace fs = std::filesystem;
// The same key creates each project file and opens it again.
constexpr const char* kKey = "bench";
// Centre of the imported dates and the day each project's clock is fixed to, so every run
// generates against the same window.
const qc::OleDay kAnchor = qc::DateSerial(2024, 3, 13);

// Pads to two digits for the basic date and time forms: 7 gives "07", 12 gives "12".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// 10,000 events as a calendar program writes them: most single, one in ten a weekly or
// monthly series with an exception, one in fifty a rule no kind expresses.
std::string TenThousandEvents() {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n";
  for (int i = 0; i < 10000; ++i) {
    // The days cycle through 400 days from 200 before the anchor: i = 0 and i = 400 both fall on
    // anchor - 200.
    const qc::Ymd day = qc::SplitDay(kAnchor - 200 + i % 400);
    const std::string date = std::to_string(day.year) + Two(day.month) + Two(day.day);
    text += "BEGIN:VEVENT\r\nUID:e" + std::to_string(i) + "@bench\r\nDTSTAMP:20240101T000000Z\r\n";
    // The backslash escapes the comma, so the importer's unescaping is part of the measured work.
    text += "SUMMARY:Event number " + std::to_string(i) + "\\, with a comma\r\n";
    text += "LOCATION:Hall " + std::to_string(i % 7) + "\r\nDESCRIPTION:A description of the "
            "event that is long enough to be folded once by the writer\\nand a second line.\r\n";
    // Starts run from 08 to 19 o'clock, each ending an hour later: i = 11 gives 190000 to 200000.
    text += "DTSTART:" + date + "T" + Two(8 + i % 12) + "0000\r\nDTEND:" + date + "T" +
            Two(9 + i % 12) + "0000\r\n";
    // Multiples of 50 are tested first, so they get this rule and no EXDATE. Of the other tens, i
    // = 20 and 40 get the weekly rule and i = 10 and 30 the second-Wednesday one.
    if (i % 50 == 0) {
      text += "RRULE:FREQ=MONTHLY;BYDAY=MO,FR;COUNT=10\r\n";
    } else if (i % 10 == 0) {
      text += i % 20 == 0 ? "RRULE:FREQ=WEEKLY;BYDAY=TU,TH;COUNT=30\r\n"
                          : "RRULE:FREQ=MONTHLY;BYDAY=2WE\r\n";
      // The excluded date equals DTSTART, so each of these series loses its first occurrence.
      text += "EXDATE:" + date + "T" + Two(8 + i % 12) + "0000\r\n";
    }
    text += "END:VEVENT\r\n";
  }
  return text + "END:VCALENDAR\r\n";
}

// A new empty project whose clock is fixed at the anchor and whose window runs from 2 months back
// to 12 ahead of that day.
struct Project {
  explicit Project(const fs::path& path) {
    qc::WriteEmptyProject(path.string(), kKey, qc::kVersionNumber);
    context.ProjectDatabase = qc::Database::Open(path.string(), kKey);
    context.clock.Fix(qc::LocalNow{kAnchor, 0.5});
    context.CalendarPreferences.UseCurrentStartDate = true;
    context.CalendarPreferences.PastMonths = 2;
    context.CalendarPreferences.FutureMonths = 12;
  }
  qc::Context context;
};

void ImportTenThousandEvents(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "qc-bench-ics-import";
  fs::create_directories(folder);
  const std::string ics = (folder / "events.ics").string();
  qc::ReplaceFileContent(ics, TenThousandEvents());
  int imported = 0;
  // The previous iteration's Project is destroyed before the file is removed, and each iteration
  // starts from a fresh file outside the timed part.
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(folder / "project.qlf");
    Project project(folder / "project.qlf");
    state.ResumeTiming();
    imported = qc::ImportICalendarFile(project.context, ics).imported;
  }
  state.counters["events stored"] = imported;
  fs::remove_all(folder);
}
BENCHMARK(ImportTenThousandEvents)->Unit(benchmark::kMillisecond);

void ExportLargeProject(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "qc-bench-ics-export";
  fs::create_directories(folder);
  Project project(folder / "project.qlf");
  // Filled once before timing, so only the export is measured.
  qc::bench::FillGenerationWorkload(project.context.ProjectDatabase, kAnchor, {});
  int exported = 0;
  // Each iteration writes the same out.ics again.
  for (auto _ : state)
    exported = qc::ExportICalendarFile(project.context, (folder / "out.ics").string()).exported;
  state.counters["events"] = exported;
  fs::remove_all(folder);
}
BENCHMARK(ExportLargeProject)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
