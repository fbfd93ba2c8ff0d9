/*
 * Reads dates and times from imported text. ReadImportDate first tries the whole text as a date,
 * then only its date part when a valid clock time follows. ReadImportTime tries a clock time, then
 * a bare date read as midnight, then a date followed by a time. SplitDateAndTime and ReadClockTime
 * are the shared helpers.
 */
#include "importexport/text_values.h"

#include <string>

#include "core/text.h"

namespace qc {
namespace {

// Splits "date time" at the first blank or at an ISO 'T' after the date.
std::pair<std::string, std::string> SplitDateAndTime(const std::string& text) {
  std::size_t cut = text.find(' ');
  // Index 10 is the character just after "yyyy-mm-dd", so "2002-03-01T10:00" splits into
  // "2002-03-01" and "10:00".
  if (cut == std::string::npos && text.size() > 10 && (text[10] == 'T' || text[10] == 't'))
    cut = 10;
  if (cut == std::string::npos) return {text, ""};
  return {text.substr(0, cut), TrimSpace(text.substr(cut + 1))};
}

// Reads at most maxDigits digits into value and advances pos past them; false when no digit is
// there. "123" with 2 stops after "12", and the leftover "3" then fails the suffix check.
bool ReadNumber(const std::string& text, std::size_t& pos, int maxDigits, int& value) {
  const std::size_t start = pos;
  value = 0;
  while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits) &&
         text[pos] >= '0' && text[pos] <= '9')
    value = value * 10 + (text[pos++] - '0');
  return pos > start;
}

std::optional<double> ReadClockTime(const std::string& raw) {
  const std::string text = ToLower(TrimSpace(raw));
  std::size_t pos = 0;
  int h = 0, m = 0, s = 0;
  // The hour must be one or two digits followed by ':'; the seconds are optional.
  if (!ReadNumber(text, pos, 2, h) || pos >= text.size() || text[pos] != ':') return std::nullopt;
  ++pos;
  if (!ReadNumber(text, pos, 2, m)) return std::nullopt;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    if (!ReadNumber(text, pos, 2, s)) return std::nullopt;
  }
  const std::string suffix = TrimSpace(text.substr(pos));
  if (suffix == "am" || suffix == "pm") {
    if (h < 1 || h > 12) return std::nullopt;
    // h % 12 maps the 12-hour clock onto 24 hours: "12 am" gives 0, "12 pm" gives 12, "1 pm" gives
    // 13.
    h = h % 12 + (suffix == "pm" ? 12 : 0);
  } else if (!suffix.empty()) {
    return std::nullopt;
  }
  // The range check comes after the am/pm conversion, so 24-hour input such as "25:00" is refused.
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  return TimeSerial(h, m, s);
}

}  // namespace

std::optional<OleDay> ReadImportDate(std::string_view text, std::string_view shortDatePattern) {
  const std::string trimmed = TrimSpace(text);
  if (trimmed.empty()) return std::nullopt;
  if (auto day = ParseDate(trimmed, shortDatePattern)) return day;
  const auto [date, time] = SplitDateAndTime(trimmed);
  // Text after the date counts only when it is a valid clock time, so "3/1/2002 later" is not a
  // date.
  if (time.empty() || !ReadClockTime(time)) return std::nullopt;
  return ParseDate(date, shortDatePattern);
}

std::optional<double> ReadImportTime(std::string_view text, std::string_view shortDatePattern) {
  const std::string trimmed = TrimSpace(text);
  if (trimmed.empty()) return std::nullopt;
  // A clock time is tried first, then a date alone (midnight, 0.0), then a date followed by a
  // time. In the last case the date part must also parse.
  if (auto time = ReadClockTime(trimmed)) return time;
  if (ParseDate(trimmed, shortDatePattern)) return 0.0;
  const auto [date, time] = SplitDateAndTime(trimmed);
  if (time.empty() || !ParseDate(date, shortDatePattern)) return std::nullopt;
  return ReadClockTime(time);
}

}  // namespace qc
