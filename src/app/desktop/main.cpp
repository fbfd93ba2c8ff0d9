// quillion: the desktop program. With an auto-run word and no display it runs without any
// window (headless_run.h); without either it explains itself and ends.
#include <QApplication>
#include <QIcon>
#include <chrono>
#include <cstdio>

#include "command_text.h"
#include "core/app_state.h"
#include "core/command_line.h"
#include "desktop_windows.h"
#include "headless_run.h"
#include "project/context.h"
#include "startup_timing.h"
#include "ui/common/startup.h"
#include "ui/month/main_view.h"
#include "ui/common/qt_host.h"

namespace {

int NeedsDisplay() {
  std::fputs(
      "quillion: the desktop program needs a display (neither DISPLAY nor WAYLAND_DISPLAY is "
      "set).\n"
      "Without one it only runs a calendar unattended: quillion PROJECT generate|publish|genpub\n"
      "(for cron and systemd timers). quillion-cli offers the same and more; see quillion-cli "
      "help.\n",
      stderr);
  return qc::kExitNoDisplay;
}

int RunDesktop(int argc, char** argv, const std::string& commandLine,
               std::chrono::steady_clock::time_point mainStart) {
  QApplication application(argc, argv);
  QApplication::setWindowIcon(QIcon::fromTheme("quillion"));  // installed with the desktop entry
  qc::Context context;
  qc::QtHost host;
  context.SetHost(&host);
  qc::DesktopWindows windows(context, host);
  qc::Startup startup(context, windows);

  const bool timing = qc::StartupTimingRequested();
  qc::StartupOptions options;
  options.appFolder = qc::ResolveAppFolder(qc::ExecutableFolder());
  options.settingsFolder = qc::ResolveSettingsFolder();
  options.commandLine = commandLine;
  // A measured start leaves out the splash window's second.
  options.splashSeconds = timing ? 0.0f : 1.0f;

  if (timing) new qc::StartupTiming(mainStart);  // owned by the application
  const qc::StartupEnd end = startup.Run(options);
  if (end == qc::StartupEnd::Ended) return startup.exitStatus();
  qc::MainView& window = *windows.mainWindow();
  if (end == qc::StartupEnd::AutoRun) {
    qc::DesktopAutoRun steps(context, host, window);
    return startup.RunAutoRun(steps);
  }
  // A close that arrived while start-up was pumping has already run the closing steps;
  // the event loop would then wait for a window that no longer exists.
  if (!window.isVisible()) {
    qc::EnsureClosed(context);
    return 0;
  }
  const int status = QApplication::exec();
  qc::EnsureClosed(context);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const auto mainStart = std::chrono::steady_clock::now();
  const std::string commandLine = qc::JoinCommandLine(argc, argv);
  const bool autoRun = qc::ParseCommandLine(commandLine).autoRunRequested;
  if (qc::DisplayAvailable()) {
    // A scheduled run must not die on a display that has gone (a DISPLAY left in a cron
    // job's environment): Qt then runs it on its offscreen platform instead.
    if (autoRun && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                     ? "xcb;offscreen"
                                     : "wayland;xcb;offscreen");
    return RunDesktop(argc, argv, commandLine, mainStart);
  }
  if (!autoRun) return NeedsDisplay();
  return qc::RunHeadless(commandLine);
}
