/*
 * Table widget that draws one day of the month view. Row 0 holds the day heading, and each later
 * row holds one event line. The event's id and detail text sit in hidden columns beside the
 * visible name. Show rebuilds every row from a DayCell. The tool-tip and cursor handling ask the
 * toolTipOf_ callback, by row, whether the mouse is over an event.
 */
#include "ui/widgets/day_cell_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "ui/month_view.h"
#include "ui/widgets/controls.h"

namespace qc {
namespace {

QColor BackOf(const BackColor& back) {
  // A cell without its own back colour takes the application palette's button colour.
  return back ? ToQColor(*back) : QApplication::palette().color(QPalette::Button);
}

}  // namespace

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
  // Mouse tracking makes mouseMoveEvent arrive without a button held, so the cursor can change as
  // the pointer crosses lines.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setAutoFillBackground(true);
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
  // Painting is held off during the rebuild, and both return paths turn it back on, including the
  // one for a hidden cell.
  setUpdatesEnabled(false);
  clearContents();
  // setRowCount(0) after clearContents removes the rows themselves, so a cell with fewer lines
  // than before keeps no leftover rows.
  setRowCount(0);
  setVisible(cell.visible);
  if (!cell.visible) {
    setUpdatesEnabled(true);
    return;
  }
  QPalette p = palette();
  p.setColor(QPalette::Base, BackOf(cell.back));
  p.setColor(QPalette::Text, ToQColor(cell.textColor));
  setPalette(p);

  // One row more than there are lines, for the day heading. For example, 2 events give 3 rows,
  // with line i in row i+1.
  const int rows = static_cast<int>(cell.lines.size()) + 1;
  setRowCount(rows);
  auto* dayRow = new QTableWidgetItem(QString::fromStdString(cell.dayRow));
  dayRow->setFont(CellFont(fontName, true, false));
  dayRow->setForeground(ToQColor(cell.textColor));
  dayRow->setTextAlignment((cell.dayRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  dayRow->setFlags(Qt::ItemIsEnabled);  // the day row is never an event to select
  setItem(0, kNameColumn, dayRow);
  // A height of 0 or less falls back to the font height plus 2 pixels for the day row, or plus 1
  // for event rows. A positive height is taken as twips and converted to pixels.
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
  // No row is current after a rebuild, so no event looks selected.
  setCurrentCell(-1, -1);
  setUpdatesEnabled(true);
}

bool DayCellView::viewportEvent(QEvent* event) {
  // Over an event line its details show, whatever the tool-tip setting says.
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // rowAt gives -1 below the last row, which gets an empty tip.
    const int row = rowAt(help->pos().y());
    const std::string tip = row >= 0 ? toolTipOf_(row) : std::string();
    if (tip.empty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), QString::fromStdString(tip), viewport());
    }
    // Returning true keeps QTableWidget from handling the tool-tip event itself, whether a tip was
    // shown or hidden.
    return true;
  }
  return QTableWidget::viewportEvent(event);
}

void DayCellView::mouseMoveEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint().y());
  // Uses the same test as the tool tip: a row counts as an event line when toolTipOf_ gives it
  // text. The callback therefore runs on every mouse move.
  const bool overEvent = row >= 0 && !toolTipOf_(row).empty();
  viewport()->setCursor(overEvent ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Passed on so the table keeps its own mouse handling.
  QTableWidget::mouseMoveEvent(event);
}

}  // namespace qc
