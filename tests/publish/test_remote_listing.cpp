// The listing parser on lines as real servers write them, and the reading of their dates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dates.h"
#include "publish/listing_date.h"
#include "publish/remote_listing.h"

namespace qc {
namespace {

struct File {
  std::string name, dateText, sizeText;
};

struct ListingCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<File> files;
  std::size_t directories = 0;
  std::vector<std::string> ignored = {};
  std::vector<std::string> unreadable = {};
};

const std::vector<ListingCase>& ListingCases() {
  static const std::vector<ListingCase> cases = {
      {"vsftpd, times for recent files and years for old ones",
       {"drwxr-xr-x    2 ftp      ftp          4096 Dec 11 17:50 cgi-bin",
        "-rw-r--r--    1 ftp      ftp          1234 Dec 11 17:50 index.htm",
        "-rw-r--r--    1 ftp      ftp         56789 Mar  3  2001 ca032001.htm"},
       {{"index.htm", "Dec 11 17:50", "1234"}, {"ca032001.htm", "Mar  3  2001", "56789"}},
       1},
      {"ProFTPD with a total line, dot entries, a link and a name with blanks",
       {"total 24", "drwxr-xr-x   3 web      web          4096 Jan  5 09:15 .",
        "drwxr-xr-x   9 web      web          4096 Jan  2  2001 ..",
        "-rw-r--r--   1 web      web          2048 Jan  5 09:15 my page.htm",
        "lrwxrwxrwx   1 web      web             9 Jan  5 09:15 current -> index.htm",
        "-rw-r--r--   1 web      web             0 Jan  5 09:15  leading blank.htm"},
       {{"my page.htm", "Jan  5 09:15", "2048"}, {" leading blank.htm", "Jan  5 09:15", "0"}},
       0,
       {".", "..", "current"}},
      {"Pure-FTPd with numeric owners and wide columns",
       {"-rw-r--r--    1 1001       1001             1536 Nov 30  2000 logo.gif",
        "-rw-r--r--    1 1001       1001       4294967296 Nov 30 23:59 big.zip"},
       {{"logo.gif", "Nov 30  2000", "1536"}, {"big.zip", "Nov 30 23:59", "4294967296"}}},
      {"IIS in the DOS layout",
       {"12-11-01  05:50PM       <DIR>          images",
        "12-11-01  05:50PM                 1234 index.htm",
        "01-05-02  09:15AM                 2048 my page.htm"},
       {{"index.htm", "12-11-01  05:50PM", "1234"}, {"my page.htm", "01-05-02  09:15AM", "2048"}},
       1},
      {"IIS with four-digit years and a size beyond nine digits",
       {"12-11-2001  05:50PM       <DIR>          Images",
        "12-11-2001  05:50PM          12345678901 archive.zip"},
       {{"archive.zip", "12-11-2001  05:50PM", "12345678901"}},
       1},
      {"FileZilla Server and single-blank columns",
       {"-rw-r--r-- 1 ftp ftp           1234 Dec 11 17:50 index.htm",
        "-rw-r--r-- 1 ftp ftp 77 Feb 29  2000 leap.htm"},
       {{"index.htm", "Dec 11 17:50", "1234"}, {"leap.htm", "Feb 29  2000", "77"}}},
      {"a tab before the name",
       {"-rw-r--r--   1 web      web          1234 Dec 11 17:50\tindex.htm"},
       {{"index.htm", "Dec 11 17:50", "1234"}}},
      {"names that look like dates or owners named after a month",
       {"-rw-r--r--   1 web      web          1234 Dec 11 17:50 Jan 15  2020 notes.htm",
        "-rw-r--r--   1 may      may            12 Dec 11 17:50 small.htm",
        "-rw-r--r--   1 bob            may      12 Dec 11 17:50 tiny.htm"},
       {{"Jan 15  2020 notes.htm", "Dec 11 17:50", "1234"},
        {"small.htm", "Dec 11 17:50", "12"},
        {"tiny.htm", "Dec 11 17:50", "12"}}},
      {"names ending in a full stop or holding a separator are never acted upon",
       {"-rw-r--r--   1 web      web             5 Dec 11 17:50 a.b.",
        "-rw-r--r--   1 web      web             5 Dec 11 17:50 ../up.htm",
        "-rw-r--r--   1 web      web             5 Dec 11 17:50 sub\\x.htm",
        "12-11-01  05:50PM                    5 dos\\x.htm"},
       {},
       0,
       {"a.b.", "../up.htm", "sub\\x.htm", "dos\\x.htm"}},
      {"a total line after the first entry is an entry of no known shape",
       {"-rw-r--r--   1 web      web             5 Dec 11 17:50 a.htm", "total 24"},
       {{"a.htm", "Dec 11 17:50", "5"}},
       0,
       {},
       {"total 24"}},
      {"garbage, blank lines and line ends are skipped",
       {"", "   ", "550 No files found", "-rw-r--r-- 1 web web 5 Dec 32 17:50 bad-day.htm",
        "-rw-r--r-- 1 web web 5 Foo 11 17:50 bad-month.htm", "\x01\x02\xff",
        "-rw-r--r--   1 web      web             5 Dec 11 17:50 good.htm\r",
        "-rw-r--r--   1 web      web             5 Dec 11 17:50"},
       {{"good.htm", "Dec 11 17:50", "5"}},
       0,
       {},
       {"550 No files found", "-rw-r--r-- 1 web web 5 Dec 32 17:50 bad-day.htm",
        "-rw-r--r-- 1 web web 5 Foo 11 17:50 bad-month.htm", "\x01\x02\xff",
        "-rw-r--r--   1 web      web             5 Dec 11 17:50"}},
      {"once a DOS line is met the rest of the listing is DOS",
       {"12-11-01  05:50PM                 1234 index.htm",
        "-rw-r--r--   1 web      web          1234 Dec 11 17:50 unix.htm",
        "12-11-01  05:50PM       <DIR>          images"},
       {{"index.htm", "12-11-01  05:50PM", "1234"}},
       1,
       {},
       {"-rw-r--r--   1 web      web          1234 Dec 11 17:50 unix.htm"}},
  };
  return cases;
}

TEST(RemoteListingTest, RecordedListings) {
  for (const ListingCase& c : ListingCases()) {
    SCOPED_TRACE(c.what);
    const ParsedListing parsed = ParseRemoteListing(c.lines);
    ASSERT_EQ(parsed.files.size(), c.files.size());
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      EXPECT_EQ(parsed.files[i].name, c.files[i].name);
      EXPECT_EQ(parsed.files[i].dateText, c.files[i].dateText);
      EXPECT_EQ(parsed.files[i].sizeText, c.files[i].sizeText);
      EXPECT_EQ(parsed.files[i].size, std::stoull(c.files[i].sizeText));
    }
    EXPECT_EQ(parsed.directories.size(), c.directories);
    EXPECT_EQ(parsed.ignoredNames, c.ignored);
    EXPECT_EQ(parsed.unreadableLines, c.unreadable);
  }
}

TEST(RemoteListingTest, ANameWithALineBreakIsOneEntryAndIsSkipped) {
  const std::string entry = "-rw-r--r--   1 web      web             5 Dec 11 17:50 ";
  const std::string dos = "12-11-01  05:50PM                 1234 ";
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> joined;
    std::vector<std::string> unsafe;  // after parsing the joined lines
  } cases[] = {
      {"a name of three lines", {entry + "ca012000.htm", "ca022000.htm", "x", entry + "b.htm"},
       {entry + "ca012000.htm\nca022000.htm\nx", entry + "b.htm"},
       {"ca012000.htm\nca022000.htm\nx"}},
      {"a name ending in a line break", {entry + "a.htm", ""}, {entry + "a.htm\n"}, {"a.htm\n"}},
      {"a line with a mode column is an entry of its own",
       {entry + "a.htm", "drwxr-xr-x   2 web web 4096 Dec 11 17:50"},
       {entry + "a.htm", "drwxr-xr-x   2 web web 4096 Dec 11 17:50"}, {}},
      {"garbage before any entry stays a line", {"total 24", "garbage", entry + "a.htm"},
       {"total 24", "garbage", entry + "a.htm"}, {}},
      {"DOS listings are left alone", {dos + "index.htm", "not a listing"},
       {dos + "index.htm", "not a listing"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> joined = JoinContinuedNames(c.lines);
    EXPECT_EQ(joined, c.joined);
    const ParsedListing parsed = ParseRemoteListing(joined);
    EXPECT_EQ(parsed.unsafeNames, c.unsafe);
    for (const auto& file : parsed.files) EXPECT_EQ(file.name.find('\n'), std::string::npos);
  }
}

struct DateCase {
  const char* text;
  const char* today;     // ISO
  const char* expected;  // ISO date, or nullptr when the text is not a date
  int minutes = 0;
};

TEST(ListingDateTest, ReadsListingDates) {
  const std::vector<DateCase> cases = {
      {"Dec 11 17:50", "2001-12-20", "2001-12-11", 17 * 60 + 50},
      {"Dec 11  2001", "2026-06-01", "2001-12-11", 0},
      // A time instead of a year means a recent file: in January a December date is last year's.
      {"Dec 11 17:50", "2002-01-05", "2001-12-11", 17 * 60 + 50},
      {"Jan  6 08:00", "2002-01-05", "2002-01-06", 8 * 60},  // tomorrow: another time zone
      {"Jan  7 08:00", "2002-01-05", "2001-01-07", 8 * 60},
      {"Feb 29 10:00", "2001-03-01", "2000-02-29", 10 * 60},
      {"Feb 29  2001", "2026-01-01", nullptr},
      {"september 3 2001 13:05", "2026-01-01", "2001-09-03", 13 * 60 + 5},
      {"12-11-01  05:50PM", "2026-01-01", "2001-12-11", 17 * 60 + 50},
      {"12-11-01  12:05AM", "2026-01-01", "2001-12-11", 5},
      {"12-11-01  12:05PM", "2026-01-01", "2001-12-11", 12 * 60 + 5},
      {"12/11/99 05:50 pm", "2026-01-01", "1999-12-11", 17 * 60 + 50},
      {"12-11-46", "2026-01-01", "2046-12-11", 0},
      {"12-11-47", "2026-01-01", "1947-12-11", 0},
      {"12-11-2001 23:59:59", "2026-01-01", "2001-12-11", 23 * 60 + 59},
      {"02-29-04", "2026-01-01", "2004-02-29", 0},
      {"02-29-41", "2026-01-01", nullptr},
      {"13-11-01", "2026-01-01", nullptr},
      {"12-11/01", "2026-01-01", nullptr},
      {"12-11-001", "2026-01-01", nullptr},
      {"Dec 11 24:00", "2026-01-01", nullptr},
      {"Dec 11 13:00PM", "2026-01-01", nullptr},
      {"Dec 11 17:5", "2026-01-01", nullptr},
      {"Dec 111", "2026-01-01", nullptr},
      {"Decem 11", "2026-01-01", nullptr},
      {"1234 Dec 11", "2026-01-01", nullptr},
      {"", "2026-01-01", nullptr},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<ListingTime> read = ReadListingDate(c.text, *ParseIsoDate(c.today));
    EXPECT_EQ(ReadsAsListingDate(c.text), c.expected != nullptr);
    if (!c.expected) {
      EXPECT_FALSE(read.has_value());
      continue;
    }
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(FormatIsoDate(read->day), c.expected);
    EXPECT_EQ(read->minutes, c.minutes);
  }
}

}  // namespace
}  // namespace qc
