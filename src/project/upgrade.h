// Bringing a project file of an older data-format version up by one step:
// 90 -> 091 -> 100 -> 101 -> 102 -> 103. Each step first copies the file to a backup beside it.
#pragma once

#include <string>


namespace qc {

class CoreContext;

// Whether a step starts at version (the `Version` text read as a number).
bool HasUpgradeStep(int version);

// The backup of a step: the project's folder + the trimmed version text + the file name
// less its last four characters + ".bak" ("/cal/club.qlf" at "101" -> "/cal/101club.bak").
std::string UpgradeBackupPath(const std::string& projectPath, const std::string& versionText);

// One step of the project file at path, which must be closed, from versionText (as
// stored). Logs the step's line. On failure reports it through the host and the log and
// returns false; the project file is then unchanged (the backup may stay).
bool UpgradeProject(CoreContext& context, const std::string& path, const std::string& versionText);

}  // namespace qc
