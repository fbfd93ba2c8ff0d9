// Captures the lines the generator reports to the activity log, verbatim and unwrapped,
// as the publishing window's list sees them (every reported text whole).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/context.h"

namespace qc::test {

class ReportedLines : public ActivityWatcher {
 public:
  explicit ReportedLines(CoreContext& context) : context_(context) {
    context_.log.SetWatcher(this);
  }
  ~ReportedLines() override {
    context_.log.SetWatcher(nullptr);
  }
  ReportedLines(const ReportedLines&) = delete;
  ReportedLines& operator=(const ReportedLines&) = delete;

  void Logged(std::string_view text) override { lines_.emplace_back(text); }
  void Reported(std::string_view text) override { lines_.emplace_back(text); }
  std::vector<std::string> lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  CoreContext& context_;
  std::vector<std::string> lines_;
};

}  // namespace qc::test
