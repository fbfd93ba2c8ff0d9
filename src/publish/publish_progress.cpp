#include "publish/publish_progress.h"

#include <algorithm>

#include "core/activity_log.h"
#include "core/host.h"

namespace qc {

void ResetPublishWindow(PublishWindowState& window, ActivityEcho& echo) {
  window = PublishWindowState{};
  echo.Clear();
  echo.totalLabel = "Total Activity: ";
  echo.currentLabel = "Current Activity: ";
}

void UpdateTotalProgress(PublishWindowState& window, Host& host, long done, long total) {
  if (total > 0) {
    const double fraction = static_cast<double>(done) / static_cast<double>(total);
    ProgressBar& bar = window.overall;
    bar.whiteText = fraction > 0.48;
    if (fraction * 100.0 <= 100.0) bar.percent = std::max(0, static_cast<int>(fraction * 100.0));
  }
  host.Pump();
}

void ShowFileProgress(PublishWindowState& window, int percent) {
  ProgressBar& bar = window.perFile;
  bar.percent = std::clamp(percent, 0, 100);
  bar.whiteText = bar.percent >= 50;
}

void ClearFullFileBar(PublishWindowState& window) {
  if (window.perFile.percent >= 100) ShowFileProgress(window, 0);
}

}  // namespace qc
