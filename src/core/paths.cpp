/*
 * Splits, joins and checks paths by string work on the chosen style's separator; each function
 * trims spaces first, and only CheckPath touches the disk. CheckPath splits a path into folder and
 * name and walks the folder's steps from PathWalkSteps, creating missing ones when asked. It then
 * looks for the file without regard to case and may create it empty.
 */
#include "core/paths.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/text.h"

namespace qc {
namespace fs = std::filesystem;

char Separator(PathStyle style) { return style == PathStyle::Windows ? '\\' : '/'; }

std::string AddBackslash(std::string_view path, PathStyle style) {
  std::string p = Trim(path);
  if (p.empty()) return p;
  if (p.back() != Separator(style)) p.push_back(Separator(style));
  return p;
}

std::string GetDirectoryPart(std::string_view path, PathStyle style) {
  const std::string p = Trim(path);
  const auto last = p.rfind(Separator(style));
  // A separator at position 0 does not count, so "/club.qlf" has no folder part here; CheckPath
  // puts the root back.
  if (last == std::string::npos || last == 0) return {};
  return p.substr(0, last);
}

std::string GetFileNamePart(std::string_view path, PathStyle style) {
  const std::string p = Trim(path);
  const auto last = p.rfind(Separator(style));
  if (last != std::string::npos && last > 0) return p.substr(last + 1);
  // Covers a name with no separator and one whose only separator is first: "/club.qlf" gives
  // "club.qlf".
  if (!p.empty() && (p.front() == '\\' || p.front() == '/')) return p.substr(1);
  return p;
}

std::string GetFileExtension(std::string_view text) {
  const std::string t = Trim(text);
  // The last dot anywhere counts, even inside a folder name: "a.b/c" gives "b/c".
  const auto dot = t.rfind('.');
  if (dot == std::string::npos) return {};
  return t.substr(dot + 1);
}

bool IsBareFileName(std::string_view text) {
  return text.find('\\') == std::string_view::npos && text.find('/') == std::string_view::npos;
}

std::string JoinPath(std::string_view folder, std::string_view name, PathStyle style) {
  // An empty folder stays empty, so the result is then the name less its leading separators.
  std::string out = AddBackslash(folder, style);
  std::string_view n = name;
  while (!n.empty() && n.front() == Separator(style)) n.remove_prefix(1);
  out.append(n);
  return out;
}

std::vector<std::string> PathWalkSteps(const std::string& folder, PathStyle style) {
  const char sep = Separator(style);
  std::vector<std::string> steps;
  std::size_t pos = 0;
  if (folder.size() >= 2 && folder[0] == sep && folder[1] == sep) {
    // Network path: the first step takes server and share as a whole.
    const auto afterServer = folder.find(sep, 2);
    // A network path without a share, or whose share has no trailing separator, is one step as
    // given.
    if (afterServer == std::string::npos) return {folder};
    pos = folder.find(sep, afterServer + 1);
    if (pos == std::string::npos) return {folder};
    steps.push_back(folder.substr(0, pos + 1));
    ++pos;
  }
  while (pos < folder.size()) {
    const auto next = folder.find(sep, pos);
    // Text after the last separator is not a step, so a folder path must end with a separator for
    // its last folder to be checked.
    if (next == std::string::npos) break;
    steps.push_back(folder.substr(0, next + 1));
    pos = next + 1;
  }
  return steps;
}

namespace {

bool FileExistsNoCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (fs::is_regular_file(folder / name, ec)) return true;
  const std::string wanted = ToLower(name);
  // When the exact name is not a regular file, the folder is scanned case-blind; a folder that
  // cannot be read ends the scan with false.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (ToLower(it->path().filename().string()) == wanted && it->is_regular_file(ec)) return true;
  }
  return false;
}

}  // namespace

bool CheckPath(bool create, std::string_view path, PathStyle style) {
  const std::string trimmed = Trim(path);
  if (trimmed.empty()) return false;
  const std::string name = GetFileNamePart(trimmed, style);
  std::string folder = AddBackslash(GetDirectoryPart(trimmed, style), style);
  // A path directly under the root ("/club.qlf") has the root as its folder.
  if (folder.empty() && trimmed.front() == Separator(style) && trimmed.size() > 1)
    folder = std::string(1, Separator(style));
  try {
    std::error_code ec;
    for (const auto& step : PathWalkSteps(folder, style)) {
      if (fs::is_directory(step, ec)) continue;
      if (!create) return false;
      if (!fs::create_directory(step, ec) && !fs::is_directory(step, ec)) return false;
    }
    if (name.empty()) return true;
    const fs::path folderPath = folder.empty() ? fs::path(".") : fs::path(folder);
    if (FileExistsNoCase(folderPath, name)) return true;
    if (!create) return false;
    const fs::path file = folderPath / name;
    // Nothing under the name matched as a regular file, so whatever exists there is something else
    // and is not replaced.
    if (fs::exists(file, ec)) return false;  // a folder of that name
    // Append mode creates a missing file and does not truncate one made meanwhile.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    return out.good() && fs::is_regular_file(file, ec);
  } catch (...) {
    return false;
  }
}

}  // namespace qc
