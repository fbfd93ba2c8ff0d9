/*
 * Holds what the progress dialog displays and runs the work at most once. Show folds host progress
 * updates into the caption, the label and a rounded percentage. Cancel raises the shared
 * CancelRequested flag. Activated performs the one-time start, deciding from Start and
 * GenerationPending whether the work runs.
 */
#include "ui/runs/progress_window.h"

#include <cmath>
#include <utility>

#include "core/run_flags.h"

namespace qc {

ProgressWindow::ProgressWindow(RunFlags& flags, Start start, std::string caption,
                               std::string label, std::function<void()> work)
    : flags_(flags),
      start_(start),
      work_(std::move(work)),
      caption_(std::move(caption)),
      label_(std::move(label)) {}

void ProgressWindow::Show(const ProgressUpdate& update) {
  if (!update.caption.empty()) caption_ = update.caption;
  if (!update.label.empty()) label_ = update.label;
  if (update.value < 0 || update.maximum <= 0) return;
  // Example: value 21 of maximum 50 gives 42.0, shown as "42%". Value 51 of 50 gives 102, past the
  // end, so the bar stands at 100 and reads "Done!".
  const double percent = static_cast<double>(update.value) / update.maximum * 100.0;
  if (percent <= 100.0) {
    percent_ = static_cast<int>(std::lround(percent));
    barText_ = std::to_string(percent_) + "%";
  } else {
    percent_ = 100;
    barText_ = "Done!";
  }
}

void ProgressWindow::Cancel() { flags_.CancelRequested = true; }

bool ProgressWindow::Activated() {
  // A repeated activation, such as the window regaining focus after a message box of the run, must
  // not start the work again.
  if (started_) return closed_;
  started_ = true;
  const bool run = start_ == Start::Always || flags_.GenerationPending;
  // The pending request is consumed here whether or not the work then runs.
  if (start_ == Start::OnGenerationPending) flags_.GenerationPending = false;
  // Nothing pending: nothing to wait for, so the window must not stay open.
  if (run && work_) work_();
  closed_ = true;
  return closed_;
}

}  // namespace qc
