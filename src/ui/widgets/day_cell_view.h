// One day cell of the month view: a small list whose row 0 is the day row and each
// further row one event line, with the event id and detail text in hidden columns.
#pragma once

#include <QTableWidget>
#include <functional>
#include <string>

namespace qc {

struct DayCell;

// Columns of a cell's rows.
inline constexpr int kNameColumn = 0;
inline constexpr int kEventIdColumn = 1;
inline constexpr int kDetailColumn = 2;

class DayCellView : public QTableWidget {
  Q_OBJECT

 public:
  // toolTipOf answers the tool tip over a row (empty: none).
  DayCellView(std::function<std::string(int row)> toolTipOf, QWidget* parent = nullptr);

  // Shows a cell of the model: rows, colours, fonts and row heights (twips; 0 keeps the
  // cell's own).
  void Show(const DayCell& cell, const std::string& fontName, int dayRowHeight,
            int eventRowHeight);

 protected:
  bool viewportEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QFont CellFont(const std::string& fontName, bool bold, bool underline) const;
  std::function<std::string(int row)> toolTipOf_;
};

}  // namespace qc
