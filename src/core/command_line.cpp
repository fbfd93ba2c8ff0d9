/*
 * Turns one command-line text into a request, then picks the project to open from it.
 * ParseCommandLine first removes every standalone "-minimized", then checks whether the line ends
 * in an auto-run word. Only when no such word ends it is the whole line read as an existing or new
 * .qlf path. ChooseProject then takes the first non-empty choice in a fixed order, so what it
 * returns depends on which fields the parse filled in.
 */
#include "core/command_line.h"

#include "core/paths.h"
#include "core/text.h"

namespace qc {
namespace {

// True when CheckPath accepts the path and the extension of its file name, lower-cased, is qlf.
bool IsProjectFile(const std::string& path, PathStyle style) {
  return CheckPath(false, path, style) &&
         ToLower(GetFileExtension(GetFileNamePart(path, style))) == "qlf";
}

bool EndsWithNoCase(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && EqualsNoCase(text.substr(text.size() - word.size()), word);
}

// Takes out "-minimized" where it stands as a word of its own; reports whether it did.
bool TakeMinimizedOption(std::string& line) {
  static constexpr std::string_view kOption = "-minimized";
  bool found = false;
  const std::string lower = ToLower(line);
  std::size_t pos = lower.size();
  // Searching backward with rfind lets erase shorten line without moving any position still to be
  // searched, because every later hit is already handled. For example, "a.qlf -minimized" erases
  // at 6 and leaves "a.qlf ", while "-minimizedx" stays as it is.
  while (pos > 0) {
    const auto hit = lower.rfind(kOption, pos - 1);
    if (hit == std::string::npos) break;
    const std::size_t end = hit + kOption.size();
    const bool wordStart = hit == 0 || line[hit - 1] == ' ';
    const bool wordEnd = end == line.size() || line[end] == ' ';
    if (wordStart && wordEnd) {
      line.erase(hit, kOption.size());
      found = true;
    }
    pos = hit;
  }
  return found;
}

}  // namespace

CommandLineRequest ParseCommandLine(std::string_view commandLine, PathStyle style) {
  CommandLineRequest request;
  std::string line = Trim(commandLine);
  const bool minimized = TakeMinimizedOption(line);
  line = Trim(line);

  // The word only has to end the line, not stand apart from it. The first word that matches
  // returns, and the project is everything before it, including any separating space;
  // ChooseProject trims it.
  for (std::string_view word : {"generate", "publish", "genpub"}) {
    if (!EndsWithNoCase(line, word)) continue;
    request.autoRunRequested = true;
    request.autoRunAction = std::string(word);
    request.autoRunProject = line.substr(0, line.size() - word.size());
    if (IsProjectFile(request.autoRunProject, style)) {
      request.autoRunAccepted = true;
      request.startMinimized = minimized;
    } else {
      request.warning = "The file specified for this autorun session (" + request.autoRunProject +
                        ") does not exist, or is of the wrong type, please check the file and "
                        "try again.";
    }
    return request;
  }
  // An empty line leaves every field at its default, so ChooseProject falls through to the last
  // open file.
  if (line.empty()) return request;
  // A .qlf path that CheckPath rejects becomes a new project; any other text leaves both fields
  // empty and sets no warning.
  if (IsProjectFile(line, style))
    request.plainProject = line;
  else if (ToLower(GetFileExtension(GetFileNamePart(line, style))) == "qlf" &&
           !CheckPath(false, line, style))
    request.newProject = line;
  return request;
}

std::string ChooseProject(const CommandLineRequest& request, const std::string& lastOpenFile,
                          const std::string& appFolder, PathStyle style) {
  if (!request.plainProject.empty()) return request.plainProject;
  if (!request.newProject.empty()) return request.newProject;
  if (request.autoRunAccepted) return Trim(request.autoRunProject);
  // The last open file only has to be non-empty once trimmed; it is returned as stored, untrimmed.
  if (!Trim(lastOpenFile).empty() && CheckPath(false, lastOpenFile, style)) return lastOpenFile;
  return AddBackslash(appFolder, style) + "quillion.qlf";
}

}  // namespace qc
