// The activity log: one dated text file per day of start in AppFolder/log_files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qc {

inline constexpr const char* kLevelVerbose = "verbose";
inline constexpr const char* kLevelTerse = "terse";
inline constexpr const char* kLevelErrorsOnly = "errors only";

// Appends one line when the user's LoggingLevel lets level through; shown to the
// ActivityWatcher while a publish run transfers files, whatever the level.
// A failed append is ignored (the program goes on).
void WriteLog(std::string_view text, std::string_view level);
// The generation and publish runs' writer: always writes, wraps long texts, creates the
// log file when missing (a message through the host when it cannot).
void ReportActivity(std::string_view text);
// Deletes cal-mm-dd-yyyy.log files older than AutoPruneLogDays days.
void PruneLogs();

// Whether an entry of level is written under loggingLevel (both compared lower-cased).
bool LevelPasses(std::string_view loggingLevel, std::string_view level);
// The wrapped text of a ReportActivity entry for a prefix of prefixLength characters.
std::string WrapActivityText(std::string_view text, std::size_t prefixLength);
// "<short date> <short time> - " for now.
std::string LogLinePrefix();

// Shown every entry whole while a window lists the log as it grows (the publishing
// window while App().PublishWindowActive): whatever the level, before wrapping.
class ActivityWatcher {
 public:
  virtual ~ActivityWatcher() = default;
  virtual void Logged(std::string_view text) = 0;    // a WriteLog entry
  virtual void Reported(std::string_view text) = 0;  // a ReportActivity entry
};
// Installs watcher (not owned); nullptr: nobody watches.
void SetActivityWatcher(ActivityWatcher* watcher);

}  // namespace qc
