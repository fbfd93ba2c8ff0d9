/*
 * Checks the text helpers: search and replace with an optional host to pump, keeping only number
 * characters, reading hex colour text, and days per month. It also covers integer and boolean
 * parsing, trimming, caseless comparison and escaping control characters for one-line output. Most
 * tests are tables of input and expected result run in a loop.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/host.h"
#include "core/text.h"
#include "support/scripted_host.h"

namespace qc {
namespace {

TEST(TextFunctions, ReplaceTextNeverRescansItsReplacement) {
  EXPECT_EQ(ReplaceText("a&b", "&", "&amp;"), "a&amp;b");
  // Matches are found left to right and inserted text is not searched again, so '&&' gives two
  // '&amp;'; 'aaa' takes one 'aa' and leaves the last 'a'.
  EXPECT_EQ(ReplaceText("&&", "&", "&amp;"), "&amp;&amp;");
  EXPECT_EQ(ReplaceText("aaa", "aa", "b"), "ba");
  // The default comparison keeps case, so only the lower-case word is replaced.
  EXPECT_EQ(ReplaceText("Case case", "case", "X"), "Case X");
  // An empty search string changes nothing.
  EXPECT_EQ(ReplaceText("unchanged", "", "X"), "unchanged");
  EXPECT_EQ(ReplaceText("", "a", "b"), "");
}

TEST(TextFunctions, ReplaceTextPumpsAfterEachMatch) {
  ScriptedHost host;
  // One pump per match: three matches in 'x-x-x' give three pumps.
  ReplaceText("x-x-x", "x", "y", LetterCase::Sensitive, &host);
  EXPECT_EQ(host.pumps, 3);
}

TEST(TextFunctions, NumericCharsOnly) {
  // Digits, commas and dots are kept; letters, blanks and the dollar sign are dropped.
  EXPECT_EQ(NumericCharsOnly("$1,234.50 USD"), "1,234.50");
  EXPECT_EQ(NumericCharsOnly(""), "");
  EXPECT_EQ(NumericCharsOnly("abc"), "");
}

TEST(TextFunctions, HexToColor) {
  const struct {
    const char* text;
    std::int32_t color;
  } cases[] = {
      {"FF0000", 255},        {"0000FF", 16711680}, {"00FF00", 65280},
      {"FFF", 15 * 256 + 255 * 65536},  // read as 000FFF: green 15, blue 255
      {"ffffff", 16777215},   {"", 0},              {"G0FF00", 65280},  // unreadable pair is 0
      {"1G0000", 1},          // reading stops at the first non-digit
  };
  // Pairs are read as red, green and blue and combined as red + 256 * green + 65536 * blue, so
  // 'FF0000' is 255 and '0000FF' is 255 * 65536 = 16711680. In '1G0000' the red pair '1G' reads as
  // 1.
  for (const auto& c : cases) EXPECT_EQ(HexToColor(c.text), c.color) << c.text;
}

TEST(TextFunctions, DaysInMonth) {
  const struct {
    int month, year;
    std::optional<int> days;
  } cases[] = {
      {1, 2001, 31}, {4, 2001, 30}, {2, 1900, 28}, {2, 2000, 29},         {2, 2004, 29},
      {2, 2001, 28}, {2, 2100, 28}, {12, 2001, 31}, {0, 2001, 0},         {13, 2001, std::nullopt},
      {-1, 2001, std::nullopt},
  };
  // February follows the Gregorian rule: 2000 and 2004 are leap years, 1900 and 2100 are not.
  // Month 0 gives 0, while 13 and -1 give no answer.
  for (const auto& c : cases)
    EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(TextFunctions, Conversions) {
  EXPECT_EQ(ParseInteger(" 42 "), 42);
  EXPECT_EQ(ParseInteger("-7"), -7);
  EXPECT_EQ(ParseInteger("4x"), std::nullopt);
  EXPECT_EQ(ParseInteger(""), std::nullopt);
  // A number beyond the integer range is no number.
  EXPECT_EQ(ParseInteger("99999999999999999999999"), std::nullopt);
  EXPECT_EQ(ParseBoolean("TRUE"), true);
  EXPECT_EQ(ParseBoolean("false"), false);
  // -1 and 0 read as true and false alongside the words, which match without case.
  EXPECT_EQ(ParseBoolean("-1"), true);
  EXPECT_EQ(ParseBoolean("0"), false);
  EXPECT_EQ(ParseBoolean("maybe"), std::nullopt);
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_TRUE(EqualsNoCase("When Date", "when date"));
  EXPECT_FALSE(EqualsNoCase("When Date", "when dates"));
}

TEST(TextFunctions, EscapeControlCharactersKeepsOneReadableLine) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"Regatta \xE2\x80\x93 Z\xC3\xBCrich", "Regatta \xE2\x80\x93 Z\xC3\xBCrich"},  // kept
      {"two\nlines\r\n", "two\\nlines\\r\\n"},
      {"a\tb", "a\\tb"},
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {"C:\\new\\x41", "C:\\\\new\\\\x41"},  // a literal backslash cannot pass for an escape
      {"nul\0bell\a del\x7f"s, "nul\\x00bell\\x07 del\\x7f"},
      {"csi\xC2\x9B" "2J nbsp\xC2\xA0", "csi\\xc2\\x9b2J nbsp\xC2\xA0"},  // C1 control, not C1-like
      {"stray\x9B\xFF", "stray\\x9b\\xff"},
      {"cut \xE2\x80", "cut \\xe2\\x80"},
      {"", ""},
  };
  // Control bytes and backslashes become escapes so the result stays on one line: named escapes
  // for newline, return and tab, and two lowercase hex digits otherwise. A C1 control written as
  // two UTF-8 bytes is escaped byte by byte, while valid multi-byte characters, even just above
  // the C1 range, are kept. Stray, invalid or cut-off bytes are escaped too.
  for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace qc
