/*
 * Shows one day cell as a three-column table and turns mouse, drag and rename actions into calls
 * on handlers supplied by the month window. Show rebuilds every row from a DayCell. toolTipOf_
 * decides both the tool tip and whether the cursor becomes a hand, so only rows it answers for
 * behave as event lines. Presses build a CellPress and apply the PressResponse the handler
 * returns. An in-place rename keeps a line edit in renameBox_ and its hooks in rename_ until
 * EndRename, which clears both before any hook runs.
 */
#include "ui/month/day_cell_view.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "ui/month/month_window.h"
#include "ui/common/qt_controls.h"

namespace qc {
namespace {

// An empty back colour falls back to the application palette's button colour.
QColor BackOf(const BackColor& back) {
  return back ? ToQColor(*back) : QApplication::palette().color(QPalette::Button);
}

}  // namespace

// The event id and detail columns are hidden data holders. Editing triggers are off so that text
// changes only through StartRename, and mouse tracking lets mouseMoveEvent run without a button
// held.
DayCellView::DayCellView(std::function<std::string(int row)> toolTipOf, QWidget* parent)
    : QTableWidget(0, 3, parent), toolTipOf_(std::move(toolTipOf)) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  setColumnHidden(kEventIdColumn, true);
  setColumnHidden(kDetailColumn, true);
  setShowGrid(false);
  setFrameShape(QFrame::StyledPanel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setAutoFillBackground(true);
  setAcceptDrops(true);
}

QFont DayCellView::CellFont(const std::string& fontName, bool bold, bool underline) const {
  QFont f = font();
  if (!fontName.empty()) f.setFamily(QString::fromStdString(fontName));
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

void DayCellView::Show(const DayCell& cell, const std::string& fontName, int dayRowHeight,
                       int eventRowHeight) {
  // Hidden while its drawing is suspended, a cell would leave its last picture on the
  // screen: the window repaints the place of a cell only when the cell hides visibly.
  setVisible(cell.visible);
  // clearContents and setRowCount(0) drop every item of the previous picture. An invisible cell
  // ends here with drawing switched back on; otherwise its updates would stay suspended.
  setUpdatesEnabled(false);
  clearContents();
  setRowCount(0);
  if (!cell.visible) {
    setUpdatesEnabled(true);
    return;
  }
  QPalette p = palette();
  p.setColor(QPalette::Base, BackOf(cell.back));
  p.setColor(QPalette::Text, ToQColor(cell.textColor));
  setPalette(p);

  // There is one row per event line plus the day row: three lines give four rows, with line k in
  // row k+1.
  const int rows = static_cast<int>(cell.lines.size()) + 1;
  setRowCount(rows);
  auto* dayRow = new QTableWidgetItem(QString::fromStdString(cell.dayRow));
  dayRow->setFont(CellFont(fontName, true, false));
  dayRow->setForeground(ToQColor(cell.textColor));
  dayRow->setTextAlignment((cell.dayRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  dayRow->setFlags(Qt::ItemIsEnabled);  // the day row is never an event to select
  setItem(0, kNameColumn, dayRow);
  // A positive height in twips is converted to pixels. Otherwise the row fits its bold font with
  // two pixels to spare; event rows get one.
  const int dayHeight = dayRowHeight > 0 ? TwipsToPixelsY(dayRowHeight)
                                         : QFontMetrics(dayRow->font()).height() + 2;
  setRowHeight(0, dayHeight);

  for (int row = 1; row < rows; ++row) {
    const DayLine& line = cell.lines[static_cast<std::size_t>(row - 1)];
    auto* name = new QTableWidgetItem(QString::fromStdString(line.name));
    name->setFont(CellFont(fontName, false, line.underline));
    name->setForeground(ToQColor(line.color));
    name->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    setItem(row, kNameColumn, name);
    setItem(row, kEventIdColumn, new QTableWidgetItem(QString::number(line.eventId)));
    setItem(row, kDetailColumn, new QTableWidgetItem(QString::fromStdString(line.detail)));
    setRowHeight(row, eventRowHeight > 0 ? TwipsToPixelsY(eventRowHeight)
                                         : QFontMetrics(name->font()).height() + 1);
  }
  // No row is left current, so nothing looks selected after a redraw.
  setCurrentCell(-1, -1);
  setUpdatesEnabled(true);
}

bool DayCellView::viewportEvent(QEvent* event) {
  // Over an event line its details show, whatever the tool-tip setting says.
  if (event->type() == QEvent::ToolTip) {
    // Both branches return true, so the base class never shows its own tip. Below the last row
    // rowAt gives -1 and no tip is asked for.
    auto* help = static_cast<QHelpEvent*>(event);
    const int row = rowAt(help->pos().y());
    const std::string tip = row >= 0 ? toolTipOf_(row) : std::string();
    if (tip.empty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), QString::fromStdString(tip), viewport());
    }
    return true;
  }
  return QTableWidget::viewportEvent(event);
}

void DayCellView::mouseMoveEvent(QMouseEvent* event) {
  // The tool-tip callback doubles as the test for an event line: rows with a tip get a hand
  // cursor, everything else an arrow.
  const int row = rowAt(event->position().toPoint().y());
  const bool overEvent = row >= 0 && !toolTipOf_(row).empty();
  viewport()->setCursor(overEvent ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QTableWidget::mouseMoveEvent(event);
}

void DayCellView::SetHandlers(int cell, CellHandlers handlers) {
  cell_ = cell;
  handlers_ = std::move(handlers);
}

void DayCellView::mousePressEvent(QMouseEvent* event) {
  // An open rename ends as if the box had been left, so a valid text is kept before the press is
  // handled.
  if (renameBox_) EndRename(RenameEnd::Leave);
  // Without a press handler the table's own selection behaviour runs. With one, the base class is
  // skipped and only the response decides focus and selection.
  if (!handlers_.press) return QTableWidget::mousePressEvent(event);
  CellPress press;
  press.cell = cell_;
  press.row = rowAt(event->position().toPoint().y());
  press.button = event->button() == Qt::RightButton   ? MouseButton::Right
                 : event->button() == Qt::MiddleButton ? MouseButton::Middle
                                                       : MouseButton::Left;
  const Qt::KeyboardModifiers keys = event->modifiers();
  press.shift = keys & Qt::ShiftModifier;
  press.ctrl = keys & Qt::ControlModifier;
  press.alt = keys & Qt::AltModifier;
  const PressResponse response = handlers_.press(press);
  if (response.takeFocus) setFocus(Qt::MouseFocusReason);
  if (response.clearSelection) clearSelection();
  // Row 0 is the day row and -1 lies below the rows, so only an event line can be selected here.
  if (response.selectRow > 0) {
    setFocus(Qt::MouseFocusReason);
    selectRow(response.selectRow);
  }
  // exec blocks until the drop or cancel, with move as the default action. dragEnded runs
  // afterwards, and the pop-up menu is skipped.
  if (response.startDrag) {
    auto* drag = new QDrag(this);
    auto* payload = new QMimeData;
    payload->setText(QString::fromStdString(handlers_.dragText ? handlers_.dragText() : ""));
    drag->setMimeData(payload);
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    if (handlers_.dragEnded) handlers_.dragEnded();
    return;
  }
  if (response.popupMenu && handlers_.popupMenu) handlers_.popupMenu();
}

void DayCellView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (handlers_.doubleClick && event->button() == Qt::LeftButton) handlers_.doubleClick();
}

void DayCellView::dragEnterEvent(QDragEnterEvent* event) {
  if (!event->mimeData()->hasText()) return event->ignore();
  event->acceptProposedAction();
}

void DayCellView::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasText()) return event->ignore();
  const Qt::KeyboardModifiers keys = event->modifiers();
  const bool shift = keys & Qt::ShiftModifier, ctrl = keys & Qt::ControlModifier;
  if (handlers_.dragOver) handlers_.dragOver(shift, ctrl);
  // Shift and Ctrl together propose a copy; anything else proposes a move.
  event->setDropAction(shift && ctrl ? Qt::CopyAction : Qt::MoveAction);
  event->accept();
}

void DayCellView::dragLeaveEvent(QDragLeaveEvent* event) {
  if (handlers_.dragLeave) handlers_.dragLeave();
  event->accept();
}

void DayCellView::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  // The drop's commands may redraw this cell: they run once the drag has ended.
  const std::string text = event->mimeData()->text().toStdString();
  // The text is copied into the lambda because the event and its data are gone when the timer
  // fires. Tying the timer to this drops the call if the cell is destroyed first.
  QTimer::singleShot(0, this, [this, text] {
    if (handlers_.drop) handlers_.drop(text);
  });
}

void DayCellView::StartRename(int row, const std::string& text, RenameHooks hooks) {
  // The day row and rows outside the table cannot be renamed. A rename already open ends as Leave
  // before its hooks are replaced.
  if (row < 1 || row >= rowCount()) return;
  if (renameBox_) EndRename(RenameEnd::Leave);
  rename_ = std::move(hooks);
  selectRow(row);
  renameBox_ = new QLineEdit(viewport());
  renameBox_->setObjectName("RenameBox");
  renameBox_->setText(QString::fromStdString(text));
  // The box lies over the name cell, two pixels taller above and below.
  renameBox_->setGeometry(visualRect(model()->index(row, kNameColumn)).adjusted(0, -2, 0, 2));
  // The filter lets eventFilter see Escape and focus loss; Enter arrives through returnPressed.
  renameBox_->installEventFilter(this);
  renameBox_->show();
  renameBox_->setFocus();
  connect(renameBox_, &QLineEdit::returnPressed, this, [this] { EndRename(RenameEnd::Enter); });
}

bool DayCellView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == renameBox_) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      EndRename(RenameEnd::Escape);
      // Escape is consumed, so the box itself never sees it.
      return true;
    }
    // A message box or menu taking the focus for a moment is not leaving the box.
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The decision waits one turn of the event loop. If focus has come back to the box by then,
      // the rename stays open.
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        QTimer::singleShot(0, this, [this] {
          if (renameBox_ && !renameBox_->hasFocus()) EndRename(RenameEnd::Leave);
        });
    }
  }
  return QTableWidget::eventFilter(watched, event);
}

void DayCellView::EndRename(RenameEnd how) {
  if (!renameBox_) return;
  const std::string text = renameBox_->text().toStdString();
  bool accept = false;
  if (how == RenameEnd::Enter) {
    // A refused text keeps the box open with focus back in it. The box is tested again because the
    // check hook runs first and could have ended the rename.
    if (rename_.check && rename_.check(text) == RenameCheck::KeepEditing) {
      if (renameBox_) renameBox_->setFocus();
      return;
    }
    accept = true;
  } else if (how == RenameEnd::Leave) {
    // Leaving accepts only when a valid hook exists and approves the text. Escape leaves accept
    // false, so it always cancels.
    accept = rename_.valid && rename_.valid(text);
  }
  QLineEdit* box = renameBox_;
  // renameBox_ and rename_ are cleared before any hook runs. A hook or pending focus-out timer
  // that reaches EndRename then finds nothing to end, and a hook may start a new rename.
  // deleteLater keeps the box alive while its own signal may still be running.
  renameBox_ = nullptr;
  box->removeEventFilter(this);
  box->hide();
  box->deleteLater();
  const RenameHooks hooks = std::move(rename_);
  rename_ = {};
  if (accept) {
    if (hooks.accept) hooks.accept(text);
  } else if (hooks.cancel) {
    hooks.cancel();
  }
}

}  // namespace qc
