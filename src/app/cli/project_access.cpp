#include "cli/project_access.h"

#include <filesystem>
#include <system_error>

#include "cli/cli.h"
#include "core/app_state.h"
#include "project/old_data.h"
#include "project/project_file.h"

namespace qc::cli {

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

bool OpenNamedProject(const std::string& path, const std::string& consequence) {
  App().ProjectPath = AbsolutePath(path);
  if (OpenProject() == ProjectStatus::Ok) return true;
  Fail("The calendar " + App().ProjectPath + " could not be opened" + consequence);
  return false;
}

void CloseAfterAutoRun() {
  if (const int deleted = DeleteOldCalendarData(); deleted > 0)
    Report("Deleted " + std::to_string(deleted) + " old single events from " + App().ProjectPath +
           ".");
  CloseProject();
}

}  // namespace qc::cli
