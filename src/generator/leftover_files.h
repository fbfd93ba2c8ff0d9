// Removing the temporary files a killed run left in the output folder: a page or graphic
// is written beside its target and renamed over it, so a kill between the two leaves a
// file that no page refers to and that must never be published.
#pragma once

#include <string>

namespace qc {

class ActivityLog;

// Deletes every regular file of folder (not its sub-folders) whose name is one that
// ReplaceFileContent gives its temporary files, logging each. Failures are logged and
// never end the run.
void RemoveLeftoverTempFiles(const std::string& folder, ActivityLog& log);

}  // namespace qc
