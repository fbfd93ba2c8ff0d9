// The running system: its name, and a wait that keeps windows responsive.
#pragma once

#include <functional>
#include <string>

namespace qc {

class ActivityLog;
class Host;

// The name of a Windows release by platform id (1: 9x family, 2: NT family), major and
// minor version; "<Unable to determine>" for any other platform.
std::string WindowsVersionName(int platform, int major, int minor);

// The operating system's name; logs "Windows version - PlatformID: ..." at level terse.
std::string GetWindowsVersion(ActivityLog& log);

// Waits at least seconds, pumping host while waiting; safe across midnight. clock returns
// seconds since midnight. stop, when given, is asked after every pump and ends the wait
// early (a cancel clicked meanwhile).
void WaitPumping(float seconds, Host& host, const std::function<double()>& clock,
                 const std::function<bool()>& stop = {});

}  // namespace qc
