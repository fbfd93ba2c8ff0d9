// Whole-file reading and crash-safe replacing of files, for pages, graphics and skeletons.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qc {

// The file's bytes; nothing when it cannot be opened or read (including a file too large
// for memory).
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes content to a temporary file in the target's folder and renames it over path, so
// the old file stays whole until the new one is complete. On failure the temporary file
// is removed, path is untouched, and error (when given) receives the reason.
bool ReplaceFileContent(const std::string& path, std::string_view content,
                        std::string* error = nullptr);

}  // namespace qc
