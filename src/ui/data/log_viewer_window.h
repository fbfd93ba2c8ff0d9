// Tools > View Logs: the list of the days that have an activity log, and one day's log as
// the read-only text window shows it (at most its last 60000 bytes).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qc {

class Context;

inline constexpr const char* kLogListCaption = " View Calendar Log Files";
inline constexpr const char* kNoLogData = "No Log Data To Display...";
inline constexpr std::size_t kLogDisplayLimit = 60000;

class LogViewerWindow {
 public:
  // Opening the list: today's log file is worked out again first, so this run writes to
  // today's file from now on even when it started on an earlier day.
  explicit LogViewerWindow(Context& context);

  // "mm-dd-yyyy" of each log file cal-mm-dd-yyyy.log, sorted as text.
  const std::vector<std::string>& days() const { return days_; }
  std::string caption() const;  // "Calendar logs available: 2"

  // The text window's caption and text for an entry of days().
  static std::string TextCaption(const std::string& day);
  std::string Text(const std::string& day) const;

 private:
  std::string folder_;
  std::vector<std::string> days_;
};

// A log file's content as shown: each line after a line break, the end marked; longer than
// the limit, only its last limit bytes below a note about the rest. Bytes that are not
// UTF-8 are read as Windows-1252.
std::string LogTextForDisplay(const std::string& content, std::size_t limit = kLogDisplayLimit);

}  // namespace qc
