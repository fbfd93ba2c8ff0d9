// The per-user settings of quillion.ini, section "General Info", with the regional values
// and the header every generated page starts with.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/dates.h"

namespace qc {

inline constexpr const char* kGeneralInfoSection = "General Info";
inline constexpr int kRecentCount = 10;

struct UserSettings {
  bool ShowCalIcon = true;
  bool UseJavaScriptNavigation = true;
  bool ShowToolTips = true;
  std::string LoggingLevel = "Verbose";
  bool AutoPruneLog = true;
  int AutoPruneLogDays = 7;
  std::string LastOpenFile;  // from IntHDeviceCode (unscrambled)
  int FormTop = 0;
  int FormLeft = 0;
  int FormHeight = 6495;
  int FormWidth = 8640;
  bool FormMaximized = false;
  bool FormMinimized = false;
  OleDay DisplayDate = 0;  // first day of the month to show
  bool DisplayMonthGraphicWarning = true;
  std::array<std::string, kRecentCount> RecentLocations;
  std::array<std::string, kRecentCount> RecentTimeZones;
  bool EventDetailsWarning = true;
  bool TransparentButtonBar = true;
  bool TransparentStatusBar = true;
  bool TileMainForm = true;

  // Regional values.
  std::string ShortDateFormat = "m/d/yyyy";  // lower-cased
  int ClockHours = 12;                       // 12 or 24

  std::string PageHeader;
};

// The settings of this process (defaults until GetUserSettings runs).
UserSettings& Settings();

// Reads every key of App().SettingsFile into Settings(), with the defaults where a key is
// missing or does not convert; derives the regional values and PageHeader.
void GetUserSettings();
// Writes every key of "General Info" in its order. The window placement keys are left
// alone when App().StartMinimized is set. Failures are ignored.
void SaveUserSettings();

// Reversible 8-bit scramble of the last open file's path. writing=true scrambles,
// writing=false undoes it.
std::string ScrambleText(bool writing, std::string_view text);

// The DOCTYPE line and comment box at the top of every generated page, for the given year.
std::string BuildPageHeader(int year);

// The regional short-date pattern and clock from the "Intl" section of the settings file
// (sShortDate, iTime) when present, else from the system locale, else "m/d/yyyy" and 12.
void ReadRegionalSettings(UserSettings& settings);

// Dates and times as the user reads them: Settings().ShortDateFormat, "short time".
std::string ShortDate(OleDay day);

}  // namespace qc
