// TRANSITIONAL: the project's old process-wide accessors and calls without a context, kept
// only while modules above the project still use them; each works on one process-wide
// context. Removed once every module takes its context.
#pragma once

#include <string>

#include "core/host.h"
#include "project/context.h"
#include "project/preference_fonts.h"

namespace qc {

enum class BackupOutcome;
enum class ProjectStatus;

Context& LegacyContext();
CalendarPreferences& Prefs();
Database& ProjectDatabase();
void SetTextHeightMeasurer(TextHeightMeasurer measurer);
bool LoadCalendarPreferences();
int DeleteOldCalendarData();
void CloseProject();
ProjectStatus CreateProject(const std::string& path);
ProjectStatus OpenProject();
bool IsProjectFile(const std::string& path);
BackupOutcome BackupAndCompact();
BackupOutcome RestoreBackup();
FileChoice DialogInProjectFolder(FileChoice::Mode mode, std::string title, std::string filter,
                                 std::string fileName, bool mustExist);
bool ValidateTemplate(const std::string& folder);
std::string ResolveTemplateFolder(const std::string& templateDir);
bool UpgradeProject(const std::string& versionText);
std::string ProjectPassword();

}  // namespace qc
