#include "ui/data/qt_event_grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <algorithm>

namespace qc {

EventGrid::EventGrid(const QStringList& headings, QWidget* parent) : QTableWidget(parent) {
  setColumnCount(4);
  setHorizontalHeaderLabels(QStringList{""} + headings);
  setColumnHidden(0, true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void EventGrid::SetRows(const std::vector<EventGridRow>& rows) {
  clearSelection();
  setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < rowCount(); ++r) {
    const EventGridRow& row = rows[static_cast<std::size_t>(r)];
    setItem(r, 0, new QTableWidgetItem(QString::number(row.eventId)));
    setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.date)));
    setItem(r, 2, new QTableWidgetItem(QString::fromStdString(row.calName)));
    setItem(r, 3, new QTableWidgetItem(QString::fromStdString(row.fullName)));
  }
  SizeColumns();
}

std::vector<int> EventGrid::ChosenRows() const {
  std::vector<int> rows;
  // Selection ranges come in the order they were made.
  for (const QItemSelectionRange& range : selectionModel()->selection())
    for (int r = range.top(); r <= range.bottom(); ++r)
      if (std::find(rows.begin(), rows.end(), r) == rows.end()) rows.push_back(r);
  return rows;
}

void EventGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  SizeColumns();
}

void EventGrid::SizeColumns() {
  const int width = viewport()->width();
  setColumnWidth(1, width * 20 / 100);
  setColumnWidth(2, width * 20 / 100);
  setColumnWidth(3, width - 2 * (width * 20 / 100));
}

}  // namespace qc
