/*
 * Gives each run command a fixed result without reading its environment: generation and publishing
 * return false, and backup and restore return true.
 */
#include "ui/widgets/run_commands.h"

namespace qc {

bool StartGeneration(const RunWindowsEnv&) { return false; }
void PreviewCalendar(const RunWindowsEnv&) {}
bool PublishCalendarWindow(const RunWindowsEnv&) { return false; }
bool BackupCommand(const RunWindowsEnv&) { return true; }
bool RestoreCommand(const RunWindowsEnv&) { return true; }
void OpenHelpTopic(const RunWindowsEnv&, const std::string&) {}
void OpenWebPage(const RunWindowsEnv&, const std::string&) {}

}  // namespace qc
