// The log viewer: which files of the log folder it lists and how, and a day's log as the
// text window shows it (whole, cut to its end, or gone).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/activity_log.h"
#include "project/project_fixture.h"
#include "ui/data/log_viewer_window.h"

namespace qc::test {
namespace {

using Strings = std::vector<std::string>;

class LogViewerTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    ctx.clock.Fix(LocalNow{DateSerial(2024, 3, 13), 0.5});
    ComputeLogFilePath(ctx.app, ctx.clock.Today());
    std::filesystem::create_directories(Folder());
  }
  std::string Folder() const { return home_ / "log_files"; }
};

TEST_F(LogViewerTest, ListsTheDatedLogsSortedAsTextAndMovesThisRunToTodaysFile) {
  for (const char* name : {"cal-12-07-2001.log", "cal-01-05-2002.log", "CAL-03-04-2003.LOG",
                           "notes.log", "cal-1-05-2002.log", "cal-ab-cd-efgh.log",
                           "cal-12-07-2001.log.bak"})
    WriteFile(Folder() + "/" + name, "x\n");
  std::filesystem::create_directories(Folder() + "/cal-02-02-2002.log.d");
  // The program has run past midnight: opening the list moves its log to the new day.
  ctx.clock.Fix(LocalNow{DateSerial(2024, 3, 14), 0.1});
  const LogViewerWindow viewer(ctx);
  EXPECT_EQ(viewer.days(), (Strings{"01-05-2002", "03-04-2003", "12-07-2001"}));
  EXPECT_EQ(viewer.caption(), "Calendar logs available: 3");
  EXPECT_EQ(GetFileNamePart(ctx.app.LogFilePath), "cal-03-14-2024.log");
}

TEST_F(LogViewerTest, ShowsADaysLinesBetweenItsMarks) {
  WriteFile(Folder() + "/cal-12-07-2001.log", "3/13/2024 12:00 - one\r\n3/13/2024 12:01 - two\n");
  WriteFile(Folder() + "/cal-01-05-2002.log", "caf\xe9 au lait\n");  // written in the 8-bit set
  const LogViewerWindow viewer(ctx);
  EXPECT_EQ(LogViewerWindow::TextCaption("12-07-2001"), "Calendar log for: 12-07-2001");
  EXPECT_EQ(viewer.Text("12-07-2001"),
            "\n3/13/2024 12:00 - one\n3/13/2024 12:01 - two\n****\nEnd of log...");
  EXPECT_EQ(viewer.Text("01-05-2002"), "\ncaf\xc3\xa9 au lait\n****\nEnd of log...");
  std::filesystem::remove(Folder() + "/cal-12-07-2001.log");  // deleted after the list filled
  EXPECT_EQ(viewer.Text("12-07-2001"), "No Log Data To Display...");
}

TEST_F(LogViewerTest, ALongLogShowsOnlyItsEndBelowANote) {
  std::string content;
  for (int line = 0; content.size() < 100000; ++line)
    content += "3/13/2024 12:00 - line " + std::to_string(line) + "\n";
  content.resize(100000);
  content.back() = '.';  // no line break at the very end
  const std::string shown = LogTextForDisplay(content);
  const std::string note =
      "*****\nTo view previous of log entries, please use an external editor...\n\n";
  ASSERT_EQ(shown.rfind(note, 0), 0u);
  const std::string end = "\n****\nEnd of log...";
  ASSERT_EQ(shown.substr(shown.size() - end.size()), end);
  // The last 60000 bytes, line ends and all, sit between the two.
  EXPECT_EQ(shown.substr(note.size(), shown.size() - note.size() - end.size()),
            content.substr(40000));

  // A cut inside a character starts at the next whole one.
  const std::string wide = "\xc3\xa9" + std::string(59999, 'a');
  EXPECT_EQ(LogTextForDisplay(wide, 60000).find("\n\na"), note.size() - 2);
}

}  // namespace
}  // namespace qc::test
