/*
 * Builds the two Qt dialogs of the log viewer. LogListView lists the days that a LogViewerWindow
 * found and opens a LogTextView for the selected day, reading its text through
 * LogViewerWindow::Text. LogTextView only shows that prepared text, read-only, and keeps its text
 * box filling the window on every resize. The list dialog holds the viewer by reference, so the
 * viewer must outlive it.
 */
#include "ui/data/log_viewer_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/data/log_viewer_window.h"

namespace qc {

LogTextView::LogTextView(const std::string& caption, const std::string& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      text_(new QPlainTextEdit(this)) {
  setModal(true);
  setWindowTitle(QString::fromStdString(caption));
  text_->setObjectName("Text1");
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setPlainText(QString::fromStdString(text));
  text_->moveCursor(QTextCursor::End);  // the newest lines are the ones wanted
  // The text box has no layout; it is placed only by resizeEvent, and the maximize button lets the
  // person enlarge the window past this size.
  resize(640, 420);
}

void LogTextView::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // An even margin of 7 pixels: the window's size here is its inside, without frame or title.
  text_->setGeometry(7, 7, std::max(0, width() - 14), std::max(0, height() - 14));
}

LogListView::LogListView(const LogViewerWindow& viewer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      viewer_(viewer),
      list_(new QListWidget(this)),
      view_(new QPushButton(tr("&View"), this)),
      close_(new QPushButton(tr("&Close"), this)) {
  setModal(true);
  setWindowTitle(QString::fromStdString(viewer_.caption()));
  list_->setObjectName("List1");
  view_->setObjectName("Command1");
  close_->setObjectName("Command2");
  for (const std::string& day : viewer_.days()) list_->addItem(QString::fromStdString(day));
  list_->setFixedSize(220, 240);
  view_->setDefault(true);
  // Nothing is selected at first, so View starts disabled and follows the selection from then on.
  view_->setEnabled(false);
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [this] { view_->setEnabled(!list_->selectedItems().isEmpty()); });
  // A double-click and the View button both go through View, which reads the current selection.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { View(); });
  connect(view_, &QPushButton::clicked, this, [this] { View(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(view_);
  buttons->addWidget(close_);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  // SetFixedSize gives the dialog the size its layout needs and keeps it from being resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LogListView::View() {
  const QList<QListWidgetItem*> chosen = list_->selectedItems();
  // With nothing selected, View does nothing.
  if (chosen.isEmpty()) return;
  const std::string day = chosen.front()->text().toStdString();
  // The wait cursor covers reading and preparing the file in Text, and is restored before exec so
  // that it does not stay up while the modal window is open.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LogTextView window(LogViewerWindow::TextCaption(day), viewer_.Text(day), this);
  QApplication::restoreOverrideCursor();
  window.exec();
}

}  // namespace qc
