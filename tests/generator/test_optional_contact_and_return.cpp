// The administrator's contact and the return link are optional: a page leaves out the
// contact sentence without a name or an address, and the home item without a return URL.
#include <gtest/gtest.h>

#include "generator/daily_page.h"
#include "generator/occurrence_queries.h"
#include "generator/scrolling_page.h"
#include "page_test_project.h"

namespace qc::test {
namespace {

class OptionalLinksTest : public PageTest {
 protected:
  // March's monthly, scrolling and daily (13 March) pages.
  std::vector<std::string> Pages() {
    Add(1, March(13), "Regatta");
    StoreEvents();
    GenerationRun& run = Run();
    run.SetOccurrences(ReadStoredOccurrences(db_));
    WriteMonth(run, March(1));
    WriteScrollingPage(run, March(1));
    WriteDailyPage(run, March(13));
    return {Page("calendar.htm"), Page("ca032024s.htm"), Page(run.DailyNameOf(March(13)))};
  }
};

TEST_F(OptionalLinksTest, ContactSentenceOnlyWithANameOrAnAddress) {
  prefs_.MoreInfoText = "For more information contact";
  struct Case {
    const char* name;
    const char* email;
    bool sentence;
  } cases[] = {{"", "", false},
               {"Pat Keeper", "", true},
               {"", "pat@riverside.example", true},
               {"Pat Keeper", "pat@riverside.example", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.email);
    prefs_.AdminName = c.name;
    prefs_.AdminEmail = c.email;
    for (const std::string& page : Pages()) {
      ASSERT_FALSE(page.empty());
      EXPECT_EQ(page.find("For more information contact") != std::string::npos, c.sentence);
      EXPECT_EQ(page.find("mailto:") != std::string::npos, *c.email != '\0');
    }
  }
}

TEST_F(OptionalLinksTest, HomeItemOnlyWithAReturnUrl) {
  prefs_.ExitText = "Back to the club";
  for (const std::string& url : {std::string("http://www.riverside.example/"), std::string()}) {
    SCOPED_TRACE(url);
    prefs_.ReturnUrl = url;
    for (const std::string& page : Pages()) {
      EXPECT_EQ(page.find("Back to the club") != std::string::npos, !url.empty());
      EXPECT_EQ(page.find("href=\"\""), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace qc::test
