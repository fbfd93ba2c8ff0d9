/*
 * Tests that ActivityEcho, once the log's watcher, receives entries the log file leaves out, keeps
 * only the newest ones, and builds the window's two labels when ReportActivity is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/host.h"
#include "core/user_settings.h"
#include "publish/activity_echo.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc {
namespace {

// A program folder with the clock frozen at 7 December 2001, 14:05, a scripted host and
// the publishing window's echo to watch the log.
class ActivityEchoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.clock.Fix(LocalNow{DateSerial(2001, 12, 7), TimeSerial(14, 5, 30)});
    test::UseHome(ctx, home);
  }
  std::string Log() const { return test::ReadFile(ctx.app.LogFilePath); }

  test::TempHome home;
  CoreContext ctx;
  ScriptedHost host;
  // Declared after ctx and host because it is built from both, and members are constructed in
  // declaration order.
  ScopedHost scoped{ctx, host};
  ActivityEcho echo;
};

TEST_F(ActivityEchoTest, PublishWindowEchoesEveryLevelAndKeepsTheNewest250) {
  // No watcher is set yet, so this entry never reaches the echo.
  ctx.log.WriteLog("before the window opens", kLevelTerse);
  EXPECT_TRUE(echo.entries.empty());

  ctx.log.SetWatcher(&echo);
  ctx.UserSettings.LoggingLevel = "Terse";
  // With the level at Terse the verbose entry stays out of the log file but still reaches the
  // echo.
  ctx.log.WriteLog("verbose detail", kLevelVerbose);
  EXPECT_EQ(echo.entries.back(), "verbose detail");
  EXPECT_EQ(Log().find("verbose detail"), std::string::npos);

  // 250 more entries make 251 in all; the limit of 250 drops the oldest, the verbose one, so the
  // front becomes entry 2.
  for (int i = 2; i <= 251; ++i) ctx.log.WriteLog("entry " + std::to_string(i), kLevelTerse);
  ASSERT_EQ(echo.entries.size(), ActivityEcho::kMaxEntries);
  EXPECT_EQ(echo.entries.front(), "entry 2");
  EXPECT_EQ(echo.entries.back(), "entry 251");
  // The newest entry is the selected one: index 249 of 250.
  EXPECT_EQ(echo.selected, 249);
}

TEST_F(ActivityEchoTest, ReportActivitySetsTheWindowLabels) {
  ctx.log.SetWatcher(&echo);
  // The labels are these texts behind their fixed prefixes, while the reported line itself goes to
  // the entries.
  echo.totalActivityText = "3 of 9 files";
  echo.currentActivityText = "Uploading cal200112.htm";
  ctx.log.ReportActivity("Uploaded cal200112.htm");
  EXPECT_EQ(echo.totalLabel, "Total Activity: 3 of 9 files");
  EXPECT_EQ(echo.currentLabel, "Current Activity: Uploading cal200112.htm");
  EXPECT_EQ(echo.entries.back(), "Uploaded cal200112.htm");
}

}  // namespace
}  // namespace qc
