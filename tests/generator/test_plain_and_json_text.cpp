// Texts as the outside readers of the site take them: plain text without markup, JSON
// strings that stay inside their <script> block, XML without bytes a parser refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "generator/json_text.h"
#include "generator/plain_text.h"
#include "generator/utf8_text.h"

namespace qc::test {
namespace {

struct PlainCase {
  const char* text;
  const char* plain;
};

TEST(PlainText, MarkupOnlyInsideHtmlBlocksIsRemoved) {
  // Inside a closed <HTML> block, in any letter case, tags go and named and numeric entities are
  // decoded, while unknown ones such as &bogus; stay. Whitespace runs collapse to one space and
  // the ends are trimmed everywhere, as the second case shows without any block.
  const PlainCase cases[] = {
      {"Agenda: budget & boats <draft>", "Agenda: budget & boats <draft>"},
      {"  Bring a friend.\r\nSee  you\tthere. ", "Bring a friend. See you there."},
      {"Meet <HTML><b>at&nbsp;the</b> <a href=\"x\">boathouse</a></HTML> early",
       "Meet at the boathouse early"},
      {"<html>Fish &amp; chips &#8364;5 &#x263A; &bogus; 1 &lt; 2</html>",
       "Fish & chips \xE2\x82\xAC" "5 \xE2\x98\xBA &bogus; 1 < 2"},
      {"Line<HTML><br></HTML>break", "Line break"},
      // Unclosed, no block is markup: the text stays as typed.
      {"Unclosed <HTML><i>markup</i> then text", "Unclosed <HTML><i>markup</i> then text"},
      {"<html>a</html> <HTML><img src=x>", "<html>a</html> <HTML><img src=x>"},
      {"a < b and <HTML>c</HTML>", "a < b and c"},
      {"", ""},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(PlainText(c.text), c.plain) << c.text;
}

TEST(JsonString, ParsesBackToTheTextAndCannotEndAScriptBlock) {
  const std::string texts[] = {
      "plain",
      "quotes \" and back\\slash",
      "</script><script>alert(1)</script>",
      "line\r\nbreak\ttab \x01 control",
      "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x9A\xA3",
      "separators \xE2\x80\xA8 and \xE2\x80\xA9",
  };
  for (const std::string& text : texts) {
    const std::string json = JsonString(text);
    // With no '<' at all, the output can hold no "</script>" to close its block early.
    EXPECT_EQ(json.find('<'), std::string::npos) << json;
    EXPECT_EQ(json.find("\xE2\x80\xA8"), std::string::npos) << json;
    // Parsing back with nlohmann::json shows nothing was lost: quotes, controls, line breaks and
    // multibyte text all survive.
    EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), text) << json;
  }
}

TEST(JsonString, MalformedUtf8BecomesReplacementCharacters) {
  // From the expected text, the lone byte after "caf" gives one replacement character, the next
  // pair gives two, and the cut-off sequence at the end gives two, one per bad byte.
  const std::string json = JsonString("caf\xE9 \xC0\xAF end \xE2\x82");
  EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(),
            "caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD end \xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(XmlSafeText, DropsForbiddenControlsAndMendsMalformedBytes) {
  // \x01 and \x1F are dropped, while tab, CR and LF stay.
  EXPECT_EQ(XmlSafeText("a\x01" "b\tc\r\nd\x1F"), "ab\tc\r\nd");
  EXPECT_EQ(XmlSafeText("caf\xE9!"), "caf\xEF\xBF\xBD!");
  // Well-formed multibyte text passes unchanged.
  EXPECT_EQ(XmlSafeText("\xE6\x9D\xB1"), "\xE6\x9D\xB1");
}

}  // namespace
}  // namespace qc::test
