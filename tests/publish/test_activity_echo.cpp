#include <gtest/gtest.h>

#include <string>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/dates.h"
#include "core/host.h"
#include "core/user_settings.h"
#include "publish/activity_echo.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc {
namespace {

// A program folder with the clock frozen at 7 December 2001, 14:05, a scripted host and
// the publishing window's echo watching the log.
class ActivityEchoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFixedNow(LocalNow{DateSerial(2001, 12, 7), TimeSerial(14, 5, 30)});
    ComputeLogFilePath();
    PublishEcho().Clear();
    SetActivityWatcher(&PublishEcho());
  }
  void TearDown() override {
    App().PublishWindowActive = false;
    SetActivityWatcher(nullptr);
    PublishEcho().Clear();
  }
  std::string Log() const { return test::ReadFile(App().LogFilePath); }

  test::TempHome home;
  ScriptedHost host;
  ScopedHost scoped{host};
};

TEST_F(ActivityEchoTest, PublishWindowEchoesEveryLevelAndKeepsTheNewest250) {
  WriteLog("before the window opens", kLevelTerse);
  EXPECT_TRUE(PublishEcho().entries.empty());

  App().PublishWindowActive = true;
  Settings().LoggingLevel = "Terse";
  WriteLog("verbose detail", kLevelVerbose);
  EXPECT_EQ(PublishEcho().entries.back(), "verbose detail");
  EXPECT_EQ(Log().find("verbose detail"), std::string::npos);

  for (int i = 2; i <= 251; ++i) WriteLog("entry " + std::to_string(i), kLevelTerse);
  const ActivityEcho& echo = PublishEcho();
  ASSERT_EQ(echo.entries.size(), ActivityEcho::kMaxEntries);
  EXPECT_EQ(echo.entries.front(), "entry 2");
  EXPECT_EQ(echo.entries.back(), "entry 251");
  EXPECT_EQ(echo.selected, 249);
}

TEST_F(ActivityEchoTest, ReportActivitySetsTheWindowLabels) {
  App().PublishWindowActive = true;
  TotalActivityText() = "3 of 9 files";
  CurrentActivityText() = "Uploading cal200112.htm";
  ReportActivity("Uploaded cal200112.htm");
  EXPECT_EQ(PublishEcho().totalLabel, "Total Activity: 3 of 9 files");
  EXPECT_EQ(PublishEcho().currentLabel, "Current Activity: Uploading cal200112.htm");
  EXPECT_EQ(PublishEcho().entries.back(), "Uploaded cal200112.htm");
  TotalActivityText().clear();
  CurrentActivityText().clear();
}

}  // namespace
}  // namespace qc
