// What the last complete generation made each of its files (pages, calendar files, feeds)
// from, kept beside them, so that a run builds only files whose inputs changed. Each entry
// holds the file's fingerprint and the size and modification time the file had when the
// run ended: a file changed since (by hand, or by a later run that did not complete) no
// longer matches its entry and is built again. The record is hidden, so it is never
// published.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace qc {

inline constexpr const char* kFileRecordName = ".quillion-sources";

struct FileStamp {
  std::uintmax_t size = 0;
  std::int64_t modified = 0;  // nanoseconds of the file system's clock
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The size and modification time of the regular file at path; nothing when there is none.
std::optional<FileStamp> StampOf(const std::string& path);

struct FileEntry {
  std::string fingerprint;
  FileStamp stamp;
};
// By file name.
using FileRecord = std::unordered_map<std::string, FileEntry>;

// The record in folder; empty when there is none or it cannot be read (a damaged line is
// left out: its page is then built again).
FileRecord ReadFileRecord(const std::string& folder);

// Replaces the record in folder with the given fingerprints (by file name), each with its
// file's stamp as it is now; a name whose file is missing is left out. Leaves the file
// alone when it would not change. False, with the reason in error, when it cannot be
// written.
// known: stamps already read in this run of files not written since, taken instead of
// reading them again.
bool WriteFileRecord(const std::string& folder,
                     const std::unordered_map<std::string, std::string>& fingerprints,
                     const std::unordered_map<std::string, FileStamp>& known, std::string& error);

// Forgets every file: the next run builds them all.
void RemoveFileRecord(const std::string& folder);

}  // namespace qc
