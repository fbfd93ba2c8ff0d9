/*
 * Implements the event list as a Qt table: EventGridModel holds a vector of EventGridRow and
 * serves four read-only display columns, and EventGrid shows it as a view that selects whole rows
 * and hides the id column. Callers replace the whole list through EventGrid::SetRows. ChosenRows
 * maps the current selection back to indices into that list. Column widths are recomputed from the
 * viewport on every resize.
 */
#include "ui/data/qt_event_grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <algorithm>

namespace qc {

// An empty heading is put in front so headings_ lines up with the columns: headings_[0] belongs to
// the hidden id column, and the caller's first heading labels column 1, the date.
EventGridModel::EventGridModel(const QStringList& headings, QObject* parent)
    : QAbstractTableModel(parent), headings_(QStringList{""} + headings) {}

void EventGridModel::SetRows(std::vector<EventGridRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int EventGridModel::rowCount(const QModelIndex& parent) const {
  // The table is flat, so only the invisible root has rows.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EventGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 4;
}

QVariant EventGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  // at() throws on a row index past the vector instead of reading beyond it.
  const EventGridRow& row = rows_.at(static_cast<std::size_t>(index.row()));
  switch (index.column()) {
    case 0: return QString::number(row.eventId);
    case 1: return QString::fromStdString(row.date);
    case 2: return QString::fromStdString(row.calName);
    default: return QString::fromStdString(row.fullName);
  }
}

QVariant EventGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // A section with no heading given gets no text.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= headings_.size()) return {};
  return headings_[section];
}

EventGrid::EventGrid(const QStringList& headings, QWidget* parent)
    : QTableView(parent), model_(new EventGridModel(headings, this)) {
  setModel(model_);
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
  // The selection is cleared before the model reset so no old row indices outlive the new rows.
  clearSelection();
  model_->SetRows(rows);
  SizeColumns();
}

// A row covered by more than one selection range is listed once, at its first appearance: ranges
// 2..3 then 1..2 give 2, 3, 1.
std::vector<int> EventGrid::ChosenRows() const {
  std::vector<int> rows;
  // Selection ranges come in the order they were made.
  for (const QItemSelectionRange& range : selectionModel()->selection())
    for (int r = range.top(); r <= range.bottom(); ++r)
      if (std::find(rows.begin(), rows.end(), r) == rows.end()) rows.push_back(r);
  return rows;
}

void EventGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  SizeColumns();
}

// Column 3 takes whatever the integer percentages leave, so the columns always fill the viewport:
// a 503-pixel viewport gives 100, 100 and 303.
void EventGrid::SizeColumns() {
  const int width = viewport()->width();
  setColumnWidth(1, width * 20 / 100);
  setColumnWidth(2, width * 20 / 100);
  setColumnWidth(3, width - 2 * (width * 20 / 100));
}

}  // namespace qc
