#include "generator/output_record.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/file_io.h"
#include "core/paths.h"

namespace qc {

namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec) || ec;
}

}  // namespace

bool MarkGenerationStarted(const std::string& folder, std::string& error) {
  return ReplaceFileContent(JoinPath(folder, kGenerationMarkName), "", &error);
}

bool RecordGenerationComplete(const std::string& folder, std::string& error) {
  std::optional<std::vector<std::string>> names = RegularFileNames(folder, &error);
  if (!names) return false;
  std::erase_if(*names, [](const std::string& name) {
    return name.empty() || name.front() == '.' || IsReplacementLeftover(name);
  });
  std::sort(names->begin(), names->end());
  std::string text;
  for (const std::string& name : *names) text += name + '\n';
  // A run that changed nothing leaves the folder untouched, its record included.
  const std::string recordPath = JoinPath(folder, kCompleteRecordName);
  if (ReadWholeFile(recordPath) != text &&
      !ReplaceFileContent(recordPath, text, &error, OnDisk::BeforeRename))
    return false;
  std::error_code removeError;
  fs::remove(JoinPath(folder, kGenerationMarkName), removeError);
  if (removeError) {
    error = removeError.message();
    return false;
  }
  return true;
}

OutputFolderState ReadOutputFolderState(const std::string& folder) {
  OutputFolderState state;
  // A mark that cannot even be looked at counts as present: deleting less is the safe side.
  state.incomplete = Exists(JoinPath(folder, kGenerationMarkName));
  const std::string recordPath = JoinPath(folder, kCompleteRecordName);
  if (const std::optional<std::string> text = ReadWholeFile(recordPath)) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text->size()) {
      std::size_t end = text->find('\n', start);
      if (end == std::string::npos) end = text->size();
      if (end > start) names.push_back(text->substr(start, end - start));
      start = end + 1;
    }
    state.lastCompleteFiles = std::move(names);
  } else if (Exists(recordPath)) {
    // A record that is there but cannot be read names nothing: the folder is treated as
    // incomplete without a record, so no remote file is deleted on its account.
    state.incomplete = true;
  }
  return state;
}

}  // namespace qc
