/*
 * Recognises the date stamps of FTP directory listings, in month-name form or numeric
 * month-day-year form, optionally followed by a clock time. ReadParts walks the trimmed text once
 * with a Cursor and returns the written pieces, leaving a missing or two-digit year unsettled.
 * ReadListingDate then chooses the full year relative to today and builds the day serial and
 * minutes.
 */
#include "publish/listing_date.h"

#include <array>
#include <cctype>
#include <string>

#include "core/text.h"

namespace qc {

namespace {

// yearDigits (0, 2 or 4) tells ReadListingDate how to complete year; minutes stays 0 when no time
// follows.
struct DateParts {
  int month = 0;
  int day = 0;
  int year = -1;  // -1: none written
  int yearDigits = 0;
  int minutes = 0;
};

// Digits and Letters move the position forward even when they fail, so a caller that wants to try
// another reading must save pos() and Seek back.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  // Skips blanks and tabs; answers how many.
  std::size_t SkipSpace() {
    const std::size_t start = pos_;
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    return pos_ - start;
  }
  // Reads min..max digits; -1 when fewer than min are there.
  int Digits(std::size_t min, std::size_t max, std::size_t* count = nullptr) {
    std::size_t n = 0;
    int value = 0;
    while (n < max && !AtEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = value * 10 + (text_[pos_] - '0');
      ++pos_;
      ++n;
    }
    if (count) *count = n;
    return n < min ? -1 : value;
  }
  std::string Letters() {
    std::string word;
    while (!AtEnd() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_])));
      ++pos_;
    }
    return word;
  }
  bool NextIsDigit() const { return std::isdigit(static_cast<unsigned char>(Peek())) != 0; }
  std::size_t pos() const { return pos_; }
  void Seek(std::size_t pos) { pos_ = pos; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

int MonthByName(const std::string& word) {
  static constexpr std::array<const char*, 12> kNames = {
      "january", "february", "march",     "april",   "may",      "june",
      "july",    "august",   "september", "october", "november", "december"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const std::string_view name = kNames[i];
    // A word matches a full name or exactly its first three letters, so "sep" and "september" give
    // 9 but "sept" gives 0.
    if (word == name || (word.size() == 3 && name.substr(0, 3) == word)) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// hh:mm[:ss] with optional AM/PM, to the end of the text.
bool ReadTime(Cursor& in, int& minutes) {
  const int hours = in.Digits(1, 2);
  if (hours < 0 || !in.Take(':')) return false;
  std::size_t count = 0;
  const int mins = in.Digits(2, 2, &count);
  if (mins < 0 || mins > 59) return false;
  if (in.Take(':')) {
    const int seconds = in.Digits(2, 2);
    if (seconds < 0 || seconds > 59) return false;
  }
  in.SkipSpace();
  const std::string suffix = in.Letters();
  int hours24 = hours;
  if (suffix.empty()) {
    if (hours > 23) return false;
  } else if (suffix == "am" || suffix == "pm") {
    if (hours > 12) return false;
    // 12 am becomes 0 and 12 pm stays 12; "05:50PM" gives 17 hours, so minutes is 17 * 60 + 50 =
    // 1070.
    hours24 = hours % 12 + (suffix == "pm" ? 12 : 0);
  } else {
    return false;
  }
  in.SkipSpace();
  if (!in.AtEnd()) return false;
  minutes = hours24 * 60 + mins;
  return true;
}

bool DayFits(int month, int day, int year) {
  // Without a year, 2000 stands in as a leap year so that 29 February passes here.
  const std::optional<int> days = DaysInMonth(month, year < 0 ? 2000 : year);
  return days && day >= 1 && day <= *days;
}

std::optional<DateParts> ReadParts(std::string_view raw) {
  const std::string text = TrimSpace(raw);
  Cursor in(text);
  DateParts parts;
  if (std::isalpha(static_cast<unsigned char>(in.Peek()))) {
    parts.month = MonthByName(in.Letters());
    if (parts.month == 0 || in.SkipSpace() == 0) return std::nullopt;
    parts.day = in.Digits(1, 2);
    if (parts.day < 0 || in.NextIsDigit()) return std::nullopt;
    if (in.SkipSpace() > 0) {
      // A year, a time, or a year and then a time.
      const std::size_t mark = in.pos();
      std::size_t count = 0;
      const int year = in.Digits(4, 4, &count);
      // Four digits not followed by another digit or ':' are a year, as in "Dec 11  2001".
      // Otherwise, as in "Dec 11 17:50", the cursor goes back to mark and the rest must read as a
      // time.
      if (year >= 0 && !in.NextIsDigit() && in.Peek() != ':') {
        parts.year = year;
        parts.yearDigits = 4;
        if (in.SkipSpace() > 0 && !in.AtEnd() && !ReadTime(in, parts.minutes)) {
          return std::nullopt;
        }
      } else {
        in.Seek(mark);
        if (!ReadTime(in, parts.minutes)) return std::nullopt;
      }
    }
  } else {
    parts.month = in.Digits(1, 2);
    const char separator = in.Peek();
    if (parts.month < 0 || (separator != '-' && separator != '/')) return std::nullopt;
    in.Take(separator);
    parts.day = in.Digits(1, 2);
    // The second separator must match the first, so "12-11/01" is refused.
    if (parts.day < 0 || !in.Take(separator)) return std::nullopt;
    std::size_t digits = 0;
    parts.year = in.Digits(2, 4, &digits);
    // A three-digit year, or a fifth digit in a row, is refused.
    if (parts.year < 0 || digits == 3 || in.NextIsDigit()) return std::nullopt;
    parts.yearDigits = static_cast<int>(digits);
    if (in.SkipSpace() > 0 && !in.AtEnd() && !ReadTime(in, parts.minutes)) return std::nullopt;
  }
  // Anything left over, such as a trailing word, makes the whole text fail.
  if (!in.AtEnd()) return std::nullopt;
  if (parts.month < 1 || parts.month > 12) return std::nullopt;
  // A two-digit year is taken as 20yy here; 1900, the one century year in reach that is
  // not a leap year, is never chosen for 00 (see ReadListingDate).
  const int checkYear = parts.yearDigits == 4 ? parts.year
                        : parts.yearDigits == 2 ? 2000 + parts.year
                                                : -1;
  if (!DayFits(parts.month, parts.day, checkYear)) {
    return std::nullopt;
  }
  return parts;
}

}  // namespace

bool ReadsAsListingDate(std::string_view text) { return ReadParts(text).has_value(); }

std::optional<ListingTime> ReadListingDate(std::string_view text, OleDay today) {
  const std::optional<DateParts> parts = ReadParts(text);
  if (!parts) return std::nullopt;
  const int thisYear = SplitDay(today).year;
  int year = parts->year;
  if (parts->yearDigits == 2) {
    // Today's century is added, and a result more than 20 years ahead drops back a century. With
    // today's year 2030, "45" gives 2045 but "55" gives 1955.
    year += thisYear / 100 * 100;
    if (year > thisYear + 20) year -= 100;
  } else if (parts->yearDigits == 0) {
    // Counts back from this year to the first year in which the day exists and is no later than
    // tomorrow, so a "Dec 11" read early in a year lands in the year before.
    year = thisYear;
    // Eight years always reach a leap year for a 29 February.
    for (int tries = 0; tries < 8; ++tries, --year) {
      if (DayFits(parts->month, parts->day, year) &&
          DateSerial(year, parts->month, parts->day) <= today + 1) {
        break;
      }
    }
  }
  // The year chosen here can differ from the one ReadParts checked, so the day is checked once
  // more before its serial is built.
  if (!DayFits(parts->month, parts->day, year)) return std::nullopt;
  return ListingTime{DateSerial(year, parts->month, parts->day), parts->minutes};
}

}  // namespace qc
