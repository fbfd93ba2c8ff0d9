// File names of the generated pages. Every page and every link between pages uses these,
// so a name written by one writer is the name another links to.
#pragma once

#include <string>
#include <string_view>

#include "core/dates.h"

namespace qc {

// What page names are built from. prefix is used as given (the run lower-cases it);
// extension includes its dot (".htm").
struct PageNaming {
  std::string prefix;
  std::string extension;
  std::string initialPageName;  // the start page's file name, e.g. "calendar.htm"
  OleDay anchorMonth = 0;       // first day of the month the start page shows
  bool startWithScrollingPage = false;
};

// Dated names, from any day of the month (or the day itself for daily pages):
// prefix + mm + yyyy + extension, prefix + mm + yyyy + "s" + extension,
// prefix + mm + dd + yyyy + extension.
std::string DatedMonthlyName(std::string_view prefix, std::string_view extension, OleDay day);
std::string DatedScrollingName(std::string_view prefix, std::string_view extension, OleDay day);
std::string DailyPageName(std::string_view prefix, std::string_view extension, OleDay day);

// The names under which a month's two pages are written and linked: the dated names,
// except that the anchor month's monthly page (or, when the calendar starts with the
// scrolling page, its scrolling page) is the start page itself.
struct MonthPageNames {
  std::string monthly;
  std::string scrolling;
};
MonthPageNames NamesForMonth(const PageNaming& naming, OleDay anyDayOfMonth);

}  // namespace qc
