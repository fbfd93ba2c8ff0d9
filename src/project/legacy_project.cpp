/*
 * Holds the one process-wide Context, made on first use, and forwards each context-free call
 * declared in the header to its form that takes a context, passing that Context. A namespace-scope
 * initialiser hands the same Context to the core through SetLegacyCore during static
 * initialisation, so the core's accessors and these functions work on one shared state.
 */
#include "project/legacy_project.h"

#include "core/legacy_globals.h"
#include "project/backup.h"
#include "project/old_data.h"
#include "project/project_dialogs.h"
#include "project/project_file.h"
#include "project/project_password.h"
#include "project/template_folder.h"
#include "project/upgrade.h"

namespace qc {

Context& LegacyContext() {
  // A function-local static is built on the first call, so it exists before any static initialiser
  // can reach it through this function.
  static Context context;
  return context;
}

namespace {
// The core's accessors must see the same state as the project's.
[[maybe_unused]] const bool registered = (SetLegacyCore(&LegacyContext()), true);
}  // namespace

CalendarPreferences& Prefs() { return LegacyContext().CalendarPreferences; }
Database& ProjectDatabase() { return LegacyContext().ProjectDatabase; }
void SetTextHeightMeasurer(TextHeightMeasurer measurer) {
  LegacyContext().MeasureTextHeight = std::move(measurer);
}
bool LoadCalendarPreferences() { return LoadCalendarPreferences(LegacyContext()); }
int DeleteOldCalendarData() { return DeleteOldCalendarData(LegacyContext()); }
void CloseProject() { CloseProject(LegacyContext()); }
ProjectStatus CreateProject(const std::string& path) { return CreateProject(LegacyContext(), path); }
ProjectStatus OpenProject() { return OpenProject(LegacyContext()); }
// The password comes from ProjectPassword below, which reads it from the settings file named in
// the context.
bool IsProjectFile(const std::string& path) { return IsProjectFile(path, ProjectPassword()); }
BackupOutcome BackupAndCompact() { return BackupAndCompact(LegacyContext()); }
BackupOutcome RestoreBackup() { return RestoreBackup(LegacyContext()); }
FileChoice DialogInProjectFolder(FileChoice::Mode mode, std::string title, std::string filter,
                                 std::string fileName, bool mustExist) {
  // Only the project path is taken from the context; every other argument passes through
  // unchanged.
  return DialogInProjectFolder(LegacyContext().app.ProjectPath, mode, std::move(title),
                               std::move(filter), std::move(fileName), mustExist);
}
bool ValidateTemplate(const std::string& folder) { return ValidateTemplate(LegacyContext(), folder); }
std::string ResolveTemplateFolder(const std::string& templateDir) {
  return ResolveTemplateFolder(LegacyContext(), templateDir);
}
bool UpgradeProject(const std::string& versionText) {
  return UpgradeProject(LegacyContext(), versionText);
}
std::string ProjectPassword() { return ProjectPassword(LegacyContext().app.SettingsFile); }

}  // namespace qc
