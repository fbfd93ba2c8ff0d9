#include "publish/publish_progress.h"

#include <algorithm>

#include "core/host.h"
#include "publish/activity_echo.h"

namespace qc {

PublishWindowState& PublishWindow() {
  static PublishWindowState state;
  return state;
}

void ResetPublishWindow() {
  PublishWindow() = PublishWindowState{};
  PublishEcho().Clear();
  PublishEcho().totalLabel = "Total Activity: ";
  PublishEcho().currentLabel = "Current Activity: ";
}

void UpdateTotalProgress(long done, long total) {
  if (total > 0) {
    const double fraction = static_cast<double>(done) / static_cast<double>(total);
    ProgressBar& bar = PublishWindow().overall;
    bar.whiteText = fraction > 0.48;
    if (fraction * 100.0 <= 100.0) bar.percent = std::max(0, static_cast<int>(fraction * 100.0));
  }
  CurrentHost().Pump();
}

void ShowFileProgress(int percent) {
  ProgressBar& bar = PublishWindow().perFile;
  bar.percent = std::clamp(percent, 0, 100);
  bar.whiteText = bar.percent >= 50;
}

void ClearFullFileBar() {
  if (PublishWindow().perFile.percent >= 100) ShowFileProgress(0);
}

}  // namespace qc
