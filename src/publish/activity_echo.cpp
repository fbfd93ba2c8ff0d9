#include "publish/activity_echo.h"

#include <utility>

namespace qc {

void ActivityEcho::Append(std::string text) {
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
  totalLabel = "Total Activity: " + TotalActivityText();
  currentLabel = "Current Activity: " + CurrentActivityText();
  Append(std::string(text));
}

ActivityEcho& PublishEcho() {
  static ActivityEcho echo;
  return echo;
}

std::string& TotalActivityText() {
  static std::string text;
  return text;
}

std::string& CurrentActivityText() {
  static std::string text;
  return text;
}

}  // namespace qc
