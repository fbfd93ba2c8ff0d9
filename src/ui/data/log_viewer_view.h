// The log viewer: the list of days with a log, and the read-only text window of one day's
// log opened from it. Both show a LogViewer.
#pragma once

#include <QDialog>
#include <string>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qc {

class LogViewer;

class LogTextDialog : public QDialog {
  Q_OBJECT

 public:
  LogTextDialog(const std::string& caption, const std::string& text, QWidget* parent = nullptr);
  QPlainTextEdit* text() const { return text_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPlainTextEdit* text_;
};

class LogListDialog : public QDialog {
  Q_OBJECT

 public:
  LogListDialog(const LogViewer& viewer, QWidget* parent = nullptr);

  QListWidget* list() const { return list_; }
  QPushButton* viewButton() const { return view_; }
  QPushButton* closeButton() const { return close_; }

 private:
  void View();

  const LogViewer& viewer_;
  QListWidget* list_;
  QPushButton* view_;
  QPushButton* close_;
};

}  // namespace qc
