/*
 * Checks the path helpers for both the Windows and the Posix separator style, mostly as tables of
 * input and expected output. The tables cover adding a trailing separator, splitting directory and
 * file name, extensions, the folder prefixes PathWalkSteps lists, and joining. CheckPath itself
 * runs against a real temporary folder tree, both in its answer-only mode and in its creating
 * mode. W and P shorten the two PathStyle values in the tables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/paths.h"
#include "support/temp_home.h"

namespace qc {
namespace {

constexpr auto W = PathStyle::Windows;
constexpr auto P = PathStyle::Posix;

struct PathCase {
  PathStyle style;
  const char* input;
  const char* expected;
};

// Blanks around the input are trimmed before the style's separator is added, and input that is
// only blanks gives an empty string rather than a bare separator.
TEST(PathFunctions, AddBackslash) {
  const PathCase cases[] = {
      {W, "  C:\\cal  ", "C:\\cal\\"}, {W, "C:\\cal\\", "C:\\cal\\"}, {W, "   ", ""},
      {W, "", ""},                     {P, " /srv/cal ", "/srv/cal/"}, {P, "/", "/"},
      {P, "cal/", "cal/"},
  };
  for (const auto& c : cases) EXPECT_EQ(AddBackslash(c.input, c.style), c.expected) << c.input;
}

TEST(PathFunctions, GetDirectoryPart) {
  // The directory part comes back without its trailing separator; a file at the root gives an
  // empty string, and a network path keeps its server and share.
  const PathCase cases[] = {
      {W, "C:\\cal\\club.qlf", "C:\\cal"}, {W, "club.qlf", ""},   {W, "\\club.qlf", ""},
      {W, " C:\\cal\\ ", "C:\\cal"},        {W, "\\\\srv\\share\\a.qlf", "\\\\srv\\share"},
      {P, "/srv/cal/club.qlf", "/srv/cal"}, {P, "/club.qlf", ""}, {P, "club.qlf", ""},
      // Only the style's own separator counts.
      {P, "C:\\cal\\club.qlf", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetDirectoryPart(c.input, c.style), c.expected) << c.input;
}

TEST(PathFunctions, GetFileNamePart) {
  // In Windows style a leading '/' is stripped but an inner '/' is not treated as a separator; a
  // path ending in a separator has an empty file name.
  const PathCase cases[] = {
      {W, "C:\\cal\\club.qlf", "club.qlf"}, {W, "C:\\cal\\", ""},      {W, "\\club.qlf", "club.qlf"},
      {W, "club.qlf", "club.qlf"},          {W, "dir/file.txt", "dir/file.txt"},
      {W, "/file.txt", "file.txt"},         {P, "/srv/cal/club.qlf", "club.qlf"},
      {P, "/club.qlf", "club.qlf"},         {P, "  club.qlf ", "club.qlf"},
      {P, "/srv/cal/", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetFileNamePart(c.input, c.style), c.expected) << c.input;
}

TEST(PathFunctions, ExtensionAndBareNames) {
  EXPECT_EQ(GetFileExtension("C:\\my.folder\\readme"), "folder\\readme");
  // Only the text after the last dot counts, and outer blanks are trimmed first.
  EXPECT_EQ(GetFileExtension("archive.tar.gz"), "gz");
  EXPECT_EQ(GetFileExtension("readme"), "");
  EXPECT_EQ(GetFileExtension(" calendar.htm "), "htm");
  EXPECT_TRUE(IsBareFileName("gohome.gif"));
  // The empty string holds no separator and so counts as bare.
  EXPECT_TRUE(IsBareFileName(""));
  EXPECT_FALSE(IsBareFileName("C:\\pics\\gohome.gif"));
  EXPECT_FALSE(IsBareFileName("/pics/gohome.gif"));
}

TEST(PathFunctions, WalkStepsOfCheckPath) {
  using V = std::vector<std::string>;
  // Each step is a prefix ending in a separator, starting at the drive root.
  EXPECT_EQ(PathWalkSteps("C:\\cal\\", W), (V{"C:\\", "C:\\cal\\"}));
  // A network path starts at the server and share, never at the server alone.
  EXPECT_EQ(PathWalkSteps("\\\\server\\share\\cal\\web\\", W),
            (V{"\\\\server\\share\\", "\\\\server\\share\\cal\\", "\\\\server\\share\\cal\\web\\"}));
  EXPECT_EQ(PathWalkSteps("/srv/cal/", P), (V{"/", "/srv/", "/srv/cal/"}));
  EXPECT_EQ(PathWalkSteps("", P), V{});
}

// Gives each CheckPath test a fresh temporary home; Under builds a path inside it.
class CheckPathTest : public ::testing::Test {
 protected:
  test::TempHome home;
  std::string Under(const std::string& rel) { return (home.path() / rel).string(); }
};

TEST_F(CheckPathTest, AnswersWithoutCreating) {
  test::WriteFile(home.path() / "cal" / "Club.QLF", "x");
  // With false as the first argument CheckPath only answers whether the path exists and creates
  // nothing.
  EXPECT_TRUE(CheckPath(false, Under("cal/Club.QLF")));
  EXPECT_TRUE(CheckPath(false, Under("cal/club.qlf"))) << "file names compare without case";
  EXPECT_TRUE(CheckPath(false, Under("cal/")));
  EXPECT_FALSE(CheckPath(false, Under("cal/other.qlf")));
  EXPECT_FALSE(CheckPath(false, Under("missing/club.qlf")));
  EXPECT_FALSE(std::filesystem::exists(home.path() / "missing"));
  EXPECT_FALSE(CheckPath(false, "   "));
  // Empty or blank paths are false in both modes.
  EXPECT_FALSE(CheckPath(true, ""));
}

TEST_F(CheckPathTest, CreatesFoldersAndAnEmptyFile) {
  // A path ending in a separator names a folder, which is created with all its parents.
  EXPECT_TRUE(CheckPath(true, Under("log_files/deep/er/")));
  EXPECT_TRUE(std::filesystem::is_directory(home.path() / "log_files/deep/er"));
  // A path without a trailing separator names a file, created empty after its folders; blanks
  // around the path are trimmed.
  EXPECT_TRUE(CheckPath(true, "  " + Under("a/b/cal-12-07-2001.log") + " "));
  EXPECT_EQ(std::filesystem::file_size(home.path() / "a/b/cal-12-07-2001.log"), 0u);
  // An existing file is left as it is.
  test::WriteFile(home.path() / "a/keep.txt", "content");
  EXPECT_TRUE(CheckPath(true, Under("a/keep.txt")));
  EXPECT_EQ(test::ReadFile(home.path() / "a/keep.txt"), "content");
}

TEST_F(CheckPathTest, FailuresAnswerFalse) {
  // A file where a folder should be.
  test::WriteFile(home.path() / "plain", "x");
  EXPECT_FALSE(CheckPath(true, Under("plain/sub/file.txt")));
  // A folder where the file should be.
  std::filesystem::create_directories(home.path() / "dir/name.txt");
  // A folder already at the file's path is not accepted as the file.
  EXPECT_FALSE(CheckPath(true, Under("dir/name.txt")));
  if (::geteuid() != 0) {  // root ignores permission bits
    std::filesystem::create_directories(home.path() / "ro");
    ::chmod((home.path() / "ro").c_str(), 0555);
    // The folder has read and execute bits but no write bit, so neither a new folder nor a new
    // file can be made inside it.
    EXPECT_FALSE(CheckPath(true, Under("ro/new/")));
    EXPECT_FALSE(CheckPath(true, Under("ro/new.txt")));
  }
}

TEST(PathFunctions, JoinPath) {
  EXPECT_EQ(JoinPath("/srv/cal", "a.htm", P), "/srv/cal/a.htm");
  // A trailing separator on the folder and a leading one on the name merge into one.
  EXPECT_EQ(JoinPath("/srv/cal/", "/a.htm", P), "/srv/cal/a.htm");
  EXPECT_EQ(JoinPath("C:\\cal", "a.htm", W), "C:\\cal\\a.htm");
}

}  // namespace
}  // namespace qc
