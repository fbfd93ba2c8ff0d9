// What the publishing window shows of the activity log: its list (at most 250 entries, the
// newest selected) and its two labels, fed by the log while the window is active.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "core/activity_log.h"

namespace qc {

struct ActivityEcho : ActivityWatcher {
  static constexpr std::size_t kMaxEntries = 250;
  std::deque<std::string> entries;
  long selected = -1;  // index of the selected entry, -1 when none
  std::string totalLabel;
  std::string currentLabel;
  // The shared texts the publish run sets for the two labels.
  std::string totalActivityText;
  std::string currentActivityText;
  void Append(std::string text);
  void Clear();

  void Logged(std::string_view text) override;
  // Also takes the labels from totalActivityText and currentActivityText.
  void Reported(std::string_view text) override;
};

}  // namespace qc
