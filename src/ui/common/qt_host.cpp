#include "ui/common/qt_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QThread>
#include <QTreeView>
#include <algorithm>

#include "ui/common/qt_controls.h"

namespace qc {

QWidget* QtHost::Parent() const {
  if (QWidget* active = QApplication::activeModalWidget()) return active;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return mainWindow_;
}

void QtHost::Message(const std::string& text, const std::string& title, Icon icon) {
  QMessageBox box(ToQtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok, Parent());
  box.exec();
}

Answer QtHost::Ask(const std::string& text, const std::string& title, Buttons buttons,
                   Icon icon) {
  QMessageBox box(ToQtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                  ToQtButtons(buttons), Parent());
  box.setDefaultButton(DefaultButton(buttons));
  const int result = box.exec();
  return ToAnswer(static_cast<QMessageBox::StandardButton>(result));
}

void QtHost::Progress(const ProgressUpdate& update) {
  if (progressSink_) progressSink_(update);
}

void QtHost::Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

namespace {

void ShowStatusLine(QWidget* mainWindow, const QString& text) {
  auto* window = qobject_cast<QMainWindow*>(mainWindow);
  if (!window) return;
  QStatusBar* bar = window->statusBar();
  if (text.isEmpty())
    bar->clearMessage();
  else
    bar->showMessage(text);
  // The program may be held inside a call that lets no events run (a wait for the file):
  // the line is painted now, without them.
  bar->repaint();
}

}  // namespace

void QtHost::Status(const std::string& text) {
  QWidget* window = mainWindow_;
  if (!window) return;
  const QString shown = QString::fromStdString(text);
  if (QThread::currentThread() == window->thread()) {
    ShowStatusLine(window, shown);
    return;
  }
  // Dropped with the window, should it close before the note arrives.
  QMetaObject::invokeMethod(
      window, [window, shown] { ShowStatusLine(window, shown); }, Qt::QueuedConnection);
}

std::optional<std::string> QtHost::ChooseFile(const FileChoice& request) {
  QFileDialog dialog(Parent(), QString::fromStdString(request.title),
                     QString::fromStdString(request.initialFolder), ToQtFilter(request.filter));
  dialog.setAcceptMode(request.mode == FileChoice::Mode::Save ? QFileDialog::AcceptSave
                                                               : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The commands ask their own overwrite questions.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // Wide and tall enough for the name, size, type and date columns and a dozen files; the
  // name takes the room the others leave.
  dialog.resize(std::max(dialog.width(), 820), std::max(dialog.height(), 500));
  if (auto* details = dialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace qc
