// A timing line for measuring the start: with QC_STARTUP_TIMING set, the first paint of
// the main window prints "startup-timing: first-paint monotonic=S since-main=S" to
// standard error (CLOCK_MONOTONIC seconds, so a launcher can measure from its exec).
// QC_STARTUP_TIMING=exit then closes the window, ending the program normally.
#pragma once

#include <QObject>
#include <chrono>

namespace qc {

// Whether the timing line was asked for.
bool StartupTimingRequested();

class StartupTiming : public QObject {
  Q_OBJECT

 public:
  // Watches the paints of the application's main window; mainStart is when main began.
  explicit StartupTiming(std::chrono::steady_clock::time_point mainStart);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::chrono::steady_clock::time_point mainStart_;
  bool reported_ = false;
};

}  // namespace qc
