/*
 * Keeps the publishing window's echo of the activity log: each logged or reported line is appended
 * and selected, and reports also refresh both labels.
 */
#include "publish/activity_echo.h"

#include <utility>

namespace qc {

void ActivityEcho::Append(std::string text) {
  // Dropping the oldest entry first keeps the list at 250 entries at most, so the newest entry is
  // always at index size - 1.
  if (entries.size() >= kMaxEntries) entries.pop_front();
  entries.push_back(std::move(text));
  selected = static_cast<long>(entries.size()) - 1;
}

void ActivityEcho::Clear() {
  entries.clear();
  selected = -1;
  totalLabel.clear();
  currentLabel.clear();
}

void ActivityEcho::Logged(std::string_view text) { Append(std::string(text)); }

void ActivityEcho::Reported(std::string_view text) {
  // The label texts are read only here, so the publish run must set them before the report that
  // should show them.
  totalLabel = "Total Activity: " + totalActivityText;
  currentLabel = "Current Activity: " + currentActivityText;
  Append(std::string(text));
}

}  // namespace qc
