// Backup & Compact and Restore: the file moves, the compacted copy, and the original put
// back whenever a step fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "project/backup.h"
#include "project/event_store.h"
#include "project_fixture.h"
#include "support/fifo_watch.h"
#include "support/scripted_host.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

// The refusal text for a target that is another project, or a backup of another project, built
// with the given path.
std::string kAnotherProject(const std::string& path) {
  return "You can not overwrite " + path +
         ": it is another calendar project, or the backup of one.";
}

// A scripted host that can act when a progress label is shown, as a failing disk would.
class HookedHost : public ScriptedHost {
 public:
  void Progress(const ProgressUpdate& update) override {
    // The base class records the update first, so a hook that throws still leaves the progress
    // logged.
    ScriptedHost::Progress(update);
    if (onProgress) onProgress(update);
  }
  std::function<void(const ProgressUpdate&)> onProgress;
};

class BackupTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    // A project at the current data version, holding one event named Original, which the project
    // is then opened with.
    path_ = MakeProject("club.qlf", kVersionNumber);
    AddEvent(path_, "Original");
    ASSERT_EQ(Open(path_), ProjectStatus::Ok);
  }
  static std::int32_t AddEvent(const std::string& path, const std::string& name) {
    // A second connection to the file, opened with the settings password, so events can be added
    // beside the open project.
    Database db = Database::Open(path, CurrentProjectPassword());
    EventRow e;
    e.FullName = name;
    return InsertEvent(db, e);
  }
  std::vector<std::string> OpenNames() {
    std::vector<std::string> names;
    for (const EventRow& e : ReadAllEvents(ctx.ProjectDatabase)) names.push_back(e.FullName);
    return names;
  }
  static std::vector<std::string> NamesIn(const std::string& path) {
    Database db = Database::Open(path, CurrentProjectPassword());
    std::vector<std::string> names;
    for (const EventRow& e : ReadAllEvents(db)) names.push_back(e.FullName);
    return names;
  }
  // The first backup records the project's path in it; the later ones find it there, so
  // that the file they move aside is byte for byte the project as it was.
  void BackUpOnce() { ASSERT_EQ(BackupTo(ctx, home_ / "first.bcl"), BackupOutcome::Done); }
  // A folder on another file system, or nothing when the machine has none at hand.
  static std::optional<std::string> OtherFileSystem(const std::string& near) {
    // Returns nothing when either stat fails or when /dev/shm is on the same device as the test
    // folder.
    struct stat a {}, b {};
    if (::stat(near.c_str(), &a) != 0 || ::stat("/dev/shm", &b) != 0 || a.st_dev == b.st_dev)
      return std::nullopt;
    return std::string("/dev/shm/");
  }

  std::string path_;
};

TEST_F(BackupTest, BackupKeepsTheBytesAndPutsACompactedCopyInPlace) {
  BackUpOnce();
  // Adding and then deleting an event leaves the file with something for compaction to remove. The
  // deleted id is kept to check that ids go on past it.
  const std::int32_t deleted = AddEvent(path_, "Deleted later");
  DeleteEvent(ctx.ProjectDatabase, deleted);
  // The project is closed before its bytes are read, then opened again for the backup.
  CloseProject(ctx);
  const std::string before = ReadFile(path_);
  ASSERT_EQ(Open(path_), ProjectStatus::Ok);
  const std::string backup = home_ / "club.bcl";
  host_.ScriptFiles({backup});

  EXPECT_EQ(BackupAndCompact(ctx), BackupOutcome::Done);
  ASSERT_EQ(host_.fileRequests.size(), 1u);
  EXPECT_EQ(host_.fileRequests[0].fileName, backup);
  EXPECT_EQ(host_.fileRequests[0].title, " Select Backup Location");
  EXPECT_EQ(host_.fileRequests[0].filter, "Quillion Creator Backup (*.bcl)|*.bcl");
  // The default backup path swaps the .qlf extension for .bcl in the same folder.
  EXPECT_EQ(DefaultBackupPath("/cal/club.qlf"), "/cal/club.bcl");

  // The files are compared with == rather than EXPECT_EQ, so a mismatch does not print their
  // binary contents.
  EXPECT_TRUE(ReadFile(backup) == before) << "the backup is not the unchanged file";
  EXPECT_FALSE(ReadFile(path_) == before);
  ASSERT_TRUE(ctx.ProjectDatabase.IsOpen());
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});
  // A new event after compaction must get an id above the deleted one, so ids are not reused.
  EXPECT_GT(InsertEvent(ctx.ProjectDatabase, EventRow{}), deleted);
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{});

  const std::string log = Log();
  std::size_t at = 0;
  // Each line is searched for from where the previous one was found, which checks the order of the
  // lines as well as their presence.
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
  CloseProject(ctx);
  const std::string before = ReadFile(path_);
  ASSERT_EQ(Open(path_), ProjectStatus::Ok);
  // The first dialog picks the existing backup and is answered No. The second dialog is cancelled.
  host_.ScriptFiles({backup, std::nullopt});
  host_.ScriptAnswers({Answer::No});

  EXPECT_EQ(BackupAndCompact(ctx), BackupOutcome::Cancelled);
  EXPECT_EQ(host_.fileRequests.size(), 2u);
  EXPECT_EQ(host_.QuestionTexts(),
            std::vector<std::string>{backup + " already exists, are you sure you wish to overwrite "
                                              "this file, with a new backup?"});
  for (const auto& entry : host_.entries)
    if (entry.kind == ScriptedHost::Entry::Kind::Ask) {
      EXPECT_EQ(entry.title, "Overwrite existing file?");
    }
  EXPECT_EQ(ReadFile(backup), "older backup");
  EXPECT_TRUE(ctx.ProjectDatabase.IsOpen());
  CloseProject(ctx);
  EXPECT_TRUE(ReadFile(path_) == before);
}

TEST_F(BackupTest, BackupOntoTheProjectItselfIsRefused) {
  // The open project's own path is picked first. After the refusal, the dialog is shown again and
  // cancelled.
  host_.ScriptFiles({path_, std::nullopt});
  EXPECT_EQ(BackupAndCompact(ctx), BackupOutcome::Cancelled);
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{"You can not overwrite the currently open file"});
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});
}

TEST_F(BackupTest, RestoreSwapsAndRestoringAgainUndoesIt) {
  const std::string backup = home_ / "club.bcl";
  WriteEmptyProject(backup, ProjectPassword(ctx.app.SettingsFile), kVersionNumber);
  AddEvent(backup, "From backup");

  // Each of the two restores is answered with the same backup file, so the second restore swaps
  // the two files back.
  host_.ScriptFiles({backup, backup});
  EXPECT_EQ(RestoreBackup(ctx), BackupOutcome::Done);
  EXPECT_EQ(host_.fileRequests[0].title, " Select Calendar Backup To Restore");
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"From backup"});
  EXPECT_EQ(NamesIn(backup), std::vector<std::string>{"Original"});

  EXPECT_EQ(RestoreBackup(ctx), BackupOutcome::Done);
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});
  EXPECT_EQ(NamesIn(backup), std::vector<std::string>{"From backup"});
  // The temporary file used for the swap must not be left in the folder.
  EXPECT_FALSE(fs::exists(home_ / "~backup.tmp"));
  EXPECT_TRUE(host_.MessageTexts().empty());
  // The backup names no project, as those of older builds do: nothing to ask about.
  EXPECT_TRUE(host_.QuestionTexts().empty());

  const std::string log = Log();
  std::size_t at = 0;
  for (const char* line : {"Restoring database...", "Moving current database to backup temporary file...",
                           "Restoring backup to current database...", "Swapping original to backup..."}) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
}

TEST_F(BackupTest, ABackupReplacesNoOtherProjectAndNothingButARegularFile) {
  const std::string password = ProjectPassword(ctx.app.SettingsFile);
  // Backups that name this project, made now; a backup of an older build names none.
  ASSERT_EQ(BackupTo(ctx, home_ / "monday.bcl"), BackupOutcome::Done);
  // club.bcl is a copy of a backup that names this project.
  fs::copy_file(home_ / "monday.bcl", home_ / "club.bcl");
  // A plain project file, which names no project, at a path that is not this project's default
  // backup.
  WriteEmptyProject(home_ / "old-build.bcl", password, kVersionNumber);
  // Another project, live and backed up.
  const std::string other = MakeProject("other.qlf", kVersionNumber);
  ASSERT_EQ(Open(other), ProjectStatus::Ok);
  ASSERT_EQ(BackupTo(ctx, home_ / "other.bcl"), BackupOutcome::Done);
  ASSERT_EQ(Open(path_), ProjectStatus::Ok);
  WriteFile(home_ / "notes.txt", "not a project");
  fs::create_directory(home_ / "folder.bcl");
  // A named pipe, whose watcher reports whether anything opened it.
  const FifoWatch pipe(home_ / "pipe.bcl");

  struct Case {
    std::string target;
    std::string refusal;  // empty: it may be replaced
  } const cases[] = {
      {home_ / "missing.bcl", ""},
      {home_ / "notes.txt", ""},
      {home_ / "monday.bcl", ""},
      {home_ / "club.bcl", ""},
      // Where this project's backups go, a project naming none is an older build's backup.
      {home_ / "old-build.bcl", kAnotherProject(home_ / "old-build.bcl")},
      {path_, "You can not overwrite the currently open file"},
      {other, kAnotherProject(other)},
      {home_ / "other.bcl", kAnotherProject(home_ / "other.bcl")},
      {home_ / "folder.bcl", "You can not back up to " + home_ / "folder.bcl" +
                                 ": it is a folder, not a regular file."},
      {pipe.path(),
       "You can not back up to " + pipe.path() + ": it is a pipe, not a regular file."},
      {"/dev/null", "You can not back up to /dev/null: it is a device, not a regular file."},
  };
  for (const Case& c : cases) {
    const auto refusal = RefuseBackupTarget(path_, c.target, password);
    // An empty expected text means the target may be replaced.
    EXPECT_EQ(refusal ? refusal->text : "", c.refusal) << c.target;
  }
  // Where this project's default backup goes, the same unnamed project is accepted.
  fs::rename(home_ / "old-build.bcl", home_ / "club.bcl");
  EXPECT_EQ(RefuseBackupTarget(path_, home_ / "club.bcl", password), std::nullopt);
  // The checks must not have opened the pipe.
  EXPECT_FALSE(pipe.opened());

  // The desktop explains and shows its dialog again; the other project is left whole.
  host_.entries.clear();
  host_.ScriptFiles({other, std::nullopt});
  EXPECT_EQ(BackupAndCompact(ctx), BackupOutcome::Cancelled);
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{kAnotherProject(other)});
  // The second recorded entry is the message, with its title.
  EXPECT_EQ(host_.entries.at(1).title, "Can't Overwrite Project File");
  EXPECT_TRUE(host_.QuestionTexts().empty());
  EXPECT_TRUE(NamesIn(other).empty());
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});
}

TEST_F(BackupTest, RestoringTheBackupOfAnotherProjectIsAskedAbout) {
  const std::string other = MakeProject("other.qlf", kVersionNumber);
  AddEvent(other, "Other");
  ASSERT_EQ(Open(other), ProjectStatus::Ok);
  const std::string backup = home_ / "other.bcl";
  ASSERT_EQ(BackupTo(ctx, backup), BackupOutcome::Done);
  ASSERT_EQ(Open(path_), ProjectStatus::Ok);
  const std::string bytes = ReadFile(backup);
  // The question names both the project the backup was made of and the project now open.
  const std::string question = "The backup " + backup + " was made of the calendar " + other +
                               ", not of " + path_ +
                               ". Restoring it puts that calendar in place of this one. Do you "
                               "want to restore it anyway?";

  host_.entries.clear();
  host_.ScriptFiles({backup});
  host_.ScriptAnswers({Answer::No});
  // Answered No: nothing is restored, and the log says so.
  EXPECT_EQ(RestoreBackup(ctx), BackupOutcome::Cancelled);
  EXPECT_EQ(host_.QuestionTexts(), std::vector<std::string>{question});
  EXPECT_EQ(host_.entries.at(1).title, "Restore Another Calendar?");
  EXPECT_EQ(host_.entries.at(1).icon, Icon::Warning);
  EXPECT_TRUE(ReadFile(backup) == bytes);
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});
  EXPECT_TRUE(LogHas("was made of the calendar " + other + ", not of " + path_ +
                     ". Nothing was restored."));

  host_.entries.clear();
  host_.ScriptFiles({backup});
  host_.ScriptAnswers({Answer::Yes});
  // Answered Yes: the two files are swapped, and the backup now holds Original.
  EXPECT_EQ(RestoreBackup(ctx), BackupOutcome::Done);
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Other"});
  EXPECT_EQ(NamesIn(backup), std::vector<std::string>{"Original"});

  // This project's own backup is restored without a question.
  host_.entries.clear();
  // The open project is backed up afresh so that the backup names it.
  ASSERT_EQ(BackupTo(ctx, home_ / "own.bcl"), BackupOutcome::Done);
  host_.ScriptFiles({home_ / "own.bcl"});
  EXPECT_EQ(RestoreBackup(ctx), BackupOutcome::Done);
  EXPECT_TRUE(host_.QuestionTexts().empty());
}

TEST_F(BackupTest, AMissingFileIsSaidToBeMissing) {
  const std::string missing = home_ / "missing.bcl";
  // The path is given directly, so no dialog is involved.
  EXPECT_EQ(RestoreFrom(ctx, missing), BackupOutcome::Failed);
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"The backup " + missing +
                                     " could not be restored; the calendar database " + path_ +
                                     " has been left as it was (file not found: " + missing +
                                     ")."});
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});
}

// A backup that is no sound project is never swapped in.
struct BadBackup {
  const char* name;
  std::function<void(const std::string& path)> make;
};

// Lets gtest print a parameter by its name.
void PrintTo(const BadBackup& b, std::ostream* out) { *out << b.name; }

class BadBackupTest : public BackupTest, public ::testing::WithParamInterface<BadBackup> {};

TEST_P(BadBackupTest, RestoreOfItMovesNothing) {
  const std::string backup = home_ / "notes.bcl";
  GetParam().make(backup);
  const std::string bytes = ReadFile(backup);
  host_.ScriptFiles({backup});
  EXPECT_EQ(RestoreBackup(ctx), BackupOutcome::Failed);
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  // An rfind starting at 0 that returns 0 is a prefix test on the message.
  EXPECT_EQ(host_.MessageTexts()[0].rfind("The backup " + backup + " could not be restored", 0), 0u);
  EXPECT_TRUE(ReadFile(backup) == bytes);
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});
  EXPECT_TRUE(LogHas("Error in RestoreBackup"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadBackupTest,
    ::testing::Values(BadBackup{"NotAProject",
                                [](const std::string& p) { WriteFile(p, "not a calendar"); }},
                      BadBackup{"Damaged",
                                [](const std::string& p) {
                                  // Writes a project of 100 events with 300-character names, so
                                  // the file is large enough for the byte flipped below to land
                                  // inside it.
                                  WriteEmptyProject(p, CurrentProjectPassword(), kVersionNumber);
                                  {
                                    Database db = Database::Open(p, CurrentProjectPassword());
                                    Transaction transaction(db);
                                    EventRow e;
                                    e.FullName = std::string(300, 'x');
                                    for (int i = 0; i < 100; ++i) InsertEvent(db, e);
                                    transaction.Commit();
                                  }
                                  std::string bytes = ReadFile(p);
                                  // XORing one byte 3000 bytes before the end damages the file's
                                  // data.
                                  bytes[bytes.size() - 3000] ^= 0x5a;
                                  WriteFile(p, bytes);
                                }}),
    [](const ::testing::TestParamInfo<BadBackup>& param) { return std::string(param.param.name); });

TEST_F(BackupTest, FailedCompactionPutsTheOriginalBack) {
  BackUpOnce();
  CloseProject(ctx);
  const std::string before = ReadFile(path_);
  ASSERT_EQ(Open(path_), ProjectStatus::Ok);
  HookedHost host;
  // For this test, the hooked host replaces the fixture's host.
  ScopedHost scoped(ctx, host);
  // The place of the compacted copy can not be written: a link into a folder that is not there.
  host.onProgress = [&](const ProgressUpdate& update) {
    // When compaction starts, a link into a missing folder is placed at the project's path, so the
    // compacted copy cannot be written there.
    if (update.label == "Compacting calendar...") fs::create_symlink("/nonexistent-folder/x.qlf", path_);
  };
  const std::string backup = home_ / "club.bcl";
  host.ScriptFiles({backup});

  EXPECT_EQ(BackupAndCompact(ctx), BackupOutcome::Failed);
  ASSERT_EQ(host.MessageTexts().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0].rfind("The calendar database " + path_ + " could not be backed up (", 0), 0u);
  // After the failure, the link is gone, no backup is left, and the file holds the original bytes.
  EXPECT_FALSE(fs::is_symlink(path_));
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_TRUE(LogHas("Error in BackupAndCompact"));
  ASSERT_TRUE(ctx.ProjectDatabase.IsOpen());
  CloseProject(ctx);
  EXPECT_TRUE(ReadFile(path_) == before);
}

// The temporary files a move leaves in a folder when it fails half-way.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> names;
  // Only names starting with "~" count as leftovers.
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("~")) names.push_back(name);
  }
  return names;
}

TEST_F(BackupTest, BackupAndRestoreWorkOntoAnotherFileSystem) {
  const auto other = OtherFileSystem(path_);
  if (!other) GTEST_SKIP() << "/dev/shm is missing or on the file system of the test folder";
  // The process id in the name keeps test runs on the same machine from sharing one file.
  const std::string away = *other + "qc-backup-" + std::to_string(::getpid()) + ".bcl";
  WriteFile(away, "older backup");
  BackUpOnce();
  CloseProject(ctx);
  const std::string before = ReadFile(path_);
  ASSERT_EQ(Open(path_), ProjectStatus::Ok);

  host_.ScriptFiles({away});
  // Yes answers the question about overwriting the older backup already there.
  host_.ScriptAnswers({Answer::Yes});
  EXPECT_EQ(BackupAndCompact(ctx), BackupOutcome::Done);
  // The message is only read when the expectation fails, so an empty list is never indexed.
  EXPECT_TRUE(host_.MessageTexts().empty()) << host_.MessageTexts()[0];
  EXPECT_TRUE(ReadFile(away) == before) << "the backup is not the unchanged file";
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});

  // The backup now holds another calendar; restoring swaps the two across the disks.
  WriteEmptyProject(away, ProjectPassword(ctx.app.SettingsFile), kVersionNumber);
  AddEvent(away, "From backup");
  host_.ScriptFiles({away, away});
  EXPECT_EQ(RestoreBackup(ctx), BackupOutcome::Done);
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"From backup"});
  EXPECT_EQ(NamesIn(away), std::vector<std::string>{"Original"});
  EXPECT_EQ(RestoreBackup(ctx), BackupOutcome::Done);
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Original"});
  EXPECT_EQ(NamesIn(away), std::vector<std::string>{"From backup"});
  EXPECT_TRUE(host_.MessageTexts().empty());

  // A move across file systems must leave no temporary files in either folder.
  EXPECT_EQ(Leftovers(home_.path()), std::vector<std::string>{});
  EXPECT_EQ(Leftovers(*other), std::vector<std::string>{});
  // The file in /dev/shm is outside the test's home, so it is removed here.
  fs::remove(away);
}

TEST_F(BackupTest, NamesDifferingFromTheProjectOnlyInLetterCaseAreOtherFiles) {
  const std::string twin = home_ / "CLUB.qlf";
  WriteEmptyProject(twin, ProjectPassword(ctx.app.SettingsFile), kVersionNumber);
  // On a file system that ignores letter case, CLUB.qlf is the project itself, so the test does
  // not apply there.
  if (fs::equivalent(twin, path_)) GTEST_SKIP() << "letter case does not count here";
  AddEvent(twin, "Twin");

  // A backup onto it is refused as onto any other project, not as onto this one.
  host_.ScriptFiles({twin, std::nullopt});
  // A backup onto the twin is refused as another project's file, and the twin keeps its own event.
  EXPECT_EQ(BackupAndCompact(ctx), BackupOutcome::Cancelled);
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{kAnotherProject(twin)});
  EXPECT_EQ(NamesIn(twin), std::vector<std::string>{"Twin"});
  host_.entries.clear();

  // And it can be restored.
  host_.ScriptFiles({twin});
  // The twin is restored without a question because it is a plain project that names no other
  // calendar.
  EXPECT_EQ(RestoreBackup(ctx), BackupOutcome::Done);
  EXPECT_EQ(OpenNames(), std::vector<std::string>{"Twin"});
  EXPECT_EQ(NamesIn(twin), std::vector<std::string>{"Original"});
}

}  // namespace
}  // namespace qc::test
