// The progress window of long runs (a generation, a backup, a restore): its caption, its
// one label and its bar, the Cancel button, and the handshake that runs its work once
// when the window first becomes active.
#pragma once

#include <functional>
#include <string>

#include "core/host.h"

namespace qc {

struct RunFlags;

class ProgressWindow {
 public:
  enum class Start {
    OnGenerationPending,  // runs only when GenerationPending is set, and clears it
    Always,               // runs on the first activation (backup, restore)
  };

  // work runs on the window's first activation; it reports through the host's Progress,
  // which the window shows. caption and label are what it shows until then.
  ProgressWindow(RunFlags& flags, Start start, std::string caption, std::string label,
                 std::function<void()> work);

  const std::string& caption() const { return caption_; }
  const std::string& label() const { return label_; }
  int percent() const { return percent_; }  // 0..100, what the bar stands at
  // What the bar writes over itself: "42%", or "Done!" past the end.
  const std::string& barText() const { return barText_; }
  bool closed() const { return closed_; }

  // One progress update: empty texts leave the shown ones, a maximum of 0 or a negative
  // value or maximum leaves the bar as it is.
  void Show(const ProgressUpdate& update);
  // The Cancel button: the run stops at its next check.
  void Cancel();
  // The window became active. The first time, runs the work (when its start condition
  // holds) and closes; later activations (after a message box of the run) do nothing.
  // Answers whether the window is closed now.
  bool Activated();

 private:
  RunFlags& flags_;
  Start start_;
  std::function<void()> work_;
  std::string caption_;
  std::string label_;
  int percent_ = 0;
  std::string barText_ = "0%";
  bool started_ = false;
  bool closed_ = false;
};

}  // namespace qc
