/*
 * Checks the system helpers: naming a Windows release from its platform, major and minor numbers,
 * logging the detected version, and WaitPumping. WaitPumping keeps pumping the host's messages
 * until a span of seconds has passed. The wait reads a clock function the test supplies, so the
 * count of pumps is exact.
 */
#include <gtest/gtest.h>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/context.h"
#include "core/host.h"
#include "core/system.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc {
namespace {

TEST(System, WindowsReleaseNames) {
  const struct {
    int platform, major, minor;
    const char* name;
  } cases[] = {
      {1, 4, 0, "Windows 95"},      {1, 4, 10, "Windows 98"},   {1, 4, 90, ""},
      {2, 3, 51, "Windows NT 3.51"}, {2, 4, 0, "Windows NT 4.0"}, {2, 5, 0, "Windows 2000"},
      {2, 5, 1, "Windows XP"},      {2, 6, 0, ""},              {3, 1, 0, "<Unable to determine>"},
  };
  // An unknown release on a known platform gives an empty name; an unknown platform gives the
  // placeholder text.
  for (const auto& c : cases) EXPECT_EQ(WindowsVersionName(c.platform, c.major, c.minor), c.name);
}

TEST(System, VersionIsLoggedInItsFormat) {
  test::TempHome home;
  CoreContext ctx;
  test::UseHome(ctx, home);
  const std::string name = GetWindowsVersion(ctx.log);
  EXPECT_FALSE(name.empty());
  EXPECT_NE(test::ReadFile(ctx.app.LogFilePath).find("Windows version - PlatformID: "),
            std::string::npos);
}

// A clock the test moves forward by a step on every reading.
struct SteppingClock {
  double now;
  double step;
  // Returns the current reading and then advances, wrapping at 86400 seconds as a time since
  // midnight does.
  double operator()() {
    const double t = now;
    now += step;
    if (now >= 86400.0) now -= 86400.0;
    return t;
  }
};

TEST(System, WaitPumpingPumpsAndSurvivesMidnight) {
  ScriptedHost host;
  SteppingClock clock{86399.5, 0.25};  // starts at 23:59:59.5
  // std::ref passes the clock by reference, so the readings WaitPumping takes advance this object
  // and clock.now can be checked afterwards.
  WaitPumping(1.0f, host, std::ref(clock));
  // Readings 86399.5 (start), 86399.75, 0.0, 0.25, 0.5: one second after the start.
  EXPECT_EQ(host.pumps, 4);
  // 0.75 is the value after the fifth reading, so exactly five readings were taken.
  EXPECT_DOUBLE_EQ(clock.now, 0.75);
}

TEST(System, WaitPumpingZeroStillPumpsOnce) {
  ScriptedHost host;
  SteppingClock clock{100.0, 0.0};
  // A step of 0 keeps the time fixed, so the single pump cannot come from time passing.
  WaitPumping(0.0f, host, std::ref(clock));
  EXPECT_EQ(host.pumps, 1);
}

}  // namespace
}  // namespace qc
