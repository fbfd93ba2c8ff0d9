// The desktop's side of the start: the splash window and the main window, made and
// placed when the start-up sequence asks, and the auto-run through the run windows.
#pragma once

#include <memory>

#include "ui/common/startup.h"

namespace qc {

class Context;
class QtHost;
class MainView;
class SplashView;

class DesktopWindows : public StartupWindows {
 public:
  DesktopWindows(Context& context, QtHost& host);
  ~DesktopWindows() override;

  std::optional<std::vector<std::string>> FontFamilies() override;
  void ShowSplash() override;
  void CloseSplash() override;
  std::pair<int, int> TwipsPerPixel() override;
  void PrepareMainWindow() override;
  void ShowOpenProject() override;
  void SetToolTips(bool show) override;
  TwipsSize WindowSize() override;
  TwipsSize ScreenSize() override;
  void ApplyPlacement(const WindowPlacement& placement) override;
  void ShowMainWindow(WindowShow show) override;

  // The main window once prepared, else null.
  MainView* mainWindow() const { return main_.get(); }

 private:
  Context& context_;
  QtHost& host_;
  std::unique_ptr<SplashView> splash_;
  std::unique_ptr<MainView> main_;
};

// The auto-run in the desktop program: the progress and publishing windows, then the main
// window closes through its closing steps.
class DesktopAutoRun : public AutoRunSteps {
 public:
  DesktopAutoRun(Context& context, QtHost& host, MainView& window)
      : context_(context), host_(host), window_(window) {}
  bool Generate() override;
  bool Publish() override;
  void Close() override;

 private:
  Context& context_;
  QtHost& host_;
  MainView& window_;
};

// The closing steps run once: the main window runs them when it closes; should the project
// still be open after it closed, they run here.
void EnsureClosed(Context& context);

}  // namespace qc
