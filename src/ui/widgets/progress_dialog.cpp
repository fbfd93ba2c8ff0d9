/*
 * Shows a ProgressWindow's state in a modal dialog. Each update goes to the window first, and
 * Refresh then copies its caption, label, percent and bar text into the widgets. The first show
 * queues Activate on the event loop, and the dialog is accepted when Activated answers true.
 * Escape and the close box are ignored until the window reports itself closed, and Cancel only
 * forwards to the window.
 */
#include "ui/widgets/progress_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/progress_window.h"
#include "ui/widgets/window_placement.h"

namespace qc {

ProgressDialog::ProgressDialog(ProgressWindow& window, bool withBar, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      window_(window),
      label_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(tr("&Cancel"), this)) {
  setModal(true);
  label_->setWordWrap(true);
  label_->setMinimumWidth(340);
  // At least two lines tall, so the box keeps its height when a label wraps to a second line.
  label_->setMinimumHeight(label_->fontMetrics().lineSpacing() * 2);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  bar_->setRange(0, 100);
  bar_->setTextVisible(true);
  bar_->setAlignment(Qt::AlignCenter);
  bar_->setVisible(withBar);
  cancel_->setAutoDefault(false);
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
  // The dialog is held at its layout's size hint and cannot be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  if (!parent) CentreOnScreen(this);
}

void ProgressDialog::Show(const ProgressUpdate& update) {
  window_.Show(update);
  Refresh();
}

void ProgressDialog::Refresh() {
  setWindowTitle(QString::fromStdString(window_.caption()));
  label_->setText(QString::fromStdString(window_.label()));
  bar_->setValue(window_.percent());
  bar_->setFormat(QString::fromStdString(window_.barText()));
}

void ProgressDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The work starts once the window is on screen and the event loop runs it.
  if (!activationQueued_) {
    activationQueued_ = true;
    QTimer::singleShot(0, this, &ProgressDialog::Activate);
  }
}

void ProgressDialog::Activate() {
  if (window_.Activated()) accept();
}

void ProgressDialog::reject() {
  if (window_.closed()) QDialog::reject();
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
  if (window_.closed()) QDialog::closeEvent(event);
  else event->ignore();
}

}  // namespace qc
