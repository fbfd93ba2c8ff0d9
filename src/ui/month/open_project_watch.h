// Keeps a desktop window honest about its project when other programs use it too: the
// scheduler's genpub, or a second window. The window holds the project's lock while it has
// the project open (a second window on it is told), and on activation learns whether
// anything else changed the file since it last looked, so it can show the file as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "project/project_lock.h"

namespace qc {

class Context;

inline constexpr const char* kProjectOpenElsewhereTitle = "Calendar Open Elsewhere";
// The warning of a window whose project another window holds.
std::string ProjectOpenElsewhereMessage(const std::string& projectPath);

class OpenProjectWatch {
 public:
  explicit OpenProjectWatch(Context& context) : context_(context) {}

  // After the window (re)opened its project: takes the project's lock, or warns that
  // another window has it open; an auto-run takes none. Starts looking for changes from
  // here.
  void ProjectShown();

  // Whether another program changed the project since ProjectShown or the last call; its
  // preferences are then read again (the caller draws the month again). The window's own
  // changes do not count.
  bool ChangedElsewhere();

  // Whether this window holds the lock of its project.
  bool HoldsLock() const;

 private:
  std::optional<std::int64_t> DataVersion();

  Context& context_;
  ProjectLock lock_;
  std::optional<std::int64_t> seenVersion_;
};

}  // namespace qc
