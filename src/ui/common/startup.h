// The program's start: the sequence from the first log line to the shown main window, and
// the auto-run a scheduler asks for on the command line. It speaks through the context's
// host and reaches windows only through StartupWindows, so it runs the same with the
// desktop's windows, with none at all (an unattended run) and in tests.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "project/project_file.h"
#include "ui/common/placement.h"

namespace qc {

class Context;

// Process exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;     // the run failed or was cancelled, or could not start
inline constexpr int kExitNoDisplay = 2;  // nothing to do without a display

// The windows start-up shows and places.
class StartupWindows {
 public:
  virtual ~StartupWindows() = default;
  // The installed screen font families; nothing when there is no screen.
  virtual std::optional<std::vector<std::string>> FontFamilies() = 0;
  virtual void ShowSplash() = 0;
  virtual void CloseSplash() = 0;
  // The screen's twips per pixel (x, y).
  virtual std::pair<int, int> TwipsPerPixel() = 0;
  // Before the first project is opened: the day cells and the window's font.
  virtual void PrepareMainWindow() = 0;
  // After the project of ProjectPath was opened: caption and month.
  virtual void ShowOpenProject() = 0;
  virtual void SetToolTips(bool show) = 0;
  virtual TwipsSize WindowSize() = 0;
  virtual TwipsSize ScreenSize() = 0;
  // Moves and sizes the main window (its state is left alone).
  virtual void ApplyPlacement(const WindowPlacement& placement) = 0;
  virtual void ShowMainWindow(WindowShow show) = 0;
};

// No windows at all: an unattended run.
class NoWindows : public StartupWindows {
 public:
  std::optional<std::vector<std::string>> FontFamilies() override { return std::nullopt; }
  void ShowSplash() override {}
  void CloseSplash() override {}
  std::pair<int, int> TwipsPerPixel() override { return {15, 15}; }
  void PrepareMainWindow() override {}
  void ShowOpenProject() override {}
  void SetToolTips(bool) override {}
  TwipsSize WindowSize() override { return {}; }
  TwipsSize ScreenSize() override { return {}; }
  void ApplyPlacement(const WindowPlacement&) override {}
  void ShowMainWindow(WindowShow) override {}
};

// The runs of an auto-run and its end, with or without windows.
class AutoRunSteps {
 public:
  virtual ~AutoRunSteps() = default;
  // Each answers whether its run succeeded (false when it failed or was cancelled).
  virtual bool Generate() = 0;
  virtual bool Publish() = 0;
  // Closes the main window (or, without one, the program) through its closing steps.
  virtual void Close() = 0;
};

struct StartupOptions {
  std::string appFolder;       // the program folder, resolved by the caller
  std::string settingsFolder;  // the folder of quillion.ini
  std::string commandLine;     // the whole command line as one text
  // Someone can work in the main window afterwards; without, only an accepted auto-run
  // goes on and everything else ends the start.
  bool interactive = true;
  // How long the splash window stays before the project opens.
  float splashSeconds = 1.0f;
};

enum class StartupEnd {
  Interactive,  // the main window is shown; the event loop takes over
  AutoRun,      // an accepted auto-run is to be carried out (RunAutoRun)
  Ended,        // the start failed after its message; exitStatus() says how to end
};

class Startup {
 public:
  Startup(Context& context, StartupWindows& windows) : context_(context), windows_(windows) {}

  // The start-up sequence up to the shown main window.
  StartupEnd Run(const StartupOptions& options);
  // The exit status when Run ended the start.
  int exitStatus() const { return exitStatus_; }

  // Carries out the accepted auto-run and closes through steps; returns the exit status.
  int RunAutoRun(AutoRunSteps& steps);

 private:
  StartupEnd End(int status);
  void CheckFonts();
  bool DefaultTemplateReady();
  // Opens the chosen project, falling back to the default one interactively.
  bool OpenStartProject(const std::string& chosen);
  // Creates the default project or the one the command line names when it is the one to
  // open and missing, then opens path.
  ProjectStatus OpenAt(const std::string& path);

  Context& context_;
  StartupWindows& windows_;
  bool interactive_ = true;
  int exitStatus_ = kExitOk;
  std::string newProject_;  // a project the command line names that is to be created
};

}  // namespace qc
