// The lists of events in the import and find windows: a hidden `Event ID` column, then
// date, short name and full name at 20, 20 and 60 % of the width; whole rows are chosen,
// any number of them. The rows live in an item model the window's logic fills.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <string>
#include <vector>

namespace qc {

struct EventGridRow {
  int eventId = 0;
  std::string date, calName, fullName;
};

// Column 0 the event's id, then date, short name and full name.
class EventGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  EventGridModel(const QStringList& headings, QObject* parent = nullptr);

  void SetRows(std::vector<EventGridRow> rows);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  QStringList headings_;
  std::vector<EventGridRow> rows_;
};

class EventGrid : public QTableView {
  Q_OBJECT

 public:
  EventGrid(const QStringList& headings, QWidget* parent = nullptr);

  void SetRows(const std::vector<EventGridRow>& rows);
  // The chosen rows in the order they were chosen.
  std::vector<int> ChosenRows() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SizeColumns();
  EventGridModel* model_;
};

}  // namespace qc
