/*
 * Table-driven checks of the page writer's text helpers: HTML escaping, which addresses may become
 * links, colour numbers as hex, and case-blind replacement. Each row's input labels its failure
 * message. The last test checks that replacement pumps host window events once per replacement
 * made.
 */
#include "generator/html_text.h"

#include <gtest/gtest.h>

#include "core/host.h"
#include "support/scripted_host.h"

namespace qc {
namespace {

// "a < b" turning into "&lt;" rather than "&amp;lt;" shows & is replaced before <, so entities
// made by the escaping are not escaped again. An existing "&amp;" in the input does get escaped
// again.
TEST(HtmlEscape, EscapesTheFourCharactersAmpersandFirst) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  const Case cases[] = {
      {"", ""},
      {"plain words", "plain words"},
      {"a < b & \"c\"", "a &lt; b &amp; &quot;c&quot;"},
      {"<b>x</b>", "&lt;b&gt;x&lt;/b&gt;"},
      {"&amp; stays visible", "&amp;amp; stays visible"},
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},  // multi-byte text passes
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlEscape(c.text), c.escaped) << c.text;
}

// The empty address is linkable. A script scheme is refused even with leading spaces, a control
// character, or a tab or CRLF inside the scheme. data:, file:, drive-letter and news: addresses
// are refused too.
TEST(IsLinkableUrl, OnlyWebMailAndRelativeAddressesBecomeLinks) {
  struct Case {
    const char* url;
    bool linkable;
  } cases[] = {
      {"http://club.example/", true},
      {"HTTPS://club.example/x?a=1&b=2", true},
      {"ftp://files.example/f.zip", true},
      {"mailto:pat@club.example", true},
      {"MailTo:pat@club.example", true},
      {"regatta.htm", true},
      {"../events/regatta.htm#start", true},
      {"/events/", true},
      {"#top", true},
      {"?month=3", true},
      {"//club.example/x", true},
      {"www.club.example", true},
      {"events/a:b.htm", true},  // a colon after a slash ends no scheme
      {"", true},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"  javascript:alert(1)", false},
      {"\x01javascript:alert(1)", false},
      {"java\tscript:alert(1)", false},
      {"java\r\nscript:alert(1)", false},
      {"vbscript:msgbox(1)", false},
      {"data:text/html,<b>x</b>", false},
      {"file:///etc/passwd", false},
      {"c:\\events\\a.htm", false},
      {"news:comp.lang", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLinkableUrl(c.url), c.linkable) << c.url;
}

// The low byte is red, the next is green and the third is blue. So 0x12 + 0x34·256 + 0xAB·65536
// gives "1234AB", and only the low 24 bits of 0x80000005 count, giving "050000".
TEST(ColorToHex, WritesRedGreenBlueFromTheLowByteUp) {
  struct Case {
    std::int32_t color;
    const char* hex;
  };
  const Case cases[] = {
      {0, "000000"},
      {255, "FF0000"},                     // pure red
      {255 * 256, "00FF00"},               // pure green
      {255 * 65536, "0000FF"},             // pure blue
      {0x80 * 65536, "000080"},            // navy
      {0x12 + 0x34 * 256 + 0xAB * 65536, "1234AB"},
      {0xFFFFFF, "FFFFFF"},
      {static_cast<std::int32_t>(0x80000005), "050000"},  // bits above 24 are not a colour
  };
  for (const Case& c : cases) EXPECT_EQ(ColorToHex(c.color), c.hex) << c.color;
}

TEST(ReplaceTextNoCase, ReplacesEveryOccurrenceWhateverItsCase) {
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    const char* result;
  };
  // The rows cover case-blind matching, an empty find, replacements that are not searched again,
  // and a scan that resumes after each match ("aaa" with "aa" gives "ba").
  const Case cases[] = {
      {"<HTML>a</Html>b<html>", "<html>", "", "a</Html>b"},
      {"aAaA", "a", "b", "bbbb"},
      {"xYz", "XYZ", "-", "-"},
      {"no match", "zzz", "q", "no match"},
      {"text", "", "q", "text"},                 // an empty find changes nothing
      {"ab", "a", "aa", "aab"},                  // a replacement is not searched again
      {"aaa", "aa", "b", "ba"},                  // the scan resumes after each match
      {"end", "END", "start", "start"},
      {"ab", "abc", "x", "ab"},                  // find longer than text
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplaceTextNoCase(c.text, c.find, c.replacement), c.result) << c.text;
}

TEST(ReplaceTextNoCase, LetsWindowEventsRunOncePerReplacement) {
  ScriptedHost host;
  // "a-A-a" holds three case-blind matches, so the host is pumped three times.
  ReplaceTextNoCase("a-A-a", "a", "b", &host);
  EXPECT_EQ(host.pumps, 3);
}

}  // namespace
}  // namespace qc
