/*
 * Implements the start-up window callbacks with Qt. The splash and main windows are owned here and
 * made only when start-up asks. Most main-window calls forward to MainView through main_ without a
 * null check, so PrepareMainWindow must come before ShowOpenProject, SetToolTips, WindowSize,
 * ApplyPlacement and ShowMainWindow. DesktopAutoRun passes the main window to the generation and
 * publishing runs. EnsureClosed runs the closing steps only if the project is still open.
 */
#include "desktop_windows.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include "project/context.h"
#include "ui/common/closing.h"
#include "ui/common/qt_controls.h"
#include "ui/month/main_view.h"
#include "ui/common/qt_host.h"
#include "ui/runs/qt_run_commands.h"
#include "ui/common/splash_view.h"

namespace qc {

DesktopWindows::DesktopWindows(Context& context, QtHost& host) : context_(context), host_(host) {}

DesktopWindows::~DesktopWindows() = default;

std::optional<std::vector<std::string>> DesktopWindows::FontFamilies() {
  std::vector<std::string> families;
  for (const QString& family : QFontDatabase::families()) families.push_back(family.toStdString());
  return families;
}

void DesktopWindows::ShowSplash() {
  // A second call replaces, and so destroys, any earlier splash window.
  splash_ = std::make_unique<SplashView>(context_.app, false);
  splash_->show();
}

void DesktopWindows::CloseSplash() {
  // Returns quietly when no splash is shown, so repeated calls do nothing.
  if (!splash_) return;
  splash_->close();
  splash_.reset();
}

std::pair<int, int> DesktopWindows::TwipsPerPixel() {
  return {qc::TwipsPerPixelX(), qc::TwipsPerPixelY()};
}

void DesktopWindows::PrepareMainWindow() {
  main_ = std::make_unique<MainView>(context_, host_);
  // The host gets a plain pointer; main_ keeps ownership for as long as this object lives.
  host_.SetMainWindow(main_.get());
}

void DesktopWindows::ShowOpenProject() {
  // The caption names the open project from the moment it is open.
  main_->setWindowTitle(QString::fromStdString(context_.app.CaptionPrefix + context_.app.ProjectPath));
  main_->ShowOpenProject();
}

void DesktopWindows::SetToolTips(bool show) { main_->SetToolTips(show); }

TwipsSize DesktopWindows::WindowSize() {
  const WindowPlacement placement = main_->Placement();
  return {placement.width, placement.height};
}

TwipsSize DesktopWindows::ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, a default-constructed size is answered.
  if (!screen) return {};
  const QSize size = screen->availableGeometry().size();
  // The available geometry is converted to twips separately on each axis, since the two axes can
  // have different ratios.
  return {PixelsToTwipsX(size.width()), PixelsToTwipsY(size.height())};
}

void DesktopWindows::ApplyPlacement(const WindowPlacement& placement) {
  main_->ApplyPlacement(placement);
}

void DesktopWindows::ShowMainWindow(WindowShow show) {
  switch (show) {
    case WindowShow::Normal: main_->show(); break;
    case WindowShow::Maximized: main_->showMaximized(); break;
    case WindowShow::Minimized: main_->showMinimized(); break;
  }
}

bool DesktopAutoRun::Generate() { return StartGeneration({context_, host_, &window_}); }

bool DesktopAutoRun::Publish() { return PublishCalendarWindow({context_, host_, &window_}); }

void DesktopAutoRun::Close() {
  window_.close();
  // Closing the window should run the closing steps; EnsureClosed covers a project still open
  // after that.
  EnsureClosed(context_);
}

void EnsureClosed(Context& context) {
  // A closed database means the closing steps already ran, so they are not repeated.
  if (!context.ProjectDatabase.IsOpen()) return;
  // Without a window that ran them, the saved placement is kept as it was.
  CloseProgram(context, context.app.CaptionPrefix + context.app.ProjectPath, std::nullopt);
}

}  // namespace qc
