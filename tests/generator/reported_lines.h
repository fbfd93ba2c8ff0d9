// Captures the lines the generator reports to the activity log, verbatim and unwrapped,
// as the publishing window's list sees them (every reported text whole).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/activity_log.h"
#include "core/app_state.h"

namespace qc::test {

class ReportedLines : public ActivityWatcher {
 public:
  ReportedLines() {
    App().PublishWindowActive = true;
    SetActivityWatcher(this);
  }
  ~ReportedLines() override {
    App().PublishWindowActive = false;
    SetActivityWatcher(nullptr);
  }
  ReportedLines(const ReportedLines&) = delete;
  ReportedLines& operator=(const ReportedLines&) = delete;

  void Logged(std::string_view text) override { lines_.emplace_back(text); }
  void Reported(std::string_view text) override { lines_.emplace_back(text); }
  std::vector<std::string> lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace qc::test
