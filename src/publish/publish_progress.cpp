/*
 * Keeps the publishing window's state. It resets the state to a new window with its two activity
 * labels. It sets the overall bar from a done and total count and the per-file bar from a
 * percentage, and each bar switches to white text past its midpoint.
 */
#include "publish/publish_progress.h"

#include <algorithm>

#include "core/host.h"
#include "publish/activity_echo.h"

namespace qc {

void ResetPublishWindow(PublishWindowState& window) {
  window = PublishWindowState{};
  window.echo.totalLabel = "Total Activity: ";
  window.echo.currentLabel = "Current Activity: ";
}

void UpdateTotalProgress(PublishWindowState& window, Host& host, long done, long total) {
  if (total > 0) {
    const double fraction = static_cast<double>(done) / static_cast<double>(total);
    ProgressBar& bar = window.overall;
    bar.whiteText = fraction > 0.48;
    // Example: done 3 of total 4 gives 75 %, with white text. A negative done gives 0 %.
    if (fraction * 100.0 <= 100.0) bar.percent = std::max(0, static_cast<int>(fraction * 100.0));
  }
  // Pump runs even when total is 0 and the bar is left alone.
  host.Pump();
}

void ShowFileProgress(PublishWindowState& window, int percent) {
  ProgressBar& bar = window.perFile;
  bar.percent = std::clamp(percent, 0, 100);
  bar.whiteText = bar.percent >= 50;
}

void ClearFullFileBar(PublishWindowState& window) {
  // Going through ShowFileProgress also sets whiteText back to false.
  if (window.perFile.percent >= 100) ShowFileProgress(window, 0);
}

}  // namespace qc
