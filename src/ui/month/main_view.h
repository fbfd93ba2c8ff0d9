// The main window: the month view of the open project with its menus, tool bar, month
// and year selectors and status line. It shows the month view's logic (month_window.h)
// and forwards commands; the closing steps are common/closing.h.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "ui/common/closing.h"
#include "ui/month/file_commands.h"

namespace qc {

class Context;
class QtHost;
class MonthWindow;
class MonthOperations;
struct MonthModel;
struct RunReport;

class MainView : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window with its 42 day cells; shows nothing until a project is shown.
  MainView(Context& context, QtHost& host, QWidget* parent = nullptr);
  ~MainView() override;

  // After the project of context.app.ProjectPath was opened: caption, background, and
  // the month of the user setting DisplayDate.
  void ShowOpenProject();
  // Shows a month (1..12) of a year (clamped to 100..9999).
  void DisplayMonth(int month, int year);
  void SetToolTips(bool show);

  // The window's placement in twips and its state.
  WindowPlacement Placement() const;
  // Moves and sizes the window to a placement in twips (the state is left alone).
  void ApplyPlacement(const WindowPlacement& placement);

  // The month view's logic, as the window shows it.
  const MonthWindow& monthView() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  QAction* AddCommand(QMenu* menu, const QString& name, const QString& text,
                      const QKeySequence& shortcut, std::function<void()> command);
  void Draw(const MonthModel& model);
  void LayOut();
  void ApplyMainBackground();
  // The event commands of the Event menu, the pop-up menu and the day cells.
  void ConnectCell(int cell);
  void ApplyEventMenu();
  void EventCommand(const std::function<void(MonthOperations&)>& command);
  void RenamePressedLine();
  // Ends any in-place rename as leaving its box does.
  void EndRenames();
  void RunFileCommand(FileCommandResult (*command)(Context&));
  // The month again after an undo or redo.
  void ShowUndoneOrRedone();
  // The preference windows; what they change is shown at once.
  void CalendarProperties();
  void UserPreferences();
  // Shows how a run ended in the status line, with the start page to open when it has one.
  void ShowRunReport(const RunReport& report);
  void Generate();
  void Preview();
  void Publish();
  void Backup();
  void Restore();
  void HelpContents();
  void FindEvents();
  void ViewLogs();

  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace qc
