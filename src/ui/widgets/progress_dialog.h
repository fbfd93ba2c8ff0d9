// The progress window of a generation, a backup or a restore: a fixed dialog without a
// close box that shows a ProgressWindow and runs its work once it is on screen.
#pragma once

#include <QDialog>

#include "core/host.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace qc {

class ProgressWindow;

class ProgressDialog : public QDialog {
  Q_OBJECT

 public:
  // withBar: a generation's window has a bar, a backup's only its label. Over parent when
  // given, else centred on the screen.
  ProgressDialog(ProgressWindow& window, bool withBar, QWidget* parent = nullptr);

  // One progress update of the run, shown at once.
  void Show(const ProgressUpdate& update);

  QLabel* label() const { return label_; }
  QProgressBar* bar() const { return bar_; }
  QPushButton* cancelButton() const { return cancel_; }

 public slots:
  // Closing by Escape or the window manager waits for the run; Cancel asks it to stop.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Refresh();
  void Activate();

  ProgressWindow& window_;
  QLabel* label_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  bool activationQueued_ = false;
};

}  // namespace qc
