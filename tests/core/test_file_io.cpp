/*
 * Checks two file helpers in a fresh temporary home per test. WriteNewFile creates a file only
 * where no entry of that name exists, and ReadFileFacts reports size and modification time for
 * regular files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file_io.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

TEST(WriteNewFile, WritesOnlyWhereNothingIsAndLeavesNothingHalfWritten) {
  test::TempHome home;
  const std::string fresh = (home.path() / "fresh.htm").string();
  std::string error;
  EXPECT_EQ(WriteNewFile(fresh, "page\r\n", &error), NewFileResult::Written);
  EXPECT_EQ(test::ReadFile(fresh), "page\r\n");

  // Something already there is never touched: the caller replaces it the careful way.
  EXPECT_EQ(WriteNewFile(fresh, "other", &error), NewFileResult::Exists);
  EXPECT_EQ(test::ReadFile(fresh), "page\r\n");
  // A folder with the file's name also counts as existing.
  fs::create_directory(home.path() / "folder.htm");
  EXPECT_EQ(WriteNewFile((home.path() / "folder.htm").string(), "x", &error),
            NewFileResult::Exists);

  const std::string nowhere = (home.path() / "missing" / "page.htm").string();
  // A missing parent folder is not created; the error text names the path and no partial file is
  // left.
  EXPECT_EQ(WriteNewFile(nowhere, "x", &error), NewFileResult::Failed);
  EXPECT_NE(error.find(nowhere), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(nowhere));
}

TEST(ReadFileFacts, GivesTheSizeAndTimeTheLibraryReportsForRegularFilesOnly) {
  test::TempHome home;
  const fs::path file = home.path() / "page.htm";
  test::WriteFile(file, std::string(1234, 'x'));
  // Moving the time 30 hours back makes it differ from the current time, so the check below shows
  // that the file's own stamp is reported.
  fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(30));

  const std::optional<FileFacts> facts = ReadFileFacts(file.string());
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->size, 1234u);
  // Records written with the library's clock must still match after this.
  EXPECT_EQ(facts->modified, fs::last_write_time(file));

  // A folder and a missing path both give no facts.
  EXPECT_FALSE(ReadFileFacts(home.path().string()));
  EXPECT_FALSE(ReadFileFacts((home.path() / "missing.htm").string()));
}

}  // namespace
}  // namespace qc
