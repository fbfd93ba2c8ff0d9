// The progress window of a generation, a backup or a restore: a fixed dialog without a
// close box that shows a ProgressWindow and runs its work once it is on screen.
#pragma once

#include "ui/common/run_on_show_view.h"

#include "core/host.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace qc {

class ProgressWindow;

class ProgressView : public RunOnShowView {
  Q_OBJECT

 public:
  // withBar: a generation's window has a bar, a backup's only its label. Over parent when
  // given, else centred on the screen.
  ProgressView(ProgressWindow& window, bool withBar, QWidget* parent = nullptr);

  // One progress update of the run, shown at once.
  void Show(const ProgressUpdate& update);

  QLabel* label() const { return label_; }
  QProgressBar* bar() const { return bar_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  // Closing by Escape or the window manager waits for the run; Cancel asks it to stop.
  bool RunWork() override;
  bool WorkDone() const override;

 private:
  void Refresh();

  ProgressWindow& window_;
  QLabel* label_;
  QProgressBar* bar_;
  QPushButton* cancel_;
};

}  // namespace qc
