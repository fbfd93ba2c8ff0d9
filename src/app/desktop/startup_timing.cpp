/*
 * Measures start-up up to the first paint. StartupTiming filters every application event. On the
 * first Paint aimed at any widget inside a MainView, it prints the monotonic time and the seconds
 * since main to stderr, and it does this only once.
 */
#include "startup_timing.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ui/month/main_view.h"

namespace qc {

bool StartupTimingRequested() {
  const char* value = std::getenv("QC_STARTUP_TIMING");
  return value && *value;
}

StartupTiming::StartupTiming(std::chrono::steady_clock::time_point mainStart)
    : QObject(qApp), mainStart_(mainStart) {
  qApp->installEventFilter(this);
}

bool StartupTiming::eventFilter(QObject* watched, QEvent* event) {
  if (reported_ || event->type() != QEvent::Paint) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  auto* window = widget ? qobject_cast<MainView*>(widget->window()) : nullptr;
  if (!window) return false;
  reported_ = true;
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const double sinceMain =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - mainStart_).count();
  std::fprintf(stderr, "startup-timing: first-paint monotonic=%.6f since-main=%.6f\n",
               static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9,
               sinceMain);
  std::fflush(stderr);
  // Relies on QC_STARTUP_TIMING still being set, as it was when the object was made. The close is
  // queued so that the current paint finishes first.
  if (std::strcmp(std::getenv("QC_STARTUP_TIMING"), "exit") == 0)
    QTimer::singleShot(0, window, [window] { window->close(); });
  // No event is consumed, so painting goes on as usual.
  return false;
}

}  // namespace qc
