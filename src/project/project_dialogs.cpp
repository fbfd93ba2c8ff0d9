/*
 * Serves the project commands' file needs: a dialog request opening in the project's folder, a
 * test whether two paths name one file, and names for files made beside a project. SameFile asks
 * the file system once either path exists, and otherwise compares absolute, normalized paths.
 */
#include "project/project_dialogs.h"

#include <filesystem>
#include <system_error>

#include "core/app_state.h"
#include "core/paths.h"
#include "core/text.h"

namespace qc {

FileChoice DialogInProjectFolder(const std::string& projectPath, FileChoice::Mode mode,
                                 std::string title, std::string filter, std::string fileName,
                                 bool mustExist) {
  FileChoice choice;
  choice.mode = mode;
  choice.title = std::move(title);
  choice.filter = std::move(filter);
  // The dialog opens in the folder holding the project file, with a trailing backslash added.
  choice.initialFolder = AddBackslash(GetDirectoryPart(projectPath));
  choice.fileName = std::move(fileName);
  choice.mustExist = mustExist;
  return choice;
}

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  // A blank or all-space path names no file, so it never matches anything, itself included.
  if (Trim(a).empty() || Trim(b).empty()) return false;
  std::error_code ec;
  const bool aExists = fs::exists(a, ec);
  const bool bExists = fs::exists(b, ec);
  // The file system knows best which spellings name one file: letter case counts on one
  // and not on another, and links lead elsewhere.
  if (aExists || bExists) return aExists && bExists && fs::equivalent(a, b, ec) && !ec;
  // When neither path exists, weakly_canonical resolves "." and ".." without the files being
  // there; an error means the paths are not reported as the same.
  const fs::path first = fs::weakly_canonical(fs::absolute(a, ec), ec);
  if (ec) return false;
  const fs::path second = fs::weakly_canonical(fs::absolute(b, ec), ec);
  // Path equality compares component by component with case counting, so "/A/x" and "/a/x" differ
  // here.
  return !ec && first == second;
}

std::string BesideProject(const std::string& projectPath, const std::string& prefix,
                          const std::string& suffix) {
  const std::filesystem::path project(Trim(projectPath));
  std::string name = project.filename().string();
  // Exactly four characters are dropped whatever the extension; a name of four or fewer, such as
  // "a.db", leaves only prefix + suffix.
  name.resize(name.size() > 4 ? name.size() - 4 : 0);
  // A project path with no folder gives the bare new name, relative to the current folder.
  return (project.parent_path() / (prefix + name + suffix)).string();
}

}  // namespace qc
