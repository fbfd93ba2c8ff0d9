// What the main window's status line says when a run it started has ended, so that no
// run ends without a word on screen, and the start page a generation offers to open.
#pragma once

#include <string>

#include "generator/generation_run.h"
#include "project/backup.h"
#include "publish/publish_run.h"
#include "ui/runs/backup_window.h"

namespace qc {

// A run's result for the status line (empty: the run said all there is already, in a
// message) and, after a generation, the start page to open in the browser (empty: none).
struct RunReport {
  std::string text;
  std::string openUrl;
};

// seconds is how long the run took.
RunReport GenerationReport(const GenerationResult& result, const std::string& startPage,
                           double seconds);
std::string PublishReport(const PublishOutcome& outcome);
// file is the backup file chosen (empty when none was).
std::string BackupReport(BackupKind kind, BackupOutcome outcome, const std::string& file);

// A local file as a file: URL, every byte outside the unreserved characters and '/'
// percent-encoded.
std::string FileUrl(const std::string& path);

}  // namespace qc
