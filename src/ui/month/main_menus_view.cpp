// The main window's menus and tool bar.
#include <QMenuBar>
#include <QStyle>

#include "core/activity_log.h"
#include "core/host.h"
#include "importexport/icalendar_commands.h"
#include "ui/common/event_history.h"
#include "ui/common/qt_controls.h"
#include "ui/common/splash_view.h"
#include "ui/data/qt_data_commands.h"
#include "ui/month/file_commands.h"
#include "ui/month/qt_main_view_parts.h"
#include "ui/month/qt_tool_bar_icons.h"

namespace qc {

// Each action owns its command inside its own lambda. An empty key sequence leaves the action
// without a shortcut.
QAction* MainView::AddCommand(QMenu* menu, const QString& name, const QString& text,
                                const QKeySequence& shortcut, std::function<void()> command) {
  QAction* action = menu->addAction(text);
  action->setObjectName(name);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
  return action;
}

// The lambdas that capture v by reference reach the month view held in parts_, which must outlive
// these actions.
void MainView::BuildMenus() {
  Parts& p = *parts_;
  MonthWindow& v = p.view;
  QMenu* file = menuBar()->addMenu("&File");
  AddCommand(file, "mnuFileNew", "&New...", {}, [this] { RunFileCommand(FileNew); });
  AddCommand(file, "mnuFileOpen", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O),
             [this] { RunFileCommand(FileOpen); });
  AddCommand(file, "mnuFileSaveAs", "Save &As...", QKeySequence(Qt::CTRL | Qt::Key_S),
             [this] { RunFileCommand(FileSaveAs); });
  file->addSeparator();
  QMenu* import = file->addMenu("&Import");
  // Each import is one step of the undo history, however many events it adds.
  const auto importing = [this](auto run) {
    return [this, run] {
      Parts& parts = *parts_;
      try {
        if (RecordStepOverAllEvents(parts.history.get(), parts.context.ProjectDatabase, "Import", run))
          parts.view.Redisplay();
      } catch (const std::exception& e) {
        const std::string text = std::string("Error in Import: ") + e.what();
        parts.context.log.WriteLog(text, kLevelErrorsOnly);
        parts.context.host().Message(text, kProgramTitle, Icon::Warning);
        parts.view.Redisplay();
      }
    };
  };
  AddCommand(import, "mnuImportExternal", "Events From Comma Delimited File...", {},
             importing([this] { return ImportCommaDelimitedWindow(parts_->Env(this)); }));
  AddCommand(import, "mnuFileImportQuillion", "Events From Another Quillion Database...", {},
             importing([this] { return ImportFromProjectWindow(parts_->Env(this)); }));
  AddCommand(import, "mnuImportTidewell", "Events From Tidewell...", {},
             importing([this] { return ImportFromTidewellWindow(parts_->Env(this)); }));
  AddCommand(import, "mnuImportICalendar", "Events From iCalendar File...", {},
             importing([this] { return ImportEventsFromICalendar(parts_->context); }));
  QMenu* exportMenu = file->addMenu("&Export");
  AddCommand(exportMenu, "mnuExportEvents", "Events To External Data File...", {},
             [this] { ExportCommaDelimitedWindow(parts_->Env(this)); });
  AddCommand(exportMenu, "mnuExportICalendar", "Events To iCalendar File...", {},
             [this] { ExportEventsToICalendar(parts_->context); });
  file->addSeparator();
  // The F4 given here is replaced by the three keys set next.
  QAction* exit = AddCommand(file, "mnuFileExit", "E&xit", QKeySequence(Qt::Key_F4), [this] { close(); });
  // The usual keys beside the program's own.
  exit->setShortcuts({QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_Q),
                      QKeySequence(Qt::ALT | Qt::Key_F4)});

  QMenu* edit = menuBar()->addMenu("&Edit");
  // Named by the step they take ("Undo Delete 'Regatta'"), disabled when there is none. A
  // rename open in a cell ends first, so that it is a step of its own before the undo.
  QUndoStack& stack = p.history->stack();
  // Undo and Redo are built the same way from member pointers: take runs the step, canChanged
  // enables the action and textChanged renames it. The stack is captured by reference, so it must
  // outlive both actions.
  const auto stepCommand = [&](const char* name, const QString& verb,
                               const QList<QKeySequence>& keys, void (QUndoStack::*take)(),
                               void (QUndoStack::*canChanged)(bool),
                               void (QUndoStack::*textChanged)(const QString&)) {
    QAction* action = AddCommand(edit, name, verb, {}, [this, &stack, take] {
      EndRenames();
      (stack.*take)();
    });
    action->setShortcuts(keys);
    // The action stays disabled until the stack first reports it can take a step.
    action->setEnabled(false);
    connect(&stack, canChanged, action, &QAction::setEnabled);
    connect(&stack, textChanged, action, [action, verb](const QString& text) {
      // An empty step text leaves the plain verb; "&Undo" with the text "Delete" becomes "&Undo
      // Delete".
      action->setText(text.isEmpty() ? verb : verb + ' ' + text);
    });
  };
  stepCommand("mnuEditUndo", "&Undo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &QUndoStack::undo,
              &QUndoStack::canUndoChanged, &QUndoStack::undoTextChanged);
  stepCommand("mnuEditRedo", "&Redo",
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
              &QUndoStack::redo, &QUndoStack::canRedoChanged, &QUndoStack::redoTextChanged);
  edit->addSeparator();
  AddCommand(edit, "mnuEditPreviousYear", "Previous Year", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
             [&v] { v.PreviousYear(); });
  AddCommand(edit, "mnuEditPreviousMonth", "&Previous Month", QKeySequence(Qt::Key_PageUp),
             [&v] { v.PreviousMonth(); });
  AddCommand(edit, "mnuEditStartDate", "Calendar &Start Date", QKeySequence(Qt::CTRL | Qt::Key_Home),
             [&v] { v.StartDateMonth(); });
  p.currentMonth = AddCommand(edit, "mnuEditCurrentMonth", "&Current Month",
                              QKeySequence(Qt::Key_Home), [&v] { v.CurrentMonth(); });
  AddCommand(edit, "mnuEditNextMonth", "&Next Month", QKeySequence(Qt::Key_PageDown),
             [&v] { v.NextMonth(); });
  AddCommand(edit, "mnuEditNextYear", "Next &Year", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
             [&v] { v.NextYear(); });
  edit->addSeparator();
  AddCommand(edit, "mnuEditUserPreferences", "&User Preferences...", QKeySequence(Qt::CTRL | Qt::Key_U),
             [this] { UserPreferences(); });
  AddCommand(edit, "mnuEditCalendarProperties", "&Calendar Properties...",
             QKeySequence(Qt::CTRL | Qt::Key_R), [this] { CalendarProperties(); });

  p.eventMenu = menuBar()->addMenu("E&vent");
  p.eventMenu->setObjectName("mnuEvent");
  // Each entry holds a name, caption, key and command. Its order sets the indexes into
  // eventActions, so index 0 is Add New Event and index 8 is Move To.
  const std::tuple<const char*, const char*, QKeySequence, std::function<void()>> eventItems[] = {
      {"mnuEventAdd", "Add New Event...", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { EventCommand([](MonthOperations& o) { o.AddNew(); }); }},
      {"mnuEventOpen", "Open This Event...", {}, [this] { EventCommand([](MonthOperations& o) { o.OpenPressed(); }); }},
      {"mnuEventCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { EventCommand([](MonthOperations& o) { o.Cut(); }); }},
      {"mnuEventCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { EventCommand([](MonthOperations& o) { o.Copy(); }); }},
      {"mnuEventPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { EventCommand([](MonthOperations& o) { o.Paste(); }); }},
      {"mnuEventDelete", "&Delete", QKeySequence(Qt::Key_Delete), [this] { EventCommand([](MonthOperations& o) { o.Delete(); }); }},
      {"mnuEventRename", "Rename", QKeySequence(Qt::Key_F2), [this] { RenamePressedLine(); }},
      {"mnuEventCopyTo", "Copy To...", {}, [this] { EventCommand([](MonthOperations& o) { o.CopyTo(false); }); }},
      {"mnuEventMoveTo", "Move To...", {}, [this] { EventCommand([](MonthOperations& o) { o.CopyTo(true); }); }},
  };
  for (std::size_t k = 0; k < std::size(eventItems); ++k) {
    const auto& [name, text, key, command] = eventItems[k];
    p.eventActions[k] = AddCommand(p.eventMenu, name, text, key, command);
    // Every event item starts disabled, and so does the menu.
    p.eventActions[k]->setEnabled(false);
  }
  p.eventMenu->setEnabled(false);
  addAction(p.eventActions[0]);  // its key works while the Event menu is disabled

  QMenu* tools = menuBar()->addMenu("&Tools");
  AddCommand(tools, "mnuToolsGenerate", "&Generate HTML", QKeySequence(Qt::CTRL | Qt::Key_G),
             [this] { Generate(); });
  AddCommand(tools, "mnuToolsPreview", "&Preview HTML...", {}, [this] { Preview(); });
  AddCommand(tools, "mnuToolsPublish", "Remote Publish HTML...", QKeySequence(Qt::CTRL | Qt::Key_P),
             [this] { Publish(); });
  tools->addSeparator();
  AddCommand(tools, "mnuToolsBackup", "Backup && Compact Calendar Database...", {},
             [this] { Backup(); });
  AddCommand(tools, "mnuToolsRestore", "Restore Calendar Database...", {}, [this] { Restore(); });
  tools->addSeparator();
  AddCommand(tools, "mnuToolsViewLogs", "View Logs...", QKeySequence(Qt::CTRL | Qt::Key_L),
             [this] { ViewLogs(); });
  AddCommand(tools, "mnuToolsFind", "Find / Browse Events...", QKeySequence(Qt::CTRL | Qt::Key_F),
             [this] { FindEvents(); });

  QMenu* help = menuBar()->addMenu("&Help");
  AddCommand(help, "mnuHelpContents", "Contents", QKeySequence(Qt::Key_F1), [this] { HelpContents(); });
  help->addSeparator();
  AddCommand(help, "mnuHelpHome", "Orvane Network Home Page...", {},
             [this] { OpenWebPage(parts_->Env(this), "home"); });
  AddCommand(help, "mnuHelpSupport", "Technical Support Online...", {},
             [this] { OpenWebPage(parts_->Env(this), "support"); });
  help->addSeparator();
  AddCommand(help, "mnuHelpAbout", "About Quillion Creator...", {}, [this] {
    // AboutMode is true only while the splash runs modally and is reset once exec returns.
    parts_->context.flags.AboutMode = true;
    SplashView about(parts_->context.app, true, this);
    about.exec();
    parts_->context.flags.AboutMode = false;
  });
}

void MainView::BuildToolBar() {
  Parts& p = *parts_;
  p.toolBar = addToolBar("Tools");
  p.toolBar->setObjectName("ToolBarPanel");
  p.toolBar->setMovable(false);
  p.toolBar->setFloatable(false);
  p.toolBar->setIconSize(QSize(16, 16));
  p.toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
  // Indexed by button number minus one: button 1 runs New and button 16 runs Help. The month
  // buttons receive the button's modified state. Button 13 goes back a year when modified, else a
  // month; 14 goes to the current month when modified, else the start date month; 15 goes forward
  // a year or a month.
  const std::array<std::function<void(bool)>, kToolButtons> actions = {
      [this](bool) { RunFileCommand(FileNew); },
      [this](bool) { RunFileCommand(FileOpen); },
      [this](bool) { RunFileCommand(FileSaveAs); },
      [this](bool) { UserPreferences(); },
      [this](bool) { CalendarProperties(); },
      [this](bool) { ViewLogs(); },
      [this](bool) { FindEvents(); },
      [this](bool) { Preview(); },
      [this](bool) { Generate(); },
      [this](bool) { Publish(); },
      [this](bool) { Backup(); },
      [this](bool) { Restore(); },
      [this](bool modified) {
        if (modified) parts_->view.PreviousYear();
        else parts_->view.PreviousMonth();
      },
      [this](bool modified) {
        if (modified) parts_->view.CurrentMonth();
        else parts_->view.StartDateMonth();
      },
      [this](bool modified) {
        if (modified) parts_->view.NextYear();
        else parts_->view.NextMonth();
      },
      [this](bool) { HelpContents(); },
  };
  for (int b = 0; b < kToolButtons; ++b) {
    auto* button = new ToolButton(p.toolBar);
    // Object names and icons count from 1, so loop index b gives SSRibbon1_(b+1).
    button->setObjectName(QString("SSRibbon1_%1").arg(b + 1));
    button->setIcon(ToolBarIcon(b + 1, style()));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The action is copied into the lambda, and the button's modified state is read at click time.
    connect(button, &QToolButton::clicked, this,
            [button, action = actions[static_cast<std::size_t>(b)]] { action(button->modified()); });
    p.buttons[static_cast<std::size_t>(b)] = button;
  }
  p.monthCombo = new QComboBox(p.toolBar);
  p.monthCombo->setObjectName("MonthCombo");
  p.monthCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  p.monthCombo->setFocusPolicy(Qt::ClickFocus);
  p.yearCombo = new QComboBox(p.toolBar);
  p.yearCombo->setObjectName("YearCombo");
  p.yearCombo->setMaxVisibleItems(15);
  p.yearCombo->setFocusPolicy(Qt::ClickFocus);
  // The month's own controls stand together: previous, start, next, then the selectors.
  const auto add = [&p](int number) { p.toolBar->addWidget(p.buttons[static_cast<std::size_t>(number - 1)]); };
  // Buttons 1 to 12 fall into three groups split after 3 and after 7: 1–3, 4–7 and 8–12.
  for (int b = 1; b <= 12; ++b) {
    add(b);
    if (b == 3 || b == 7) p.toolBar->addSeparator();
  }
  p.toolBar->addSeparator();
  // Buttons 13, 14 and 15 are previous, start and next. The two selectors follow them, then button
  // 16 after a separator.
  add(13);
  add(14);
  add(15);
  p.toolBar->addWidget(p.monthCombo);
  p.toolBar->addWidget(p.yearCombo);
  p.toolBar->addSeparator();
  add(16);
  connect(p.monthCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Index -1, from an emptied combo, is ignored; index 0 picks month 1.
    if (index >= 0) parts_->view.MonthChosen(index + 1);
  });
  connect(p.yearCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Years are listed one after another from firstListedYear, so index 3 picks firstListedYear +
    // 3.
    if (index >= 0) parts_->view.YearChosen(parts_->view.model().firstListedYear + index);
  });
}

}  // namespace qc
