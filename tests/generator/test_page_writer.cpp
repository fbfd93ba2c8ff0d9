/*
 * Checks WritePageIfChanged, which writes a page into an output folder only when it differs from
 * the file already there, and returns a status plus an error text when the write fails. Pages are
 * stored with NUL characters dropped and CRLF appended. The comparison leaves out the last two
 * characters of the stored file. The log passed in gets an updating or up-to-date line worded for
 * each page kind, and each test gets a fresh web folder under a temporary home.
 */
#include "generator/page_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "reported_lines.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;
using test::ReportedLines;
using Lines = std::vector<std::string>;
using Status = PageWriteResult::Status;

class PageWriterTest : public ::testing::Test {
 protected:
  PageWriterTest() { fs::create_directories(folder); }
  std::string Page() const { return test::ReadFile(folder + "ca012002.htm"); }
  // Sets the file's time two days back and returns the time read back, so a later equality check
  // shows whether the file was rewritten.
  static fs::file_time_type Backdate(const std::string& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(48));
    return fs::last_write_time(path);
  }
  test::TempHome home;
  test::HomeContext ctx{home};
  ReportedLines reported{ctx};
  std::string folder = home / "web/";
};

TEST_F(PageWriterTest, WritesAChangedPageAndKeepsAnUnchangedOne) {
  EXPECT_EQ(
      WritePageIfChanged(PageKind::Monthly, folder, "ca012002.htm", "<p>Jan</p>", ctx.log).status,
      Status::Written);
  // The stored page gets CRLF after the content.
  EXPECT_EQ(Page(), "<p>Jan</p>\r\n");
  const auto stamp = Backdate(folder + "ca012002.htm");

  EXPECT_EQ(
      WritePageIfChanged(PageKind::Monthly, folder, "ca012002.htm", "<p>Jan</p>", ctx.log).status,
      Status::Unchanged);
  // Unchanged means the file is not touched, so its backdated time survives.
  EXPECT_EQ(fs::last_write_time(folder + "ca012002.htm"), stamp);

  // A change of letter case alone is a change.
  EXPECT_EQ(
      WritePageIfChanged(PageKind::Monthly, folder, "ca012002.htm", "<P>Jan</P>", ctx.log).status,
      Status::Written);
  EXPECT_EQ(Page(), "<P>Jan</P>\r\n");
  EXPECT_EQ(reported.lines(), (Lines{"Updating Month page ca012002.htm",
                                     "Month page ca012002.htm is up-to-date, no need to update.",
                                     "Updating Month page ca012002.htm"}));
  // Nothing but the page is left behind in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(PageWriterTest, EachKindReportsItsOwnLines) {
  struct Case {
    PageKind kind;
    const char* name;
    const char* updating;
    const char* upToDate;
  };
  const Case cases[] = {
      {PageKind::Monthly, "calendar.htm", "Updating Month page calendar.htm",
       "Month page calendar.htm is up-to-date, no need to update."},
      {PageKind::Scrolling, "ca012002s.htm", "Updating scrolling month page ca012002s.htm.",
       "Scrolling Month page ca012002s.htm is up-to-date."},
      {PageKind::Daily, "ca01152002.htm", "Updating daily page ca01152002.htm.",
       "Daily page ca01152002.htm is up-to-date."},
  };
  for (const Case& c : cases) {
    reported.Clear();
    // The first call creates the file and the second finds it equal, so each kind reports its
    // updating line and then its up-to-date line.
    WritePageIfChanged(c.kind, folder, c.name, "page", ctx.log);
    WritePageIfChanged(c.kind, folder, c.name, "page", ctx.log);
    EXPECT_EQ(reported.lines(), (Lines{c.updating, c.upToDate}));
  }
}

TEST_F(PageWriterTest, ComparesWithoutTheFinalLineEnd) {
  struct Case {
    std::string onDisk;
    std::string content;
    Status status;
  };
  // The last two characters on disk are ignored whatever they are: "abc\r\n" and "abc\n!" compare
  // as "abc", while "abc" compares as "a" and is rewritten.
  const Case cases[] = {
      {"abc\r\n", "abc", Status::Unchanged},
      {"abc\n!", "abc", Status::Unchanged},  // whatever the last two characters are
      {"abc", "abc", Status::Written},
      {"ab", "", Status::Unchanged},        // too short to hold a page: counts as empty
      {"\r\n", "", Status::Unchanged},
      {"", "x", Status::Written},
  };
  for (const Case& c : cases) {
    // Each case rewrites the file first, so no case depends on what the one before wrote.
    test::WriteFile(folder + "ca012002.htm", c.onDisk);
    EXPECT_EQ(
        WritePageIfChanged(PageKind::Daily, folder, "ca012002.htm", c.content, ctx.log).status,
        c.status)
        << c.onDisk;
  }
}

TEST_F(PageWriterTest, DropsNulCharactersAndDoesNotCountThemAsAChange) {
  // Four bytes with two NULs: the file holds "ab" plus CRLF, and the repeat call drops the NULs
  // again before comparing, so it sees no change.
  const std::string content("a\0b\0", 4);
  EXPECT_EQ(WritePageIfChanged(PageKind::Daily, folder, "ca012002.htm", content, ctx.log).status,
            Status::Written);
  EXPECT_EQ(Page(), "ab\r\n");
  EXPECT_EQ(WritePageIfChanged(PageKind::Daily, folder, "ca012002.htm", content, ctx.log).status,
            Status::Unchanged);
}

TEST_F(PageWriterTest, AFailedWriteSaysWhyAndLeavesNothingBehind) {
  const PageWriteResult result =
      WritePageIfChanged(PageKind::Monthly, home / "gone/", "ca012002.htm", "page", ctx.log);
  EXPECT_EQ(result.status, Status::Failed);
  EXPECT_NE(result.error.find("ca012002.htm"), std::string::npos) << result.error;
  EXPECT_FALSE(fs::exists(home / "gone"));

  fs::create_directories(folder + "ca022002.htm");  // a folder where the page should go
  EXPECT_EQ(WritePageIfChanged(PageKind::Monthly, folder, "ca022002.htm", "page", ctx.log).status,
            Status::Failed);
  // The one entry is the blocking folder itself, with no partial file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace qc
