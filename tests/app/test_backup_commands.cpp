// `backup` and `restore`: the desktop program's Backup & Compact and Restore from a script,
// with their safety rules and log lines, on real project files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli_project_test.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

using test::Has;
std::string Quoted(const std::string& text) { return test::ShellQuoted(text); }

// The lines appear in the log in this order.
void ExpectLogLines(const std::string& log, const std::vector<std::string>& lines) {
  // A text missing from the log fails on its own without moving the search start, so later texts
  // are still looked for after the last one found.
  std::size_t at = 0;
  for (const std::string& line : lines) {
    // Each text is matched between the ' - ' separator and the CRLF line end, so it must close a
    // log line.
    const std::size_t found = log.find(" - " + line + "\r\n", at);
    EXPECT_NE(found, std::string::npos) << "no '" << line << "' after the earlier lines in\n" << log;
    // The start moves to the match itself, not past it. With texts A then B, the log ' - B\r\n -
    // A\r\n' finds A at 6 and then no B from 6 on, so the wrong order fails.
    if (found != std::string::npos) at = found;
  }
}

class BackupCommands : public test::CliProjectTest {
 protected:
  BackupCommands() : CliProjectTest("demo") {}

  // What a script sees of the project: its title and every event.
  std::string State(const std::string& path) {
    const auto title = test::RunCli("settings " + Quoted(path), false);
    const auto events = test::RunCli("find " + Quoted(path) + " '*'", false);
    EXPECT_EQ(events.exitCode, 0) << events.output;
    // Keeps only the title line: from 'general.title = Club\nother = 1\n' it takes 'general.title
    // = Club', without the newline.
    const std::size_t at = title.output.find("general.title = ");
    // The title line, a newline, then find's whole listing, so two files compare equal only when
    // their title and every listed event agree.
    return title.output.substr(at, title.output.find('\n', at) - at) + "\n" + events.output;
  }
  test::CliResult SetTitle(const std::string& title) {
    return OnProject("settings", Quoted("general.title=" + title));
  }

  // Where a backup given no target lands for this project; the tests expect club.qlf to back up to
  // club.bcl beside it.
  std::string backup = home_ / "club.bcl";
};

TEST_F(BackupCommands, BackupKeepsTheFileAsItWasAndCompactsTheProject) {
  // The first backup records the project's path in it, the later ones find it there.
  ASSERT_EQ(test::RunCli("backup " + Quoted(project) + " " + Quoted(home_ / "first.bcl")).exitCode,
            0);
  // Read after the first backup and before the second, so the second backup must equal these
  // bytes: it holds the file as it was before compaction.
  const std::string bytes = test::ReadFile(project);
  const std::string before = State(project);
  // Removed so that the expected log lines can only come from the backup run below.
  fs::remove(ctx.app.LogFilePath);
  const auto r = OnProject("backup", "", false);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.output, "Backed up " + project + " to " + backup + " and compacted the project.\n");
  EXPECT_EQ(test::ReadFile(backup), bytes);
  EXPECT_EQ(State(project), before);
  ExpectLogLines(test::ReadFile(ctx.app.LogFilePath),
                 {"Backing up calendar database...", "Deleting previous backup...",
                  "Renaming current database to backup....", "Compacting database...",
                  "Compacting complete..."});
}

TEST_F(BackupCommands, AnExistingBackupIsReplacedOnlyWhenAskedAndNeverTheProject) {
  const std::string other = home_ / "nightly.bcl";
  // A file that is not a backup stands at the target; without --overwrite it is kept byte for
  // byte.
  test::WriteFile(other, "last night's");
  auto r = test::RunCli("backup " + Quoted(project) + " " + Quoted(other));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Has(r.output, other + " already exists; give --overwrite to replace it with a new "
                                    "backup. Nothing was backed up.\n"))
      << r.output;
  EXPECT_EQ(test::ReadFile(other), "last night's");

  r = test::RunCli("backup --overwrite " + Quoted(project) + " " + Quoted(other));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // After --overwrite, the target reads back as the same project through the same commands.
  EXPECT_EQ(State(other), State(project));

  const std::string bytes = test::ReadFile(project);
  // The project itself is refused as a target even with --overwrite, which may also follow the
  // paths.
  r = test::RunCli("backup " + Quoted(project) + " " + Quoted(project) + " --overwrite");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Has(r.output, "You can not overwrite the currently open file Nothing was backed up."))
      << r.output;
  EXPECT_EQ(test::ReadFile(project), bytes);

  // Nor another project, whatever its name, nor its backup.
  const std::string second = home_ / "second.qlf";
  ASSERT_EQ(test::RunCli("new " + Quoted(second)).exitCode, 0);
  ASSERT_EQ(test::RunCli("backup " + Quoted(second)).exitCode, 0);
  for (const std::string& target : {second, std::string(home_ / "second.bcl")}) {
    const std::string before = test::ReadFile(target);
    r = test::RunCli("backup --overwrite " + Quoted(project) + " " + Quoted(target));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Has(r.output, "You can not overwrite " + target +
                                  ": it is another calendar project, or the backup of one. "
                                  "Nothing was backed up.\n"))
        << r.output;
    EXPECT_EQ(test::ReadFile(target), before);
  }
  EXPECT_EQ(test::ReadFile(project), bytes);
  // This project's own backup is replaced night after night.
  for (int night = 0; night < 2; ++night)
    EXPECT_EQ(test::RunCli("backup --overwrite " + Quoted(project)).exitCode, 0);
}

TEST_F(BackupCommands, RestoreSwapsTheFilesAndASecondRestoreUndoesIt) {
  // The titles differ before and after the backup, so State tells the two files apart.
  ASSERT_EQ(SetTitle("Before the backup").exitCode, 0);
  ASSERT_EQ(test::RunCli("backup " + Quoted(project)).exitCode, 0);
  ASSERT_EQ(SetTitle("After the backup").exitCode, 0);
  const std::string saved = State(backup), current = State(project);
  ASSERT_NE(saved, current);

  fs::remove(ctx.app.LogFilePath);
  auto r = test::RunCli("restore " + Quoted(project) + " " + Quoted(backup));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "Restored " + backup + " as " + project)) << r.output;
  // Restore swaps the files: the project now reads as the backup did, and the backup as the
  // project did.
  EXPECT_EQ(State(project), saved);
  EXPECT_EQ(State(backup), current);
  // The temporary file that held the project during the swap is gone once the swap succeeds.
  EXPECT_FALSE(fs::exists(home_ / "~backup.tmp"));
  ExpectLogLines(test::ReadFile(ctx.app.LogFilePath),
                 {"Restoring database...", "Moving current database to backup temporary file...",
                  "Restoring backup to current database...", "Swapping original to backup..."});

  // The same restore again swaps back, so two restores leave both files as they began.
  r = test::RunCli("restore " + Quoted(project) + " " + Quoted(backup));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(State(project), current);
  EXPECT_EQ(State(backup), saved);
}

TEST_F(BackupCommands, RestoreRefusesWhatIsNoBackupOfAProject) {
  const std::string notes = home_ / "notes.bcl";
  test::WriteFile(notes, "no database");
  const std::string bytes = test::ReadFile(project);
  const std::string missing = home_ / "missing.bcl";
  // Three files that are no usable backup: plain text, the project itself, and a path that does
  // not exist. Each reason is shown in parentheses.
  struct Case {
    std::string file;
    std::string reason;
  } const cases[] = {
      {notes, "the backup is not a calendar database this software can open"},
      {project, "the backup is the calendar database itself"},
      {missing, "file not found: " + missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto r = test::RunCli("restore " + Quoted(project) + " " + Quoted(c.file));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Has(r.output, "The backup " + c.file +
                                  " could not be restored; the calendar database " + project +
                                  " has been left as it was (" + c.reason + ")."))
        << r.output;
    EXPECT_EQ(test::ReadFile(project), bytes);
  }
  EXPECT_EQ(test::ReadFile(notes), "no database");
}

TEST_F(BackupCommands, TheBackupOfAnotherProjectIsRestoredOnlyWithForce) {
  const std::string second = home_ / "second.qlf";
  const std::string backup = home_ / "second.bcl";
  ASSERT_EQ(test::RunCli("new " + Quoted(second)).exitCode, 0);
  ASSERT_EQ(test::RunCli("backup " + Quoted(second)).exitCode, 0);
  const std::string mine = State(project), theirs = State(backup);
  ASSERT_NE(mine, theirs);

  // Without --force, a backup made of another calendar is refused with exit 1, and the error names
  // both projects.
  auto r = test::RunCli("restore " + Quoted(project) + " " + Quoted(backup), false);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.errors, "The backup " + backup + " was made of the calendar " + second +
                          ", not of " + project +
                          ". Nothing was restored; give --force to restore it anyway.\n");
  EXPECT_EQ(State(project), mine);
  EXPECT_EQ(State(backup), theirs);

  // --force may stand between the paths; with it the files swap as in any restore.
  r = test::RunCli("restore " + Quoted(project) + " --force " + Quoted(backup));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(State(project), theirs);
  EXPECT_EQ(State(backup), mine);
  // A misspelled flag is a usage error, exit 2, not a refusal.
  EXPECT_EQ(test::RunCli("restore --forced " + Quoted(project) + " " + Quoted(backup)).exitCode, 2);
}

// Files of the restore's child may grow no larger than the limit while it lives.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered; the hard limit is kept, so the destructor can raise the soft
  // one back. The limit binds this process too, and children started by popen inherit it.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // An ignored SIGXFSZ stays ignored across exec, so the child's write fails with EFBIG as well.
    signal_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past it fails instead of killing
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit saved_{};
  void (*signal_)(int) = SIG_DFL;
};

TEST_F(BackupCommands, ARestoreThatFailsHalfWayLeavesBothFilesAsTheyWere) {
  // A backup on another file system is copied in, after the project has been moved
  // aside; that copy is made to fail part of the way through.
  const fs::path shm = "/dev/shm";
  struct stat here {}, there {};
  // The backup must be on another device than the home, so restore has to copy it in. The test is
  // skipped if /dev/shm cannot be read or shares the home's device.
  if (::stat(home_.path().c_str(), &here) != 0 || ::stat(shm.c_str(), &there) != 0 ||
      here.st_dev == there.st_dev)
    GTEST_SKIP() << "needs /dev/shm on a file system of its own";
  const fs::path elsewhere = shm / ("qc-restore-" + std::to_string(::getpid()));
  fs::create_directories(elsewhere);
  const std::string other = (elsewhere / "club.bcl").string();
  ASSERT_EQ(test::RunCli("backup " + Quoted(project) + " " + Quoted(other)).exitCode, 0);
  ASSERT_EQ(SetTitle("After the backup").exitCode, 0);
  const std::string projectBytes = test::ReadFile(project), backupBytes = test::ReadFile(other);
  // The backup is over 8192 bytes, so a limit of half its size still lets the copy write something
  // before it fails.
  ASSERT_GT(backupBytes.size(), 8192u);

  fs::remove(ctx.app.LogFilePath);
  test::CliResult r;
  {
    // The limit lives for this one run only, since it binds the test process as well.
    FileSizeLimit limit(backupBytes.size() / 2);
    r = test::RunCli("restore " + Quoted(project) + " " + Quoted(other));
  }
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Has(r.output, "The backup " + other + " could not be restored; the calendar "
                                "database " + project + " has been left as it was"))
      << r.output;
  // 'File too large' is the system text for EFBIG, which shows that the size limit stopped the
  // copy.
  EXPECT_TRUE(Has(r.output, "File too large")) << "not the copy that failed: " << r.output;
  EXPECT_EQ(test::ReadFile(project), projectBytes);
  EXPECT_EQ(test::ReadFile(other), backupBytes);
  EXPECT_FALSE(fs::exists(home_ / "~backup.tmp"));
  const std::string log = test::ReadFile(ctx.app.LogFilePath);
  // The log shows the project moved aside and the copy begun, but no swap.
  ExpectLogLines(log, {"Moving current database to backup temporary file...",
                       "Restoring backup to current database..."});
  EXPECT_FALSE(Has(log, "Swapping original to backup...")) << log;
  // The project still holds the title set after the backup, so it was put back.
  EXPECT_TRUE(Has(State(project), "general.title = After the backup"));
  fs::remove_all(elsewhere);
}

}  // namespace
}  // namespace qc
