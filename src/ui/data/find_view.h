// The find window: the search criteria (text, optional date range), the events found, and
// Delete, Open and Done. It shows a FindWindow and forwards to it.
#pragma once

#include <QDialog>
#include <functional>

#include "ui/data/find_window.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qc {

class Context;
class EventGrid;

class FindView : public QDialog {
  Q_OBJECT

 public:
  // displayMonth shows a month (1..12) of a year in the main window; redisplay draws the
  // month on display again.
  // openEvent opens an event in the editor.
  FindView(FindWindow& window, Context& context, std::function<void(int, int)> displayMonth,
             std::function<void()> redisplay, FindWindow::EventOpener openEvent,
             QWidget* parent = nullptr);

  QLineEdit* textBox() const { return text_; }
  QCheckBox* rangeBox() const { return range_; }
  QDateEdit* startDate() const { return start_; }
  QDateEdit* endDate() const { return end_; }
  QPushButton* searchButton() const { return search_; }
  EventGrid* table() const { return table_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* openButton() const { return open_; }
  QPushButton* doneButton() const { return done_; }

 private:
  void ApplyRange();
  void Search();
  void ShowRows();
  void SelectionChanged();
  void Open();
  void Delete();

  FindWindow& window_;
  Context& context_;
  std::function<void(int, int)> displayMonth_;
  std::function<void()> redisplay_;
  FindWindow::EventOpener openEvent_;
  QLineEdit* text_;
  QCheckBox* range_;
  QDateEdit* start_;
  QLabel* to_;
  QDateEdit* end_;
  QPushButton* search_;
  EventGrid* table_;
  QPushButton* delete_;
  QPushButton* open_;
  QPushButton* done_;
};

}  // namespace qc
