// A host that speaks through another and runs a callback before each pump: the
// publishing window redraws itself from the run's state whenever the run lets events run.
#pragma once

#include <functional>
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
    return inner_.ChooseFile(request);
  }
  bool Unattended() const override { return inner_.Unattended(); }

 private:
  Host& inner_;
  std::function<void()> beforePump_;
};

}  // namespace qc
