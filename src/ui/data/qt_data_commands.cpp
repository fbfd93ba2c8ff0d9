/*
 * Connects the data menu's commands to their Qt dialogs. Each function takes the context, parent
 * widget and host from RunWindowsEnv, builds the window object behind the command, and shows the
 * matching dialog modally with exec. For the CSV and project imports, the engine function receives
 * a callback that shows the dialog and answers whether it imported. Each window object is declared
 * before its dialog, which holds it by reference, so the dialog is destroyed first.
 */
#include "ui/data/qt_data_commands.h"

#include <QProgressDialog>
#include <memory>

#include "project/context.h"
#include "ui/data/csv_export_command.h"
#include "ui/data/csv_import_window.h"
#include "ui/data/find_window.h"
#include "ui/data/legacy_import_command.h"
#include "ui/data/log_viewer_window.h"
#include "ui/data/project_import_window.h"
#include "ui/data/csv_link_view.h"
#include "ui/data/find_view.h"
#include "ui/data/log_viewer_view.h"
#include "ui/data/project_import_view.h"
#include "ui/common/qt_host.h"

namespace qc {

bool ImportCommaDelimitedWindow(const RunWindowsEnv& env) {
  return ImportCommaDelimited(env.context, [&](CsvLinkWindow& window) {
    CsvLinkView dialog(window, env.context, env.parent);
    // exec blocks until the dialog closes; its imported() answer becomes the callback's result.
    dialog.exec();
    return dialog.imported();
  });
}

bool ImportFromProjectWindow(const RunWindowsEnv& env) {
  return ImportFromAnotherProject(env.context, [&](ProjectImportWindow& window) {
    ProjectImportView dialog(window, env.parent);
    dialog.exec();
    return dialog.imported();
  });
}

bool ImportFromTidewellWindow(const RunWindowsEnv& env) {
  // The progress window appears with the import's first report (after its settings
  // question) and closes when the import returns.
  std::unique_ptr<QProgressDialog> progress;
  // The progress dialog is created lazily, on the first update that reaches this lambda.
  ScopedProgressSink sink(env.host, [&](const ProgressUpdate& update) {
    if (!progress) {
      progress = std::make_unique<QProgressDialog>(env.parent);
      // There is no cancel button, and with auto close and auto reset off the dialog stays up,
      // even at its maximum, until it is destroyed.
      progress->setCancelButton(nullptr);
      progress->setMinimumDuration(0);
      progress->setAutoClose(false);
      progress->setAutoReset(false);
      progress->setMinimumWidth(320);
      progress->show();
    }
    if (!update.caption.empty()) progress->setWindowTitle(QString::fromStdString(update.caption));
    if (!update.label.empty()) progress->setLabelText(QString::fromStdString(update.label));
    // A negative maximum or value, or an empty caption or label, leaves the current setting as it
    // is.
    if (update.maximum >= 0) progress->setMaximum(update.maximum);
    if (update.value >= 0) progress->setValue(update.value);
  });
  // sink is declared after progress, so it is destroyed first, and the progress dialog closes when
  // this function returns.
  return ImportFromTidewell(env.context);
}

void ExportCommaDelimitedWindow(const RunWindowsEnv& env) { ExportCommaDelimited(env.context); }

void FindEventsWindow(const RunWindowsEnv& env, EventHistory* history, OleDay displayedMonth,
                      const std::function<void(int, int)>& displayMonth,
                      const std::function<void()>& redisplay,
                      const FindWindow::EventOpener& openEvent) {
  FindWindow window(env.context, displayedMonth);
  window.SetHistory(history);
  FindView dialog(window, env.context, displayMonth, redisplay, openEvent, env.parent);
  dialog.exec();
}

void ViewLogsWindow(const RunWindowsEnv& env) {
  // Building the viewer scans the log folder before the dialog exists; the viewer stays alive for
  // the whole exec because the dialog holds it by reference.
  const LogViewerWindow viewer(env.context);
  LogListView dialog(viewer, env.parent);
  dialog.exec();
}

}  // namespace qc
