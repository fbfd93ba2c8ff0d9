// Saving an event in the editor (every check, the row, its exception rows) and showing
// its month again, on the large project: 2,000 single events over three years and 500
// recurring events with counts and exceptions. The target is under 20 ms.
#include <benchmark/benchmark.h>

#include "project/context.h"
#include "project/database.h"
#include "project/event_store.h"
#include "ui/event_editor/event_editor.h"
#include "ui/month/month_window.h"
#include "large_project.h"

namespace qc {
namespace {

constexpr OleDay kAnchor = 45474;  // 1 July 2024

Context& LargeProject() {
  Context& ctx = bench::OpenLargeProject("qc-event-save-bench", kAnchor);
  ctx.UserSettings.EventDetailsWarning = false;  // nobody to show the notice to
  return ctx;
}

// Nobody to ask: the benchmark's saves never need a window.
class NoDialogs : public EventDialogs {
 public:
  DetachChoice AskDetach(DetachUse) override { return DetachChoice::Cancelled; }
  std::optional<OleDay> PickDate(const std::string&, OleDay) override { return std::nullopt; }
  DetailsNoticeAnswer AskDetailsMissing() override { return {true, false}; }
  std::optional<std::int32_t> OpenEditor(const EditorRequest&) override { return std::nullopt; }
};

// A recurring event with exceptions, opened once; each iteration renames it and presses OK.
void BM_SaveEventAndRedrawMonth(benchmark::State& state) {
  Context& ctx = LargeProject();
  NoDialogs dialogs;
  MonthWindow view(ctx);
  view.DisplayMonth(7, 2024);
  std::int32_t id = -1;
  for (const auto& [eventId, rows] : ReadAllExceptions(ctx.ProjectDatabase)) {
    const auto event = ReadEvent(ctx.ProjectDatabase, eventId);
    if (event && event->RecurValue.value_or(0) != 0) {
      id = eventId;
      break;
    }
  }
  if (id == -1) {
    state.SkipWithError("the workload has no recurring event with exceptions");
    return;
  }
  EditorRequest request;
  request.editEventId = id;
  EventEditor editor(ctx, dialogs, &view, request);
  editor.Open();
  int round = 0;
  for (auto _ : state) {
    editor.details.calName = "Saved " + std::to_string(++round);
    if (!editor.Ok()) {
      state.SkipWithError("the save was refused");
      return;
    }
    benchmark::DoNotOptimize(view.model().eventCount);
  }
}
BENCHMARK(BM_SaveEventAndRedrawMonth)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qc

BENCHMARK_MAIN();
