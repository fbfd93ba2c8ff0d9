#include "project/project_lock.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace qc {

#ifndef _WIN32

bool ProjectLock::Acquire(const std::string& projectPath) {
  Release();
  const std::string lockPath = projectPath + ".lock";
  // A holder that lets go removes the file; one who opened it just before may then lock
  // a file no longer there, so the lock counts only while the name still leads to it.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool heldElsewhere = errno == EWOULDBLOCK;
      ::close(fd);
      return !heldElsewhere;
    }
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::stat(lockPath.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      fd_ = fd;
      project_ = projectPath;
      lockPath_ = lockPath;
      return true;
    }
    ::close(fd);
  }
  return true;
}

void ProjectLock::Release() {
  if (fd_ < 0) return;
  ::unlink(lockPath_.c_str());  // while still held, so nobody locks the removed file unseen
  ::close(fd_);
  fd_ = -1;
  project_.clear();
  lockPath_.clear();
}

#else

bool ProjectLock::Acquire(const std::string&) { return true; }
void ProjectLock::Release() {}

#endif

}  // namespace qc
