// Copying and moving project and backup files so that no file is ever half there: a copy
// is written to a temporary file in the target's folder, flushed to disk, and only then
// renamed over the target, whose old content stays whole until that moment.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace qc {

// A name in folder that no file has, of the form of the program's other temporary files
// ("~qc" digits ".tmp"); the file is not made.
std::string UnusedTemporaryName(const std::filesystem::path& folder);

// A new temporary file in folder holding a copy of from, with from's permissions, flushed
// to disk. Empty on failure (nothing is left behind), with the reason in error.
std::string CopyToTemporary(const std::string& from, const std::filesystem::path& folder,
                            std::string& error);

// Renames temporary over target and makes the rename itself durable. On failure removes
// temporary, leaves target as it was and puts the reason in error.
bool PutInPlace(const std::string& temporary, const std::string& target, std::string& error);

// Copies from over to; a file at to keeps its old content until the copy is complete.
// On failure to is as it was and error holds the reason.
bool CopyOver(const std::string& from, const std::string& to, std::string& error);

enum class Moved { Not, Renamed, Copied };

using RenameFunction = void (*)(const std::filesystem::path& from,
                                const std::filesystem::path& to, std::error_code& ec);
// std::filesystem::rename.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to,
                std::error_code& ec);

// Renames from to to, replacing a file there. Where no rename can do it because the two
// lie on different file systems, copies from over to instead and leaves from in place:
// the caller removes it once nothing can fail any more. Not means nothing changed and
// error says why.
Moved MoveFile(const std::string& from, const std::string& to, std::string& error,
               RenameFunction rename = RenameFile);

}  // namespace qc
