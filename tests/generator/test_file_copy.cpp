/*
 * Tests for FilesIdentical and CopyIfChanged, run in a temporary home whose log lines are captured
 * through ReportedLines. Each test writes its inputs with the fixture's File helper, calls the
 * function under test with the context's log, and checks both the answer and the exact lines
 * reported. Identity needs equal non-zero length and equal bytes. Copying lower-cases the target
 * name, leaves an identical target untouched, and answers false with a reported reason when the
 * source or the destination folder cannot be used.
 */
#include "generator/file_copy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "reported_lines.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;
using test::ReportedLines;
using Lines = std::vector<std::string>;

class FileCopyTest : public ::testing::Test {
 protected:
  // Returns the full path so it can go straight to the function under test; writing the same name
  // again replaces the content, which the case loops rely on.
  std::string File(const std::string& name, const std::string& content) {
    const std::string path = home / name;
    test::WriteFile(path, content);
    return path;
  }
  // A time stamp well in the past, so a rewrite would show.
  static fs::file_time_type Backdate(const std::string& path) {
    // Forty-eight hours back keeps the stamp well apart from any write made during the test.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(path, old);
    // The stamp is read back rather than returning old, because the file system may store it with
    // less precision than the clock gives.
    return fs::last_write_time(path);
  }
  // Members are built in declaration order: home first, then ctx from home, then reported from
  // ctx, so this order must stay.
  test::TempHome home;
  test::HomeContext ctx{home};
  ReportedLines reported{ctx};
};

TEST_F(FileCopyTest, IdenticalMeansSameNonZeroLengthAndSameBytes) {
  // Long enough that the comparison has to go on past its first chunk of bytes.
  const std::string big(1500, 'x');
  std::string bigLate = big;
  bigLate[1200] = 'y';  // differs in the third block only
  struct Case {
    std::string a, b;
    bool identical;
  };
  const Case cases[] = {
      {"abc", "abc", true},
      {big, big, true},
      {"abc", "abcd", false},
      {"abc", "aBc", false},
      {big, bigLate, false},
      {"", "", false},  // empty files never count as identical
  };
  // Every case reuses a.bin and b.bin, overwriting them, and the size is printed on failure to
  // tell the cases apart.
  for (const Case& c : cases)
    EXPECT_EQ(FilesIdentical(File("a.bin", c.a), File("b.bin", c.b), ctx.log), c.identical)
        << c.a.size();
  // A missing file on either side answers false.
  EXPECT_FALSE(FilesIdentical(File("a.bin", "x"), home / "missing.bin", ctx.log));
  EXPECT_FALSE(FilesIdentical(home / "missing.bin", File("b.bin", "x"), ctx.log));
  EXPECT_FALSE(FilesIdentical(File("a.bin", "x"), home / "B.BIN", ctx.log));  // only b.bin exists
  // Comparing reports nothing, even when a file is missing.
  EXPECT_TRUE(reported.lines().empty());
}

TEST_F(FileCopyTest, CopiesOnceAndThenLeavesTheTargetAlone) {
  const std::string source = File("graphics/Logo.GIF", "GIF89a-logo");
  const std::string target = home / "web/new/Logo.GIF";
  EXPECT_TRUE(CopyIfChanged(source, target, ctx.log));
  const std::string copied = home / "web/new/logo.gif";  // the name is lower-cased
  EXPECT_EQ(test::ReadFile(copied), "GIF89a-logo");
  EXPECT_FALSE(fs::exists(home / "web/new/Logo.GIF"));

  // Backdating and copying again shows the second call answered true yet left the file as it was.
  const auto stamp = Backdate(copied);
  EXPECT_TRUE(CopyIfChanged(source, target, ctx.log));
  EXPECT_EQ(fs::last_write_time(copied), stamp);
  // The first call reports an update and the second reports up-to-date, both naming the source
  // file with its own letter case.
  EXPECT_EQ(reported.lines(),
            (Lines{"Updating graphic file Logo.GIF", "Graphic file Logo.GIF is up-to-date."}));
  EXPECT_EQ(std::distance(fs::directory_iterator(home / "web/new"), fs::directory_iterator()), 1);
}

TEST_F(FileCopyTest, ReplacesATargetThatDiffers) {
  struct Case {
    std::string source, target;
  };
  const Case cases[] = {
      {"GIF89a-abc", "GIF89a-ABC"},  // same size, letter case differs
      {"GIF89a", "GIF89a-longer"},
      {"", ""},  // empty files are copied every time
  };
  for (const Case& c : cases) {
    // Cleared so each case sees only its own line.
    reported.Clear();
    const std::string target = File("web/clear.gif", c.target);
    EXPECT_TRUE(CopyIfChanged(File("clear.gif", c.source), target, ctx.log));
    EXPECT_EQ(test::ReadFile(target), c.source);
    // Even the empty pair reports an update, since empty files never count as identical.
    EXPECT_EQ(reported.lines(), Lines{"Updating graphic file clear.gif"});
  }
}

TEST_F(FileCopyTest, FailuresAreReportedAndAnsweredFalse) {
  const std::string missing = home / "none.gif";
  const std::string target = home / "web/none.gif";
  // A missing source fails before anything is made at the target.
  EXPECT_FALSE(CopyIfChanged(missing, target, ctx.log));
  EXPECT_FALSE(fs::exists(target));

  const std::string source = File("gray.gif", "GIF89a");
  // A plain file named blocked stands in the path, so the target's folder cannot be made.
  File("blocked", "a file where a folder should be");
  const std::string blocked = home / "blocked/gray.gif";
  EXPECT_FALSE(CopyIfChanged(source, blocked, ctx.log));

  File("web/folder.gif/keep", "");  // a folder stands where the copy should go
  EXPECT_FALSE(CopyIfChanged(source, home / "web/folder.gif", ctx.log));
  EXPECT_EQ(test::ReadFile(home / "web/folder.gif/keep"), "");

  // The folder-target failure comes after its own Updating line, so that copy was tried before it
  // failed, while the first two failures report no Updating line at all.
  EXPECT_EQ(reported.lines(),
            (Lines{"Unable to copy graphic " + missing + " to " + target +
                       ". The source file does not exist.",
                   "Unable to copy graphic " + source + " to " + blocked +
                       ". Unable create the destination directory.",
                   "Updating graphic file gray.gif",
                   "Error copying gray.gif. Please ensure file exists."}));
}

}  // namespace
}  // namespace qc
