/*
 * Derives presentation values from CalendarPreferences, the same way for every page writer. Each
 * function is a pure mapping; the only shared data are the two static font strings that FontList
 * returns by reference.
 */
#include "generator/page_look.h"

#include "core/paths.h"
#include "core/text.h"
#include "core/user_settings.h"
#include "generator/event_text.h"

namespace qc {

std::string PageFileName(std::string_view storedPath) {
  // The path is trimmed, reduced to its file name and lower-cased, so a stored path ending in
  // Home.GIF gives home.gif.
  return ToLower(GetFileNamePart(Trim(storedPath)));
}

PictureNames TemplatePictureNames(const CalendarPreferences& prefs) {
  // The brace initialiser is positional, so this order must match the member order of
  // PictureNames.
  return {PageFileName(prefs.GoHome),     PageFileName(prefs.DayBack),
          PageFileName(prefs.GoTop),      PageFileName(prefs.Today),
          PageFileName(prefs.TodayX),     PageFileName(prefs.ViewCal),
          PageFileName(prefs.ViewNext),   PageFileName(prefs.ViewPrev),
          PageFileName(prefs.ViewScroll), PageFileName(prefs.MonthBack),
          PageFileName(prefs.MonthScroll)};
}

const std::string& FontList(const CalendarPreferences& prefs) {
  static const std::string sans = "Arial,Helvetica,Geneva,Swiss,SunSans-Regular";
  static const std::string serif = "Times New Roman,Georgia,Times";
  // FontFace 0 selects the sans list and any other value the serif one; the statics outlive every
  // caller holding the reference.
  return prefs.FontFace == 0 ? sans : serif;
}

std::string PopUpWidthText(const CalendarPreferences& prefs) {
  // "760" gives "800"; a blank, non-numeric, zero or negative width falls back to "600".
  const auto width = ParseInteger(Trim(prefs.ScrollingDayPageWidth));
  if (!width || *width <= 0) return "600";
  return std::to_string(*width + 40);
}

IncludeSettings PageIncludes(const CalendarPreferences& prefs) {
  // Positional initialiser: the order must match the IncludeSettings fields.
  return {prefs.HeaderIncludeOn, prefs.HeaderInclude, prefs.FooterIncludeOn, prefs.FooterInclude,
          prefs.SpawnNewBrowser};
}

std::string TableWidth(std::string_view width) {
  std::string trimmed = Trim(width);
  // " 80% " becomes "80%"; blank or "0" means the full width.
  if (trimmed.empty() || trimmed == "0") return "100%";
  return trimmed;
}

namespace {

// Month texts are indexed 1..12; a damaged day number must not index outside them.
int MonthIndex(OleDay day) {
  // A month of 0 or 13 from a damaged day falls back to January.
  const int month = SplitDay(day).month;
  return month >= 1 && month <= 12 ? month : 1;
}

}  // namespace

std::string YearText(OleDay day) { return FormatDate(day, "yyyy"); }

std::string LongMonthLabel(const CalendarPreferences& prefs, OleDay day) {
  return NameAsHtml(prefs.MonthLong[MonthIndex(day)]) + " " + YearText(day);
}

std::string ShortMonthLabel(const CalendarPreferences& prefs, OleDay day) {
  return NameAsHtml(prefs.MonthShort[MonthIndex(day)]) + " " + YearText(day);
}

std::string WeekdayName(const CalendarPreferences& prefs, OleDay day) {
  return NameAsHtml(prefs.WeekdayText[Weekday(day)]);
}

bool IsWeekend(int weekday) { return weekday == 1 || weekday == 7; }

bool WeekdayShown(const CalendarPreferences& prefs, int weekday) {
  // Only Saturday (7) and Sunday (1) can be hidden; days 2 to 6 are always shown.
  if (weekday == 7) return prefs.IncludeSaturday;
  if (weekday == 1) return prefs.IncludeSunday;
  return true;
}


}  // namespace qc
