// The activity log: one dated text file per day of start in AppFolder/log_files.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace qc {

class Host;

inline constexpr const char* kLevelVerbose = "verbose";
inline constexpr const char* kLevelTerse = "terse";
inline constexpr const char* kLevelErrorsOnly = "errors only";

// How soon an entry must reach the file while a Buffer lives (outside one, every entry is
// written at once). Evidence (a failure, a refusal, a deletion, a transfer, a run's result:
// anything not marked otherwise) is written through before the call returns, after the
// entries held before it; Progress (a page or file found up to date or made again, a file
// skipped) may be held, for about a second at most.
enum class LogKind { Evidence, Progress };

// Whether an entry of level is written under loggingLevel (both compared lower-cased).
bool LevelPasses(std::string_view loggingLevel, std::string_view level);
// The wrapped text of a ReportActivity entry for a prefix of prefixLength characters.
std::string WrapActivityText(std::string_view text, std::size_t prefixLength);

// Makes sure the program's log folder (appFolder + "log_files/") exists, creating it when
// missing; when it cannot, says so through host (the program cannot go on) and answers false.
bool EnsureLogFolder(const std::string& appFolder, Host& host);

// Shown every entry whole while a window lists the log as it grows (the publishing
// window while its session transfers files): whatever the level, before wrapping.
class ActivityWatcher {
 public:
  virtual ~ActivityWatcher() = default;
  virtual void Logged(std::string_view text) = 0;    // a WriteLog entry
  virtual void Reported(std::string_view text) = 0;  // a ReportActivity entry
};

class CoreContext;

// The log of one running program: where it writes, what the user lets through and the time
// of each line come from the context that owns it.
class ActivityLog {
 public:
  explicit ActivityLog(CoreContext& context) : context_(context) {}
  ~ActivityLog();
  ActivityLog(const ActivityLog&) = delete;
  ActivityLog& operator=(const ActivityLog&) = delete;

  // Appends one line when the user's LoggingLevel lets level through; shown to the
  // watcher while a publish run transfers files, whatever the level.
  // A failed append is ignored (the program goes on).
  void WriteLog(std::string_view text, std::string_view level,
                LogKind kind = LogKind::Evidence);
  // The generation and publish runs' writer: always writes, wraps long texts, creates the
  // log file when missing (a message through the host when it cannot).
  void ReportActivity(std::string_view text, LogKind kind = LogKind::Evidence);
  // Deletes cal-mm-dd-yyyy.log files older than AutoPruneLogDays days.
  void PruneLogs();
  // "<short date> <short time> - " for now.
  std::string LogLinePrefix() const;
  // Installs watcher (not owned); nullptr: nobody watches.
  void SetWatcher(ActivityWatcher* watcher) { watcher_ = watcher; }

  // While one lives, entries are held in memory and reach the file in one block when the
  // outermost batch ends: for a run of many lines that only hold once the run's work is
  // committed (an import's lines per event).
  class Batch {
   public:
    explicit Batch(ActivityLog& log) : log_(log), start_(log.held_.size()) { ++log_.batches_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Drops every entry this batch holds: the work they speak of was undone.
    void Discard() { log_.held_.resize(start_); }

   private:
    ActivityLog& log_;
    std::size_t start_;  // entries held before this batch began are not its own
  };

  // While one lives, Progress entries are gathered and written a block at a time: with the
  // next Evidence entry, when they fill a block, when the oldest has waited a second (seen
  // at the next entry), and when the outermost Buffer ends or Flush is called. A run of
  // thousands of quick lines then costs a few writes instead of one each, and a kill loses
  // none of the lines that matter.
  class Buffer {
   public:
    explicit Buffer(ActivityLog& log) : log_(log) { ++log_.buffers_; }
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

   private:
    ActivityLog& log_;
  };
  // Writes what a Buffer holds (nothing while a Batch lives). False when the write failed.
  bool Flush();

 private:
  bool AppendToLog(const std::string& entry, LogKind kind = LogKind::Evidence);
  void Hold(const std::string& entry);
  bool WriteEntries(const std::string& entries);
  // The log file open for appending at path, reopened when the path changed or the file
  // was removed; -1 when it cannot be opened.
  int OpenLog(const std::string& path);
  void CloseLog();
  CoreContext& context_;
  ActivityWatcher* watcher_ = nullptr;
  int fd_ = -1;  // written with one write(2) per block: nothing waits in the process
  std::string filePath_;
  int batches_ = 0;   // living Batch objects
  int buffers_ = 0;   // living Buffer objects
  std::string held_;  // entries of the living batches and buffers, not yet written
  std::chrono::steady_clock::time_point heldSince_;  // when the first of them was held
  // The prefix of the last entry and the minute and date form it was made for: one line
  // after another mostly falls in the same minute.
  mutable std::string prefix_;
  mutable long prefixMinute_ = -1;
  mutable std::string prefixDateForm_;
};

}  // namespace qc
