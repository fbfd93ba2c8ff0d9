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
  std::error_code ec;
  std::vector<std::string> leftovers;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    if (IsReplacementLeftover(name) && it->is_regular_file(typeError)) leftovers.push_back(name);
  }
  if (ec) {
    log.WriteLog("Unable to look for leftover temporary files in " + folder + ": " + ec.message(),
                 kLevelErrorsOnly);
  }
  for (const std::string& name : leftovers) {
    const std::string path = JoinPath(folder, name);
    log.WriteLog("Deleting leftover temporary file " + path, kLevelTerse);
    std::error_code removeError;
    if (!fs::remove(path, removeError) && removeError) {
      log.WriteLog(
          "Unable to delete leftover temporary file " + path + ": " + removeError.message(),
          kLevelErrorsOnly);
    }
  }
}

}  // namespace qc
