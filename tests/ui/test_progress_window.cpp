// The progress window: what its bar and label show, the run-once handshake with
// GenerationPending, Cancel, and a whole generation of the demo calendar inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run_flags.h"
#include "demo_project_test.h"
#include "project/schema.h"
#include "ui/preferences/preference_writing.h"
#include "ui/runs/generation_commands.h"
#include "ui/runs/progress_window.h"

namespace qc::test {
namespace {

// The percentage is rounded: 1 of 3 gives 33 and 2 of 3 gives 67. A value equal to the maximum
// shows "100%", while 5 of 4 shows "Done!" with the percent held at 100.
TEST(ProgressWindowTest, BarShowsTheRoundedPercentageAndDonePastTheEnd) {
  struct Case {
    int value, maximum;
    int percent;
    const char* text;
  };
  const Case cases[] = {
      {0, 4, 0, "0%"},     {1, 3, 33, "33%"}, {2, 3, 67, "67%"},
      {3, 3, 100, "100%"}, {5, 4, 100, "Done!"},
  };
  for (const Case& c : cases) {
    RunFlags flags;
    // The caption is " ", the label is empty, and no run function is passed. Show takes caption,
    // label, value and maximum, in that order.
    ProgressWindow window(flags, ProgressWindow::Start::Always, " ", "", {});
    window.Show({"", "Working", c.value, c.maximum});
    EXPECT_EQ(window.percent(), c.percent) << c.value << " of " << c.maximum;
    EXPECT_EQ(window.barText(), c.text) << c.value << " of " << c.maximum;
  }
}

// Updates with an empty caption or label keep the shown text. Updates with a value of −1 or a
// maximum of 0 leave the bar at its last state, so 1 of 2 still reads 50%.
TEST(ProgressWindowTest, UpdatesWithoutABarLeaveItAndEmptyTextsLeaveTheShownOnes) {
  RunFlags flags;
  ProgressWindow window(flags, ProgressWindow::Start::OnGenerationPending, " ",
                        "Preparing to generate HTML...", {});
  EXPECT_EQ(window.caption(), " ");
  EXPECT_EQ(window.label(), "Preparing to generate HTML...");
  window.Show({" Generating Calendar HTML", "", -1, -1});
  EXPECT_EQ(window.caption(), " Generating Calendar HTML");
  EXPECT_EQ(window.label(), "Preparing to generate HTML...");
  window.Show({"", "Compiling Event Information", 1, 2});
  window.Show({"", "", 7, 0});   // no maximum: nothing to show
  window.Show({"", "", -1, 9});  // no value
  EXPECT_EQ(window.label(), "Compiling Event Information");
  EXPECT_EQ(window.barText(), "50%");
}

// The run clears GenerationPending before it starts. Setting the flag again before a second
// activation does not start a second run.
TEST(ProgressWindowTest, GenerationRunsOnceOnFirstActivationAndClearsThePendingFlag) {
  RunFlags flags;
  flags.GenerationPending = true;
  int runs = 0;
  ProgressWindow window(flags, ProgressWindow::Start::OnGenerationPending, " ", "", [&] {
    EXPECT_FALSE(flags.GenerationPending);  // cleared before the run starts
    ++runs;
  });
  // The window is not closed before its first activation.
  EXPECT_FALSE(window.closed());
  EXPECT_TRUE(window.Activated());
  flags.GenerationPending = true;  // activated again, as after a message box of the run
  EXPECT_TRUE(window.Activated());
  EXPECT_EQ(runs, 1);
}

// In OnGenerationPending mode with no pending flag, nothing runs. In Always mode, the run happens
// regardless of the flag.
TEST(ProgressWindowTest, WithoutAPendingGenerationNothingRunsAndTheWindowCloses) {
  RunFlags flags;
  int runs = 0;
  ProgressWindow generation(flags, ProgressWindow::Start::OnGenerationPending, " ", "",
                            [&] { ++runs; });
  EXPECT_TRUE(generation.Activated());
  EXPECT_EQ(runs, 0);
  ProgressWindow backup(flags, ProgressWindow::Start::Always, " ", "", [&] { ++runs; });
  EXPECT_TRUE(backup.Activated());
  EXPECT_EQ(runs, 1);
}

// Cancel only sets CancelRequested on the flags shared with the run.
TEST(ProgressWindowTest, CancelAsksTheRunToStop) {
  RunFlags flags;
  ProgressWindow window(flags, ProgressWindow::Start::Always, " ", "", {});
  window.Cancel();
  EXPECT_TRUE(flags.CancelRequested);
}

// Start lets StartGeneration hand over its window. It records the caption and label at opening,
// activates the window, and then replays every progress update the host recorded, keeping the
// non-empty labels. Finally it records the final caption and bar text.
class StartGenerationTest : public DemoProjectTest {
 protected:
  // Shows the window as the desktop program does: the host's progress goes to it, and it
  // runs when it becomes active.
  GenerationResult Start(std::vector<std::string>* labels = nullptr) {
    return StartGeneration(ctx, [&](ProgressWindow& window) {
      // The window is kept so the onPump hook of a test can cancel it while the run is going.
      shown_ = &window;
      captionAtOpen_ = window.caption();
      labelAtOpen_ = window.label();
      window.Activated();
      for (const ProgressUpdate& update : host_.progress) {
        window.Show(update);
        if (labels && !update.label.empty()) labels->push_back(update.label);
      }
      captionAtEnd_ = window.caption();
      barAtEnd_ = window.barText();
    });
  }

  ProgressWindow* shown_ = nullptr;
  std::string captionAtOpen_, labelAtOpen_, captionAtEnd_, barAtEnd_;
};

// A full demo run ends at 100% with the last label for January 2025. It leaves both flags cleared
// and the start page on disk.
TEST_F(StartGenerationTest, RunsOneGenerationWithItsCaptionAndLabels) {
  std::vector<std::string> labels;
  const GenerationResult result = Start(&labels);
  EXPECT_EQ(result.status, GenerationResult::Status::Completed);
  EXPECT_EQ(captionAtOpen_, " ");
  EXPECT_EQ(labelAtOpen_, "Preparing to generate HTML...");
  EXPECT_EQ(captionAtEnd_, " Generating Calendar HTML");
  EXPECT_EQ(barAtEnd_, "100%");
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.front(), "Compiling Event Information");
  EXPECT_EQ(labels.back(), "Generating HTML web pages for January 2025");
  EXPECT_FALSE(ctx.flags.GenerationPending);
  EXPECT_FALSE(ctx.flags.CancelRequested);
  EXPECT_TRUE(std::filesystem::exists(StartPage()));
}

// onPump checks the latest recorded label on each pump. January's page ca012024.htm stays on disk,
// while the start page calendar.htm is never written.
TEST_F(StartGenerationTest, CancelDuringTheMonthsStopsTheRunAndKeepsThePagesWritten) {
  // Cancel while February's pages are written: that month completes, March never starts.
  host_.onPump = [&](int) {
    if (!host_.progress.empty() &&
        host_.progress.back().label == "Generating HTML web pages for February 2024")
      shown_->Cancel();
  };
  const GenerationResult result = Start();
  EXPECT_EQ(result.status, GenerationResult::Status::Cancelled);
  EXPECT_TRUE(ctx.flags.CancelRequested);
  EXPECT_TRUE(LogHas("User request to cancel HTML generation - HTML creation cancelled"));
  const std::vector<std::string> pages = FilesIn(home_.path() / "html");
  EXPECT_NE(std::find(pages.begin(), pages.end(), "ca012024.htm"), pages.end());
  EXPECT_EQ(std::find(pages.begin(), pages.end(), "calendar.htm"), pages.end());
}

// The html file is pointed below home_/gray.gif, so the run cannot use that directory. It reports
// NotStarted, sets CancelRequested and shows one message.
TEST_F(StartGenerationTest, ARunThatCouldNotStartCountsAsStopped) {
  // In the file, as the preferences dialog stores it: a run reads its preferences there.
  ctx.ProjectDatabase.PrepareToWrite();
  WritePreferenceValue(ctx.ProjectDatabase, kPrefGeneralTable, "html file",
                       (home_ / "gray.gif") + "/html/calendar.htm");
  const GenerationResult result = Start();
  EXPECT_EQ(result.status, GenerationResult::Status::NotStarted);
  EXPECT_TRUE(ctx.flags.CancelRequested);
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  EXPECT_EQ(host_.entries[0].title, "Unable To Access Directory");
}

}  // namespace
}  // namespace qc::test
