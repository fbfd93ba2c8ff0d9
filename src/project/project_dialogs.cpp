#include "project/project_dialogs.h"

#include <filesystem>
#include <system_error>

#include "core/app_state.h"
#include "core/paths.h"
#include "core/text.h"

namespace qc {

FileChoice DialogInProjectFolder(FileChoice::Mode mode, std::string title, std::string filter,
                                 std::string fileName, bool mustExist) {
  FileChoice choice;
  choice.mode = mode;
  choice.title = std::move(title);
  choice.filter = std::move(filter);
  choice.initialFolder = AddBackslash(GetDirectoryPart(App().ProjectPath));
  choice.fileName = std::move(fileName);
  choice.mustExist = mustExist;
  return choice;
}

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return ToLower(fs::absolute(a, ec).lexically_normal().string()) ==
         ToLower(fs::absolute(b, ec).lexically_normal().string());
}

std::string BesideProject(const std::string& projectPath, const std::string& prefix,
                          const std::string& suffix) {
  const std::filesystem::path project(Trim(projectPath));
  std::string name = project.filename().string();
  name.resize(name.size() > 4 ? name.size() - 4 : 0);
  return (project.parent_path() / (prefix + name + suffix)).string();
}

}  // namespace qc
