// Captures the lines the generator reports to the activity log, verbatim and unwrapped,
// through the publishing window's echo (which sees every reported text whole).
#pragma once

#include <string>
#include <vector>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/context.h"

namespace qc::test {

class ReportedLines {
 public:
  explicit ReportedLines(CoreContext& context) : context_(context) {
    context_.flags.PublishWindowActive = true;
    context_.echo.Clear();
  }
  ~ReportedLines() {
    context_.flags.PublishWindowActive = false;
    context_.echo.Clear();
  }
  std::vector<std::string> lines() const {
    return {context_.echo.entries.begin(), context_.echo.entries.end()};
  }

 private:
  CoreContext& context_;
};

}  // namespace qc::test
