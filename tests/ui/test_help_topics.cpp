// The help pages: which page a topic opens, a missing page, the maker's pages, and the
// shipped pages themselves (every topic's page exists, every link between them leads to
// a page that exists).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"
#include "ui/common/help_topics.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

// Topics are matched ignoring surrounding spaces and letter case (" Generating " and "PUBLISHING"
// still find their pages), several topics can share a page ("100" and "month-view", "preview" and
// "generating"), and an empty or unlisted topic such as "event-editor" falls back to the contents
// page.
TEST(HelpTopicsTest, EachTopicHasItsPageAndAnUnknownOneTheContents) {
  const std::pair<const char*, const char*> cases[] = {
      {"contents", "index.html"},
      {"getting-started", "getting-started.html"},
      {"month-view", "month-view.html"},
      {"100", "month-view.html"},
      {" Generating ", "generating.html"},
      {"preview", "generating.html"},
      {"PUBLISHING", "publishing.html"},
      {"auto-run", "auto-run.html"},
      {"command-line", "command-line.html"},
      {"subscriptions", "subscriptions.html"},
      {"", "index.html"},
      {"event-editor", "index.html"},
  };
  // The topic is streamed into the failure message so a failing row names itself.
  for (const auto& [topic, page] : cases) EXPECT_EQ(HelpPageOf(topic), page) << topic;
}

TEST(HelpTopicsTest, ThePageOfATopicGoesToTheBrowserAndAMissingOneIsReported) {
  TempHome home;
  AppState app;
  // The folder keeps its trailing slash; the expected paths below are this folder with the page
  // name appended.
  app.HelpFolder = home / "help/";
  // Only the publishing page exists, so "publishing" opens and "auto-run" is the missing case.
  WriteFile(home.path() / "help/publishing.html", "<html></html>");
  ScriptedHost host;
  std::vector<std::string> opened;
  // The opener stands in for the browser: it records each path it is given and reports success by
  // returning true.
  const auto open = [&](const std::string& page) {
    opened.push_back(page);
    return true;
  };
  EXPECT_TRUE(OpenHelpTopic(app, host, "publishing", open));
  EXPECT_EQ(opened, std::vector<std::string>{home / "help/publishing.html"});
  // A page that opens leaves the host with no message.
  EXPECT_TRUE(host.entries.empty());

  // For a missing page the opener is never called, which is why the recorded list stays at one
  // entry.
  EXPECT_FALSE(OpenHelpTopic(app, host, "auto-run", open));
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(host.MessageTexts(),
            std::vector<std::string>{"The help page " + (home / "help/auto-run.html") +
                                     " is missing. Please re-install this software to restore "
                                     "the help pages."});
  // The message is a warning with its own title, not an error.
  EXPECT_EQ(host.entries[0].title, "Help Not Available");
  EXPECT_EQ(host.entries[0].icon, Icon::Warning);
}

TEST(HelpTopicsTest, OnlyHomeAndSupportHaveAWebPage) {
  // The address lookup is exact, unlike HelpPageOf: "Home" in capitals and the help topics give an
  // empty string.
  EXPECT_EQ(WebPageAddress("home"), "http://www.orvane.com/quillion/");
  EXPECT_EQ(WebPageAddress("support"), "http://www.orvane.com/quillion/support/");
  for (const char* other : {"", "Home", "contents", "help"}) EXPECT_EQ(WebPageAddress(other), "");
}

TEST(ShippedHelpPagesTest, EveryTopicPageAndEveryLinkedPageIsShippedInTheProgramFolder) {
  // Pages are looked for in the built program's folder, while the links below are read from the
  // source resources.
  const fs::path built = BuiltAppDir() / "help";
  for (const char* topic : {"contents", "getting-started", "month-view", "generating",
                            "publishing", "auto-run", "command-line"})
    EXPECT_TRUE(fs::is_regular_file(built / HelpPageOf(topic))) << topic;

  // Group 1 captures a relative target of href or src. A value containing ':' (a scheme address)
  // cannot match, a bare "#fragment" has no file part to match, and any fragment after the file
  // part is left out of the capture.
  const std::regex link(R"re((?:href|src)="([^"#:]+)(#[^"]*)?")re");
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(SourceDir() / "resources/help")) {
    if (entry.path().extension() != ".html") continue;
    ++pages;
    // Every source page must have been copied into the built folder.
    EXPECT_TRUE(fs::is_regular_file(built / entry.path().filename())) << entry.path();
    const std::string text = ReadFile(entry.path());
    // Each page must load the shared stylesheet.
    EXPECT_NE(text.find("href=\"help.css\""), std::string::npos) << entry.path();
    // Targets are resolved against the folder of the page that holds the link, so the stylesheet
    // link is checked here too.
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it)
      EXPECT_TRUE(fs::exists(entry.path().parent_path() / (*it)[1].str()))
          << entry.path().filename() << " links to " << (*it)[1];
  }
  // Without this, a wrong or empty source folder would let the loop pass without checking
  // anything.
  EXPECT_GT(pages, 0);
}

}  // namespace
}  // namespace qc::test
