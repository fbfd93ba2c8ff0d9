/*
 * Builds the backup and restore confirmation dialog from a BackupWindow's caption and text.
 * Continue disables both buttons, runs the goAhead callback until it returns, then accepts. Close
 * rejects without running it.
 */
#include "ui/runs/backup_view.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/runs/backup_window.h"

namespace qc {

BackupView::BackupView(const BackupWindow& window, std::function<void()> goAhead,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      text_(new QPlainTextEdit(this)),
      goAhead_(new QPushButton(tr("&Continue"), this)),
      close_(new QPushButton(tr("C&lose"), this)) {
  setModal(true);
  setWindowTitle(QString::fromUtf8(window.caption()));
  text_->setPlainText(QString::fromUtf8(window.text()));
  text_->setReadOnly(true);
  // The text cannot take focus, so keys go to the buttons and Enter presses the default Continue.
  text_->setFocusPolicy(Qt::NoFocus);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->setFixedSize(440, 132);
  goAhead_->setDefault(true);
  connect(goAhead_, &QPushButton::clicked, this, [this, goAhead = std::move(goAhead)] {
    // Both buttons are disabled while the operation runs so neither can be clicked again. An empty
    // callback just closes the window.
    goAhead_->setEnabled(false);
    close_->setEnabled(false);
    if (goAhead) goAhead();
    accept();
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(goAhead_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  // The fixed size constraint and the fixed text size keep the window from being resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace qc
