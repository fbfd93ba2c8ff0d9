// What a publish may learn from an output folder about the generations that filled it.
// A generation marks the folder before it writes anything and, when it runs to its end,
// records the names of the folder's files and removes the mark. A mark that stays tells a
// later publish that the folder may lack pages the live site still needs; the record
// names the files of the last complete generation, which must then stay on the server.
// Both files are hidden, so they are never published.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qc {

inline constexpr const char* kGenerationMarkName = ".quillion-generating";
inline constexpr const char* kCompleteRecordName = ".quillion-complete";

// Marks folder as being filled by a generation. False (with the reason in error) when the
// mark cannot be written.
bool MarkGenerationStarted(const std::string& folder, std::string& error);

// Records the names of folder's ordinary, visible files (those a publish sends), replacing
// the last record whole, then removes the mark. False (with the reason in error) when the
// record cannot be written; the mark then stays.
bool RecordGenerationComplete(const std::string& folder, std::string& error);

struct OutputFolderState {
  // A generation began and did not run to its end (or the mark could not be removed).
  bool incomplete = false;
  // The files the last complete generation left, as recorded; nothing when the folder
  // has no record (a folder of older builds, or none ever completed).
  std::optional<std::vector<std::string>> lastCompleteFiles;
};

OutputFolderState ReadOutputFolderState(const std::string& folder);

}  // namespace qc
