/*
 * Builds page file names from a prefix, a date and an extension. NamesForMonth substitutes the
 * start page's name in the anchor month, so every link to that month reaches the start page.
 */
#include "generator/page_names.h"

namespace qc {

std::string DatedMonthlyName(std::string_view prefix, std::string_view extension, OleDay day) {
  // Prefix "cal", extension ".htm" and any day of March 2024 give cal032024.htm; the scrolling
  // name is cal032024s.htm.
  return std::string(prefix) + FormatDate(day, "mmyyyy") + std::string(extension);
}

std::string DatedScrollingName(std::string_view prefix, std::string_view extension, OleDay day) {
  return std::string(prefix) + FormatDate(day, "mmyyyy") + "s" + std::string(extension);
}

std::string DailyPageName(std::string_view prefix, std::string_view extension, OleDay day) {
  return std::string(prefix) + FormatMmDdYyyy(day) + std::string(extension);
}

MonthPageNames NamesForMonth(const PageNaming& naming, OleDay anyDayOfMonth) {
  MonthPageNames names{DatedMonthlyName(naming.prefix, naming.extension, anyDayOfMonth),
                       DatedScrollingName(naming.prefix, naming.extension, anyDayOfMonth)};
  // Comparing first days makes any day of the anchor month match. Only one of the two names is
  // replaced, chosen by startWithScrollingPage.
  if (FirstOfMonth(anyDayOfMonth) == FirstOfMonth(naming.anchorMonth)) {
    (naming.startWithScrollingPage ? names.scrolling : names.monthly) = naming.initialPageName;
  }
  return names;
}

}  // namespace qc
