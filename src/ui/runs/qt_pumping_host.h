// A host that speaks through another and runs a callback before each pump: the
// publishing window redraws itself from the run's state whenever the run lets events run.
// It also keeps the last file chosen through it, for a result that names it.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/host.h"

namespace qc {

class PumpingHost : public Host {
 public:
  explicit PumpingHost(Host& inner) : inner_(inner) {}

  void SetBeforePump(std::function<void()> callback) { beforePump_ = std::move(callback); }

  void Message(const std::string& text, const std::string& title, Icon icon) override {
    inner_.Message(text, title, icon);
  }
  Answer Ask(const std::string& text, const std::string& title, Buttons buttons,
             Icon icon) override {
    return inner_.Ask(text, title, buttons, icon);
  }
  void Progress(const ProgressUpdate& update) override { inner_.Progress(update); }
  void Pump() override {
    if (beforePump_) beforePump_();
    inner_.Pump();
  }
  std::optional<std::string> ChooseFile(const FileChoice& request) override {
    auto file = inner_.ChooseFile(request);
    if (file) lastChosenFile_ = *file;
    return file;
  }
  const std::string& lastChosenFile() const { return lastChosenFile_; }
  bool Unattended() const override { return inner_.Unattended(); }
  void Status(const std::string& text) override { inner_.Status(text); }

 private:
  Host& inner_;
  std::function<void()> beforePump_;
  std::string lastChosenFile_;
};

}  // namespace qc
