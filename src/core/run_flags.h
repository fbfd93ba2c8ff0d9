// What the running program is doing now. The engine reads only CancelRequested (a run's
// stop request); the other flags steer the program's own start-up and windows, and reach
// the engine as parameters.
#pragma once

#include <string>

namespace qc {

struct RunFlags {
  bool AutoRunActive = false;  // a scheduled run is being carried out: nobody answers
  std::string AutoRunAction;
  std::string AutoRunProject;
  bool StartMinimized = false;
  bool GenerationPending = false;
  bool CancelRequested = false;
  bool AboutMode = false;
};

}  // namespace qc
