/*
 * Checks reading and saving the user settings kept in the General Info section of the settings
 * file. It also checks the helpers they rest on: scrambling the last-open path, building the page
 * header, and turning the Intl section or locale formats into a short-date pattern and a 12- or
 * 24-hour clock. The fixture freezes the clock at 17 March 2001 and points the context at a
 * temporary home, so defaults depend only on that date. Read fills ctx.UserSettings from the file
 * for today's date, Save writes it back honouring the start-minimized flag, and Value reads one
 * raw key as stored.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/app_state.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/ini_file.h"
#include "core/user_settings.h"
#include "support/temp_home.h"

namespace qc {
namespace {

// A program folder with the clock frozen at 17 March 2001 and the C locale, so that the
// regional values are the defaults unless a test places an "Intl" section.
class UserSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("LC_ALL", "C", 1);
    ctx.clock.Fix(LocalNow{DateSerial(2001, 3, 17), 0.5});
    test::UseHome(ctx, home);
  }
  // LC_ALL is removed again so it does not carry into later tests in the same process.
  void TearDown() override { ::unsetenv("LC_ALL"); }

  // The date passed decides the default display month and the page header year.
  void Read() { ctx.UserSettings = GetUserSettings(ctx.app.SettingsFile, ctx.clock.Today()); }
  bool Save() {
    // The start-minimized flag comes from the context, so a test sets ctx.flags before calling
    // Save.
    return SaveUserSettings(ctx.app.SettingsFile, ctx.UserSettings, ctx.flags.StartMinimized);
  }
  void WriteSettings(const std::string& content) { test::WriteFile(ctx.app.SettingsFile, content); }
  std::string Value(const char* key) const {
    return ReadIniValue(ctx.app.SettingsFile, kGeneralInfoSection, key, "(missing)");
  }

  test::TempHome home;
  CoreContext ctx;
};

TEST_F(UserSettingsTest, MissingFileReadsAsDefaults) {
  Read();
  UserSettings expected;
  // The default display date is the first of the frozen month, not the frozen day.
  expected.DisplayDate = DateSerial(2001, 3, 1);
  expected.PageHeader = BuildPageHeader(2001);
  EXPECT_EQ(ctx.UserSettings, expected);
  EXPECT_EQ(ctx.UserSettings.FormHeight, 10500);
  EXPECT_EQ(ctx.UserSettings.FormWidth, 15000);
  EXPECT_EQ(ctx.UserSettings.LoggingLevel, "Verbose");
  EXPECT_EQ(ctx.UserSettings.ShortDateFormat, "m/d/yyyy");
  EXPECT_EQ(ctx.UserSettings.ClockHours, 12);
}

TEST_F(UserSettingsTest, FirstSaveWritesEveryKeyInItsOrder) {
  Read();
  ctx.UserSettings.LastOpenFile = "/cal/club.qlf";
  // Index 0 is written as key number 1 and index 9 as key number 10.
  ctx.UserSettings.RecentLocations[0] = "Main  Hall";
  ctx.UserSettings.RecentTimeZones[9] = "CET";
  ASSERT_TRUE(Save());
  // Every key is written in one fixed order with CR LF ends. IntHDeviceCode carries the scrambled
  // form of LastOpenFile, and the display date is written in the default m/d/yyyy form.
  std::string expected =
      "[General Info]\r\n"
      "ShowCalIcon=True\r\n"
      "UseJavaScriptNavigation=True\r\n"
      "DontShowSplash=False\r\n"
      "ShowToolTips=True\r\n"
      "LoggingLevel=Verbose\r\n"
      "AutoPruneLog=True\r\n"
      "AutoPruneLogDays=7\r\n"
      "LastOpenFile=/cal/club.qlf\r\n"
      "IntHDeviceCode=" + ScrambleText(true, "/cal/club.qlf") + "\r\n"
      "FormTop=0\r\n"
      "FormLeft=0\r\n"
      "FormHeight=10500\r\n"
      "FormWidth=15000\r\n"
      "FormMaximized=False\r\n"
      "FormMinimized=False\r\n"
      "DisplayDate=3/1/2001\r\n"
      "DisplayMonthGraphicWarning=True\r\n";
  // Location and time-zone keys alternate, one pair per number; the location key name is plural,
  // the time-zone key singular.
  for (int i = 1; i <= 10; ++i) {
    const std::string n = std::to_string(i);
    expected += "RecentLocations" + n + "=" + (i == 1 ? "Main  Hall" : "") + "\r\n";
    expected += "RecentTimeZone" + n + "=" + (i == 10 ? "CET" : "") + "\r\n";
  }
  expected +=
      "EventDetailsWarning=True\r\n"
      "TransparentButtonBar=True\r\n"
      "TransparentStatusBar=True\r\n"
      "TileMainForm=True\r\n";
  EXPECT_EQ(test::ReadFile(ctx.app.SettingsFile), expected);
}

TEST_F(UserSettingsTest, EveryValueSurvivesSaveAndRead) {
  Read();
  UserSettings& s = ctx.UserSettings;
  s.ShowCalIcon = false;
  s.UseJavaScriptNavigation = false;
  s.ShowToolTips = false;
  s.LoggingLevel = "Errors Only";
  s.AutoPruneLog = false;
  s.AutoPruneLogDays = 30;
  s.LastOpenFile = "/home/zo\xC3\xAB/Kalender \xC3\x9C  2001.qlf";
  s.FormTop = -120;
  // 32767 and a negative top test the edges of the stored integers, while values with '=' and
  // double blanks test that text keys read back whole.
  s.FormLeft = 32767;
  s.FormHeight = 9000;
  s.FormWidth = 12000;
  s.FormMaximized = true;
  s.FormMinimized = true;
  s.DisplayDate = DateSerial(1999, 12, 1);
  s.DisplayMonthGraphicWarning = false;
  for (int i = 0; i < kRecentCount; ++i) {
    s.RecentLocations[i] = "Room  " + std::to_string(i) + " = east";
    s.RecentTimeZones[i] = "GMT+" + std::to_string(i);
  }
  s.EventDetailsWarning = false;
  s.TransparentButtonBar = false;
  s.TransparentStatusBar = false;
  s.TileMainForm = false;
  const UserSettings saved = s;
  ASSERT_TRUE(Save());

  // Resetting to defaults first means the comparison only passes if Read restored every field.
  ctx.UserSettings = UserSettings{};
  Read();
  EXPECT_EQ(ctx.UserSettings, saved);
}

TEST_F(UserSettingsTest, ValuesThatDoNotConvertReadAsDefaults) {
  WriteSettings(
      "[General Info]\r\n"
      "ShowCalIcon=maybe\r\n"
      "ShowToolTips=0\r\n"
      "AutoPruneLog=-1\r\n"
      "TileMainForm=FALSE\r\n"
      "EventDetailsWarning=\r\n"
      "AutoPruneLogDays=abc\r\n"
      "FormTop=40000\r\n"
      "FormLeft=-32768\r\n"
      "FormHeight=  7000  \r\n"
      "FormWidth=1.5\r\n"
      "FormMaximized=yes\r\n"
      "LoggingLevel=\r\n");
  // Booleans take True or False in any case, or -1 and 0, and anything else, even empty, gives the
  // default. So 'maybe' and the empty value leave the defaults true, and 'yes' leaves
  // FormMaximized false.
  Read();
  const UserSettings& s = ctx.UserSettings;
  EXPECT_TRUE(s.ShowCalIcon);
  EXPECT_FALSE(s.ShowToolTips);
  EXPECT_TRUE(s.AutoPruneLog);
  EXPECT_FALSE(s.TileMainForm);
  EXPECT_TRUE(s.EventDetailsWarning);
  // Integers that do not parse keep their defaults: 'abc' gives 7 and '1.5' gives 15000. 40000 is
  // rejected and gives 0, while -32768 is accepted and the blanks around 7000 are trimmed.
  EXPECT_EQ(s.AutoPruneLogDays, 7);
  EXPECT_EQ(s.FormTop, 0);
  EXPECT_EQ(s.FormLeft, -32768);
  EXPECT_EQ(s.FormHeight, 7000);
  EXPECT_EQ(s.FormWidth, 15000);
  EXPECT_FALSE(s.FormMaximized);
  EXPECT_EQ(s.LoggingLevel, "");  // a text key holds what it holds: every entry is logged
}

TEST_F(UserSettingsTest, DisplayDateOpensTheFirstOfItsMonth) {
  const struct {
    const char* stored;
    OleDay shown;
  } cases[] = {
      {"3/17/2001", DateSerial(2001, 3, 1)},  {"12/31/1999", DateSerial(1999, 12, 1)},
      {"2001-07-04", DateSerial(2001, 7, 1)}, {"abc", DateSerial(2001, 3, 1)},
      {"2/30/2001", DateSerial(2001, 3, 1)},  {"", DateSerial(2001, 3, 1)},
      {"13/1/2001", DateSerial(2001, 3, 1)},
  };
  // The stored date is read with the short-date pattern (m/d/yyyy under the C locale) or in ISO
  // form and moved to the first of its month. A date that does not exist or does not parse falls
  // back to the first of the current month, March 2001.
  for (const auto& c : cases) {
    WriteSettings(std::string("[General Info]\r\nDisplayDate=") + c.stored + "\r\n");
    Read();
    EXPECT_EQ(ctx.UserSettings.DisplayDate, c.shown) << c.stored;
  }
}

TEST_F(UserSettingsTest, DisplayDateIsWrittenBackAsTheFirstOfTheMonth) {
  // Moving the clock away from 2001 shows that the saved month comes from the file, not from
  // today.
  ctx.clock.Fix(LocalNow{DateSerial(2004, 8, 9), 0.5});
  WriteSettings("[General Info]\r\nDisplayDate=3/17/2001\r\n");
  Read();
  ASSERT_TRUE(Save());
  EXPECT_EQ(Value("DisplayDate"), "3/1/2001");
}

TEST_F(UserSettingsTest, DisplayDateFollowsTheRegionalShortDate) {
  // The Intl pattern dd.MM.yyyy is used both to read the stored date and to write it back.
  WriteSettings("[Intl]\r\nsShortDate=dd.MM.yyyy\r\n[General Info]\r\nDisplayDate=17.03.2001\r\n");
  Read();
  EXPECT_EQ(ctx.UserSettings.DisplayDate, DateSerial(2001, 3, 1));
  ASSERT_TRUE(Save());
  EXPECT_EQ(Value("DisplayDate"), "01.03.2001");
}

// Whatever the short-date form, the month shown stays the same over any number of saves
// and readings; a form that cannot hold the date so that it reads back as written (fields
// run together, a two-digit year outside 1930..2029, an ISO-like order) stores the ISO form.
TEST_F(UserSettingsTest, DisplayDateSurvivesEverySaveInAnyShortDateForm) {
  const struct {
    const char* shortDate;
    OleDay shown;
    const char* stored;
  } cases[] = {
      {"dd.MM.yyyy", DateSerial(2001, 3, 1), "01.03.2001"},
      {"M/d/yy", DateSerial(2001, 3, 1), "3/1/01"},
      {"dd.yMM.y", DateSerial(2001, 12, 1), "2001-12-01"},
      {"dd.yMM.y", DateSerial(2001, 3, 1), "2001-03-01"},
      {"M/d/yy", DateSerial(1925, 3, 1), "1925-03-01"},
      {"yyyy-dd-MM", DateSerial(2001, 3, 1), "2001-03-01"},
      {"yyyyMMdd", DateSerial(2001, 12, 1), "2001-12-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shortDate);
    WriteSettings(std::string("[Intl]\r\nsShortDate=") + c.shortDate + "\r\n");
    Read();
    ctx.UserSettings.DisplayDate = c.shown;
    // Three rounds of save and read catch a form that would shift the date further on each pass.
    for (int round = 0; round < 3; ++round) {
      ASSERT_TRUE(Save());
      EXPECT_EQ(Value("DisplayDate"), c.stored);
      Read();
      EXPECT_EQ(ctx.UserSettings.DisplayDate, c.shown) << "after save " << round + 1;
    }
  }
}

TEST_F(UserSettingsTest, MinimizedRunLeavesTheWindowPlacementAlone) {
  WriteSettings(
      "[General Info]\r\n"
      "FormTop=100\r\nFormLeft=200\r\nFormHeight=7000\r\nFormWidth=9000\r\n"
      "FormMaximized=True\r\nFormMinimized=False\r\n");
  Read();
  // With the start-minimized flag set, Save keeps the six window-placement keys as they are in the
  // file but still writes the other settings, as ShowToolTips shows.
  ctx.flags.StartMinimized = true;
  ctx.UserSettings.FormTop = 1;
  ctx.UserSettings.FormLeft = 2;
  ctx.UserSettings.FormHeight = 3;
  ctx.UserSettings.FormWidth = 4;
  ctx.UserSettings.FormMaximized = false;
  ctx.UserSettings.FormMinimized = true;
  ctx.UserSettings.ShowToolTips = false;
  ASSERT_TRUE(Save());
  EXPECT_EQ(Value("FormTop"), "100");
  EXPECT_EQ(Value("FormLeft"), "200");
  EXPECT_EQ(Value("FormHeight"), "7000");
  EXPECT_EQ(Value("FormWidth"), "9000");
  EXPECT_EQ(Value("FormMaximized"), "True");
  EXPECT_EQ(Value("FormMinimized"), "False");
  EXPECT_EQ(Value("ShowToolTips"), "False");

  // Never saved before: the keys stay absent.
  std::filesystem::remove(ctx.app.SettingsFile);
  ASSERT_TRUE(Save());
  EXPECT_EQ(Value("FormTop"), "(missing)");
  EXPECT_EQ(Value("FormMinimized"), "(missing)");
}

TEST_F(UserSettingsTest, LastOpenFileComesFromIntHDeviceCode) {
  WriteSettings("[General Info]\r\nLastOpenFile=/edited/by/hand.qlf\r\nIntHDeviceCode=" +
                ScrambleText(true, "/cal/real.qlf") + "\r\n");
  Read();
  // The plain LastOpenFile key is ignored on reading; the path comes only from unscrambling
  // IntHDeviceCode.
  EXPECT_EQ(ctx.UserSettings.LastOpenFile, "/cal/real.qlf");

  WriteSettings("[General Info]\r\nLastOpenFile=/edited/by/hand.qlf\r\n");
  Read();
  // Without IntHDeviceCode the last open file is empty, even when LastOpenFile is set.
  EXPECT_EQ(ctx.UserSettings.LastOpenFile, "");
}

TEST_F(UserSettingsTest, UnreadableSettingsFileIsNeverOverwritten) {
  // A folder at the settings path makes the file unreadable: reading gives defaults, and Save
  // fails without replacing the folder.
  std::filesystem::create_directory(ctx.app.SettingsFile);
  Read();
  EXPECT_EQ(ctx.UserSettings.LoggingLevel, "Verbose");
  EXPECT_FALSE(Save());
  EXPECT_TRUE(std::filesystem::is_directory(ctx.app.SettingsFile));
}

TEST(ScrambleText, ReadingUndoesWritingForEveryByteAtEveryPosition) {
  std::string all;
  // The string holds each of the 256 byte values once.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // Rotations put every byte at each of the positions that have their own shift.
  for (int start = 0; start < 10; ++start) {
    const std::string text = all.substr(start) + all.substr(0, start);
    const std::string scrambled = ScrambleText(true, text);
    // Scrambling must change the text, and unscrambling must give back every byte.
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(ScrambleText(false, scrambled), text) << "rotation " << start;
  }
  // Empty text stays empty both ways.
  EXPECT_EQ(ScrambleText(true, ""), "");
  EXPECT_EQ(ScrambleText(false, ""), "");
}

TEST(ScrambleText, ScrambledUtf8PathsStaySafeInAnIniLine) {
  // A multi-byte path with 300 extra characters checks that no scrambled byte is 0x20 or below, so
  // it cannot end the line or lose blanks to the reader's trimming.
  const std::string path = "/home/zo\xC3\xAB/\xF4\x8F\xBF\xBF" + std::string(300, '~');
  const std::string scrambled = ScrambleText(true, path);
  for (char c : scrambled) {
    const auto code = static_cast<unsigned char>(c);
    EXPECT_GT(code, 0x20) << "code " << int(code);  // no NUL, line end or blank
  }
}

TEST(PageHeader, ByteForByte) {
  const std::string expected =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
      "<!-- ************************************************* -->\r\n"
      "<!-- HTML Calendar Generated by                        -->\r\n"
      "<!-- Orvane Quillion Creator                           -->\r\n"
      "<!-- Web Calendaring Software                          -->\r\n"
      "<!--                                                   -->\r\n"
      "<!-- http://www.orvane.com/quillion/                   -->\r\n"
      "<!--                                                   -->\r\n"
      "<!-- Copyright (c) 2001 Orvane Software.               -->\r\n"
      "<!-- All rights reserved.                              -->\r\n"
      "<!-- ************************************************* -->\r\n"
      "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
  EXPECT_EQ(BuildPageHeader(2001), expected);
}

TEST_F(UserSettingsTest, PageHeaderCarriesTheCurrentYear) {
  ctx.clock.Fix(LocalNow{DateSerial(2027, 1, 2), 0.5});
  Read();
  // The header year follows the frozen clock, here 2027.
  EXPECT_EQ(ctx.UserSettings.PageHeader, BuildPageHeader(2027));
}

TEST_F(UserSettingsTest, IntlSectionSetsTheRegionalValues) {
  const struct {
    const char* intl;
    const char* shortDate;
    int clockHours;
  } cases[] = {
      {"sShortDate=dd.MM.yyyy\r\niTime=1", "dd.mm.yyyy", 24},
      {"sShortDate=yyyy-MM-dd\r\niTime=0", "yyyy-mm-dd", 12},
      {"iTime=abc", "m/d/yyyy", 12},
      {"iTime=2", "m/d/yyyy", 24},
      {"sShortDate=", "m/d/yyyy", 12},
  };
  for (const auto& c : cases) {
    // The Intl section name matches without case, and sShortDate is lowered to pattern letters, so
    // 'MM' becomes 'mm'. iTime 0 gives a 12-hour clock and 1 or 2 give 24 hours, while a value
    // that does not parse or is empty keeps the default.
    WriteSettings(std::string("[intl]\r\n") + c.intl + "\r\n");
    Read();
    EXPECT_EQ(ctx.UserSettings.ShortDateFormat, c.shortDate) << c.intl;
    EXPECT_EQ(ctx.UserSettings.ClockHours, c.clockHours) << c.intl;
  }
}

TEST(RegionalSettings, LocaleFormatsBecomeDatePatternsAndClocks) {
  const struct {
    const char* format;
    const char* pattern;  // nullptr: not usable
  } dates[] = {
      {"%d.%m.%Y", "dd.mm.yyyy"}, {"%m/%d/%y", "mm/dd/yy"},   {"%Y-%m-%d", "yyyy-mm-dd"},
      {"%D", "mm/dd/yy"},         {"%F", "yyyy-mm-dd"},       {"%e/%m/%Y", "d/mm/yyyy"},
      {"%d/%m/%Ey", "dd/mm/yy"},  {"%b %d %Y", nullptr},      {"%d.%m.", nullptr},
      {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", nullptr}, {"%", nullptr},
      {"", nullptr},
  };
  // strftime conversions map to pattern letters: %d to dd, %m to mm, %Y to yyyy, %y and %Ey to yy,
  // %e to d, and %D and %F expand to whole patterns. Month names, a missing year, separators
  // outside ASCII, a lone '%' and empty text give no pattern.
  for (const auto& c : dates) {
    const auto pattern = ShortDatePatternFromLocaleFormat(c.format);
    if (c.pattern) {
      EXPECT_EQ(pattern, c.pattern) << c.format;
    } else {
      EXPECT_FALSE(pattern) << c.format;
    }
  }
  EXPECT_EQ(ClockHoursFromLocaleFormat("%H:%M:%S"), 24);
  EXPECT_EQ(ClockHoursFromLocaleFormat("%T"), 24);
  EXPECT_EQ(ClockHoursFromLocaleFormat("%I:%M:%S %p"), 12);
  EXPECT_EQ(ClockHoursFromLocaleFormat("%r"), 12);
  EXPECT_FALSE(ClockHoursFromLocaleFormat(""));
}

}  // namespace
}  // namespace qc
