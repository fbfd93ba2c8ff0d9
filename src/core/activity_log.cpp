#include "core/activity_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/context.h"
#include "core/dates.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/user_settings.h"
#include "core/utf8_text.h"

namespace qc {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kWrapThreshold = 84;  // texts this long or longer are wrapped
constexpr std::size_t kPieceLength = 74;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "cal-##-##-####.log", compared lower-cased.
bool IsDatedLogName(std::string_view name) {
  const std::string lower = ToLower(name);
  constexpr std::string_view kPattern = "cal-##-##-####.log";
  if (lower.size() != kPattern.size()) return false;
  for (std::size_t i = 0; i < kPattern.size(); ++i) {
    if (kPattern[i] == '#' ? !IsDigit(lower[i]) : lower[i] != kPattern[i]) return false;
  }
  return true;
}

int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

bool LevelPasses(std::string_view loggingLevel, std::string_view level) {
  const auto is = [](std::string_view text, std::string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a | 0x20 : a) == b; });
  };
  if (is(loggingLevel, kLevelVerbose)) return true;
  if (is(loggingLevel, kLevelTerse)) return is(level, kLevelTerse) || is(level, kLevelErrorsOnly);
  if (is(loggingLevel, kLevelErrorsOnly)) return is(level, kLevelErrorsOnly);
  return true;  // unknown or not yet read: everything is written
}

ActivityLog::~ActivityLog() { CloseLog(); }

void ActivityLog::CloseLog() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  filePath_.clear();
}

// The file stays open between entries: opening and closing it for every line cost an
// import of many events a third of its time. A file removed under us (its folder deleted)
// is let go, so the entry goes where the path now leads, as a fresh open would.
int ActivityLog::OpenLog(const std::string& path) {
  if (fd_ >= 0 && filePath_ == path) {
    struct stat info {};
    if (fstat(fd_, &info) == 0 && info.st_nlink > 0) return fd_;
  }
  CloseLog();
  // Not inherited by programs we start; each write lands at the end, whoever else appends.
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ >= 0) filePath_ = path;
  return fd_;
}

constexpr std::size_t kBufferBlock = 64 * 1024;
constexpr std::chrono::seconds kLongestHold(1);

void ActivityLog::Hold(const std::string& entry) {
  if (held_.empty()) heldSince_ = context_.clock.Steady();
  held_ += entry;
}

// Outside a Batch or Buffer, and for Evidence outside a Batch, the entry is in the file when
// this returns (with all that was held before it), so a kill at any later moment keeps it.
// False when the file could not be opened or written.
bool ActivityLog::AppendToLog(const std::string& entry, LogKind kind) {
  if (context_.app.LogFilePath.empty()) return false;
  if (batches_ > 0) {
    Hold(entry);  // true only once the batch's work is kept
    return true;
  }
  if (buffers_ > 0 && kind == LogKind::Progress) {
    Hold(entry);
    if (held_.size() < kBufferBlock && context_.clock.Steady() - heldSince_ < kLongestHold)
      return true;
    return Flush();
  }
  if (held_.empty()) return WriteEntries(entry);
  held_ += entry;
  return Flush();
}

bool ActivityLog::WriteEntries(const std::string& entries) {
  const int fd = OpenLog(context_.app.LogFilePath);
  if (fd < 0) return false;
  std::string_view rest = entries;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      CloseLog();
      return false;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool ActivityLog::Flush() {
  if (batches_ > 0 || held_.empty()) return true;
  if (!WriteEntries(held_)) return false;
  held_.clear();
  return true;
}

ActivityLog::Batch::~Batch() {
  if (--log_.batches_ > 0 || log_.buffers_ > 0 || log_.held_.empty()) return;
  const std::string entries = std::move(log_.held_);
  log_.held_.clear();
  log_.AppendToLog(entries);
}

ActivityLog::Buffer::~Buffer() {
  if (--log_.buffers_ > 0 || log_.batches_ > 0) return;
  // A failed write loses the held lines only, as an unbuffered one loses its line.
  if (!log_.Flush()) log_.held_.clear();
}

std::string ActivityLog::LogLinePrefix() const {
  const LocalNow now = context_.clock.Now();
  const Hms time = SplitTime(now.time);
  // 1500 minutes a day: a time rounded up to 24:00 keeps its own day.
  const long minute = static_cast<long>(now.day) * 1500 + time.hours * 60 + time.minutes;
  const std::string& dateForm = context_.UserSettings.ShortDateFormat;
  if (minute != prefixMinute_ || dateForm != prefixDateForm_) {
    prefix_ = ShortDate(now.day, context_.UserSettings) + " " + FormatShortTime(now.time) + " - ";
    prefixMinute_ = minute;
    prefixDateForm_ = dateForm;
  }
  return prefix_;
}

std::string WrapActivityText(std::string_view text, std::size_t prefixLength) {
  const std::size_t length = Utf8Length(text);
  if (length < kWrapThreshold) return std::string(text);
  const std::string indent = "\r\n" + std::string(prefixLength, ' ');
  std::string joined;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = pos + Utf8Offset(text.substr(pos), kPieceLength);
    const std::string_view piece = text.substr(pos, end - pos);
    joined.append(piece);
    pos = end;
    if (pos >= text.size()) break;
    const char last = piece.back();
    if (last != ':' && last != ' ' && last != '-') joined.push_back('-');
    joined.append(indent);
  }
  return Trim(joined);
}

void ActivityLog::WriteLog(std::string_view text, std::string_view level, LogKind kind) {
  context_.host().Pump();
  if (ActivityWatcher* watcher = watcher_) watcher->Logged(text);
  if (!LevelPasses(context_.UserSettings.LoggingLevel, level)) return;
  // A failed append (the log folder removed while running) loses this line only, or the
  // lines a Buffer held with it.
  if (!AppendToLog(LogLinePrefix() + std::string(text) + "\r\n", kind)) held_.clear();
}

void ActivityLog::ReportActivity(std::string_view text, LogKind kind) {
  if (ActivityWatcher* watcher = watcher_) {
    watcher->Reported(text);
    context_.host().Pump();
  }
  const std::string prefix = LogLinePrefix();
  const std::string entry = prefix + WrapActivityText(text, Utf8Length(prefix)) + "\r\n";
  const std::string& path = context_.app.LogFilePath;
  // The folder is made only when an append fails: checking it for every line cost a
  // publish run a sixth of its time.
  // A failed append has held the entry already, unless nothing was held with it.
  const auto retry = [&] { return held_.empty() ? AppendToLog(entry, kind) : Flush(); };
  if (!AppendToLog(entry, kind) && !(CheckPath(true, path) && retry())) {
    held_.clear();  // the lines held with it are lost as it is, and not retried line by line
    context_.host().Message("Unable to write to the log file (" + path + ").", "", Icon::None);
  }
}

void ActivityLog::PruneLogs() {
  const fs::path folder = fs::path(context_.app.AppFolder) / "log_files";
  // A negative setting would otherwise delete the log being written today.
  const int keepDays = std::max(context_.UserSettings.AutoPruneLogDays, 0);
  const OleDay today = context_.clock.Today();
  std::vector<fs::path> expired;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    if (!IsDatedLogName(name) || !it->is_regular_file(typeError)) continue;
    const OleDay dated = DateSerial(Number(name.substr(10, 4)), Number(name.substr(4, 2)),
                                    Number(name.substr(7, 2)));
    if (today - dated > keepDays) expired.push_back(it->path());
  }
  for (const fs::path& file : expired) fs::remove(file, ec);
}

bool EnsureLogFolder(const std::string& appFolder, Host& host) {
  const std::string folder = appFolder + "log_files" + Separator();
  if (CheckPath(true, folder)) return true;
  host.Message("Unable to create or access directory for log files " + folder +
                   ". Please ensure you have correct permissions to access this resource.  "
                   "This program can not continue under this condition.  Please correct the "
                   "problem and try again.",
               "", Icon::Warning);
  return false;
}

}  // namespace qc
