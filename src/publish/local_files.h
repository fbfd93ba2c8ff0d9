// The local side of a synchronisation: the files of the calendar's folder and their times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "publish/listing_date.h"

namespace qc {

struct LocalFolderListing {
  bool ok = false;
  std::string error;  // why the folder could not be read, when not ok
  // Full paths (folder + name) of the ordinary files directly inside the folder, sorted by
  // name; hidden files (names starting with '.') and sub-folders are left out.
  std::vector<std::string> files;
};

// Lists folder (given with its trailing separator). A folder that does not exist or
// cannot be read is not ok: it must never pass for an empty one.
LocalFolderListing ListLocalFiles(const std::string& folder);

// The file's length in bytes and its last-modified local time, to the minute; nothing
// when the file cannot be read.
struct LocalFileFacts {
  std::uint64_t size = 0;
  ListingTime modified;
};
std::optional<LocalFileFacts> ReadLocalFileFacts(const std::string& path);

// Whether the local file at path must never be published, whatever the settings: a
// calendar project's own file by its name (IsProjectFileName), or a project under any
// other name (a database that opens with the project password). Only a file that could be
// a database (whole pages of 512 bytes, not plain text) is opened to tell.
bool NeverPublished(const std::string& path, const std::string& projectPassword);

}  // namespace qc
