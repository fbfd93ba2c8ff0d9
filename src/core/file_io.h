// Whole-file reading and crash-safe replacing of files: pages, graphics, skeletons and
// settings files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qc {

// The file's bytes; nothing when it cannot be opened or read (including a file too large
// for memory).
std::optional<std::string> ReadWholeFile(const std::string& path);

// How sure a replacement must be to survive a power cut.
enum class OnDisk {
  WhenConvenient,  // the system writes the data back in its own time (pages, graphics)
  BeforeRename,    // the data is flushed before the rename (settings)
};

// Writes content to a temporary file in the target's folder and renames it over path, so
// the old file stays whole until the new one is complete; an existing file's permissions
// are kept. On failure the temporary file is removed, path is untouched, and error (when
// given) receives the reason.
bool ReplaceFileContent(const std::string& path, std::string_view content,
                        std::string* error = nullptr,
                        OnDisk durability = OnDisk::WhenConvenient);

// The same with content written in pieces: write puts them into the open file and
// answers false when it could not.
bool ReplaceFileContent(const std::string& path, const std::function<bool(std::FILE*)>& write,
                        std::string* error = nullptr,
                        OnDisk durability = OnDisk::WhenConvenient);

// Writes content to path when no file of that name exists yet, as a copy would: there is
// no old file to keep whole. Exists: a file (or anything else) of that name is there and
// nothing was done. Failed: error (when given) receives the reason, and no partial file is
// left.
enum class NewFileResult { Written, Exists, Failed };
NewFileResult WriteNewFile(const std::string& path, std::string_view content,
                           std::string* error = nullptr);

// Writes content to path as ReplaceFileContent does, except where the caller found no file
// there (foundNone): then it is written in place with WriteNewFile, and replaced after all if
// one appeared meanwhile. False, with the reason in error, when it failed.
bool WriteFileContent(const std::string& path, std::string_view content, bool foundNone,
                      std::string* error);

// The size and last modification time of the regular file at path, read in one call;
// nothing when there is no such file.
struct FileFacts {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified;
};
std::optional<FileFacts> ReadFileFacts(const std::string& path);

// The names of the regular files (links to one included) directly in folder, in no order;
// nothing, with the reason in error, when the folder cannot be read. Cheap for a folder of
// tens of thousands of files: no path is built for an entry.
std::optional<std::vector<std::string>> RegularFileNames(const std::string& folder,
                                                         std::string* error = nullptr);

// True for the name (without folder) of a temporary file that ReplaceFileContent makes
// beside its target: "~qc" digits ".tmp". Only a process killed mid-replacement leaves
// one behind; such a file is never part of any output.
bool IsReplacementLeftover(std::string_view fileName);

// A name for a temporary file in folder (given without a trailing separator or empty for
// the current folder), of the form IsReplacementLeftover recognises; nothing is made.
std::string TemporaryFileName(const std::string& folder);
// Creates a new temporary file in folder, never reusing an existing one, and returns it
// open for writing with its path in path; nullptr (errno set) when none could be made.
std::FILE* CreateTemporaryFile(const std::string& folder, std::string& path);

}  // namespace qc
