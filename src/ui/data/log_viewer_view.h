// The log viewer: the list of days with a log, and the read-only text window of one day's
// log opened from it. Both show a LogViewerWindow.
#pragma once

#include <QDialog>
#include <string>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qc {

class LogViewerWindow;

class LogTextView : public QDialog {
  Q_OBJECT

 public:
  LogTextView(const std::string& caption, const std::string& text, QWidget* parent = nullptr);
  QPlainTextEdit* text() const { return text_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPlainTextEdit* text_;
};

class LogListView : public QDialog {
  Q_OBJECT

 public:
  LogListView(const LogViewerWindow& viewer, QWidget* parent = nullptr);

  QListWidget* list() const { return list_; }
  QPushButton* viewButton() const { return view_; }
  QPushButton* closeButton() const { return close_; }

 private:
  void View();

  const LogViewerWindow& viewer_;
  QListWidget* list_;
  QPushButton* view_;
  QPushButton* close_;
};

}  // namespace qc
