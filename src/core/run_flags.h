// What the running program is doing now, as every part of it must see it.
#pragma once

#include <string>

namespace qc {

struct RunFlags {
  bool AutoRunActive = false;
  std::string AutoRunAction;
  std::string AutoRunProject;
  bool StartMinimized = false;
  bool GenerationPending = false;
  bool CancelRequested = false;
  bool AboutMode = false;
  bool PublishWindowActive = false;
};

}  // namespace qc
