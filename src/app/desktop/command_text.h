// The command line as the one text the start-up grammar reads.
#pragma once

#include <string>

namespace qc {

// argv[1..] joined with single blanks; no quoting is interpreted.
std::string JoinCommandLine(int argc, char** argv);

// Whether a display is at hand (DISPLAY or WAYLAND_DISPLAY set and not empty).
bool DisplayAvailable();

// The executable's own folder.
std::string ExecutableFolder();

}  // namespace qc
