/*
 * Turns each run's outcome into one status-line sentence, or into empty text when nothing should
 * be said. Counts are pluralised, and durations are printed to one decimal place. FileUrl builds
 * the percent-encoded file URL that a completed generation offers to open.
 */
#include "ui/runs/run_results.h"

#include <cstdio>

namespace qc {
namespace {

std::string Count(int n, const char* one, const char* many) {
  // Example: Count(1, "page", "pages") gives "1 page", and Count(0, ...) gives "0 pages".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Seconds(double seconds) {
  char text[32];
  // A negative duration prints as 0.0. Otherwise the value is rounded to one decimal, so 2.36
  // gives "2.4".
  std::snprintf(text, sizeof text, "%.1f", seconds < 0 ? 0.0 : seconds);
  return text;
}

}  // namespace

RunReport GenerationReport(const GenerationResult& result, const std::string& startPage,
                           double seconds) {
  const std::string changed = Count(result.pagesUpdated, "page", "pages") + " changed";
  switch (result.status) {
    case GenerationResult::Status::Completed:
      // Only a completed run offers its start page to open.
      return {"Generated the calendar: " + changed + " in " + Seconds(seconds) + " s",
              FileUrl(startPage)};
    case GenerationResult::Status::Cancelled:
      return {"Generation cancelled: " + changed, {}};
    case GenerationResult::Status::Failed:
      return {"Generation failed: " + changed + "; the activity log tells why", {}};
    // NotStarted falls through to an empty report, leaving the status line unchanged.
    case GenerationResult::Status::NotStarted:
      break;
  }
  return {};
}

std::string PublishReport(const PublishOutcome& outcome) {
  if (outcome.status == PublishOutcome::Status::Unfinished)
    return "Not published: the last generation did not complete";
  if (outcome.status != PublishOutcome::Status::Published) return {};
  const std::string counts = Count(outcome.filesTransferred, "file", "files") + " sent, " +
                             std::to_string(outcome.filesDeleted) + " deleted";
  // A cancel is reported before any errors. Example: 3 sent, 1 deleted and 2 errors give
  // "Published with 2 errors: 3 files sent, 1 deleted".
  if (outcome.cancelled) return "Publishing cancelled: " + counts;
  if (outcome.errorCount > 0)
    return "Published with " + Count(outcome.errorCount, "error", "errors") + ": " + counts;
  return "Published: " + counts;
}

std::string BackupReport(BackupKind kind, BackupOutcome outcome, const std::string& file) {
  const bool backup = kind == BackupKind::Backup;
  switch (outcome) {
    case BackupOutcome::Done:
      return backup ? "Backed up to " + file : "Restored from " + file;
    case BackupOutcome::Failed:
      return backup ? "The backup failed" : "The restore failed";
    // A cancelled backup or restore produces empty text.
    case BackupOutcome::Cancelled:
      break;
  }
  return {};
}

std::string FileUrl(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                       c == '~' || c == '/';
    if (plain) {
      url += c;
    } else {
      url += '%';
      // The high four bits come first, then the low four, as uppercase hex digits.
      url += kHex[byte >> 4];
      url += kHex[byte & 15];
    }
  }
  return url;
}

}  // namespace qc
