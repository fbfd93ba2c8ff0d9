// A window that runs its work once it is on screen and cannot be closed (Escape, the
// window manager) until that work is done: the progress and publishing windows.
#pragma once

#include <QDialog>

namespace qc {

class RunOnShowView : public QDialog {
  Q_OBJECT

 public:
  using QDialog::QDialog;

 public slots:
  void reject() override;

 protected:
  // Runs the work; answers whether the window closes now.
  virtual bool RunWork() = 0;
  // Whether the work is done, so the window may be closed.
  virtual bool WorkDone() const = 0;

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool started_ = false;
};

}  // namespace qc
