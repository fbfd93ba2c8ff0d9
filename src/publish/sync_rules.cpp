/*
 * Makes the server-free decisions of a synchronisation: which file names belong to the calendar
 * and its project, and whether a remote time is close enough to a local one. The name tests
 * compare without regard to case, either through EqualsNoCase or by lowering the name first.
 * WithinDateTolerance and MediumDateTime both read a ListingTime as a day count plus minutes of
 * the day.
 */
#include "publish/sync_rules.h"

#include <array>
#include <cstdio>

#include "core/text.h"
#include "project/web_preferences.h"

namespace qc {

bool IsGeneratedCalendarFile(std::string_view name, std::string_view prefix,
                             std::string_view extension) {
  // A name counts when it matches the page pattern, when EventIdOfCalendarFile yields a true value
  // for it, or when it equals the upcoming feed's name built from the lowered prefix.
  return MatchesPagePattern(name, prefix, extension) || EventIdOfCalendarFile(name, prefix) ||
         EqualsNoCase(name, UpcomingFeedFileName(ToLower(prefix)));
}

bool IsProjectFileName(std::string_view name) {
  static constexpr std::array<std::string_view, 7> kEndings = {
      ".qlf", ".bcl", ".bak", ".lock", "-journal", "-wal", "-shm"};
  // Lowering once lets every ending compare exactly, so "Cal.QLF" matches ".qlf".
  const std::string lower = ToLower(name);
  if (lower == "~backup.tmp") return true;
  for (const std::string_view ending : kEndings)
    if (std::string_view(lower).ends_with(ending)) return true;
  return false;
}

bool MatchesPagePattern(std::string_view name, std::string_view prefix,
                        std::string_view extension) {
  // This guard keeps both substr calls in range and stops prefix and extension from overlapping.
  // With prefix "cal" and extension ".htm", "cal.htm" matches with an empty middle, while "cal.h"
  // is too short.
  if (name.size() < prefix.size() + extension.size()) return false;
  return EqualsNoCase(name.substr(0, prefix.size()), prefix) &&
         EqualsNoCase(name.substr(name.size() - extension.size()), extension);
}

bool ContainsNameNoCase(const std::vector<std::string>& names, std::string_view name) {
  for (const std::string& entry : names) {
    if (EqualsNoCase(entry, name)) return true;
  }
  return false;
}

bool WithinDateTolerance(const ListingTime& local, const ListingTime& remote, int offsetHours,
                         int toleranceMinutes) {
  // The signed distance in minutes from local to remote. For example, remote one day later at
  // 00:10 against local 23:50 gives 1440 + 10 - 1430 = 20.
  const long long span = (static_cast<long long>(remote.day) - local.day) * 1440LL +
                         remote.minutes - local.minutes;
  // The offset is entered in hours; the span is counted in minutes.
  const long long threshold =
      static_cast<long long>(offsetHours) * 60 + toleranceMinutes - 2LL * toleranceMinutes;
  return span >= threshold;
}

std::string MediumDateTime(const ListingTime& time) {
  const Ymd ymd = SplitDay(time.day);
  char text[40];
  // The month as its English name's first three letters.
  std::snprintf(text, sizeof text, "%02d-%.3s-%02d : %02d:%02d", ymd.day,
                EnglishMonthName(ymd.month), ((ymd.year % 100) + 100) % 100,
                time.minutes / 60, time.minutes % 60);
  return text;
}

}  // namespace qc
