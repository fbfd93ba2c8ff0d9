// What the main window's widget files share: its controls and the month logic behind them.
#pragma once

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <memory>

#include "project/context.h"
#include "ui/common/qt_event_history.h"
#include "ui/common/qt_host.h"
#include "ui/month/day_cell_view.h"
#include "ui/month/event_small_views.h"
#include "ui/month/main_view.h"
#include "ui/month/month_layout.h"
#include "ui/month/month_operations.h"
#include "ui/month/month_window.h"
#include "ui/month/open_project_watch.h"
#include "ui/runs/qt_run_commands.h"

namespace qc {

// A tool-bar button that remembers the modifier keys of the press that clicked it, so
// buttons 13 to 15 can tell their variants apart.
class ToolButton : public QToolButton {
 public:
  using QToolButton::QToolButton;
  bool modified() const { return modifiers_ != Qt::NoModifier; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    modifiers_ = event->modifiers();
    QToolButton::mouseReleaseEvent(event);
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    modifiers_ = event->modifiers();
    QToolButton::keyReleaseEvent(event);
  }

 private:
  Qt::KeyboardModifiers modifiers_ = Qt::NoModifier;
};

struct MainView::Parts {
  Parts(Context& c, QtHost& h) : context(c), host(h), view(c), watch(c) {}

  Context& context;
  QtHost& host;
  MonthWindow view;
  OpenProjectWatch watch;
  QToolBar* toolBar = nullptr;
  std::array<ToolButton*, kToolButtons> buttons{};
  QComboBox* monthCombo = nullptr;
  QComboBox* yearCombo = nullptr;
  QWidget* grid = nullptr;
  std::array<QLabel*, 7> headers{};
  std::array<DayCellView*, kDayCells> cells{};
  QLabel* status = nullptr;
  QLabel* runResult = nullptr;       // what the last run ended with
  QPushButton* openPages = nullptr;  // opens the start page after a generation
  QString pagesUrl;
  QAction* currentMonth = nullptr;
  QMenu* eventMenu = nullptr;
  std::array<QAction*, 9> eventActions{};
  EventClipboard clipboard;  // kept across the projects opened while the program runs
  std::unique_ptr<QtEventHistory> history;
  std::unique_ptr<QtEventDialogs> eventDialogs;
  std::unique_ptr<MonthOperations> ops;
  bool closed = false;
  bool snapping = false;  // laying out again after a snap
  bool mustEnd = false;

  RunWindowsEnv Env(QWidget* parent) { return {context, host, parent}; }
};

}  // namespace qc
