// Whether two names lead to one file, as the project commands decide it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "project/project_dialogs.h"
#include "support/temp_home.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

// Two paths count as one file when the file system resolves them to the same file, through a
// symlink, a hard link or "..". Paths to files that do not exist are compared as paths after the
// same resolving. Letter case always counts, and an empty path matches nothing, not even another
// empty path.
TEST(SameFileTest, FollowsTheFileSystemAndComparesLetterCase) {
  TempHome home;
  const std::string club = home / "club.qlf";
  WriteFile(club, "club");
  WriteFile(home / "Club.qlf", "another club");
  fs::create_directory(home / "sub");
  fs::create_symlink(club, home / "link.qlf");
  fs::create_hard_link(club, home / "hard.qlf");
  // Where club.qlf and Club.qlf are one file, the cases that expect letter case to count could not
  // hold.
  if (fs::equivalent(club, home / "Club.qlf")) GTEST_SKIP() << "letter case does not count here";

  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {club, club, true},
      {club, home / "sub/../club.qlf", true},
      {club, home / "./club.qlf", true},
      {club, home / "link.qlf", true},
      {club, home / "hard.qlf", true},
      {club, home / "Club.qlf", false},
      {club, home / "CLUB.qlf", false},            // does not exist
      {home / "new.qlf", home / "sub/../new.qlf", true},  // neither exists
      {home / "new.qlf", home / "New.qlf", false},
      {club, "", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a << " / " << c.b;
    // Each pair is checked in both orders, so SameFile must give the same answer whichever path
    // comes first.
    EXPECT_EQ(SameFile(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace qc::test
