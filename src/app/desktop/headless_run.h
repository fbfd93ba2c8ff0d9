// The auto-run without any window: for cron and systemd timers on a machine with no
// display. Messages go to standard error; the exit status tells how the run went.
#pragma once

#include <string>

namespace qc {

int RunHeadless(const std::string& commandLine);

}  // namespace qc
