// Copies and moves of project files: a target keeps its old content until the new one is
// whole, and a move between file systems becomes a copy that keeps its source.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "project/file_transfer.h"
#include "support/temp_home.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

// Collects the bare file names in a folder and sorts them, so the comparisons below do not depend
// on directory iteration order. The tests use it to show that no temporary or partial file is left
// beside a source or a target.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Renames as a move between two file systems fails.
void CrossDevice(const fs::path&, const fs::path&, std::error_code& ec) {
  // Passed to MoveFile as its rename. It touches neither path and only reports cross_device_link,
  // which the OtherFileSystem cases expect to turn the move into a copy.
  ec = std::make_error_code(std::errc::cross_device_link);
}
// Touches neither path and reports permission_denied. The RenameRefused case expects MoveFile to
// give up with an error rather than fall back to copying.
void Denied(const fs::path&, const fs::path&, std::error_code& ec) {
  ec = std::make_error_code(std::errc::permission_denied);
}

// One move scenario. name labels the generated test, rename is handed to MoveFile, sourceExists
// chooses whether the source is written before the move, and moved is the outcome MoveFile must
// return.
struct MoveCase {
  const char* name;
  RenameFunction rename;
  bool sourceExists;
  Moved moved;
};

// gtest uses this to print a parameter in failure messages; printing only the name keeps the
// function pointer out of them.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class MoveFileTest : public ::testing::TestWithParam<MoveCase> {
 protected:
  TempHome home_;
};

TEST_P(MoveFileTest, LeavesEachFileWholeAndSaysWhatItDid) {
  const MoveCase& c = GetParam();
  fs::create_directory(home_ / "from");
  fs::create_directory(home_ / "to");
  const std::string from = home_ / "from/club.qlf";
  const std::string to = home_ / "to/club.bcl";
  // 200000 identical bytes. The content checks compare with == inside EXPECT_TRUE, so a mismatch
  // does not print the whole string.
  const std::string content(200000, 'q');
  if (c.sourceExists) WriteFile(from, content);
  // The target already holds other bytes. The Not case then shows that the old backup survives,
  // and Renamed and Copied show that it was replaced.
  WriteFile(to, "older backup");

  std::string error;
  // The fourth argument replaces the real rename, which is how a cross-device or refused rename is
  // produced on a single file system.
  EXPECT_EQ(MoveFile(from, to, error, c.rename), c.moved);
  switch (c.moved) {
    case Moved::Renamed:
      EXPECT_FALSE(fs::exists(from));
      EXPECT_TRUE(ReadFile(to) == content);
      break;
    case Moved::Copied:
      EXPECT_TRUE(ReadFile(from) == content) << "the source must stay until the caller is done";
      EXPECT_TRUE(ReadFile(to) == content);
      break;
    // A failed move must explain itself in error and keep the target's old bytes. Whether the
    // source exists stays whatever the case set up.
    case Moved::Not:
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(ReadFile(to), "older backup");
      EXPECT_EQ(fs::exists(from), c.sourceExists);
      break;
  }
  // The target folder holding only club.bcl shows that a copy leaves no temporary file beside its
  // target.
  EXPECT_EQ(Names(home_ / "to"), std::vector<std::string>{"club.bcl"});
  // The source folder holds club.qlf exactly when the source still exists, so no stray file is
  // left there either.
  EXPECT_EQ(Names(home_ / "from"),
            fs::exists(from) ? std::vector<std::string>{"club.qlf"} : std::vector<std::string>{});
}

// The lambda turns each MoveCase name into the test's suffix, e.g.
// Cases/MoveFileTest.LeavesEachFileWholeAndSaysWhatItDid/OtherFileSystem.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveFileTest,
    ::testing::Values(MoveCase{"SameFileSystem", RenameFile, true, Moved::Renamed},
                      MoveCase{"OtherFileSystem", CrossDevice, true, Moved::Copied},
                      MoveCase{"OtherFileSystemWithoutSource", CrossDevice, false, Moved::Not},
                      MoveCase{"RenameRefused", Denied, true, Moved::Not}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

TEST(CopyOverTest, ReplacesTheTargetOnlyWithACompleteCopyThatKeepsThePermissions) {
  TempHome home;
  const std::string from = home / "club.qlf";
  const std::string to = home / "copy.qlf";
  WriteFile(from, "calendar");
  // Owner read/write plus group read, which is not what a new file gets by default, so the check
  // after the copy can tell copied permissions from fresh ones.
  fs::permissions(from, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WriteFile(to, "older");

  std::string error;
  // A missing source fails, names the missing file in error, and leaves the target's old bytes in
  // place.
  EXPECT_FALSE(CopyOver(home / "gone.qlf", to, error));
  EXPECT_NE(error.find("gone.qlf"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(to), "older");
  // A target inside a folder that does not exist fails as well.
  EXPECT_FALSE(CopyOver(from, home / "no folder/copy.qlf", error));

  EXPECT_TRUE(CopyOver(from, to, error)) << error;
  EXPECT_EQ(ReadFile(to), "calendar");
  EXPECT_EQ(fs::status(to).permissions(), fs::status(from).permissions());
  // Only the two files and the home's log_files entry remain, so a completed copy leaves no
  // temporary file behind.
  EXPECT_EQ(Names(home.path()), (std::vector<std::string>{"club.qlf", "copy.qlf", "log_files"}));
}

}  // namespace
}  // namespace qc::test
