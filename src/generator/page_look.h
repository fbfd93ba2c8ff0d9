// Values every page writer derives from the preferences the same way: the font list, the
// table widths, the navigation picture names and the month and weekday texts.
#pragma once

#include <string>
#include <string_view>

#include "core/dates.h"
#include "generator/page_skeleton.h"
#include "project/calendar_preferences.h"

namespace qc {

inline constexpr std::string_view kNewLine = "\r\n";

// The maker named in every page's META tags and behind the credit icon.
inline constexpr const char* kMakerCompany = "Orvane Software";

// File names of the template pictures as the pages refer to them: lower case, because
// graphics are copied into the output folder under lower-cased names. "" when the
// preference is blank, which selects the text form of a navigation item.
struct PictureNames {
  std::string goHome, dayBack, goTop, today, todayX, viewCal, viewNext, viewPrev, viewScroll,
      monthBack, monthScroll;
};
PictureNames TemplatePictureNames(const CalendarPreferences& prefs);

// {face}: the font list of the `fontface` preference.
const std::string& FontList(const CalendarPreferences& prefs);

// Width of the event pop-up window: the daily page width plus 40 pixels, "600" when the
// daily pages take the whole width.
std::string PopUpWidthText(const CalendarPreferences& prefs);

// The header and footer include settings the skeleton merge needs.
IncludeSettings PageIncludes(const CalendarPreferences& prefs);

// The lower-cased file name of a stored full path; "" for a blank path.
std::string PageFileName(std::string_view storedPath);

// A width preference as written into a table: trimmed, "100%" for "0" or blank.
std::string TableWidth(std::string_view width);

// "March 2024" from the `monthlong` texts; ShortMonthLabel uses `monthshort`. These and the
// weekday's name are page text (NameAsHtml), as every text of the preferences on a page is.
std::string LongMonthLabel(const CalendarPreferences& prefs, OleDay day);
std::string ShortMonthLabel(const CalendarPreferences& prefs, OleDay day);
std::string WeekdayName(const CalendarPreferences& prefs, OleDay day);

// Whether a day of week (1 = Sunday .. 7 = Saturday) has a column in the calendar.
bool WeekdayShown(const CalendarPreferences& prefs, int weekday);
bool IsWeekend(int weekday);

// The four-digit year of day, as text.
std::string YearText(OleDay day);

}  // namespace qc
