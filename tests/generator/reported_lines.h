// Captures the lines the generator reports to the activity log, verbatim and unwrapped,
// through the publishing window's echo (which sees every reported text whole).
#pragma once

#include <string>
#include <vector>

#include "core/activity_log.h"
#include "core/app_state.h"

namespace qc::test {

class ReportedLines {
 public:
  ReportedLines() {
    Flags().PublishWindowActive = true;
    PublishEcho().Clear();
  }
  ~ReportedLines() {
    Flags().PublishWindowActive = false;
    PublishEcho().Clear();
  }
  std::vector<std::string> lines() const {
    return {PublishEcho().entries.begin(), PublishEcho().entries.end()};
  }
};

}  // namespace qc::test
