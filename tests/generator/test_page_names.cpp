// Page file names and which page the start page replaces.
#include "generator/page_names.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

// Each case gives the prefix, extension and date and the three names expected. The monthly name is
// prefix, month and year, the scrolling name adds "s" before the extension, and the daily name
// puts the day between month and year: 2002-01-15 gives ca012002.htm, ca012002s.htm and
// ca01152002.htm.
TEST(PageNames, DatedNamesCarryTwoDigitMonthsAndDaysAndFourDigitYears) {
  struct Case {
    const char* prefix;
    const char* extension;
    OleDay day;
    const char* monthly;
    const char* scrolling;
    const char* daily;
  };
  // The extension is appended exactly as passed, so ".HTM" keeps its capitals.
  const Case cases[] = {
      {"ca", ".htm", DateSerial(2002, 1, 15), "ca012002.htm", "ca012002s.htm", "ca01152002.htm"},
      {"x", ".html", DateSerial(2024, 12, 3), "x122024.html", "x122024s.html", "x12032024.html"},
      {"ca", ".HTM", DateSerial(2025, 2, 28), "ca022025.HTM", "ca022025s.HTM", "ca02282025.HTM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monthly);
    EXPECT_EQ(DatedMonthlyName(c.prefix, c.extension, c.day), c.monthly);
    EXPECT_EQ(DatedScrollingName(c.prefix, c.extension, c.day), c.scrolling);
    EXPECT_EQ(DailyPageName(c.prefix, c.extension, c.day), c.daily);
  }
}

TEST(PageNames, TheStartPageStandsInForOneOfTheAnchorMonthsPages) {
  PageNaming naming{"ca", ".htm", "calendar.htm", DateSerial(2023, 12, 1), false};
  struct Case {
    bool startWithScrolling;
    OleDay day;
    const char* monthly;
    const char* scrolling;
  };
  // Only days in the anchor's own month and year are swapped for the start page, on the monthly or
  // scrolling side as the flag says; the other page keeps its dated name.
  const Case cases[] = {
      {false, DateSerial(2023, 12, 1), "calendar.htm", "ca122023s.htm"},
      {false, DateSerial(2023, 12, 31), "calendar.htm", "ca122023s.htm"},
      {true, DateSerial(2023, 12, 20), "ca122023.htm", "calendar.htm"},
      // Same month number a year on, and the next month across the year end.
      {false, DateSerial(2024, 12, 1), "ca122024.htm", "ca122024s.htm"},
      {true, DateSerial(2024, 1, 1), "ca012024.htm", "ca012024s.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatIsoDate(c.day) + (c.startWithScrolling ? " scrolling" : " monthly"));
    // naming is shared by all cases, so each one sets the flag before its lookup.
    naming.startWithScrollingPage = c.startWithScrolling;
    const MonthPageNames names = NamesForMonth(naming, c.day);
    EXPECT_EQ(names.monthly, c.monthly);
    EXPECT_EQ(names.scrolling, c.scrolling);
  }
}

}  // namespace
}  // namespace qc
