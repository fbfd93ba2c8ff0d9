// The confirmation window of Backup & Compact and of Restore: the locked explanation and
// two buttons, one that goes ahead (and closes the window once the operation is over) and
// one that closes it without doing anything.
#pragma once

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace qc {

class BackupWindow;

class BackupView : public QDialog {
  Q_OBJECT

 public:
  BackupView(const BackupWindow& window, std::function<void()> goAhead,
               QWidget* parent = nullptr);

  QPlainTextEdit* text() const { return text_; }
  QPushButton* goAheadButton() const { return goAhead_; }
  QPushButton* closeButton() const { return close_; }

 private:
  QPlainTextEdit* text_;
  QPushButton* goAhead_;
  QPushButton* close_;
};

}  // namespace qc
