#include "ui/common/run_on_show_view.h"

#include <QCloseEvent>
#include <QTimer>

namespace qc {

void RunOnShowView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The work starts once the window is on screen and the event loop runs it.
  if (started_) return;
  started_ = true;
  QTimer::singleShot(0, this, [this] {
    if (RunWork()) accept();
  });
}

void RunOnShowView::reject() {
  if (WorkDone()) QDialog::reject();
}

void RunOnShowView::closeEvent(QCloseEvent* event) {
  if (WorkDone()) QDialog::closeEvent(event);
  else event->ignore();
}

}  // namespace qc
