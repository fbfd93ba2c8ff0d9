/*
 * Reads the local side of a synchronisation from the file system. It lists the folder's ordinary
 * files, gives each file's size and local modification time to the minute, and tells whether a
 * file is a calendar project that must stay local.
 */
#include "publish/local_files.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/dates.h"
#include "core/file_io.h"
#include "core/paths.h"
#include "project/database.h"
#include "project/export_target.h"
#include "publish/sync_rules.h"

namespace qc {

namespace fs = std::filesystem;

LocalFolderListing ListLocalFiles(const std::string& folder) {
  LocalFolderListing listing;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    listing.error = "The local folder " + folder + " does not exist";
    return listing;
  }
  fs::directory_iterator it(folder, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    // An entry whose type cannot be read is skipped rather than failing the listing; only an error
    // from the iteration itself stops it.
    if (name.empty() || name.front() == '.' || !it->is_regular_file(typeError)) continue;
    listing.files.push_back(folder + name);
  }
  // The files found so far are dropped, so a half-read folder is never offered as its whole
  // content.
  if (ec) {
    listing.error = "The local folder " + folder + " cannot be read: " + ec.message();
    listing.files.clear();
    return listing;
  }
  std::sort(listing.files.begin(), listing.files.end());
  listing.ok = true;
  return listing;
}

std::optional<LocalFileFacts> ReadLocalFileFacts(const std::string& path) {
  const std::optional<FileFacts> file = ReadFileFacts(path);
  if (!file) return std::nullopt;
  LocalFileFacts facts;
  facts.size = file->size;
  // The file clock is converted to the system clock, cut to whole seconds and then to local time.
  // Seconds are then dropped to match the minute precision of listing times.
  const auto system = std::chrono::file_clock::to_sys(file->modified);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return std::nullopt;
  facts.modified.day = DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  facts.modified.minutes = local.tm_hour * 60 + local.tm_min;
  return facts;
}

bool NeverPublished(const std::string& path, const std::string& projectPassword) {
  if (IsProjectFileName(GetFileNamePart(path))) return true;
  // Every database file is a whole number of pages, and its pages are no text.
  constexpr std::uint64_t kSmallestPage = 512;
  const std::optional<FileFacts> file = ReadFileFacts(path);
  // Cheap tests come first: an empty file, a size not a multiple of 512, or plain text is never
  // opened.
  if (!file || file->size == 0 || file->size % kSmallestPage != 0 || IsPlainTextFile(path))
    return false;
  try {
    Database::Open(path, projectPassword);
    return true;
  } catch (const DatabaseError&) {
    return false;
  }
}

}  // namespace qc
