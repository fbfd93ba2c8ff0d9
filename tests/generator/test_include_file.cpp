/*
 * Tests ProcessIncludeFile, which turns an include file into the markup inserted in a page. With
 * body tags it returns what lies between the end of the first opening tag and the first closing
 * tag, matched in any case, minus the one character before the closing tag. A file without tags is
 * formatted like a description. Broken tags or a missing file return an empty string and report
 * exactly one line through the environment, which ReportedLines collects.
 */
#include "generator/include_file.h"

#include <gtest/gtest.h>

#include "reported_lines.h"
#include "support/temp_home.h"

namespace qc {
namespace {

using test::ReportedLines;

// Include writes the content to includes/banner.htm in a temporary home and returns the path.
// Every call overwrites that same file.
class IncludeFileTest : public ::testing::Test {
 protected:
  std::string Include(const std::string& content) {
    const std::string path = home / "includes/banner.htm";
    test::WriteFile(path, content);
    return path;
  }
  test::TempHome home;
  test::HomeContext ctx{home};
  ReportedLines reported{ctx};
};

TEST_F(IncludeFileTest, TakesWhatLiesInsideTheBodyTags) {
  struct Case {
    const char* content;
    const char* inserted;
  };
  // In the fourth row the inner "<body>" is kept as text and the text stops at the first
  // "</body>": its '\n' is the one character dropped.
  const Case cases[] = {
      {"<html><head><title>t</title></head>\n<BODY bgcolor=\"red\" onload=\"x()\">\n"
       "<h1>Banner</h1>\n</BODY></html>\n",
       "\n<h1>Banner</h1>"},
      {"<body>a\r\nb\r\n</body>", "a\r\nb\r"},  // only the one character before the tag goes
      {"<Body>\n</bOdY>", ""},
      {"<body>x<body>y\n</body>\n</body>", "x<body>y"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProcessIncludeFile(Include(c.content), false, ctx.env()), c.inserted);
  EXPECT_TRUE(reported.lines().empty());
}

// Text is escaped, line breaks become <BR> and addresses become links, all after a leading "\r\n".
// The second argument adds Target="_blank" to each link. An empty file gives an empty string with
// no leading break.
TEST_F(IncludeFileTest, FormatsAFileWithoutBodyTagsLikeADescription) {
  EXPECT_EQ(ProcessIncludeFile(Include("News & events\r\nhttp://club.org"), false, ctx.env()),
            "\r\nNews &amp; events<BR>\r\n<a href=\"http://club.org\">http://club.org</a>");
  EXPECT_EQ(ProcessIncludeFile(Include("http://club.org"), true, ctx.env()),
            "\r\n<a href=\"http://club.org\" Target=\"_blank\">http://club.org</a>");
  EXPECT_EQ(ProcessIncludeFile(Include(""), false, ctx.env()), "");
}

TEST_F(IncludeFileTest, BrokenBodyTagsInsertNothingAndSaySo) {
  const std::string unpaired = "Error processing file " + (home / "includes/banner.htm") +
                               " for calendar include, <BODY> tags are not properly formatted. "
                               "Unable to process this file.";
  const std::string uncut =
      "Error processing calendar include, unable to properly format specified calendar include";
  struct Case {
    const char* content;
    std::string line;
  };
  // A tag on its own or an opening tag that never closes gives the "not properly formatted" line.
  // Tags that are both present but overlap or come in the wrong order give the other line.
  const Case cases[] = {
      {"<p>footer</p>\n</body>", unpaired},
      {"<body>\n<p>footer</p>", unpaired},
      {"<body class=\"x\"", unpaired},
      {"<body </body>", uncut},        // the opening tag never ends before the closing one
      {"</body>\n<body>\n", uncut},    // closing before opening
  };
  for (const Case& c : cases) {
    // Cleared for each row, so every row must report exactly its own single line.
    reported.Clear();
    EXPECT_EQ(ProcessIncludeFile(Include(c.content), false, ctx.env()), "") << c.content;
    EXPECT_EQ(reported.lines(), std::vector<std::string>{c.line}) << c.content;
  }
}

TEST_F(IncludeFileTest, AMissingFileInsertsNothingAndSaysSo) {
  const std::string path = home / "includes/none.htm";
  EXPECT_EQ(ProcessIncludeFile(path, false, ctx.env()), "");
  EXPECT_EQ(reported.lines(),
            std::vector<std::string>{"Unable to locate include file " + path +
                                     ", please check to ensure the file exists and is correctly "
                                     "formatted."});
}

TEST_F(IncludeFileTest, BinaryContentIsTreatedAsText) {
  std::string binary;
  // Multiplying by 37, which shares no factor with 256, steps through every byte value in each run
  // of 256, so all byte values appear 16 times in the 4096 bytes.
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 37) % 256));
  const std::string inserted = ProcessIncludeFile(Include(binary), true, ctx.env());
  EXPECT_FALSE(inserted.empty());
  EXPECT_EQ(inserted.find("<\x01"), std::string::npos);  // plain text is escaped
}

}  // namespace
}  // namespace qc
