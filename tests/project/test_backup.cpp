// Backup & Compact and Restore: the file moves, the compacted copy, and the original put
// back whenever a step fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "project/backup.h"
#include "project/event_store.h"
#include "project_fixture.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

// A scripted host that can act when a progress label is shown, as a failing disk would.
class HookedHost : public ScriptedHost {
 public:
  void Progress(const ProgressUpdate& update) override {
    ScriptedHost::Progress(update);
    if (onProgress) onProgress(update);
  }
  std::function<void(const ProgressUpdate&)> onProgress;
};

class BackupTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    path_ = MakeProject("club.qlf", 102);
    AddEvent(path_, "Original");
    ASSERT_EQ(Open(path_), ProjectStatus::Ok);
  }
  static std::int32_t AddEvent(const std::string& path, const std::string& name) {
    Database db = Database::Open(path, ProjectPassword());
    EventRow e;
    e.FullName = name;
    return InsertEvent(db, e);
  }
  std::vector<std::string> OpenNames() {
    std::vector<std::string> names;
    for (const EventRow& e : ReadAllEvents(ProjectDatabase())) names.push_back(e.FullName);
    return names;
  }
  static std::vector<std::string> NamesIn(const std::string& path) {
    Database db = Database::Open(path, ProjectPassword());
    std::vector<std::string> names;
    for (const EventRow& e : ReadAllEvents(db)) names.push_back(e.FullName);
    return names;
  }
  // A folder on another file system, or nothing when the machine has none at hand.
  static std::optional<std::string> OtherFileSystem(const std::string& near) {
    struct stat a {}, b {};
    if (::stat(near.c_str(), &a) != 0 || ::stat("/dev/shm", &b) != 0 || a.st_dev == b.st_dev)
      return std::nullopt;
    return std::string("/dev/shm/");
  }

  std::string path_;
};

TEST_F(BackupTest, BackupKeepsTheBytesAndPutsACompactedCopyInPlace) {
  const std::int32_t deleted = AddEvent(path_, "Deleted later");
  DeleteEvent(ProjectDatabase(), deleted);
  CloseProject();
  const std::string before = ReadFile(path_);
  ASSERT_EQ(Open(path_), ProjectStatus::Ok);
  const std::string backup = home_ / "club.bcl";
  host_.ScriptFiles({backup});

  EXPECT_EQ(BackupAndCompact(), BackupOutcome::Done);
  ASSERT_EQ(host_.fileRequests.size(), 1u);
  EXPECT_EQ(host_.fileRequests[0].fileName, backup);
  EXPECT_EQ(host_.fileRequests[0].title, " Select Backup Location");
  EXPECT_EQ(host_.fileRequests[0].filter, "Quillion Creator Backup (*.bcl)|*.bcl");
  EXPECT_EQ(DefaultBackupPath("/cal/club.qlf"), "/cal/club.bcl");

  EXPECT_TRUE(ReadFile(backup) == before) << "the backup is not the unchanged file";
  EXPECT_FALSE(ReadFile(path_) == before);
  ASSERT_TRUE(ProjectDatabase().IsOpen());
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});
  EXPECT_GT(InsertEvent(ProjectDatabase(), EventRow{}), deleted);
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{});

  const std::string log = Log();
  std::size_t at = 0;
  for (const char* line : {"Backing up calendar database...", "Deleting previous backup...",
                           "Renaming current database to backup....", "Compacting database...",
                           "Compacting complete..."}) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
  ASSERT_FALSE(host_.progress.empty());
  EXPECT_EQ(host_.progress[0].caption, " Backup Calendar Database");
}

TEST_F(BackupTest, ExistingBackupAnsweredNoAsksAgainAndCancelChangesNothing) {
  const std::string backup = home_ / "club.bcl";
  WriteFile(backup, "older backup");
  CloseProject();
  const std::string before = ReadFile(path_);
  ASSERT_EQ(Open(path_), ProjectStatus::Ok);
  host_.ScriptFiles({backup, std::nullopt});
  host_.ScriptAnswers({Answer::No});

  EXPECT_EQ(BackupAndCompact(), BackupOutcome::Cancelled);
  EXPECT_EQ(host_.fileRequests.size(), 2u);
  EXPECT_EQ(host_.QuestionTexts(),
            std::vector<std::string>{backup + " already exists, are you sure you wish to overwrite "
                                              "this file, with a new backup?"});
  for (const auto& entry : host_.entries)
    if (entry.kind == ScriptedHost::Entry::Kind::Ask) {
      EXPECT_EQ(entry.title, "Overwrite existing file?");
    }
  EXPECT_EQ(ReadFile(backup), "older backup");
  EXPECT_TRUE(ProjectDatabase().IsOpen());
  CloseProject();
  EXPECT_TRUE(ReadFile(path_) == before);
}

TEST_F(BackupTest, BackupOntoTheProjectItselfIsRefused) {
  host_.ScriptFiles({path_, std::nullopt});
  EXPECT_EQ(BackupAndCompact(), BackupOutcome::Cancelled);
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{"You can not overwrite the currently open file"});
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});
}

TEST_F(BackupTest, RestoreSwapsAndRestoringAgainUndoesIt) {
  const std::string backup = home_ / "club.bcl";
  WriteEmptyProject(backup, ProjectPassword(), 102);
  AddEvent(backup, "From backup");

  host_.ScriptFiles({backup, backup});
  EXPECT_EQ(RestoreBackup(), BackupOutcome::Done);
  EXPECT_EQ(host_.fileRequests[0].title, " Select Calendar Backup To Restore");
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"From backup"});
  EXPECT_EQ(NamesIn(backup), std::vector<std::string>{"Original"});

  EXPECT_EQ(RestoreBackup(), BackupOutcome::Done);
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});
  EXPECT_EQ(NamesIn(backup), std::vector<std::string>{"From backup"});
  EXPECT_FALSE(fs::exists(home_ / "~backup.tmp"));
  EXPECT_TRUE(host_.MessageTexts().empty());

  const std::string log = Log();
  std::size_t at = 0;
  for (const char* line : {"Restoring database...", "Moving current database to backup temporary file...",
                           "Restoring backup to current database...", "Swapping original to backup..."}) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
}

TEST_F(BackupTest, RestoreOfAFileThatIsNoProjectMovesNothing) {
  const std::string backup = home_ / "notes.bcl";
  WriteFile(backup, "not a calendar");
  host_.ScriptFiles({backup});
  EXPECT_EQ(RestoreBackup(), BackupOutcome::Failed);
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  EXPECT_EQ(host_.MessageTexts()[0].rfind("The backup " + backup + " could not be restored", 0), 0u);
  EXPECT_EQ(ReadFile(backup), "not a calendar");
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});
  EXPECT_TRUE(LogHas("Error in RestoreBackup"));
}

TEST_F(BackupTest, FailedCompactionPutsTheOriginalBack) {
  CloseProject();
  const std::string before = ReadFile(path_);
  ASSERT_EQ(Open(path_), ProjectStatus::Ok);
  HookedHost host;
  ScopedHost scoped(host);
  // The place of the compacted copy can not be written: a link into a folder that is not there.
  host.onProgress = [&](const ProgressUpdate& update) {
    if (update.label == "Compacting calendar...") fs::create_symlink("/nonexistent-folder/x.qlf", path_);
  };
  const std::string backup = home_ / "club.bcl";
  host.ScriptFiles({backup});

  EXPECT_EQ(BackupAndCompact(), BackupOutcome::Failed);
  ASSERT_EQ(host.MessageTexts().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0].rfind("The calendar database " + path_ + " could not be backed up (", 0), 0u);
  EXPECT_FALSE(fs::is_symlink(path_));
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_TRUE(LogHas("Error in BackupAndCompact"));
  ASSERT_TRUE(ProjectDatabase().IsOpen());
  CloseProject();
  EXPECT_TRUE(ReadFile(path_) == before);
}

TEST_F(BackupTest, MovesAcrossFileSystemsFailWithTheProjectInPlace) {
  const auto other = OtherFileSystem(path_);
  if (!other) GTEST_SKIP() << "no second file system";
  const std::string away = *other + "qc-backup-" + std::to_string(::getpid()) + ".bcl";
  CloseProject();
  const std::string before = ReadFile(path_);
  ASSERT_EQ(Open(path_), ProjectStatus::Ok);

  host_.ScriptFiles({away});
  EXPECT_EQ(BackupAndCompact(), BackupOutcome::Failed);
  EXPECT_FALSE(fs::exists(away));
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});

  WriteEmptyProject(away, ProjectPassword(), 102);
  host_.ScriptFiles({away});
  EXPECT_EQ(RestoreBackup(), BackupOutcome::Failed);
  EXPECT_TRUE(fs::exists(away));
  EXPECT_FALSE(fs::exists(home_ / "~backup.tmp"));
  EXPECT_EQ(host_.MessageTexts().size(), 2u);
  CloseProject();
  EXPECT_TRUE(ReadFile(path_) == before);
  fs::remove(away);
}

}  // namespace
}  // namespace qc::test
