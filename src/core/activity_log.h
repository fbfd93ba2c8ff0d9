// The activity log: one dated text file per day of start in AppFolder/log_files.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace qc {

inline constexpr const char* kLevelVerbose = "verbose";
inline constexpr const char* kLevelTerse = "terse";
inline constexpr const char* kLevelErrorsOnly = "errors only";

// Whether an entry of level is written under loggingLevel (both compared lower-cased).
bool LevelPasses(std::string_view loggingLevel, std::string_view level);
// The wrapped text of a ReportActivity entry for a prefix of prefixLength characters.
std::string WrapActivityText(std::string_view text, std::size_t prefixLength);

// What the publishing window shows: its activity list (at most 250 entries, the newest
// selected) and its two labels.
struct ActivityEcho {
  static constexpr std::size_t kMaxEntries = 250;
  std::deque<std::string> entries;
  long selected = -1;  // index of the selected entry, -1 when none
  std::string totalLabel;
  std::string currentLabel;
  // The shared texts the publish run sets for the two labels.
  std::string TotalActivityText;
  std::string CurrentActivityText;
  void Append(std::string text);
  void Clear();
};

class CoreContext;

// The log of one running program: where it writes, what the user lets through, the time
// of each line and the publishing window's echo all come from the context that owns it.
class ActivityLog {
 public:
  explicit ActivityLog(CoreContext& context) : context_(context) {}
  ActivityLog(const ActivityLog&) = delete;
  ActivityLog& operator=(const ActivityLog&) = delete;

  // Appends one line when the user's LoggingLevel lets level through; echoed to the
  // publishing window's list while a publish run transfers files, whatever the level.
  // A failed append is ignored (the program goes on).
  void WriteLog(std::string_view text, std::string_view level);
  // The generation and publish runs' writer: always writes, wraps long texts, creates the
  // log file when missing (a message through the host when it cannot).
  void ReportActivity(std::string_view text);
  // Deletes cal-mm-dd-yyyy.log files older than AutoPruneLogDays days.
  void PruneLogs();
  // "<short date> <short time> - " for now.
  std::string LogLinePrefix() const;

 private:
  bool AppendToLog(const std::string& entry) const;
  CoreContext& context_;
};

}  // namespace qc
