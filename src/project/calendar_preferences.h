// The open project's preferences held in memory, with the values derived from them.
// Loaded whenever a project is opened and after the preference dialogs; the generator
// and the month view read them from here, never from the tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/dates.h"

namespace qc {

class Database;

// One entry per field of `pref general`, `pref template`, `pref text` and `pref html`
// (named after the field), followed by the derived values. Flags are booleans; texts that
// are null in the file are empty.
struct CalendarPreferences {
  // pref general
  std::string Version;
  std::string HtmlFile;  // full path of the start page
  std::string Title;     // trimmed
  std::string HtmlPrefix;  // part of a file name (project/page_prefix.h)
  std::string ReturnUrl;
  int ReturnTarget = 0;  // 0 same frame, 1 whole page, 2 new window, 3 parent frame
  std::string DefaultTimeZone;
  std::string DefaultLocation;  // kept from the previous load when the field is null
  bool UseCurrentStartDate = true;
  OleDay StartDate = 0;
  int PastMonths = 0;
  int FutureMonths = 0;
  bool StartWithScrollingPage = false;
  bool NoScrollingPage = false;
  int DisplayedEvents = 0;
  bool SpawnNewBrowser = false;
  bool PopUpEvents = false;
  bool ColorToday = false;
  std::int32_t ColorTodayColor = 0;
  bool ColorTodayBorder = false;
  bool DailyJump = false;
  bool MonthlyJump = false;
  bool CalendarUseLogo = false;
  std::string CalendarLogo;
  std::string CalendarLogoURL;
  std::string CalendarLogoText;
  int CalendarLogoAlignment = 0;
  std::string MoreInfoText;
  std::string AdminName;
  std::string AdminEmail;
  bool DeleteOlderPages = false;
  int PageMonthsToDelete = 0;
  bool DeleteOlderData = false;
  int DataMonthsToDelete = 0;

  // pref template
  std::string TemplateDir;
  std::int32_t CalendarTitleColor = 0;
  std::int32_t DateTextsColor = 0;
  std::int32_t WeekendHeaderColor = 0;
  std::int32_t WeekendHeaderBackColor = 0;
  bool WeekendHeaderBackTransparent = false;
  std::int32_t WeekendDateColor = 0;
  std::int32_t WeekendDateBackColor = 0;
  bool WeekendDateBackTransparent = false;
  std::int32_t WeekdayHeaderColor = 0;
  std::int32_t WeekdayHeaderBackColor = 0;
  bool WeekdayHeaderBackTransparent = false;
  std::int32_t WeekdayDateColor = 0;
  std::int32_t WeekdayDateBackColor = 0;
  bool WeekdayDateBackTransparent = false;
  std::int32_t DefEventNameColor = 0;
  std::int32_t DefEventTextColor = 0;
  std::int32_t BodyBackgroundColor = 0;
  std::int32_t BodyTextColor = 0;
  std::int32_t BodyLinkColor = 0;
  std::int32_t BodyVisitedLinkColor = 0;
  std::int32_t BodyActiveLinkColor = 0;
  // Full paths of the navigation pictures, as stored.
  std::string GoHome, DayBack, GoTop, Today, TodayX, ViewCal, ViewNext, ViewPrev, ViewScroll,
      MonthBack, MonthScroll;
  std::array<std::string, 13> MonthGraphic;  // [1..12] = January..December, full paths
  bool UseMonthlyGraphic = false;
  std::string PrevMonthText, NextMonthText, ExitText, CalendarText, JumpToTodayText,
      ScrollingText, GotoTopText;

  // pref text
  std::array<std::string, 13> MonthLong;   // [1..12]
  std::array<std::string, 13> MonthShort;  // [1..12]
  std::array<std::string, 8> WeekdayText;  // [1..7], 1 = Sunday
  std::string TimeText;                    // field `time`
  std::string LocationText;                // field `location`
  std::string AdditionalEvents;
  std::string MoreDetails;
  std::string MetaDescription;
  std::string MetaKeywords;

  // pref html
  int FirstDayOfWeek = 1;  // 1 Sunday, 2 Monday
  bool CalendarDayRight = false;
  int EventCharactersDisplay = 0;
  std::string ScrollingDayPageWidth;  // pixels as text, or "100%"
  std::string CalendarViewWidth;      // pixels as text, or "100%"
  int FontFace = 0;
  bool DailyPrevNext = false;
  bool ScrollingPageEventGraphic = false;
  std::string HeaderInclude;
  std::string FooterInclude;
  int HeaderIncludeOn = 0;  // bits: 1 monthly, 2 scrolling, 4 daily pages
  int FooterIncludeOn = 0;
  bool IncludeSaturday = true;
  bool IncludeSunday = true;

  // pref web
  bool WriteStructuredData = false;  // schema.org events on the daily pages
  bool WriteAddToCalendar = false;   // per-event .ics files and the links to them
  bool WriteUpcomingFeed = false;    // the RSS feed of upcoming events
  bool WriteUpcomingBox = false;     // the page of upcoming events made for an iframe
  std::string PublicAddress;         // where the published start page is seen; "" unknown

  // Derived
  std::string PageExtension;  // ".htm" for calendar.htm
  OleDay AnchorMonth = 0;     // first day of the start month
  OleDay WindowStart = 0;     // first day of the first generated month
  OleDay WindowEnd = 0;       // last day of the last generated month (inclusive)
  // File names of the navigation pictures, as the pages refer to them.
  std::string GoHomeName, DayBackName, GoTopName, TodayName, TodayXName, ViewCalName,
      ViewNextName, ViewPrevName, ViewScrollName, MonthBackName, MonthScrollName;
  std::string MainBackgroundPicture;  // trimmed full path of `Month Back`
  std::string LogoName = "clogo.gif";
  std::string ClearName = "clear.gif";
  std::string GrayName = "gray.gif";
  std::string EffectiveTemplateFolder;
  std::string PopUpWidth;    // "600" when the page width is 100 %
  std::string FontFaceList;  // the font list written into pages
  std::string ScreenFontName;  // empty when no suitable font is installed
  int EventRowHeight = 0;      // twips; 0 until measured
  int DayRowHeight = 0;        // twips; 0 until measured
};

class Context;

// The months a generation covers: the start month with PastMonths before it and
// FutureMonths after it.
struct GenerationWindow {
  OleDay anchorMonth = 0;  // first day of the start month
  OleDay start = 0;        // first day of the first month
  OleDay end = 0;          // last day of the last month (inclusive)
  int monthCount = 1;
};
// The window of prefs on today (the start month when UseCurrentStartDate), in years 100..9999.
GenerationWindow WindowOf(const CalendarPreferences& prefs, OleDay today);

// Reads the preference tables of context.ProjectDatabase into context.CalendarPreferences,
// initialising a project's preferences from the default template the first time it is
// opened. Failures are reported through the host and the log and answer false (the
// preferences are then unchanged); a number out of range or an unsafe page prefix is read
// as the nearest safe value and logged. Quiet (a re-read) leaves out its steps' log lines.
enum class PreferenceLogging { Steps, Quiet };
bool LoadCalendarPreferences(Context& context, PreferenceLogging logging = PreferenceLogging::Steps);

// Whether LoadCalendarPreferences will write to db: a project opened for the first time,
// or a preference table without its row. Throws DatabaseError.
bool PreferencesNeedWriting(Database& db);

}  // namespace qc
