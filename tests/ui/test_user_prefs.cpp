// The user preferences window: the days check, the settings written to quillion.ini, and
// when the main window's background needs repainting.
#include <gtest/gtest.h>

#include <string>

#include "core/ini_file.h"
#include "demo_project_test.h"
#include "ui/preferences/user_prefs_window.h"

namespace qc::test {
namespace {

class UserPrefsTest : public DemoProjectTest {
 protected:
  std::string Ini(const char* key) {
    // Reads the [General Info] section of the settings file. "<missing>" makes an absent key fail
    // the comparison visibly.
    return ReadIniValue(ctx.app.SettingsFile, kGeneralInfoSection, key, "<missing>");
  }
};

TEST_F(UserPrefsTest, DaysOutsideOneTo999AreRefusedAndNothingIsWritten) {
  // Zero, empty, non-numeric and negative text are all refused. Each round uses a fresh window.
  for (const char* days : {"0", "", "abc", "-5"}) {
    host_.entries.clear();
    UserPrefsWindow dialog(ctx);
    dialog.loggingLevel = "Terse";
    dialog.daysText = days;
    EXPECT_FALSE(dialog.Ok(ctx).closed) << days;
    ASSERT_EQ(host_.entries.size(), 1u);
    EXPECT_EQ(host_.entries[0].text, "Prune log days must be a number between 1 and 999");
    EXPECT_EQ(host_.entries[0].title, "Improper value");
    // The logging level set in the refused window was not applied, so a refused OK writes nothing.
    EXPECT_NE(ctx.UserSettings.LoggingLevel, "Terse");
  }
}

TEST_F(UserPrefsTest, OkWritesTheSettingsToTheFile) {
  UserPrefsWindow dialog(ctx);
  EXPECT_TRUE(dialog.daysEnabled() == ctx.UserSettings.AutoPruneLog);
  dialog.pruneCheck = false;  // the days are still read and saved
  EXPECT_FALSE(dialog.daysEnabled());
  // The leading number of "30 days" is saved, as "30".
  dialog.daysText = "30 days";
  dialog.loggingLevel = "Errors Only";
  dialog.toolTipsCheck = false;
  dialog.calIconCheck = false;
  dialog.transparentToolBar = false;
  ASSERT_TRUE(dialog.Ok(ctx).closed);
  EXPECT_EQ(Ini("AutoPruneLogDays"), "30");
  EXPECT_EQ(Ini("AutoPruneLog"), "False");
  EXPECT_EQ(Ini("LoggingLevel"), "Errors Only");
  EXPECT_EQ(Ini("ShowToolTips"), "False");
  EXPECT_EQ(Ini("ShowCalIcon"), "False");
  EXPECT_EQ(Ini("TransparentButtonBar"), "False");
  // The new level applies to the very next line.
  ctx.log.WriteLog("a verbose line after the change", kLevelVerbose);
  EXPECT_FALSE(LogHas("a verbose line after the change"));
}

TEST_F(UserPrefsTest, OnlyTheBackgroundSettingAsksForARepaint) {
  UserPrefsWindow level(ctx);
  level.loggingLevel = "Terse";
  EXPECT_FALSE(level.Ok(ctx).repaintBackground);
  UserPrefsWindow tile(ctx);
  // Toggling the tiling of the background asks for a repaint. The logging level change above did
  // not.
  tile.tileMainForm = !tile.tileMainForm;
  EXPECT_TRUE(tile.Ok(ctx).repaintBackground);
}

}  // namespace
}  // namespace qc::test
