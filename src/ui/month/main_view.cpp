/*
 * Implements the main window. The constructor builds seven weekday header labels and the day cells
 * on a central grid. It wires the event history, event dialogs and MonthOperations to them, and
 * makes Draw the month view's redraw callback. MonthWindow produces a MonthModel, Draw copies it
 * into the selectors, headers, cells and status line, and LayOut turns the window size into twips
 * and places the widgets in the boxes LayOutMonth returns. Event commands pass through
 * EventCommand, while file, run and preference commands call out and then refresh through
 * ShowOpenProject or Redisplay; all shared state lives in parts_.
 */
#include "ui/month/main_view.h"
#include "ui/month/qt_main_view_parts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <array>

#include "core/text.h"
#include "importexport/icalendar_commands.h"
#include "project/context.h"
#include "project/project_file.h"
#include "ui/month/file_commands.h"
#include "ui/month/main_window_look.h"
#include "ui/month/month_layout.h"
#include "ui/month/month_operations.h"
#include "ui/month/month_window.h"
#include "ui/common/qt_controls.h"
#include "ui/data/qt_data_commands.h"
#include "ui/month/day_cell_view.h"
#include "ui/month/event_small_views.h"
#include "ui/preferences/calendar_prefs_view.h"
#include "ui/preferences/user_prefs_view.h"
#include "ui/common/qt_event_history.h"
#include "ui/common/qt_host.h"
#include "ui/runs/qt_run_commands.h"
#include "ui/runs/run_results.h"
#include "ui/common/splash_view.h"
#include "ui/month/qt_tool_bar_icons.h"
#include "ui/month/open_project_watch.h"

namespace qc {
namespace {

// The palette's button color is the fallback background for weekday headers, the tool bar, the
// status bar and the main window.
QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

// A header whose back color tests false takes the button face instead of a set color.
QColor BackOf(const BackColor& back) { return back ? ToQColor(*back) : ButtonFace(); }

// Weekday headers are placed in pixels, not twips: 4 pixels below the grid's top and 20 high, so
// day cells start 24 pixels down.
constexpr int kHeaderTopPixels = 4;
constexpr int kHeaderHeightPixels = 20;

}  // namespace

MainView::MainView(Context& context, QtHost& host, QWidget* parent)
    : QMainWindow(parent), parts_(new Parts(context, host)) {
  Parts& p = *parts_;
  // The host keeps this window until the destructor hands it nullptr.
  host.SetMainWindow(this);
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  // The calendar's row heights are measured in its screen font as this window draws it.
  context.MeasureTextHeight = [](std::string_view fontName, std::string_view text, bool bold,
                                 bool underline) {
    QFont f(QString::fromUtf8(fontName.data(), static_cast<int>(fontName.size())));
    f.setPointSize(8);
    f.setItalic(false);
    f.setBold(bold);
    f.setUnderline(underline);
    const std::string trimmed = Trim(text);
    return PixelsToTwipsY(
        QFontMetrics(f).boundingRect(QString::fromStdString(trimmed)).height());
  };

  // After each undo or redo the history calls ShowUndoneOrRedone, which redisplays the month and
  // refreshes the Event menu.
  p.history = std::make_unique<QtEventHistory>(context, [this] { ShowUndoneOrRedone(); });
  BuildMenus();
  BuildToolBar();

  p.grid = new QWidget(this);
  p.grid->setObjectName("MonthGrid");
  setCentralWidget(p.grid);
  // Seven raised panels named WeekdayBox1 to WeekdayBox7 take their text and colors in Draw and
  // their geometry in LayOut.
  for (int k = 0; k < 7; ++k) {
    auto* header = new QLabel(p.grid);
    header->setObjectName(QString("WeekdayBox%1").arg(k + 1));
    header->setAlignment(Qt::AlignCenter);
    header->setAutoFillBackground(true);
    header->setFrameShape(QFrame::Panel);
    header->setFrameShadow(QFrame::Raised);
    p.headers[static_cast<std::size_t>(k)] = header;
  }
  // Cells stay hidden until Draw shows them. Each tooltip callback asks the month view, when the
  // tooltip is shown, for the text of row `row` in cell k.
  for (int k = 0; k < kDayCells; ++k) {
    auto* cell = new DayCellView([this, k](int row) { return parts_->view.EventToolTip(k, row); },
                                 p.grid);
    cell->setObjectName(QString("DayBox%1").arg(k + 1));
    cell->hide();
    p.cells[static_cast<std::size_t>(k)] = cell;
  }
  // The dialogs and the operations share one history, so changes made through either can be
  // undone; the operations also use the dialogs and the clipboard.
  p.eventDialogs = std::make_unique<QtEventDialogs>(context, p.view, this);
  p.eventDialogs->SetHistory(p.history.get());
  p.ops = std::make_unique<MonthOperations>(context, p.view, *p.eventDialogs, p.clipboard);
  p.ops->SetHistory(p.history.get());
  for (int k = 0; k < kDayCells; ++k) ConnectCell(k);

  // The status label stretches over the free width, while the run result and the browser button
  // stay at the right end as permanent widgets.
  p.status = new QLabel(this);
  p.status->setObjectName("StatusPanel");
  statusBar()->addWidget(p.status, 1);
  p.runResult = new QLabel(this);
  p.runResult->setObjectName("RunResult");
  statusBar()->addPermanentWidget(p.runResult);
  // The button stays hidden until ShowRunReport receives a URL. NoFocus keeps a click from taking
  // focus away from a day cell.
  p.openPages = new QPushButton("Open in &Browser", this);
  p.openPages->setObjectName("OpenPages");
  p.openPages->setFocusPolicy(Qt::NoFocus);
  p.openPages->hide();
  statusBar()->addPermanentWidget(p.openPages);
  // pagesUrl is read when the button is clicked, so it always opens the URL of the latest report.
  connect(p.openPages, &QPushButton::clicked, this,
          [this] { QDesktopServices::openUrl(QUrl(parts_->pagesUrl)); });
  statusBar()->setSizeGripEnabled(true);

  // Every redraw of the month view passes through Draw, and any open in-place rename ends before
  // the view changes the month.
  p.view.SetRedraw([this](const MonthModel& model) { Draw(model); });
  p.view.SetBeforeChange([this] { EndRenames(); });
  // The window manager keeps the window from getting smaller than the month can be laid
  // out in; the snapping below covers a size set by the program itself.
  setMinimumSize(kMinimumWidthPixels, kMinimumHeightPixels);
  // The initial size is kept in twips and converted to this screen's pixels.
  resize(TwipsToPixelsX(kInitialFormWidth), TwipsToPixelsY(kInitialFormHeight));
}

// Clears the host's pointer and the measuring function so that neither goes on referring to this
// window.
MainView::~MainView() {
  parts_->host.SetMainWindow(nullptr);
  parts_->context.MeasureTextHeight = nullptr;
}

const MonthWindow& MainView::monthView() const { return parts_->view; }


// Draw rebuilds both selectors each time. Months are 1-based, so selectedMonth 3 selects index 2.
// With firstListedYear 2000, year 2024 selects index 24.
void MainView::Draw(const MonthModel& model) {
  Parts& p = *parts_;
  EndRenames();
  p.monthCombo->clear();
  for (const std::string& name : model.monthNames) p.monthCombo->addItem(QString::fromStdString(name));
  p.monthCombo->setCurrentIndex(model.selectedMonth - 1);
  p.yearCombo->clear();
  for (int year = model.firstListedYear; year <= model.lastListedYear; ++year)
    p.yearCombo->addItem(QString::number(year));
  p.yearCombo->setCurrentIndex(model.year - model.firstListedYear);

  // An empty font name falls back to Arial at 7.5 points bold.
  QFont headerFont(QString::fromStdString(model.fontName.empty() ? "Arial" : model.fontName));
  headerFont.setPointSizeF(7.5);
  headerFont.setBold(true);
  for (int k = 0; k < 7; ++k) {
    const WeekdayHeader& header = model.headers[static_cast<std::size_t>(k)];
    QLabel* label = p.headers[static_cast<std::size_t>(k)];
    label->setText(QString::fromStdString(header.text));
    label->setFont(headerFont);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, BackOf(header.back));
    palette.setColor(QPalette::WindowText, ToQColor(header.textColor));
    label->setPalette(palette);
  }
  for (int k = 0; k < kDayCells; ++k)
    p.cells[static_cast<std::size_t>(k)]->Show(model.cells[static_cast<std::size_t>(k)],
                                               model.fontName, model.dayRowHeight,
                                               model.eventRowHeight);
  p.status->setText(QString::fromStdString(model.status));
  // When the model disables the Event menu, the operations are told first, so ApplyEventMenu then
  // reads a disabled state.
  if (p.ops && !model.eventMenuEnabled) p.ops->DisableMenu();
  ApplyEventMenu();
}

// The items array follows the order of eventActions, and index 0 is Add New. When no day is
// pressed (enabled is false), Add New stays available. Every other action needs both a pressed day
// and its own flag. Null actions are skipped.
void MainView::ApplyEventMenu() {
  Parts& p = *parts_;
  const EventMenuState m = p.ops ? p.ops->menu() : EventMenuState{};
  const bool items[] = {m.addNew, m.open, m.cut, m.copy, m.paste, m.remove, m.rename, m.copyTo, m.moveTo};
  // Adding needs no pressed day (a new event then goes on today or the month's first day).
  for (std::size_t k = 0; k < p.eventActions.size(); ++k)
    if (p.eventActions[k])
      p.eventActions[k]->setEnabled(k == 0 ? !m.enabled || items[k] : m.enabled && items[k]);
  p.eventMenu->setEnabled(m.enabled);
}

void MainView::EventCommand(const std::function<void(MonthOperations&)>& command) {
  Parts& p = *parts_;
  if (!p.ops) return;
  EndRenames();  // a rename open in a cell ends before any command changes the month
  command(*p.ops);
  ApplyEventMenu();
  // TakeSelection yields the cell and row the command selected, such as a pasted or dropped event,
  // and focus moves there.
  if (const auto selected = p.ops->TakeSelection()) {
    DayCellView* cell = p.cells[static_cast<std::size_t>(selected->first)];
    cell->setFocus();
    cell->selectRow(selected->second);
  }
}

// BeginRename gives the pressed line's text, or nothing when no line can be renamed, in which case
// no edit box opens.
void MainView::RenamePressedLine() {
  Parts& p = *parts_;
  EndRenames();
  MonthOperations& ops = *p.ops;
  const std::optional<std::string> text = ops.BeginRename();
  if (!text) return;
  RenameHooks hooks;
  hooks.check = [this](const std::string& t) { return parts_->ops->CheckRename(t); };
  hooks.valid = [this](const std::string& t) { return parts_->ops->RenameValid(t); };
  // Accepting routes the rename through EventCommand. Other renames end first, the Event menu is
  // refreshed, and the renamed line is selected.
  hooks.accept = [this](const std::string& t) {
    EventCommand([t](MonthOperations& o) { o.Rename(t); });
  };
  hooks.cancel = [this] { parts_->ops->CancelRename(); };
  // The edit box opens in the active cell at the pressed row.
  p.cells[static_cast<std::size_t>(ops.activeCell())]->StartRename(ops.pressedRow(), *text,
                                                                    std::move(hooks));
}

void MainView::EndRenames() {
  for (DayCellView* cell : parts_->cells)
    if (cell->Renaming()) cell->EndRename(RenameEnd::Leave);
}

void MainView::ConnectCell(int k) {
  Parts& p = *parts_;
  DayCellView* cell = p.cells[static_cast<std::size_t>(k)];
  CellHandlers handlers;
  // The press handler lets the operations decide the response and turns off the scroll bars of
  // every cell but the pressed one.
  handlers.press = [this, k](const CellPress& press) {
    Parts& parts = *parts_;
    const PressResponse response = parts.ops->Press(press);
    // Only the active cell can scroll.
    for (int other = 0; other < kDayCells; ++other)
      parts.cells[static_cast<std::size_t>(other)]->setVerticalScrollBarPolicy(
          other == k ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    ApplyEventMenu();
    return response;
  };
  // The pop-up menu is the same Event menu, opened at the mouse position.
  handlers.popupMenu = [this] { parts_->eventMenu->popup(QCursor::pos()); };
  // A double-click opens the event on the pressed row of this cell.
  handlers.doubleClick = [this, k] {
    EventCommand([k](MonthOperations& o) { o.Open(k, o.pressedRow()); });
  };
  handlers.dragText = [this] { return parts_->ops->DragText(); };
  handlers.dragOver = [this, k](bool shift, bool ctrl) { parts_->ops->DragOver(k, shift, ctrl); };
  handlers.dragLeave = [this] { parts_->ops->DragLeave(); };
  handlers.drop = [this, k](const std::string& text) {
    EventCommand([k, text](MonthOperations& o) { o.Drop(k, text); });
  };
  // When a drag ends, the operations decide from the drop target whether to beep.
  handlers.dragEnded = [this] {
    if (parts_->ops->DragEndBeeps(parts_->ops->dropTarget())) Beep();
  };
  cell->SetHandlers(k, std::move(handlers));
}

// The caption is the prefix followed by the project path. The bars fill their background unless
// the look makes them transparent, and their palette is set to button face in both cases.
void MainView::ShowOpenProject() {
  Parts& p = *parts_;
  setWindowTitle(QString::fromStdString(p.context.app.CaptionPrefix + p.context.app.ProjectPath));
  const MainWindowLook look = LookOf(p.context);
  p.toolBar->setAutoFillBackground(!look.transparentToolBar);
  statusBar()->setAutoFillBackground(!look.transparentStatusBar);
  for (QWidget* bar : {static_cast<QWidget*>(p.toolBar), static_cast<QWidget*>(statusBar())}) {
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, ButtonFace());
    bar->setPalette(palette);
  }
  p.currentMonth->setVisible(look.showCurrentMonth);
  ApplyMainBackground();
  SetToolTips(p.context.UserSettings.ShowToolTips);
  // The month of the stored display date is shown before the watch is told the project is on
  // screen.
  p.view.DisplayStoredMonth();
  p.watch.ProjectShown();
}

// The brush starts as button face. A color replaces it, and so does a readable picture. An
// unreadable picture leaves the button face and gives a GIF-specific or a general warning.
void MainView::ApplyMainBackground() {
  Parts& p = *parts_;
  const MainBackground background = ChooseMainBackground(p.context);
  QBrush brush(ButtonFace());
  if (background.kind == MainBackground::Kind::Color) {
    brush = QBrush(ToQColor(background.color));
  } else if (background.kind == MainBackground::Kind::Picture) {
    QImageReader reader(QString::fromStdString(background.path));
    if (background.gif) reader.setFormat("gif");
    const QImage image = reader.read();
    if (!image.isNull()) {
      brush = QBrush(QPixmap::fromImage(image));  // a pixmap brush tiles edge to edge
    } else if (background.gif) {
      WarnGifBackground(p.context, background.path);
    } else {
      WarnBackground(p.context, background.path);
    }
  }
  QPalette palette = this->palette();
  palette.setBrush(QPalette::Window, brush);
  setPalette(palette);
  // Without auto-fill, the Window brush set in the palette would not be painted.
  setAutoFillBackground(true);
  update();
}

void MainView::DisplayMonth(int month, int year) { parts_->view.DisplayMonth(month, year); }

void MainView::SetToolTips(bool show) {
  const auto tips = parts_->view.ToolTips(show);
  for (int b = 0; b < kToolButtons; ++b)
    parts_->buttons[static_cast<std::size_t>(b)]->setToolTip(
        QString::fromStdString(tips[static_cast<std::size_t>(b)]));
}

// MustEnd sets mustEnd so closeEvent skips CloseProgram, then closes the window and exits with
// code 1. Unchanged does nothing. Any other result clears the history unless the command was
// FileSaveAs, then shows the project.
void MainView::RunFileCommand(FileCommandResult (*command)(Context&)) {
  const FileCommandResult result = command(parts_->context);
  if (result == FileCommandResult::MustEnd) {
    parts_->mustEnd = true;
    close();
    QCoreApplication::exit(1);
    return;
  }
  if (result == FileCommandResult::Unchanged) return;
  // Save As goes on with a copy of the same events, where every step still applies.
  if (command != FileSaveAs) parts_->history->Clear();
  ShowOpenProject();
}

void MainView::ShowUndoneOrRedone() {
  parts_->view.Redisplay();
  parts_->ops->DisableMenu();
  ApplyEventMenu();
}

// The current-month visibility, tooltips and month display are refreshed whether or not the dialog
// was accepted. The background is repainted only when it was accepted and the dialog asks for it.
void MainView::CalendarProperties() {
  Parts& p = *parts_;
  CalendarPrefsView window(p.context, this);
  const bool ok = window.exec() == QDialog::Accepted;
  p.currentMonth->setVisible(LookOf(p.context).showCurrentMonth);
  if (ok && window.repaintBackground()) ApplyMainBackground();
  SetToolTips(p.context.UserSettings.ShowToolTips);  // they name the start date
  p.view.Redisplay();
}

void MainView::UserPreferences() {
  Parts& p = *parts_;
  bool repaint = false;
  // Nothing is refreshed when the preferences window returns false; repaint is set by that window.
  if (!RunUserPrefsWindow(p.context, this, repaint)) return;
  SetToolTips(p.context.UserSettings.ShowToolTips);
  const MainWindowLook look = LookOf(p.context);
  p.toolBar->setAutoFillBackground(!look.transparentToolBar);
  statusBar()->setAutoFillBackground(!look.transparentStatusBar);
  if (repaint) {
    ApplyMainBackground();
    p.view.Redisplay();
  }
}

// An empty report leaves the status line, URL and browser button as they were.
void MainView::ShowRunReport(const RunReport& report) {
  Parts& p = *parts_;
  if (report.text.empty()) return;
  p.runResult->setText(QString::fromStdString(report.text));
  p.pagesUrl = QString::fromStdString(report.openUrl);
  p.openPages->setVisible(!report.openUrl.empty());
}

// Each run command redisplays the month afterwards.
void MainView::Generate() {
  RunReport report;
  StartGeneration(parts_->Env(this), &report);
  ShowRunReport(report);
  parts_->view.Redisplay();
}

void MainView::Preview() {
  PreviewCalendar(parts_->Env(this));
  parts_->view.Redisplay();
}

void MainView::Publish() {
  RunReport report;
  PublishCalendarWindow(parts_->Env(this), &report);
  ShowRunReport(report);
  parts_->view.Redisplay();
}

// Backup shows the project again only when BackupCommand returns true, and keeps the history,
// unlike Restore.
void MainView::Backup() {
  RunReport report;
  const bool open = BackupCommand(parts_->Env(this), &report);
  ShowRunReport(report);
  if (open) ShowOpenProject();
}

void MainView::Restore() {
  RunReport report;
  const bool open = RestoreCommand(parts_->Env(this), &report);
  ShowRunReport(report);
  if (!open) return;
  parts_->history->Clear();
  ShowOpenProject();
}

void MainView::HelpContents() { OpenHelpTopic(parts_->Env(this), "contents"); }

// The callbacks move the view to a month, redisplay it, or open the editor on an event at a date,
// redisplaying when the editor returns true.
void MainView::FindEvents() {
  MonthWindow& view = parts_->view;
  FindEventsWindow(
      parts_->Env(this), parts_->history.get(), view.model().displayedMonth,
      [&view](int month, int year) { view.DisplayMonth(month, year); }, [&view] { view.Redisplay(); },
      [this](std::int32_t eventId, OleDay date) {
        EditorRequest request;
        request.editEventId = eventId;
        request.activeDate = date;
        if (parts_->eventDialogs->OpenEditor(request)) parts_->view.Redisplay();
      });
}

void MainView::ViewLogs() { ViewLogsWindow(parts_->Env(this)); }

// Position and size are stored in twips, together with the maximized and minimized flags.
WindowPlacement MainView::Placement() const {
  WindowPlacement placement;
  placement.left = PixelsToTwipsX(x());
  placement.top = PixelsToTwipsY(y());
  placement.width = PixelsToTwipsX(width());
  placement.height = PixelsToTwipsY(height());
  placement.maximized = isMaximized();
  placement.minimized = isMinimized();
  return placement;
}

// The maximized and minimized flags are not applied here.
void MainView::ApplyPlacement(const WindowPlacement& placement) {
  move(TwipsToPixelsX(placement.left), TwipsToPixelsY(placement.top));
  resize(TwipsToPixelsX(placement.width), TwipsToPixelsY(placement.height));
}

// The closed flag runs CloseProgram at most once, and a forced end skips it entirely. The close
// itself is always accepted.
void MainView::closeEvent(QCloseEvent* event) {
  Parts& p = *parts_;
  if (!p.closed && !p.mustEnd) {
    p.closed = true;
    CloseProgram(p.context, windowTitle().toStdString(), Placement());
  }
  event->accept();
}

void MainView::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Another program may have changed the project while this window was in the background:
  // the steps it made stale can no longer be undone or redone.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !parts_->closed &&
      parts_->watch.ChangedElsewhere()) {
    parts_->history->DropStepsChangedElsewhere();
    parts_->view.Redisplay();
  }
}

void MainView::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayOut();
}

// The grid's y position gives the height of the tool bar above it, and the cells start below the
// 24 pixels of the headers.
void MainView::LayOut() {
  Parts& p = *parts_;
  LayoutInput in;
  in.windowWidth = PixelsToTwipsX(width());
  in.windowHeight = PixelsToTwipsY(height());
  in.toolBarHeight = PixelsToTwipsY(p.grid->y());
  in.cellTop = PixelsToTwipsY(kHeaderTopPixels + kHeaderHeightPixels);
  in.twipsPerPixelX = TwipsPerPixelX();
  in.twipsPerPixelY = TwipsPerPixelY();
  in.minimized = isMinimized();
  in.maximized = isMaximized() || isFullScreen();
  const MonthLayout layout = LayOutMonth(in);
  switch (layout.action) {
    case MonthLayout::Action::None: return;
    case MonthLayout::Action::SnapWidth:
    case MonthLayout::Action::SnapHeight:
      // A window being shown takes the new size without another resize event, so the
      // month is laid out here for it (once: the size now fits).
      if (layout.action == MonthLayout::Action::SnapWidth)
        resize(TwipsToPixelsX(layout.snapWidth), height());
      else
        resize(width(), TwipsToPixelsY(layout.snapHeight));
      // The snapping flag allows only one nested layout, so a size that still does not fit cannot
      // recurse without end.
      if (!p.snapping) {
        p.snapping = true;
        LayOut();
        p.snapping = false;
      }
      return;
    case MonthLayout::Action::Place: break;
  }
  // The headers take their left edge and width from the layout, but their top and height in fixed
  // pixels.
  for (int k = 0; k < 7; ++k) {
    const Box& box = layout.headers[static_cast<std::size_t>(k)];
    p.headers[static_cast<std::size_t>(k)]->setGeometry(TwipsToPixelsX(box.left), kHeaderTopPixels,
                                                        TwipsToPixelsX(box.width),
                                                        kHeaderHeightPixels);
  }
  for (int k = 0; k < kDayCells; ++k) {
    const Box& box = layout.cells[static_cast<std::size_t>(k)];
    p.cells[static_cast<std::size_t>(k)]->setGeometry(
        TwipsToPixelsX(box.left), TwipsToPixelsY(box.top), TwipsToPixelsX(box.width),
        TwipsToPixelsY(box.height));
  }
}

}  // namespace qc
