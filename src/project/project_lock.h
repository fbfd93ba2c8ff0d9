// The lock a desktop window holds on the project it has open, so that a second window on
// the same project can tell the user. It is an advisory lock on a file beside the project
// ("club.qlf.lock"), which the system lets go of when the holding process ends, however it
// ends: a crashed window never blocks the next one. Runs without a window (quillion-cli,
// the scheduler's auto-run) do not take it and are never blocked by it.
#pragma once

#include <string>

namespace qc {

class ProjectLock {
 public:
  ProjectLock() = default;
  ~ProjectLock() { Release(); }
  ProjectLock(const ProjectLock&) = delete;
  ProjectLock& operator=(const ProjectLock&) = delete;

  // Lets go of any lock held, then takes projectPath's. False when another process (or
  // another ProjectLock) holds it. Where no lock can be made at all (a read-only folder, a
  // file system without locks) it answers true and holds nothing: a lock must never keep
  // the user from a project.
  bool Acquire(const std::string& projectPath);
  void Release();
  // The project whose lock is held; "" when none is.
  const std::string& project() const { return project_; }

 private:
  int fd_ = -1;
  std::string project_;
  std::string lockPath_;
};

}  // namespace qc
