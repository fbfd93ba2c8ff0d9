// The per-user settings of quillion.ini, section "General Info", with the regional values
// and the header every generated page starts with.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/dates.h"

namespace qc {

inline constexpr const char* kGeneralInfoSection = "General Info";
inline constexpr int kRecentCount = 10;
// The main window's initial size in twips: the placement read when none was saved.
// 1000 x 700 pixels at 96 dots per inch, so a first start shows readable day cells.
inline constexpr int kInitialFormHeight = 10500;
inline constexpr int kInitialFormWidth = 15000;
// The maker's address, in the page header and the About window.
inline constexpr const char* kMakerAddress = "http://www.orvane.com/quillion/";

struct UserSettings {
  bool ShowCalIcon = true;
  bool UseJavaScriptNavigation = true;  // read and written in "General Info"
  bool ShowToolTips = true;
  std::string LoggingLevel = "Verbose";
  bool AutoPruneLog = true;
  int AutoPruneLogDays = 7;
  std::string LastOpenFile;  // from IntHDeviceCode (unscrambled)
  int FormTop = 0;
  int FormLeft = 0;
  int FormHeight = kInitialFormHeight;
  int FormWidth = kInitialFormWidth;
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

  bool operator==(const UserSettings&) const = default;
};

// Reads every key of settingsFile, with the defaults where a key is missing or does not
// convert (a boolean other than True/False/a number, an integer outside -32768..32767);
// derives the regional values and PageHeader (today's year). DisplayDate becomes the
// first of its month, or of today's month when it is not a valid date in the user's
// short-date format.
UserSettings GetUserSettings(const std::string& settingsFile, OleDay today);
// Writes every key of "General Info" of settings into settingsFile in its order. The
// window placement keys are left alone when startMinimized is set. DisplayDate is written
// in the short-date form, or as yyyy-mm-dd when that form would not read back as the same
// day. False when the file could not be read or written (callers may ignore it; the file
// is then unchanged).
bool SaveUserSettings(const std::string& settingsFile, const UserSettings& settings,
                      bool startMinimized);

// Reversible 8-bit scramble of the last open file's path. writing=true scrambles,
// writing=false undoes it: ScrambleText(false, ScrambleText(true, t)) == t for any bytes
// (shifted codes wrap modulo 256).
std::string ScrambleText(bool writing, std::string_view text);

// The DOCTYPE line and comment box at the top of every generated page, for the given year.
std::string BuildPageHeader(int year);

// The regional short-date pattern and clock from the "Intl" section of the settings file
// (sShortDate, iTime) when present, else from the system locale, else "m/d/yyyy" and 12.
void ReadRegionalSettings(const std::string& settingsFile, UserSettings& settings);
// A locale's strftime date format (nl_langinfo D_FMT) as a lower-cased d/m/y pattern:
// "%d.%m.%Y" -> "dd.mm.yyyy". Nothing when it uses fields the date functions cannot
// read back (month names, other separators) or lacks a day, month or year.
std::optional<std::string> ShortDatePatternFromLocaleFormat(std::string_view format);
// 12 or 24 from a locale's strftime time format (T_FMT); nothing when it tells neither.
std::optional<int> ClockHoursFromLocaleFormat(std::string_view format);

// A date as the user reads it: in settings.ShortDateFormat.
std::string ShortDate(OleDay day, const UserSettings& settings);

}  // namespace qc
