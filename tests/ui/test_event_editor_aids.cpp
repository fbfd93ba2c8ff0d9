// The editor's aids: the time boxes' spin step, the description import, the graphic size
// question and the preview's messages.
#include <gtest/gtest.h>

#include "support/scripted_host.h"
#include "support/temp_home.h"
#include "ui/event_editor/event_editor_aids.h"

namespace qc::test {
namespace {

// Calls the editor aids directly, with no editor around them. TimeSpin is checked against a table
// of hour, minute, part and direction. ImportDescription and the graphic checks run on files
// written into a TempHome and record their messages in a ScriptedHost. Messages are added to the
// host in call order, so the expected message lists follow the order of the calls.
TEST(TimeSpinTest, StepsByPartWithTheirWraps) {
  struct Case {
    int hour, minute;
    TimePart part;
    int direction;
    int wantHour, wantMinute;
  };
  // Minute steps land on quarter hours: 19:05 down snaps back to 19:00, and 19:50 up wraps to
  // 19:00 without changing the hour. Hour steps wrap 23 to 0 and 0 to 23. The AmPm part moves
  // twelve hours either way and keeps the minutes.
  const Case cases[] = {
      {19, 5, TimePart::Minute, +1, 19, 30},   // 7:05 pm up: the quarter, then 15 more
      {19, 5, TimePart::Minute, -1, 19, 0},
      {19, 50, TimePart::Minute, +1, 19, 0},   // wraps within the hour
      {19, 0, TimePart::Minute, -1, 19, 45},
      {19, 30, TimePart::Minute, +1, 19, 45},
      {23, 30, TimePart::Hour, +1, 0, 30},     // 11:30 pm up is 12:30 am
      {0, 10, TimePart::Hour, -1, 23, 10},
      {7, 15, TimePart::AmPm, +1, 19, 15},
      {19, 15, TimePart::AmPm, -1, 7, 15},
  };
  for (const Case& c : cases) {
    const SpunTime t = TimeSpin(c.hour, c.minute, c.part, c.direction);
    EXPECT_EQ(t.hour, c.wantHour) << c.hour << ":" << c.minute;
    EXPECT_EQ(t.minute, c.wantMinute) << c.hour << ":" << c.minute;
  }
}

TEST(ImportDescriptionTest, TextIsAppendedAndAnHtmlBodyBecomesABlock) {
  TempHome home;
  ScriptedHost host;
  const std::string text = home / "note.txt", html = home / "page.htm", broken = home / "bad.htm";
  WriteFile(text, "Bring water");
  WriteFile(html, "<html><BODY class=\"x\">Hello</Body></html>");
  WriteFile(broken, "<html><body>Hello</html>");
  EXPECT_EQ(ImportDescription("Old", text, host), "Old\r\nBring water");
  // Only the text between the BODY tags is kept, whatever their case or attributes, and it is
  // wrapped in upper-case HTML lines ending in CRLF.
  EXPECT_EQ(ImportDescription("Old", html, host), "Old\r\n<HTML>\r\nHello\r\n</HTML>\r\n");
  // A body with no closing tag and a file that does not exist both return nullopt, and each adds
  // one message.
  EXPECT_EQ(ImportDescription("Old", broken, host), std::nullopt);
  EXPECT_EQ(ImportDescription("Old", home / "none.txt", host), std::nullopt);
  EXPECT_EQ(host.MessageTexts(),
            (std::vector<std::string>{
                "Error processing file " + broken +
                    ", the <BODY> tags are not properly formatted. All imported HTML files must "
                    "have valide <BODY> tag placements.",
                "Error processing calendar include, unable to properly format specified calendar "
                "include"}));
}

TEST(GraphicChecksTest, SizeQuestionAndMissingFile) {
  EXPECT_EQ(GraphicSizeQuestion(40960), "");
  // 45000 / 1024 is about 43.9, shown as 43, so the kilobyte count is truncated. 40960 bytes or
  // fewer gives no question.
  EXPECT_EQ(GraphicSizeQuestion(45000),
            "The file you have selected is approximately 43 kilobytes in size.  It is recommended "
            "that event graphics be between 15K - 40K in size to facilitate faster downloading "
            "by users viewing your calendar over the web.  Do you still want to use this graphic?");
  ScriptedHost host;
  // An empty path counts as no graphic and passes without a message.
  EXPECT_TRUE(CheckGraphicForPreview("", host));
  EXPECT_FALSE(CheckGraphicForPreview("/no/such.gif", host));
  EXPECT_EQ(host.MessageTexts(),
            std::vector<std::string>{"The specified graphic file /no/such.gif was not found, "
                                     "please update the location of this file."});
  EXPECT_EQ(host.entries[0].title, "Missing Graphic File");
}

}  // namespace
}  // namespace qc::test
