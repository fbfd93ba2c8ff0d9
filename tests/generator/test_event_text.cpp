/*
 * Tests FormatEventText, which turns stored event text into an HTML fragment, and FormattedTexts,
 * which keeps formatted results. The cases show the text being trimmed, a CR LF placed before it,
 * HTML special characters escaped and CR LF line breaks turned into <BR>. Closed <html> blocks,
 * matched in any case, pass through raw on lines of their own; an unclosed block makes the whole
 * text plain. With makeLinks, mail and web addresses become anchors, and spawnNewBrowser adds a
 * blank target to web links only. FormattedTexts.Get must return the same result as a direct call
 * for each text and option pair.
 */
#include "generator/event_text.h"

#include "generator/formatted_texts.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

// An input text and the exact fragment expected from it.
struct Case {
  const char* text;
  const char* formatted;
};

// Empty input gives an empty result, not a lone CR LF. Text next to an html block is trimmed onto
// its own line, while whitespace inside the block is kept. A lone LF is left as it is.
TEST(FormatEventText, FormatsPlainTextAndPassesHtmlBlocks) {
  const Case cases[] = {
      {"", ""},
      {"Choir practice", "\r\nChoir practice"},
      {"  padded  ", "\r\npadded"},
      {"a\r\nb", "\r\na<BR>\r\nb"},
      {"a\nb", "\r\na\nb"},  // only CR LF marks a line break
      {"Tom & Jerry <3 \"cats\"", "\r\nTom &amp; Jerry &lt;3 &quot;cats&quot;"},
      {"<HTML><b>x</b></HTML> and more", "\r\n<b>x</b>\r\nand more"},
      {"a <html>b</html> c", "\r\na\r\nb\r\nc"},
      {"<Html>1</HTML><html>2</html>", "\r\n1\r\n2"},
      {"<html>x</html>!", "\r\nx\r\n!"},
      {"<html> keep  </html>", "\r\n keep  "},
      {"<html><i>&amp;</i></html>", "\r\n<i>&amp;</i>"},  // raw HTML is not escaped
      // An unclosed block keeps nothing raw: the whole text is plain text, line breaks too.
      {"<HTML>raw <b>bold & more", "\r\n&lt;HTML&gt;raw &lt;b&gt;bold &amp; more"},
      {"<html>x</html> then <html>open", "\r\n&lt;html&gt;x&lt;/html&gt; then &lt;html&gt;open"},
      {"Talk\r\n<HTML><script>alert(1)</script>",
       "\r\nTalk<BR>\r\n&lt;HTML&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"</html> only a closing tag", "\r\n&lt;/html&gt; only a closing tag"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatEventText(c.text, {}), c.formatted) << c.text;
}

TEST(FormatEventText, LinksEmailAddresses) {
  const Case cases[] = {
      {"joe@example.com", "\r\n<a href=\"mailto:joe@example.com\">joe@example.com</a>"},
      {"Mail joe@example.com.",
       "\r\nMail <a href=\"mailto:joe@example.com\">joe@example.com</a>."},
      {"Ask (ann@x.org)", "\r\nAsk (<a href=\"mailto:ann@x.org\">ann@x.org</a>)"},
      {"Really ann@x.org?!", "\r\nReally <a href=\"mailto:ann@x.org?\">ann@x.org?</a>!"},
      {"-ann@x.org, bob@y.net",
       "\r\n-<a href=\"mailto:ann@x.org\">ann@x.org</a>, "
       "<a href=\"mailto:bob@y.net\">bob@y.net</a>"},
      {"Write:\r\njoe@x.org\r\nThanks",
       "\r\nWrite:<BR>\r\n<a href=\"mailto:joe@x.org\">joe@x.org</a><BR>\r\nThanks"},
      {"@home and me@ stay", "\r\n@home and me@ stay"},
      {"a @ b", "\r\na @ b"},
      {"(@x) stays", "\r\n(@x) stays"},
      {"a@b@c", "\r\n<a href=\"mailto:a@b@c\">a@b@c</a>"},
      {"@x then y@z", "\r\n@x then <a href=\"mailto:y@z\">y@z</a>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatEventText(c.text, {.makeLinks = true}), c.formatted) << c.text;
}

// The scheme's case is kept, "&" is escaped in both the href and the shown text, and trailing ",",
// ")", "!" and "." stay outside the link. Addresses inside a raw html block are not linked again.
TEST(FormatEventText, LinksWebAddresses) {
  const Case cases[] = {
      {"http://example.com", "\r\n<a href=\"http://example.com\">http://example.com</a>"},
      {"(see http://example.com/a)",
       "\r\n(see <a href=\"http://example.com/a\">http://example.com/a</a>)"},
      {"Go to HTTPS://Example.com/x?a=1&b=2, now",
       "\r\nGo to <a href=\"HTTPS://Example.com/x?a=1&amp;b=2\">"
       "HTTPS://Example.com/x?a=1&amp;b=2</a>, now"},
      {"ftp://files.org/f.zip!", "\r\n<a href=\"ftp://files.org/f.zip\">ftp://files.org/f.zip</a>!"},
      {"http://a.com\r\nnext",
       "\r\n<a href=\"http://a.com\">http://a.com</a><BR>\r\nnext"},
      {"http://a.com https://b.com http://c.com",
       "\r\n<a href=\"http://a.com\">http://a.com</a> <a href=\"https://b.com\">https://b.com</a> "
       "<a href=\"http://c.com\">http://c.com</a>"},
      {"joe@x.org http://y.com",
       "\r\n<a href=\"mailto:joe@x.org\">joe@x.org</a> <a href=\"http://y.com\">http://y.com</a>"},
      // Addresses inside raw HTML are the author's own.
      {"<html><a href=\"http://x.com\">x</a></html>", "\r\n<a href=\"http://x.com\">x</a>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatEventText(c.text, {.makeLinks = true}), c.formatted) << c.text;
}

// An address that holds another address (a redirect target, a profile path with "@") is
// one link: never an anchor inside an anchor, never a mail link to a web page.
TEST(FormatEventText, LinksAnAddressWithAnotherInsideItOnce) {
  // A scheme or "@" found inside an address already being linked does not start a second link.
  const Case cases[] = {
      {"http://a.org/?next=ftp://b.org",
       "\r\n<a href=\"http://a.org/?next=ftp://b.org\">http://a.org/?next=ftp://b.org</a>"},
      {"https://a.org/?u=http://b.org",
       "\r\n<a href=\"https://a.org/?u=http://b.org\">https://a.org/?u=http://b.org</a>"},
      {"ftp://a.org/?u=https://b.org.",
       "\r\n<a href=\"ftp://a.org/?u=https://b.org\">ftp://a.org/?u=https://b.org</a>."},
      {"See https://x.org/@crew or ftp://crew:pw@files.org/f",
       "\r\nSee <a href=\"https://x.org/@crew\">https://x.org/@crew</a> or "
       "<a href=\"ftp://crew:pw@files.org/f\">ftp://crew:pw@files.org/f</a>"},
      {"ann@x.org/http://b.org", "\r\nann@x.org/<a href=\"http://b.org\">http://b.org</a>"},
      {"http://a.org/ then http://a.org/?r=https://b.org and bob@y.net",
       "\r\n<a href=\"http://a.org/\">http://a.org/</a> then "
       "<a href=\"http://a.org/?r=https://b.org\">http://a.org/?r=https://b.org</a> and "
       "<a href=\"mailto:bob@y.net\">bob@y.net</a>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatEventText(c.text, {.makeLinks = true}), c.formatted) << c.text;
}

// The target is only added when both options are on, and only to web links.
TEST(FormatEventText, WebLinksOpenANewWindowWhenAsked) {
  EXPECT_EQ(FormatEventText("See http://a.com.", {.makeLinks = true, .spawnNewBrowser = true}),
            "\r\nSee <a href=\"http://a.com\" Target=\"_blank\">http://a.com</a>.");
  // Mail links never get a target.
  EXPECT_EQ(FormatEventText("joe@x.org", {.makeLinks = true, .spawnNewBrowser = true}),
            "\r\n<a href=\"mailto:joe@x.org\">joe@x.org</a>");
}

TEST(FormatEventText, LeavesAddressesAloneWithoutLinks) {
  EXPECT_EQ(FormatEventText("joe@x.org http://y.com", {}), "\r\njoe@x.org http://y.com");
}

// Each of the four option combinations is requested twice, and every answer must equal direct
// formatting, so the second round checks the kept results. spawnNewBrowser alone still has to give
// the unlinked text.
TEST(FormattedTexts, RememberEachTextPerLinkOption) {
  FormattedTexts texts;
  const std::string text = "Mail joe@x.org or see http://y.com.";
  const LinkOptions options[] = {{}, {.spawnNewBrowser = true}, {.makeLinks = true},
                                 {.makeLinks = true, .spawnNewBrowser = true}};
  for (int round = 0; round < 2; ++round) {
    for (const LinkOptions& o : options) {
      EXPECT_EQ(texts.Get(text, o), FormatEventText(text, o))
          << round << o.makeLinks << o.spawnNewBrowser;
    }
  }
  EXPECT_EQ(texts.Get("other", {}), "\r\nother");
}

}  // namespace
}  // namespace qc
