// The desktop program's host: real message boxes and file dialogs over the window that
// is active, pumping through Qt's event loop, progress shown by whichever progress
// window is open, and status notes in the main window's status line.
#pragma once

#include <QPointer>
#include <functional>

#include "core/host.h"

class QWidget;

namespace qc {

class QtHost : public Host {
 public:
  void Message(const std::string& text, const std::string& title, Icon icon) override;
  Answer Ask(const std::string& text, const std::string& title, Buttons buttons,
             Icon icon) override;
  void Progress(const ProgressUpdate& update) override;
  void Pump() override;
  std::optional<std::string> ChooseFile(const FileChoice& request) override;
  void Status(const std::string& text) override;

  // The window dialogs are shown over when no other window of ours is active.
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }
  // Where progress goes while a progress window is open; empty when none is.
  using ProgressSink = std::function<void(const ProgressUpdate&)>;
  void SetProgressSink(ProgressSink sink) { progressSink_ = std::move(sink); }

 private:
  QWidget* Parent() const;
  QPointer<QWidget> mainWindow_;
  ProgressSink progressSink_;
};

// Sends a host's progress to sink for the life of a scope (a progress window's).
class ScopedProgressSink {
 public:
  ScopedProgressSink(QtHost& host, QtHost::ProgressSink sink) : host_(host) {
    host_.SetProgressSink(std::move(sink));
  }
  ~ScopedProgressSink() { host_.SetProgressSink({}); }
  ScopedProgressSink(const ScopedProgressSink&) = delete;
  ScopedProgressSink& operator=(const ScopedProgressSink&) = delete;

 private:
  QtHost& host_;
};

}  // namespace qc
