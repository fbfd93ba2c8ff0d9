// Dates on the OLE day scale: whole days since 1899-12-30 (day 2 is 1900-01-01);
// times of day are fractions of a day; weekdays run Sunday = 1 to Saturday = 7.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qc {

using OleDay = std::int32_t;

// The English names: January..December, and Sunday..Saturday as Weekday numbers them.
inline constexpr std::array<const char*, 12> kEnglishMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
inline constexpr std::array<const char*, 7> kEnglishDayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// month 1..12, weekday 1..7 (Sunday = 1).
inline const char* EnglishMonthName(int month) {
  return kEnglishMonthNames.at(static_cast<std::size_t>(month - 1));
}
inline const char* EnglishDayName(int weekday) {
  return kEnglishDayNames.at(static_cast<std::size_t>(weekday - 1));
}

struct Ymd {
  int year = 1899;
  int month = 12;
  int day = 30;
  bool operator==(const Ymd&) const = default;
};

// Builds a day the way a date-serial function does: a month outside 1..12 carries into
// the year, a day outside the month carries into the neighbouring months.
OleDay DateSerial(int year, int month, int day);
// The one conversion between the OLE scale and the civil calendar of <chrono>.
std::chrono::sys_days ToSysDays(OleDay day);
OleDay ToOleDay(std::chrono::sys_days day);
Ymd SplitDay(OleDay day);
int Weekday(OleDay day);  // 1 = Sunday .. 7 = Saturday
OleDay FirstOfMonth(OleDay day);
// Months counted from the year 0 (year * 12 + month - 1): the difference of two is the
// number of months from one to the other.
int MonthNumber(int year, int month);
int MonthNumber(OleDay day);
// First day of the month `months` months after (negative: before) the month of day.
OleDay AddMonths(OleDay firstOfMonth, int months);

// A moment of local wall-clock time (core/clock.h reads it).
struct LocalNow {
  OleDay day;
  double time;  // fraction of a day
};
// The local clock itself.
LocalNow LocalClockNow();

// Time of day from hours, minutes and seconds.
double TimeSerial(int hours, int minutes, int seconds);
// Hours, minutes, seconds of a fraction of a day, rounded to the nearest second.
struct Hms {
  int hours = 0, minutes = 0, seconds = 0;
};
Hms SplitTime(double time);

// Formats with the tokens d, dd, m, mm, yy, yyyy (a lower-cased short-date pattern such
// as "m/d/yyyy"); every other character is copied.
std::string FormatDate(OleDay day, std::string_view pattern);
// Reads a date written in pattern (d/dd, m/mm, yy/yyyy in any order with any separators);
// also accepts ISO yyyy-mm-dd. Nothing when the text is not a valid date.
std::optional<OleDay> ParseDate(std::string_view text, std::string_view pattern);
// ISO yyyy-mm-dd, as the command line takes dates.
std::optional<OleDay> ParseIsoDate(std::string_view text);
std::string FormatIsoDate(OleDay day);

// The fixed forms of the log and file names.
std::string FormatMmDdYyyyDashed(OleDay day);  // "mm-dd-yyyy"
std::string FormatMmDdYyyy(OleDay day);        // "mmddyyyy"
std::string FormatHhMmSs(double time);         // "hh:mm:ss"
// "Short time": 24-hour "hh:mm".
std::string FormatShortTime(double time);
// A time as the pages and month view show it: "short time" with a 24-hour clock,
// "h:mmam"/"h:mmpm" with a 12-hour clock.
std::string FormatClockTime(double time, int clockHours);

}  // namespace qc
