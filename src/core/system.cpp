/*
 * Names the running operating system from uname and the distribution's os-release file, logging
 * the kernel's fields on the Windows-version log line. It also waits for a given time while
 * pumping a host.
 */
#include "core/system.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sys/utsname.h>

#include "core/activity_log.h"
#include "core/dates.h"
#include "core/host.h"
#include "core/text.h"

namespace qc {
namespace {

// PRETTY_NAME of /etc/os-release, empty when unknown.
std::string DistributionName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    // A starts-with test; 12 is the length of "PRETTY_NAME=", and quotes are stripped only when
    // they enclose the whole value.
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string value = line.substr(12);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

}  // namespace

std::string WindowsVersionName(int platform, int major, int minor) {
  if (platform == 1) {
    if (minor == 0) return "Windows 95";
    if (minor == 10) return "Windows 98";
    return {};
  }
  if (platform == 2) {
    if (major == 3) return "Windows NT 3.51";
    if (major == 4) return "Windows NT 4.0";
    if (major == 5) return minor == 0 ? "Windows 2000" : "Windows XP";
    return {};
  }
  return "<Unable to determine>";
}

std::string GetWindowsVersion(ActivityLog& log) {
  utsname info{};
  if (::uname(&info) != 0) {
    log.WriteLog("Windows version - PlatformID: unknown Major: 0 Minor: 0", kLevelTerse);
    return "<Unable to determine>";
  }
  const std::string release = info.release;
  int major = 0, minor = 0;
  // Fields that do not parse stay 0: a release "6.8.0-45" gives major 6 and minor 8.
  std::sscanf(release.c_str(), "%d.%d", &major, &minor);
  log.WriteLog(std::string("Windows version - PlatformID: ") + info.sysname +
                   " Major: " + std::to_string(major) + " Minor: " + std::to_string(minor),
               kLevelTerse);
  const std::string distribution = DistributionName();
  const std::string kernel = std::string(info.sysname) + " " + release;
  // Gives "name (sysname release)" when os-release names the system, else the kernel text alone.
  return distribution.empty() ? kernel : distribution + " (" + kernel + ")";
}

void WaitPumping(float seconds, Host& host, const std::function<double()>& clock,
                 const std::function<bool()>& stop) {
  const double start = clock();
  for (;;) {
    host.Pump();
    // Asked right after the pump, so a cancel delivered by that pump ends the wait at once; even a
    // wait of zero pumps once.
    if (stop && stop()) return;
    double now = clock();
    // One wrap is undone: start 86399.0 and now 1.0 give 86401.0, so 2 seconds have passed.
    if (now < start) now += 86400.0;  // midnight has passed
    if (now - start >= static_cast<double>(seconds)) return;
    // Pumping alone would spin a core; a short sleep keeps windows responsive enough.
    struct timespec ts {0, 5'000'000};
    ::nanosleep(&ts, nullptr);
  }
}

}  // namespace qc
