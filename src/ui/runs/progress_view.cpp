/*
 * Qt dialog that mirrors a ProgressWindow. Show passes each update into the window's state, then
 * Refresh copies the caption, label, percentage and bar text into the widgets. RunOnShowView calls
 * RunWork once the dialog is shown, which hands over to the window's one-time activation. WorkDone
 * reports whether the window has closed.
 */
#include "ui/runs/progress_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/runs/progress_window.h"
#include "ui/common/qt_window_placement.h"

namespace qc {

ProgressView::ProgressView(ProgressWindow& window, bool withBar, QWidget* parent)
    : RunOnShowView(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      window_(window),
      label_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(tr("&Cancel"), this)) {
  setModal(true);
  label_->setWordWrap(true);
  label_->setMinimumWidth(340);
  // Reserves room for two lines of text from the start.
  label_->setMinimumHeight(label_->fontMetrics().lineSpacing() * 2);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  bar_->setRange(0, 100);
  bar_->setTextVisible(true);
  bar_->setAlignment(Qt::AlignCenter);
  bar_->setVisible(withBar);
  cancel_->setAutoDefault(false);
  // Cancel only raises a flag through the window; the dialog stays open until the run notices the
  // flag and returns.
  connect(cancel_, &QPushButton::clicked, this, [this] { window_.Cancel(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(10);
  layout->addWidget(label_);
  layout->addWidget(bar_);
  layout->addLayout(buttons);
  Refresh();
  layout->setSizeConstraint(QLayout::SetFixedSize);
  if (!parent) CentreOnScreen(this);
}

void ProgressView::Show(const ProgressUpdate& update) {
  window_.Show(update);
  Refresh();
}

void ProgressView::Refresh() {
  setWindowTitle(QString::fromStdString(window_.caption()));
  label_->setText(QString::fromStdString(window_.label()));
  bar_->setValue(window_.percent());
  bar_->setFormat(QString::fromStdString(window_.barText()));
}

// The first call runs the work to its end and answers true; any later call answers the stored
// closed state without running anything.
bool ProgressView::RunWork() { return window_.Activated(); }

bool ProgressView::WorkDone() const { return window_.closed(); }

}  // namespace qc
