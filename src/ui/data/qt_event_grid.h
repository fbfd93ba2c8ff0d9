// The lists of events in the import and find windows: a hidden `Event ID` column, then
// date, short name and full name at 20, 20 and 60 % of the width; whole rows are chosen,
// any number of them.
#pragma once

#include <QTableWidget>
#include <string>
#include <vector>

namespace qc {

struct EventGridRow {
  int eventId = 0;
  std::string date, calName, fullName;
};

class EventGrid : public QTableWidget {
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
};

}  // namespace qc
