// The main window's commands of importing, exporting, finding and the logs, each with its
// windows on screen. Each speaks through the context's host and returns when its windows
// have closed.
#pragma once

#include <functional>

#include "core/dates.h"
#include "ui/data/find_window.h"
#include "ui/runs/qt_run_commands.h"

namespace qc {

class EventHistory;

// The three imports answer whether events may have been stored (the month on display
// must then be drawn again).
bool ImportCommaDelimitedWindow(const RunWindowsEnv& env);
bool ImportFromProjectWindow(const RunWindowsEnv& env);
bool ImportFromTidewellWindow(const RunWindowsEnv& env);
void ExportCommaDelimitedWindow(const RunWindowsEnv& env);

// The find window over the month on display (displayedMonth); displayMonth shows another
// month (1..12, year), redisplay draws the month on display again; its deletions are
// recorded in history.
void FindEventsWindow(const RunWindowsEnv& env, EventHistory* history, OleDay displayedMonth,
                      const std::function<void(int, int)>& displayMonth,
                      const std::function<void()>& redisplay,
                      const FindWindow::EventOpener& openEvent);
void ViewLogsWindow(const RunWindowsEnv& env);

}  // namespace qc
