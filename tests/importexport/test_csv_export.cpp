// Writing the comma-delimited export on a real file system: a full disk (a file size limit
// in a child process) leaves the old file whole and no temporary file behind, and a link
// planted where a fixed temporary name once was is never written through.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "importexport/csv_export.h"
#include "project/event_store.h"
#include "project/project_fixture.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

class CsvExportTest : public test::ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    fs::create_directory(home_ / "out");
    ASSERT_EQ(Open(MakeProject("club.qlf", ctx.app.VersionNumber)), ProjectStatus::Ok);
    EventRow event;
    event.WhenDate = DateSerial(2024, 5, 1);
    event.FullName = "Regatta";
    event.CalName = "Regatta";
    event.Description = std::string(4000, 'x');
    InsertEvent(ctx.ProjectDatabase, event);
  }
  std::vector<std::string> FilesIn(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(CsvExportTest, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string target = home_ / "out/events.csv";
  test::WriteFile(target, "the export of last week\r\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Files may grow to 1 KiB: the export (over 4 KiB) cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const CsvExportResult result = ExportCsv(ctx, target);
    const bool saidWhy = result.message == "Unable to export events to " + target +
                                               " (cannot write " + target + ": File too large).";
    ::_exit(result.ok ? 1 : saidWhy ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written anyway, 2: another message";
  EXPECT_EQ(test::ReadFile(target), "the export of last week\r\n");
  EXPECT_EQ(FilesIn(home_ / "out"), std::vector<std::string>{"events.csv"});
}

TEST_F(CsvExportTest, PlantedLinksAreNeverWrittenThrough) {
  // Links at the old fixed temporary name and at the target itself, both to a file of
  // someone else's.
  const std::string victim = home_ / "victim.txt";
  test::WriteFile(victim, "keep me\n");
  const std::string target = home_ / "out/events.csv";
  fs::create_symlink(victim, target + ".part");
  fs::create_symlink(victim, target);
  const CsvExportResult result = ExportCsv(ctx, target);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(test::ReadFile(victim), "keep me\n");
  EXPECT_FALSE(fs::is_symlink(target));
  EXPECT_EQ(test::ReadFile(target).rfind("When Date,", 0), 0u);
  EXPECT_EQ(FilesIn(home_ / "out"), (std::vector<std::string>{"events.csv", "events.csv.part"}));
}

}  // namespace
}  // namespace qc
