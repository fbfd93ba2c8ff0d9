/*
 * Puts the OLE day scale on top of <chrono>: ToSysDays and ToOleDay do the conversion, and
 * splitting, weekdays, month arithmetic, formatting and parsing go through SplitDay or DateSerial.
 * Times of day are fractions that SplitTime turns into whole seconds, and each time formatter
 * works from that split. ParseDate tries strict ISO first, then reads three numbers in the field
 * order a short-date pattern gives. Fixed-width digits are written by PutDigits, with snprintf
 * taking over for values outside the widths it covers.
 */
#include "core/dates.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/text.h"

namespace qc {
namespace chr = std::chrono;

namespace {

// For example, ToSysDays(25569) gives sys_days 0, the <chrono> epoch.
constexpr int kOleEpochOffset = -25569;  // 1899-12-30 in days since 1970-01-01


// Digits written by hand: snprintf was a tenth of a generation run, called for every time.
void PutDigits(char* at, int value, int count) {
  // Writes exactly count digits, filling from the right with leading zeros, so 7 with count 2
  // gives "07". Callers only pass values that fit the width.
  for (int i = count - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
}

std::string Pad2(int v) {
  // Values outside 0..99 go through "%02d" instead, so 123 gives "123".
  if (v >= 0 && v <= 99) {
    char digits[2];
    PutDigits(digits, v, 2);
    return std::string(digits, 2);
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

chr::sys_days ToSysDays(OleDay day) {
  return chr::sys_days{chr::days{static_cast<long>(day) + kOleEpochOffset}};
}

OleDay ToOleDay(chr::sys_days day) {
  return static_cast<OleDay>(day.time_since_epoch().count() - kOleEpochOffset);
}

OleDay DateSerial(int year, int month, int day) {
  // Months carry into years first, then days are counted from the first of that month.
  const chr::year_month first = chr::year{year} / chr::January + chr::months{month - 1};
  return ToOleDay(chr::sys_days{first / 1}) + (day - 1);
}

Ymd SplitDay(OleDay day) {
  const chr::year_month_day ymd{ToSysDays(day)};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

int Weekday(OleDay day) {
  // c_encoding numbers Sunday 0, so adding 1 gives Sunday = 1 through Saturday = 7.
  return static_cast<int>(chr::weekday{ToSysDays(day)}.c_encoding()) + 1;
}

OleDay FirstOfMonth(OleDay day) {
  const Ymd d = SplitDay(day);
  return DateSerial(d.year, d.month, 1);
}

// December of Y-1 and January of Y differ by 1, so a difference always counts months.
int MonthNumber(int year, int month) { return year * 12 + month - 1; }

int MonthNumber(OleDay day) {
  const Ymd d = SplitDay(day);
  return MonthNumber(d.year, d.month);
}

// Only the year and month of the argument are read, so any day of the month gives the same
// first-of-month result.
OleDay AddMonths(OleDay firstOfMonth, int months) {
  const Ymd d = SplitDay(firstOfMonth);
  return DateSerial(d.year, d.month + months, 1);
}

LocalNow LocalClockNow() {
  const auto now = chr::system_clock::now();
  const std::time_t t = chr::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The sub-second part comes from the system clock's microseconds and is added to the whole
  // seconds of the local tm; dividing by 86400 gives the day fraction.
  const auto micros =
      chr::duration_cast<chr::microseconds>(now.time_since_epoch()).count() % 1000000;
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                         static_cast<double>(micros) / 1e6;
  return {DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday), seconds / 86400.0};
}

double TimeSerial(int hours, int minutes, int seconds) {
  return (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
}

Hms SplitTime(double time) {
  // floor drops whole days, negative ones too. Rounding the last half second before midnight up to
  // 86400 wraps to 0:00:00, so hours stay within 0..23. For example, 0.5 gives 43200, which is
  // 12:00:00.
  double frac = time - std::floor(time);
  long total = std::lround(frac * 86400.0);
  if (total >= 86400) total = 0;
  return {static_cast<int>(total / 3600), static_cast<int>((total / 60) % 60),
          static_cast<int>(total % 60)};
}

std::string FormatDate(OleDay day, std::string_view pattern) {
  const Ymd d = SplitDay(day);
  std::string out;
  std::size_t i = 0;
  // Counts how many characters in a row match c, in either case, because |0x20 folds upper-case
  // letters to lower case.
  auto run = [&](char c) {
    std::size_t n = 0;
    while (i + n < pattern.size() && (pattern[i + n] | 0x20) == c) ++n;
    return n;
  };
  while (i < pattern.size()) {
    const char c = static_cast<char>(pattern[i] | 0x20);
    if (c == 'd' || c == 'm' || c == 'y') {
      const std::size_t n = run(c);
      const int value = c == 'd' ? d.day : c == 'm' ? d.month : d.year;
      // With one or two y's the year is cut to its last two digits, padded; with three or more it
      // is written in full. With d and m, one letter is unpadded and two or more give two padded
      // digits, so "m/d/yyyy" writes month 3 and day 7 as "3/7/" followed by the full year.
      if (c == 'y') {
        out += n <= 2 ? Pad2(value % 100) : std::to_string(value);
      } else {
        out += n >= 2 ? Pad2(value) : std::to_string(value);
      }
      i += n;
    } else {
      out.push_back(pattern[i]);
      ++i;
    }
  }
  return out;
}

namespace {

bool ValidYmd(int y, int m, int d) {
  // Years 100..9999 only. The month is checked before DaysInMonth is asked for its length.
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  return d <= *DaysInMonth(m, y);
}

}  // namespace

namespace {

// The same characters as C's isspace in the default locale.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One number read as scanf's "%<width>d" reads it: white space skipped, then at most width
// characters of an optional sign and at least one digit.
bool ScanNumber(std::string_view text, std::size_t& pos, std::size_t width, int& value) {
  while (pos < text.size() && IsCSpace(text[pos])) ++pos;
  // The width limit counts a sign as well as digits, as scanf does. If no digit is found the
  // function fails, and pos may already have moved past white space.
  const std::size_t end = std::min(text.size(), pos + width);
  std::size_t i = pos;
  const bool negative = i < end && text[i] == '-';
  if (i < end && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t digits = i;
  int v = 0;
  while (i < end && text[i] >= '0' && text[i] <= '9') v = v * 10 + (text[i++] - '0');
  if (i == digits) return false;
  value = negative ? -v : v;
  pos = i;
  return true;
}

}  // namespace

std::optional<OleDay> ParseIsoDate(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kSpace);
  // Text with fewer than eight non-space characters is rejected before any scanning.
  if (first == std::string_view::npos || text.find_last_not_of(kSpace) - first + 1 < 8)
    return std::nullopt;
  std::string_view t = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  // Anything from an embedded NUL onward is ignored.
  t = t.substr(0, t.find('\0'));  // where a C string would end
  // yyyy-mm-dd and nothing after it.
  int y = 0, m = 0, d = 0;
  std::size_t pos = 0;
  const auto dash = [&] { return pos < t.size() && t[pos++] == '-'; };
  // Each number may carry leading white space and a sign, as with scanf. A fifth year digit then
  // fails the dash test, and pos != t.size() rejects any trailing text.
  if (!ScanNumber(t, pos, 4, y) || !dash() || !ScanNumber(t, pos, 2, m) || !dash() ||
      !ScanNumber(t, pos, 2, d) || pos != t.size())
    return std::nullopt;
  if (!ValidYmd(y, m, d)) return std::nullopt;
  return DateSerial(y, m, d);
}

std::string FormatIsoDate(OleDay day) {
  const Ymd d = SplitDay(day);
  if (d.year >= 0 && d.year <= 9999) {
    // The separators are in place already; years 0..9999 fit four digits, and all other years go
    // through snprintf.
    char text[10] = {0, 0, 0, 0, '-', 0, 0, '-', 0, 0};
    PutDigits(text, d.year, 4);
    PutDigits(text + 5, d.month, 2);
    PutDigits(text + 8, d.day, 2);
    return std::string(text, 10);
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::optional<OleDay> ParseDate(std::string_view text, std::string_view pattern) {
  if (auto iso = ParseIsoDate(text)) return iso;
  // The order of the fields comes from the pattern; the text's own separators may differ.
  std::string order;
  // The order in which d, m and y first appear gives the field order, so "dd/mm/yyyy" gives "dmy".
  // A pattern lacking one of the three falls back to "mdy".
  for (char c : pattern) {
    const char l = static_cast<char>(c | 0x20);
    if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
  }
  if (order.size() != 3) order = "mdy";
  const std::string t = TrimSpace(text);
  std::vector<std::pair<int, std::size_t>> numbers;  // value, digit count
  std::size_t i = 0;
  while (i < t.size()) {
    if (t[i] >= '0' && t[i] <= '9') {
      std::size_t j = i;
      long v = 0;
      while (j < t.size() && t[j] >= '0' && t[j] <= '9' && j - i < 5) v = v * 10 + (t[j++] - '0');
      if (j < t.size() && t[j] >= '0' && t[j] <= '9') return std::nullopt;
      numbers.emplace_back(static_cast<int>(v), j - i);
      i = j;
    } else if (t[i] == '/' || t[i] == '-' || t[i] == '.' || t[i] == ' ') {
      ++i;
    } else {
      return std::nullopt;
    }
  }
  if (numbers.size() != 3) return std::nullopt;
  // More than two digits make a year: written first, the date reads year, month, day;
  // elsewhere outside the pattern's year it is no date.
  if (numbers[0].second > 2 && order[0] != 'y') order = "ymd";
  int y = 0, m = 0, d = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const auto [value, digits] = numbers[k];
    if (digits > 2 && order[k] != 'y') return std::nullopt;
    // Two-digit years below 30 fall in the 2000s and the rest in the 1900s, so 29 gives 2029 and
    // 30 gives 1930.
    if (order[k] == 'y') y = digits <= 2 ? (value < 30 ? 2000 + value : 1900 + value) : value;
    if (order[k] == 'm') m = value;
    if (order[k] == 'd') d = value;
  }
  if (!ValidYmd(y, m, d)) return std::nullopt;
  return DateSerial(y, m, d);
}

std::string FormatMmDdYyyyDashed(OleDay day) { return FormatDate(day, "mm-dd-yyyy"); }

std::string FormatMmDdYyyy(OleDay day) { return FormatDate(day, "mmddyyyy"); }

std::string FormatHhMmSs(double time) {
  const Hms t = SplitTime(time);
  return Pad2(t.hours) + ":" + Pad2(t.minutes) + ":" + Pad2(t.seconds);
}

std::string FormatShortTime(double time) {
  const Hms t = SplitTime(time);
  return Pad2(t.hours) + ":" + Pad2(t.minutes);
}

std::string FormatClockTime(double time, int clockHours) {
  if (clockHours == 24) return FormatShortTime(time);
  const Hms t = SplitTime(time);
  // Any clockHours other than 24 gives the 12-hour form. Hour 0 shows as 12am and hour 12 as 12pm,
  // and 13:05 gives "1:05pm", with the hour unpadded and the minutes padded.
  const int h12 = t.hours % 12 == 0 ? 12 : t.hours % 12;
  return std::to_string(h12) + ":" + Pad2(t.minutes) + (t.hours < 12 ? "am" : "pm");
}

}  // namespace qc
