/*
 * Reads and writes whole files. A new file is created exclusively by WriteNewFile. An existing
 * file is replaced by writing a "~qc<digits>.tmp" file beside it and renaming that over the
 * target, so the target only changes once the new content is fully written and closed.
 * IsReplacementLeftover recognizes those temporary names, and WriteFileContent chooses between the
 * create and replace paths. POSIX builds use system calls directly; other builds use
 * std::filesystem and stdio for the same results.
 */
#include "core/file_io.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qc {

namespace fs = std::filesystem;

// Only regular files are read. Memory is reserved from file_size when it is known, and any
// std::exception, such as a failed allocation, gives nullopt.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  try {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content;
    const auto size = fs::file_size(path, ec);
    if (!ec) content.reserve(size);
    char block[65536];
    // The gcount test keeps the final partial block, where read reports failure but still
    // delivered bytes.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
      content.append(block, static_cast<std::size_t>(in.gcount()));
      if (in.eof()) break;
    }
    if (in.bad()) return std::nullopt;
    return content;
  } catch (const std::exception&) {  // a file larger than memory allows
    return std::nullopt;
  }
}

namespace {

constexpr std::string_view kLeftoverPrefix = "~qc";
constexpr std::string_view kLeftoverSuffix = ".tmp";

}  // namespace

std::string TemporaryFileName(const std::string& folder) {
  // One generator for the process, seeded once. Names can repeat, which is why creation opens them
  // exclusively.
  static std::mt19937_64 random{std::random_device{}()};
  return (fs::path(folder) / (std::string(kLeftoverPrefix) +
                              std::to_string(random() % 1000000000ULL) +
                              std::string(kLeftoverSuffix)))
      .string();
}

std::FILE* CreateTemporaryFile(const std::string& folder, std::string& path) {
  std::FILE* file = nullptr;
  // "wbx" fails on an existing name, so a collision just draws another. After 16 failures the
  // result is nullptr, path holds the last name tried and errno comes from the last fopen.
  for (int attempt = 0; attempt < 16 && !file; ++attempt) {
    path = TemporaryFileName(folder);
    file = std::fopen(path.c_str(), "wbx");  // x: never reuse someone else's file
  }
  return file;
}

NewFileResult WriteNewFile(const std::string& path, std::string_view content, std::string* error) {
  auto fail = [&](int number) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(number);
    return NewFileResult::Failed;
  };
#ifndef _WIN32
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  // O_EXCL lets an existing file be reported as Exists without being touched; any other open error
  // is Failed with its message.
  if (fd < 0) return errno == EEXIST ? NewFileResult::Exists : fail(errno);
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t wrote = ::write(fd, content.data() + done, content.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as ENOSPC so the loop cannot spin. The partial file is unlinked
    // so no half-written new file remains.
    if (wrote <= 0) {
      const int number = wrote < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(path.c_str());
      return fail(number);
    }
    done += static_cast<std::size_t>(wrote);
  }
  // close can report earlier write failures, so its error also fails the write and removes the
  // file.
  if (::close(fd) != 0) {
    const int number = errno;
    ::unlink(path.c_str());
    return fail(number);
  }
  return NewFileResult::Written;
#else
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  // After a failed exclusive open, a file found at the path is taken as Exists.
  if (!file) return fs::exists(path) ? NewFileResult::Exists : fail(errno);
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  const int number = errno;
  if (std::fclose(file) != 0 || !written) {
    std::error_code ignored;
    fs::remove(path, ignored);
    return fail(written ? errno : number);
  }
  return NewFileResult::Written;
#endif
}

bool WriteFileContent(const std::string& path, std::string_view content, bool foundNone,
                      std::string* error) {
  // With foundNone the caller expects no file. If one has appeared in the meantime (Exists), the
  // content replaces it instead; without foundNone the call goes straight to replacing.
  const NewFileResult fresh =
      foundNone ? WriteNewFile(path, content, error) : NewFileResult::Exists;
  if (fresh == NewFileResult::Exists) return ReplaceFileContent(path, content, error);
  return fresh == NewFileResult::Written;
}

std::optional<FileFacts> ReadFileFacts(const std::string& path) {
#ifndef _WIN32
  struct stat info {};
  // stat follows links, so a link to a regular file counts and a broken link gives nullopt.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  using namespace std::chrono;
  // The modification time is converted to file_clock so both branches return the same FileFacts
  // type.
  const sys_time<nanoseconds> modified{seconds(info.st_mtim.tv_sec) + nanoseconds(info.st_mtim.tv_nsec)};
  return FileFacts{static_cast<std::uintmax_t>(info.st_size),
                   time_point_cast<fs::file_time_type::duration>(file_clock::from_sys(modified))};
#else
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  FileFacts facts;
  facts.size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  facts.modified = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return facts;
#endif
}

std::optional<std::vector<std::string>> RegularFileNames(const std::string& folder,
                                                         std::string* error) {
  std::vector<std::string> names;
#ifndef _WIN32
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    if (error) *error = std::strerror(errno);
    return std::nullopt;
  }
  // errno is cleared before each readdir, so its final null return can be told apart: errno 0
  // means the end was reached, anything else a failure.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    bool regular = entry->d_type == DT_REG;
    // When d_type does not say, or the entry is a link, fstatat follows it to decide, so links to
    // regular files are listed and broken links are not.
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat info {};
      regular = ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (regular) names.emplace_back(entry->d_name);
    errno = 0;
  }
  const int failure = errno;
  ::closedir(dir);
  if (failure != 0) {
    if (error) *error = std::strerror(failure);
    return std::nullopt;
  }
#else
  std::error_code ec;
  // A type error on one entry only skips that entry, while an iteration error fails the whole
  // list.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  if (ec) {
    if (error) *error = ec.message();
    return std::nullopt;
  }
#endif
  return names;
}

bool IsReplacementLeftover(std::string_view fileName) {
  // At least one character must stand between prefix and suffix, and all of them must be digits:
  // "~qc123.tmp" passes, "~qc.tmp" and "~qc12a.tmp" do not.
  if (fileName.size() <= kLeftoverPrefix.size() + kLeftoverSuffix.size()) return false;
  if (!fileName.starts_with(kLeftoverPrefix) || !fileName.ends_with(kLeftoverSuffix))
    return false;
  const auto digits = fileName.substr(kLeftoverPrefix.size(), fileName.size() -
                                      kLeftoverPrefix.size() - kLeftoverSuffix.size());
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
}

bool ReplaceFileContent(const std::string& path, std::string_view content, std::string* error,
                        OnDisk durability) {
  return ReplaceFileContent(
      path,
      [&](std::FILE* file) { return std::fwrite(content.data(), 1, content.size(), file) == content.size(); },
      error, durability);
}

bool ReplaceFileContent(const std::string& path, const std::function<bool(std::FILE*)>& write,
                        std::string* error, OnDisk durability) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  try {
    const fs::path target(path);
    std::string temp;
    // The temporary file sits in the target's folder so the rename stays within one file system.
    std::FILE* file = CreateTemporaryFile(target.parent_path().string(), temp);
    if (!file) return fail("cannot create a temporary file beside " + path + ": " +
                           std::strerror(errno));
    bool written = false;
    try {
      // A writer that returns false or throws never reaches the rename, so the target stays as it
      // was.
      written = write(file);
    } catch (...) {
      // What the writer could not finish leaves no temporary file behind.
      std::fclose(file);
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw;
    }
#ifndef _WIN32
    // Only with BeforeRename, and only on POSIX, is the data flushed and fsynced before the
    // rename.
    if (written && durability == OnDisk::BeforeRename)
      written = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
#endif
    // errno is saved before fclose can change it, so the message names the error of whichever step
    // failed first.
    const int savedErrno = errno;
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (!written || !closed) {
      fs::remove(temp, ec);
      return fail("cannot write " + path + ": " + std::strerror(written ? errno : savedErrno));
    }
    const auto existing = fs::status(target, ec);
    // Giving the temporary file the target's permissions keeps the file's mode when it is
    // replaced; a failure here is ignored.
    if (!ec && fs::exists(existing)) fs::permissions(temp, existing.permissions(), ec);
    ec.clear();
    fs::rename(temp, target, ec);
    if (ec) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      return fail("cannot replace " + path + ": " + ec.message());
    }
    return true;
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

}  // namespace qc
