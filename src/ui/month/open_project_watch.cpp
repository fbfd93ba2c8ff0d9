#include "ui/month/open_project_watch.h"

#include "core/activity_log.h"
#include "core/host.h"
#include "project/calendar_preferences.h"
#include "project/context.h"

namespace qc {

std::string ProjectOpenElsewhereMessage(const std::string& projectPath) {
  return "The calendar " + projectPath +
         " is open in another Quillion Creator window. Changes made in one window are shown "
         "in the other when it is next activated, but a change made in both at once can undo "
         "the other: close one of the two windows.";
}

void OpenProjectWatch::ProjectShown() {
  const std::string& project = context_.app.ProjectPath;
  // The baseline is taken before the early return, so the auto-run and no-database cases also
  // start counting from here.
  seenVersion_ = DataVersion();
  if (context_.flags.AutoRunActive || !context_.ProjectDatabase.IsOpen()) {
    lock_.Release();
    return;
  }
  // The lock is already held for this very project, so there is nothing to acquire and no warning
  // to repeat.
  if (lock_.project() == project) return;
  if (!lock_.Acquire(project)) {
    context_.log.WriteLog("The calendar " + project + " is open in another window.", kLevelTerse);
    context_.host().Message(ProjectOpenElsewhereMessage(project), kProjectOpenElsewhereTitle,
                            Icon::Warning);
  }
}

bool OpenProjectWatch::ChangedElsewhere() {
  const std::optional<std::int64_t> version = DataVersion();
  // A missing version keeps the old baseline, so a later successful read is still compared with
  // it.
  if (!version || version == seenVersion_) return false;
  seenVersion_ = version;
  LoadCalendarPreferences(context_, PreferenceLogging::Quiet);
  return true;
}

bool OpenProjectWatch::HoldsLock() const {
  // The empty check stops an unlocked watch from matching an empty project path.
  return !lock_.project().empty() && lock_.project() == context_.app.ProjectPath;
}

// SQLite's count of the changes other connections committed to the file.
std::optional<std::int64_t> OpenProjectWatch::DataVersion() {
  Database& db = context_.ProjectDatabase;
  if (!db.IsOpen()) return std::nullopt;
  try {
    return db.QueryInt("PRAGMA data_version");
  } catch (const DatabaseError&) {
    return std::nullopt;
  }
}

}  // namespace qc
