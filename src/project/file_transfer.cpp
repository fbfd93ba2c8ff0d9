/*
 * Replaces files in one step: data goes to a temporary file in the target's folder, is flushed to
 * disk, then renamed over the target, and the folder is synced so the rename lasts. MoveFile tries
 * a plain rename first and copies only when source and target are on different devices. Failures
 * come back as text through an error parameter, each naming what failed and the system's reason.
 */
#include "project/file_transfer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include "core/file_io.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace qc {
namespace {

namespace fs = std::filesystem;

bool Flush(std::FILE* file) {
#ifdef _WIN32
  return std::fflush(file) == 0;
#else
  // On POSIX, fsync after fflush puts the data on disk before any rename can expose it; on Windows
  // only the buffers are flushed.
  return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
#endif
}

// A rename is only durable once the folder that holds the name is on disk as well.
void FlushFolder(const fs::path& folder) {
#ifndef _WIN32
  // A folder that cannot be opened is skipped: the rename has already happened.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#else
  (void)folder;
#endif
}

std::string SystemError(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

}  // namespace

std::string UnusedTemporaryName(const fs::path& folder) {
  std::string name;
  std::error_code ec;
  // Draws names until one does not exist; a failing exists check also ends the loop.
  do name = TemporaryFileName(folder.string());
  while (fs::exists(name, ec));
  return name;
}

std::string CopyToTemporary(const std::string& from, const fs::path& folder, std::string& error) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) {
    error = SystemError("reading " + from, errno);
    return {};
  }
  std::string temp;
  std::FILE* out = CreateTemporaryFile(folder.string(), temp);
  if (!out) {
    error = SystemError("making a temporary file in " + folder.string(), errno);
    std::fclose(in);
    return {};
  }
  // The first failure: what failed and the system's reason.
  std::string failed;
  int failure = 0;
  // Keeps only the first failure; errno is taken before anything else can change it.
  const auto fail = [&](std::string what) {
    const int reason = errno;
    if (!failed.empty()) return;
    failed = std::move(what);
    failure = reason;
  };
  char block[65536];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, in)) > 0)
    if (std::fwrite(block, 1, got, out) != got) {
      fail("writing " + temp);
      break;
    }
  if (std::ferror(in)) fail("reading " + from);
  if (!Flush(out)) fail("writing " + temp);
  // fclose can fail while writing out buffered data, so its result counts as a write failure.
  if (std::fclose(out) != 0) fail("writing " + temp);
  std::fclose(in);
  std::error_code ec;
  if (failed.empty()) {
    // The copy gets the source's permissions; a failure to set them is ignored.
    fs::permissions(temp, fs::status(from, ec).permissions(), ec);
    return temp;
  }
  error = SystemError(failed, failure);
  // On failure the temporary file is removed and the empty name tells the caller so.
  fs::remove(temp, ec);
  return {};
}

bool PutInPlace(const std::string& temporary, const std::string& target, std::string& error) {
  std::error_code ec;
  // Within one folder the rename replaces the target at once; a failed rename still removes the
  // temporary file.
  fs::rename(temporary, target, ec);
  if (ec) {
    error = "replacing " + target + ": " + ec.message();
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  FlushFolder(fs::path(target).parent_path());
  return true;
}

bool CopyOver(const std::string& from, const std::string& to, std::string& error) {
  // The temporary file is made in the target's own folder, so the rename never crosses devices.
  const std::string temp = CopyToTemporary(from, fs::path(to).parent_path(), error);
  return !temp.empty() && PutInPlace(temp, to, error);
}

void RenameFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
  fs::rename(from, to, ec);
}

Moved MoveFile(const std::string& from, const std::string& to, std::string& error,
               RenameFunction rename) {
  std::error_code ec;
  rename(from, to, ec);
  if (!ec) {
    FlushFolder(fs::path(to).parent_path());
    return Moved::Renamed;
  }
  // Only a cross-device rename falls back to copying; any other failure ends the move.
  if (ec != std::errc::cross_device_link) {
    error = "moving " + from + " to " + to + " failed: " + ec.message();
    return Moved::Not;
  }
  std::string reason;
  if (!CopyOver(from, to, reason)) {
    error = "copying " + from + " to " + to + " failed: " + reason;
    return Moved::Not;
  }
  // Copied, unlike Renamed, leaves the source file where it was.
  return Moved::Copied;
}

}  // namespace qc
