// The advanced publishing window: how it shows the working copy's values and reads its
// boxes back, and the copy reaching the project only through the preferences' OK.
#include <gtest/gtest.h>

#include <string>

#include "demo_project_test.h"
#include "publish/publish_settings.h"
#include "ui/calendar_prefs.h"
#include "ui/ftp_prefs.h"

namespace qc::test {
namespace {

TEST(FtpAdvancedDialogTest, OffsetIsShownAsHoursAndADirection) {
  struct Case {
    int stored;
    const char* shown;
    bool later;
  };
  for (const Case& c : {Case{-3, "3", false}, Case{0, "0", false}, Case{5, "5", true}}) {
    FtpValues values;
    values.timeOffset = c.stored;
    const FtpAdvancedDialog dialog(values);
    EXPECT_EQ(dialog.offsetText, c.shown) << c.stored;
    EXPECT_EQ(dialog.offsetLater, c.later) << c.stored;
  }
}

TEST(FtpAdvancedDialogTest, BoxesAreReadAsTheirLeadingNumber) {
  struct Case {
    const char* port;
    const char* offset;
    bool later;
    int storedPort;
    int storedOffset;
  };
  const Case cases[] = {
      {"21", "3", false, 21, -3},   {"", "0", true, 0, 0},        {"2121x", "-2", true, 2121, 2},
      {"abc", "1.6", false, 0, -2}, {" 990", "h4", true, 990, 4},
  };
  for (const Case& c : cases) {
    FtpValues values;
    FtpAdvancedDialog dialog(values);
    dialog.portText = c.port;
    dialog.offsetText = c.offset;
    dialog.offsetLater = c.later;
    dialog.Ok(values);
    EXPECT_EQ(values.port, c.storedPort) << c.port;
    EXPECT_EQ(values.timeOffset, c.storedOffset) << c.offset;
    // Shown again as it was meant.
    const FtpAdvancedDialog again(values);
    EXPECT_EQ(again.offsetLater, c.storedOffset > 0) << c.offset;
  }
}

TEST(FtpAdvancedDialogTest, ChoicesAndTheirCaptions) {
  FtpValues values;
  values.calFilesOnly = false;
  values.updateWhenNecessary = false;
  values.updateCriteria = 1;
  values.retry = 3;
  FtpAdvancedDialog dialog(values);
  EXPECT_STREQ(dialog.deleteCaption(), "Delete all remote files that are not present locally.");
  dialog.calendarFilesOnly = true;
  EXPECT_STREQ(dialog.deleteCaption(), "Delete old calendar pages from remote directory.");
  EXPECT_FALSE(dialog.criteriaEnabled());
  EXPECT_TRUE(dialog.sizeOnly);
  dialog.sizeOnly = false;
  dialog.offsetText = "2";
  dialog.offsetLater = true;
  dialog.passiveCheck = true;
  dialog.Ok(values);
  // Disabled controls still give their values.
  EXPECT_EQ(values.updateCriteria, 0);
  EXPECT_EQ(values.timeOffset, 2);
  EXPECT_TRUE(values.calFilesOnly);
  EXPECT_TRUE(values.usePassive);
  EXPECT_EQ(values.retry, 3);
}

class FtpPrefsTest : public DemoProjectTest {};

TEST_F(FtpPrefsTest, AdvancedValuesReachTheProjectOnlyWithThePreferencesOk) {
  {
    CalendarPrefsDialog prefs(ctx);
    FtpAdvancedDialog advanced(prefs.copy().ftp);
    advanced.portText = "2121";
    advanced.Ok(prefs.copy().ftp);
    prefs.Cancel();
  }
  EXPECT_NE(ReadPublishSettings(ctx.ProjectDatabase).port, 2121);
  CalendarPrefsDialog prefs(ctx);
  prefs.prefixText = "cp";
  prefs.serverText = "ftp.example.org";
  prefs.loginText = "ann";
  prefs.passwordText = "pa ss";
  FtpAdvancedDialog advanced(prefs.copy().ftp);
  advanced.portText = "2121";
  advanced.offsetText = "3";
  advanced.offsetLater = false;
  advanced.Ok(prefs.copy().ftp);
  ASSERT_TRUE(prefs.Ok().closed);
  const PublishSettings stored = ReadPublishSettings(ctx.ProjectDatabase);
  EXPECT_EQ(stored.port, 2121);
  EXPECT_EQ(stored.timeOffset, -3);
  EXPECT_EQ(stored.password, "pa ss");
  EXPECT_EQ(Log().find("pa ss"), std::string::npos);
}

}  // namespace
}  // namespace qc::test
