/*
 * Wires the run commands to Qt dialogs. Each command builds its dialog around a ProgressWindow, a
 * PublishWindowState or a BackupWindow, and shows it modally. Where a command must watch the run,
 * it speaks to the context through a PumpingHost relay. Progress updates reach a ProgressView only
 * through the sink created around its exec. Each outcome is turned into a RunReport for the status
 * line.
 */
#include "ui/runs/qt_run_commands.h"

#include <QMetaObject>
#include <chrono>
#include <QWidget>

#include "core/activity_log.h"
#include "project/context.h"
#include "publish/publish_progress.h"
#include "publish/publish_run.h"
#include "ui/runs/backup_window.h"
#include "ui/runs/generation_commands.h"
#include "ui/common/help_topics.h"
#include "ui/runs/progress_window.h"
#include "ui/runs/backup_view.h"
#include "ui/common/qt_open_document.h"
#include "ui/runs/progress_view.h"
#include "ui/runs/publish_view.h"
#include "ui/runs/qt_pumping_host.h"
#include "ui/runs/run_results.h"
#include "ui/common/qt_host.h"

namespace qc {
namespace {

// Shows window modally while the host's progress goes to it. A generation's window
// stands over the main window; a backup's is centred on the screen.
void ShowProgress(const RunWindowsEnv& env, ProgressWindow& window, bool generation) {
  // Only a generation's window has the bar and stands over the parent; a backup or restore window
  // has its label alone and is centred on the screen.
  ProgressView dialog(window, generation, generation ? env.parent : nullptr);
  // The sink is created after the dialog and destroyed before it, so the lambda's reference to
  // dialog stays valid for as long as updates can arrive.
  ScopedProgressSink sink(env.host, [&dialog](const ProgressUpdate& update) { dialog.Show(update); });
  dialog.exec();
}

bool RunBackupWindow(const RunWindowsEnv& env, BackupKind kind, RunReport* report) {
  const BackupWindow window(kind);
  // The file the person picks is the one the result names.
  PumpingHost relay(env.context.host());
  // The engine's questions and file choices go through relay, which records the file chosen for
  // the report.
  ScopedHost speaking(env.context, relay);
  // Stays Cancelled when the person declines the confirmation, since GoAhead then never runs.
  BackupOutcome outcome = BackupOutcome::Cancelled;
  BackupView dialog(
      window,
      [&] {
        outcome = window.GoAhead(
            env.context, [&](ProgressWindow& progress) { ShowProgress(env, progress, false); });
      },
      env.parent);
  dialog.exec();
  if (report) report->text = BackupReport(kind, outcome, relay.lastChosenFile());
  // Answers whether the project ended up open, not whether the operation succeeded, because the
  // operation closes and reopens the project itself.
  return env.context.ProjectDatabase.IsOpen();
}

}  // namespace

bool StartGeneration(const RunWindowsEnv& env, RunReport* report) {
  // steady_clock is used so a change to the system clock cannot skew the reported duration.
  const auto started = std::chrono::steady_clock::now();
  const GenerationResult result = StartGeneration(
      env.context, [&](ProgressWindow& window) { ShowProgress(env, window, true); });
  if (report) {
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    *report = GenerationReport(result, env.context.CalendarPreferences.HtmlFile, took.count());
  }
  // A template without its page skeletons ends the program, through its closing steps.
  if (result.programMustEnd && env.parent)
    QMetaObject::invokeMethod(env.parent->window(), "close", Qt::QueuedConnection);
  return result.status == GenerationResult::Status::Completed;
}

void PreviewCalendar(const RunWindowsEnv& env) {
  // Preview goes through the Qt StartGeneration, so a generation it starts gets the progress
  // window and the program-ending check. No report is passed, so no status text is produced.
  PreviewCalendar(env.context, [&] { return StartGeneration(env); }, &OpenDocument);
}

bool PublishCalendarWindow(const RunWindowsEnv& env, RunReport* report) {
  PublishWindowState state;
  PumpingHost pumping(env.context.host());
  ScopedHost speaking(env.context, pumping);
  PublishHooks hooks;
  hooks.startGeneration = [&] { return StartGeneration(env); };
  hooks.showWindow = [&](const std::function<void()>& activate) {
    PublishView dialog(state, env.context.flags, activate, env.parent);
    // Each pump during the session redraws the dialog. The callback is removed after exec because
    // it refers to a dialog that is then destroyed.
    pumping.SetBeforePump([&dialog] { dialog.Refresh(); });
    dialog.exec();
    pumping.SetBeforePump({});
  };
  PublishOptions options;
  options.autoRun = env.context.flags.AutoRunActive;
  const PublishOutcome outcome = PublishCalendar(env.context, state, hooks, options);
  if (report) report->text = PublishReport(outcome);
  // Success needs a Published status with no errors and no cancel. A cancelled or erroneous
  // publish still has its counts reported.
  return outcome.status == PublishOutcome::Status::Published && outcome.errorCount == 0 &&
         !outcome.cancelled;
}

bool BackupCommand(const RunWindowsEnv& env, RunReport* report) {
  return RunBackupWindow(env, BackupKind::Backup, report);
}
bool RestoreCommand(const RunWindowsEnv& env, RunReport* report) {
  return RunBackupWindow(env, BackupKind::Restore, report);
}

void OpenHelpTopic(const RunWindowsEnv& env, const std::string& topic) {
  OpenHelpTopic(env.context.app, env.context.host(), topic, &OpenDocument);
}

void OpenWebPage(const RunWindowsEnv& env, const std::string& topic) {
  const std::string address = WebPageAddress(topic);
  // An unknown topic gives an empty address and does nothing.
  if (address.empty()) return;
  // A failure here is only logged; no message is shown, unlike in Preview.
  if (!OpenDocument(address))
    env.context.log.WriteLog("Unable to open " + address + " in the web browser",
                             kLevelErrorsOnly);
}

}  // namespace qc
