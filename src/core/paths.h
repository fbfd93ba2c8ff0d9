// Path functions with the program's exact rules. Every function trims blanks from its
// argument first. The "backslash" of the names is the separator of the chosen PathStyle:
// '/' for Posix paths, '\' for Windows paths. Folder paths carry one trailing separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qc {

enum class PathStyle { Posix, Windows };

// The style of the platform the program runs on.
constexpr PathStyle NativePathStyle() {
#ifdef _WIN32
  return PathStyle::Windows;
#else
  return PathStyle::Posix;
#endif
}

char Separator(PathStyle style = NativePathStyle());

// Trimmed path with one separator appended when it does not end with one; empty stays empty.
std::string AddBackslash(std::string_view path, PathStyle style = NativePathStyle());
// Trimmed path up to (not including) its last separator; a separator in the first position
// does not count. Empty when there is none: "C:\cal\club.qlf" -> "C:\cal", "\club.qlf" -> "".
std::string GetDirectoryPart(std::string_view path, PathStyle style = NativePathStyle());
// Trimmed path after its last separator; without a separator after the first character,
// the trimmed text less a leading '\' or '/'.
std::string GetFileNamePart(std::string_view path, PathStyle style = NativePathStyle());
// Trimmed text after its last dot (anywhere in the text); empty without a dot.
std::string GetFileExtension(std::string_view text);
// True when the text holds neither '\' nor '/' (the empty text is bare).
bool IsBareFileName(std::string_view text);
// Whether every folder of the path and, when it names a file, the file exist; with create,
// makes what is missing (folders, and an empty file). File-system failures answer false.
bool CheckPath(bool create, std::string_view path, PathStyle style = NativePathStyle());

// The folders CheckPath tests for a folder path (with its trailing separator), shortest
// first: "C:\cal\" gives "C:\", "C:\cal\"; a network folder "\\srv\share\x\" starts
// with "\\srv\share\" as one step.
std::vector<std::string> PathWalkSteps(const std::string& folder,
                                       PathStyle style = NativePathStyle());

// Joins a folder and a name with exactly one separator between them.
std::string JoinPath(std::string_view folder, std::string_view name,
                     PathStyle style = NativePathStyle());

}  // namespace qc
