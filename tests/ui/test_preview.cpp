// Preview HTML: the "Update Calendar" question when the start page exists, the generation
// on Yes, and which page reaches the browser afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/context.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"
#include "ui/runs/generation_commands.h"

namespace qc::test {
namespace {

// The question is compared word for word with the host entry.
constexpr const char* kQuestion =
    "Would you like to generate HTML to ensure the calendar is up-to-date before previewing?";

class PreviewTest : public ::testing::Test {
 protected:
  // The blanks around HtmlFile are kept here, yet the tests expect the bare StartPage() to be
  // opened. Preview therefore works from the trimmed path.
  PreviewTest() {
    UseHome(ctx, home_);
    ctx.CalendarPreferences.HtmlFile = " " + StartPage() + " ";  // kept with blanks around
  }
  std::string StartPage() const { return home_ / "web/calendar.htm"; }

  // Runs Preview with a generation that writes the start page (when writes) and answers
  // completes.
  void Preview(bool writes = true, bool completes = true, bool opens = true) {
    // The first lambda stands for the generation: it counts runs, writes the page when writes is
    // set, and returns completes. The second records the page handed to the browser and returns
    // opens.
    PreviewCalendar(
        ctx,
        [&] {
          ++generations_;
          if (writes) WriteFile(StartPage(), "<html></html>");
          return completes;
        },
        [&](const std::string& page) {
          opened_.push_back(page);
          return opens;
        });
  }

  TempHome home_;
  Context ctx;
  ScriptedHost host_;
  ScopedHost scoped_{ctx, host_};
  int generations_ = 0;
  std::vector<std::string> opened_;
};

// An existing page leads to one Yes/No question. Yes runs the generation once and then opens the
// start page.
TEST_F(PreviewTest, AnExistingPageAsksFirstAndYesGeneratesBeforeOpening) {
  WriteFile(StartPage(), "old");
  host_.ScriptAnswers({Answer::Yes});
  Preview();
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_EQ(host_.entries[0].text, kQuestion);
  EXPECT_EQ(host_.entries[0].title, "Update Calendar");
  EXPECT_EQ(host_.entries[0].buttons, Buttons::YesNo);
  EXPECT_EQ(host_.entries[0].icon, Icon::Question);
  EXPECT_EQ(generations_, 1);
  EXPECT_EQ(opened_, std::vector<std::string>{StartPage()});
}

// Answering No skips generation and opens the existing page. A CancelRequested flag left over from
// an earlier run does not stop it.
TEST_F(PreviewTest, NoOpensThePageAsItIsEvenAfterAnEarlierCancelledRun) {
  WriteFile(StartPage(), "old");
  ctx.flags.CancelRequested = true;  // left by a generation cancelled earlier
  host_.ScriptAnswers({Answer::No});
  Preview();
  EXPECT_EQ(generations_, 0);
  EXPECT_EQ(opened_, std::vector<std::string>{StartPage()});
}

// A generation that returns false opens nothing, even though it wrote the page.
TEST_F(PreviewTest, AGenerationThatStoppedOpensNothing) {
  WriteFile(StartPage(), "old");
  host_.ScriptAnswers({Answer::Yes});
  Preview(true, false);
  EXPECT_EQ(generations_, 1);
  EXPECT_TRUE(opened_.empty());
}

// With no page yet, generation starts without a question.
TEST_F(PreviewTest, AMissingPageIsGeneratedWithoutAQuestion) {
  Preview();
  EXPECT_TRUE(host_.entries.empty());
  EXPECT_EQ(generations_, 1);
  EXPECT_EQ(opened_, std::vector<std::string>{StartPage()});
}

// A generation that completes but writes no page leads to no open and no message.
TEST_F(PreviewTest, APageStillMissingAfterTheRunOpensNothingAndSaysNothing) {
  Preview(false, true);
  EXPECT_EQ(generations_, 1);
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(host_.entries.empty());
}

// The page is missing at first, so no question is asked. The single entry is the report of the
// failed open, titled Preview HTML.
TEST_F(PreviewTest, ABrowserThatDoesNotOpenIsReported) {
  Preview(true, true, false);
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  EXPECT_EQ(host_.MessageTexts()[0], "Unable to open the calendar page " + StartPage() +
                                         " in your web browser. Please open it from your "
                                         "browser instead.");
  EXPECT_EQ(host_.entries[0].title, "Preview HTML");
}

}  // namespace
}  // namespace qc::test
