/*
 * Lists the folder's regular files, keeps those that IsReplacementLeftover accepts, and removes
 * each of them, writing every deletion and every failure to the log.
 */
#include "generator/leftover_files.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/activity_log.h"
#include "core/file_io.h"
#include "core/paths.h"

namespace qc {

void RemoveLeftoverTempFiles(const std::string& folder, ActivityLog& log) {
  namespace fs = std::filesystem;
  std::vector<std::string> leftovers;
  std::string error;
  if (const auto names = RegularFileNames(folder, &error)) {
    for (const std::string& name : *names) {
      if (IsReplacementLeftover(name)) leftovers.push_back(name);
    }
  } else {
    // A listing failure is logged and leaves nothing to delete.
    log.WriteLog("Unable to look for leftover temporary files in " + folder + ": " + error,
                 kLevelErrorsOnly);
  }
  for (const std::string& name : leftovers) {
    const std::string path = JoinPath(folder, name);
    log.WriteLog("Deleting leftover temporary file " + path, kLevelTerse);
    std::error_code removeError;
    // remove answers false with no error code when the file is already gone, so only real failures
    // are logged.
    if (!fs::remove(path, removeError) && removeError) {
      log.WriteLog(
          "Unable to delete leftover temporary file " + path + ": " + removeError.message(),
          kLevelErrorsOnly);
    }
  }
}

}  // namespace qc
