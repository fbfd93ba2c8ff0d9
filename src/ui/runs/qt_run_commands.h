// The commands of the main window that run something in a window of their own: the
// generation with its progress window, Preview, the publishing window, backup and
// restore, and the help pages. Each speaks through the context's host and returns when
// its windows have closed.
#pragma once

#include <string>

class QWidget;

namespace qc {

class Context;
class QtHost;
struct RunReport;

// Everything a run window needs: the program's state, its Qt host, and the window to
// centre over (may be null: centred on the screen).
struct RunWindowsEnv {
  Context& context;
  QtHost& host;
  QWidget* parent = nullptr;
};

// Each run fills report, when given, with what the status line says of its result.

// Generate HTML: the progress window runs one generation and closes. True when the run
// finished, false when it was cancelled or stopped by an error (CancelRequested).
bool StartGeneration(const RunWindowsEnv& env, RunReport* report = nullptr);
// Preview HTML: asks whether to generate first when the pages exist, then opens the start
// page in the user's browser.
void PreviewCalendar(const RunWindowsEnv& env);
// Remote Publish HTML: the publishing window runs one publish. True when it succeeded.
bool PublishCalendarWindow(const RunWindowsEnv& env, RunReport* report = nullptr);
// Backup & Compact, and Restore, with their questions and progress. True when the
// project is still (or again) open afterwards; the month must be shown again.
bool BackupCommand(const RunWindowsEnv& env, RunReport* report = nullptr);
bool RestoreCommand(const RunWindowsEnv& env, RunReport* report = nullptr);

// Help: opens the help page of a topic ("contents" and the window topics) in the browser.
void OpenHelpTopic(const RunWindowsEnv& env, const std::string& topic);
// The maker's pages: "home" or "support"; any other topic does nothing.
void OpenWebPage(const RunWindowsEnv& env, const std::string& topic);

}  // namespace qc
