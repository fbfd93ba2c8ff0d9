// What the publishing window shows: its activity list and its two labels (the echo of the
// log), its caption and its two progress bars.
// The run writes here; the desktop program draws it.
#pragma once

#include <string>

#include "publish/activity_echo.h"

namespace qc {

class Host;

struct ProgressBar {
  int percent = 0;  // 0..100
  bool whiteText = false;
};

struct PublishWindowState {
  static constexpr const char* kCaption = " Publish Calendar";
  std::string caption = kCaption;
  ProgressBar overall;  // files of the folder done so far
  ProgressBar perFile;  // the current upload
  ActivityEcho echo;
};

// Back to the look of a freshly opened window, with an empty activity list.
void ResetPublishWindow(PublishWindowState& window);

// Shows done of total on the overall bar (white text beyond 48 %) and lets host's pending
// window events run. A fraction above 1, or a total of 0, leaves the bar as it is.
void UpdateTotalProgress(PublishWindowState& window, Host& host, long done, long total);

// The per-file bar at percent (white text from 50 %).
void ShowFileProgress(PublishWindowState& window, int percent);

// Sets the per-file bar back to 0 % with black text when it stands at 100 %.
void ClearFullFileBar(PublishWindowState& window);

}  // namespace qc
