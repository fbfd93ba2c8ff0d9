// Opening a project: the upgrade chain from every older version, the refusal of newer
// files, and every kind of bad file reported without touching a byte of it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <thread>
#include <vector>

#include "core/ini_file.h"
#include "file_permissions.h"
#include "project/calendar_preferences.h"
#include "project/event_store.h"
#include "project/project_busy_wait.h"
#include "project/upgrade.h"
#include "project_fixture.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

// Opens the file directly with the current password and overwrites the stored version text. Tests
// use it to fake a newer, unknown or non-numeric version ("104", "95", "abc") without running an
// upgrade.
void SetVersion(const std::string& path, const std::string& text) {
  Database db = Database::Open(path, CurrentProjectPassword());
  db.Prepare("UPDATE [pref general] SET [Version] = ?1").Bind(1, text).Run();
}

class OpenProjectTest : public ProjectTest {
 protected:
  // A failed open must produce exactly one warning entry with the open-failure title, whose text
  // starts with the path followed by ". " and then a reason. It must also log "Error in
  // OpenProject:" with the path, and leave no project database open.
  void ExpectOpenFailureReported(const std::string& path) {
    ASSERT_EQ(host_.entries.size(), 1u);
    EXPECT_EQ(host_.entries[0].title, "Unable to open calendar database");
    EXPECT_EQ(host_.entries[0].icon, Icon::Warning);
    // rfind with position 0 can only match at the start, so this is a starts-with check.
    EXPECT_EQ(host_.entries[0].text.rfind("Unable to open the calendar database " + path + ". ", 0), 0u)
        << host_.entries[0].text;
    EXPECT_TRUE(LogHas("Error in OpenProject: " + path));
    EXPECT_FALSE(ctx.ProjectDatabase.IsOpen());
  }
};

// An old file with a recurring event whose successor was deleted, and an exception row,
// in the field names of its version.
void FillOldEvents(Database& db, int version) {
  // At version 102 and later the recurrence columns carry the Recur names; older files use
  // Frequency, DateMod0-2, Day String, Occurences and End Date in the same order, so one VALUES
  // list fits both.
  const bool renamed = version >= 102;
  const std::string insert =
      std::string("INSERT INTO events ([Full Name], [When Date], ") +
      (renamed ? "[RecurValue], [Recur0], [Recur1], [Recur2], [RecurDays], [RecurTimes], [RecurEnd]"
               : "[Frequency], [DateMod0], [DateMod1], [DateMod2], [Day String], [Occurences], "
                 "[End Date]") +
      ") VALUES (?1, 37000, 2, 1, 3, 0, '0100000', 12, 37500)";
  // Two rows are inserted and the second is deleted straight away. Id 2 is therefore used and
  // gone, and the test later expects a new event to get id 3, so the upgrade must keep the id
  // sequence.
  db.Prepare(insert).Bind(1, "Weekly").Run();
  db.Prepare(insert).Bind(1, "Deleted").Run();
  db.Exec("DELETE FROM events WHERE [Full Name] = 'Deleted'");
  // An exception row for event 1 and an EventsTemp row, so the upgrade must carry both tables as
  // well as events.
  db.Exec("INSERT INTO [Event Recur Exceptions] VALUES (1, 37007, 0, 0)");
  db.Exec(std::string("INSERT INTO EventsTemp ([Event ID], [When Date], ") +
          (renamed ? "[RecurValue], [RecurDays]" : "[Frequency], [Day String]") +
          ") VALUES (1, 37007, 2, '0100000')");
}

// backups are file names that must exist in the home folder after the open; steps are the tails of
// the log lines that each upgrade step writes.
struct UpgradeCase {
  int version;
  std::vector<std::string> backups;
  std::vector<std::string> steps;  // the log lines' tails after "Updating <path> from version "
};

void PrintTo(const UpgradeCase& c, std::ostream* out) { *out << "version " << c.version; }

class UpgradeChainTest : public OpenProjectTest,
                         public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeChainTest, EveryStepRunsOnceKeepsItsBackupAndTheData) {
  const UpgradeCase& c = GetParam();
  const std::string path = MakeProject("club.qlf", c.version);
  {
    // This direct connection closes at the end of the block, before Open touches the file.
    Database db = OpenFile(path);
    FillOldEvents(db, c.version);
  }
  // On failure, the first message the host received is printed.
  ASSERT_EQ(Open(path), ProjectStatus::Ok) << (host_.entries.empty() ? "" : host_.entries[0].text);
  // A successful upgrade shows the user nothing.
  EXPECT_TRUE(host_.entries.empty());

  // Each step leaves its own backup, named by the version text before the step followed by the
  // file name.
  for (const std::string& backup : c.backups) EXPECT_TRUE(fs::exists(home_ / backup)) << backup;
  const std::string log = Log();
  for (const std::string& step : c.steps) {
    const std::string line = "Updating " + path + " from version " + step;
    const auto at = log.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    // Searching again from at + 1 makes a step that is logged twice fail.
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "twice: " << line;
  }
  EXPECT_TRUE(LogHas("Updating calendar database to current version."));

  Database& db = ctx.ProjectDatabase;
  Statement general = db.Prepare("SELECT [Version] FROM [pref general]");
  ASSERT_TRUE(general.Step());
  // After the chain, both the stored version and the column's default read 103. A row inserted
  // later, as in NoGeneralRowTest, therefore gets the current version.
  EXPECT_EQ(general.Text(0), "103");
  Statement def = db.Prepare("PRAGMA table_info([pref general])");
  while (def.Step())
    if (def.Text("name") == "Version") {
      EXPECT_EQ(def.Text("dflt_value"), "'103'");
    }

  Statement html = db.Prepare("SELECT * FROM [pref html]");
  ASSERT_TRUE(html.Step());
  // -1 is how a true flag is stored, so both weekend days end up included, whatever version the
  // chain started from.
  EXPECT_EQ(html.Int("Include Saturday"), -1);
  EXPECT_EQ(html.Int("Include Sunday"), -1);
  EXPECT_EQ(html.Int("popup width"), 600);
  EXPECT_EQ(html.Int("popup height"), 450);
  EXPECT_EQ(html.Int("First Day of Week"), 1);

  // Only "Weekly" survives. Its recurrence values, read under the new names, equal those inserted
  // under whichever names the old version used.
  const auto events = ReadAllEvents(db);
  ASSERT_EQ(events.size(), 1u);
  const EventRow& e = events[0];
  EXPECT_EQ(e.FullName, "Weekly");
  EXPECT_EQ(e.RecurValue, 2);
  EXPECT_EQ(e.Recur0, 1);
  EXPECT_EQ(e.Recur1, 3);
  EXPECT_EQ(e.Recur2, 0);
  EXPECT_EQ(e.RecurDays, "0100000");
  EXPECT_EQ(e.RecurTimes, 12);
  EXPECT_EQ(e.RecurEnd, 37500);
  // The exception inserted for event 1 still belongs to the surviving event, so ids are kept
  // across the upgrade.
  EXPECT_EQ(ReadExceptions(db, e.EventId).size(), 1u);
  // The EventsTemp row keeps its day string through the column renames too.
  const auto temp = ReadAllEvents(db, EventTable::EventsTemp);
  ASSERT_EQ(temp.size(), 1u);
  EXPECT_EQ(temp[0].RecurDays, "0100000");
  // The last step makes the tables of subscribed feeds, empty.
  for (const char* table : {"subscriptions", "subscribed events", "subscribed exceptions"})
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM " + QuoteName(table)), 0) << table;
  // Id 2 belonged to the deleted event.
  EXPECT_EQ(InsertEvent(db, EventRow{}), 3);
}

// Each older version runs every later step exactly once. Version 90 starts one step earlier than
// 91, and each backup name carries the version text the file had before that step.
INSTANTIATE_TEST_SUITE_P(
    FromEveryOldVersion, UpgradeChainTest,
    ::testing::Values(
        UpgradeCase{90,
                    {"90club.bak", "091club.bak", "100club.bak", "101club.bak", "102club.bak"},
                    {"90 to verion 091", "091 to version 100", "100 to version 101",
                     "101 to version 102", "102 to version 103"}},
        UpgradeCase{91, {"091club.bak", "100club.bak", "101club.bak", "102club.bak"},
                    {"091 to version 100", "100 to version 101", "101 to version 102",
                     "102 to version 103"}},
        UpgradeCase{100, {"100club.bak", "101club.bak", "102club.bak"},
                    {"100 to version 101", "101 to version 102", "102 to version 103"}},
        UpgradeCase{101, {"101club.bak", "102club.bak"},
                    {"101 to version 102", "102 to version 103"}},
        UpgradeCase{102, {"102club.bak"}, {"102 to version 103"}}));

// The 101 backup still reads 101 and keeps the old name Frequency at column 23, so it was copied
// before the step changed anything. No backup is made for the current version.
TEST_F(OpenProjectTest, BackupOfAStepIsTheFileAsItWasBeforeIt) {
  const std::string path = MakeProject("club.qlf", 101);
  ASSERT_EQ(Open(path), ProjectStatus::Ok);
  Database backup = OpenFile(home_ / "101club.bak");
  EXPECT_EQ(backup.QueryInt("SELECT CAST([Version] AS INTEGER) FROM [pref general]"), 101);
  EXPECT_EQ(backup.ColumnNames("events")[23], "Frequency");
  EXPECT_FALSE(fs::exists(home_ / "103club.bak"));
}

TEST_F(OpenProjectTest, CurrentVersionIsCheckedAndNotUpdated) {
  const std::string path = MakeProject("club.qlf", kVersionNumber);
  ASSERT_EQ(Open(path), ProjectStatus::Ok);
  EXPECT_TRUE(ctx.ProjectDatabase.IsOpen());
  EXPECT_TRUE(LogHas("Checking calendar database version."));
  EXPECT_FALSE(LogHas("Updating"));
  // The version text is trimmed and placed before the file name, in the same folder: " 101 " with
  // /cal/club.qlf gives /cal/101club.bak.
  EXPECT_EQ(UpgradeBackupPath("/cal/club.qlf", " 101 "), "/cal/101club.bak");
}

TEST_F(OpenProjectTest, NewerFileIsRefusedAndLeftUntouched) {
  const std::string path = MakeProject("club.qlf", kVersionNumber);
  // 104 is one above the current 103.
  SetVersion(path, "104");
  const std::string before = ReadFile(path);

  // A newer file gives MustEnd, not Failed, and the message asks for a newer program.
  EXPECT_EQ(Open(path), ProjectStatus::MustEnd);
  ASSERT_EQ(host_.MessageTexts(),
            std::vector<std::string>{
                "Unable to open the calendar database " + path +
                ". This calendar was created with a newer version of this software. Please "
                "obtain the newest version of Orvane Quillion Creator to open this file."});
  EXPECT_EQ(host_.entries[0].title, "Unable to open calendar database");
  EXPECT_TRUE(LogHas("Calendar database was created with a newer verison of this software."));
  EXPECT_FALSE(ctx.ProjectDatabase.IsOpen());
  // The file is compared with == inside EXPECT_TRUE, so a mismatch does not print the whole file.
  EXPECT_TRUE(ReadFile(path) == before) << "the file changed";
}

TEST_F(OpenProjectTest, WriteProtectedFileIsMadeWritableAndOpened) {
  const std::string path = MakeProject("club.qlf", kVersionNumber);
  // Read-only for everyone.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_EQ(Open(path), ProjectStatus::Ok);
  EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
  const std::string log = Log();
  const auto reset = log.find("Resetting read only attribute on database file " + path + ".");
  ASSERT_NE(reset, std::string::npos);
  // Searching from the reset line's position requires the success line to come after it.
  EXPECT_NE(log.find("Attributes reset successfully, continuing to load database.", reset),
            std::string::npos);
}

// Each bad file: the open fails with a message and a log line, and no byte changes.
struct BadFile {
  // Names the case in the test's name; make writes the bad file at the given path.
  const char* name;
  std::function<void(const std::string& path)> make;
};

void PrintTo(const BadFile& f, std::ostream* out) { *out << f.name; }

class BadFileOpenTest : public OpenProjectTest, public ::testing::WithParamInterface<BadFile> {};

// Every bad file must fail with the standard report and leave its bytes exactly as they were.
TEST_P(BadFileOpenTest, IsReportedAndLeftByteForByte) {
  const std::string path = home_ / "club.qlf";
  GetParam().make(path);
  const std::string before = ReadFile(path);

  EXPECT_EQ(Open(path), ProjectStatus::Failed);
  ExpectOpenFailureReported(path);
  EXPECT_TRUE(ReadFile(path) == before) << "the file changed";
  // No backup may appear, whatever version text the bad file carries: 95, abc, or none at all.
  for (const char* backup : {"95club.bak", "abcclub.bak", "club.bak"})
    EXPECT_FALSE(fs::exists(home_ / backup));
}

// Writes a current project holding 200 events, each with a 200-character name (40000 characters in
// all), so the file's last pages hold event rows. Returns the file's bytes.
std::string ValidProjectBytes(const std::string& path) {
  WriteEmptyProject(path, CurrentProjectPassword(), kVersionNumber);
  {
    Database db = Database::Open(path, CurrentProjectPassword());
    Transaction transaction(db);
    for (int i = 0; i < 200; ++i) {
      EventRow e;
      // The letter cycles from a to z, so neighbouring rows differ.
      e.FullName = std::string(200, static_cast<char>('a' + i % 26));
      InsertEvent(db, e);
    }
    transaction.Commit();
  }
  return ReadFile(path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFileOpenTest,
    ::testing::Values(
        BadFile{
            "TextFile",
            [](const std::string& p) { WriteFile(p, "Subject,Start Date\nPicnic,5/1/2002\n"); }},
        BadFile{"EmptyFile", [](const std::string& p) { WriteFile(p, ""); }},
        BadFile{"WrongPassword",
                [](const std::string& p) { WriteEmptyProject(p, "not ours", 102); }},
        BadFile{"Truncated",
                [](const std::string& p) {
                  const std::string bytes = ValidProjectBytes(p);
                  // Keeps three quarters of the file plus 100 bytes, cutting off the tail.
                  WriteFile(p, bytes.substr(0, bytes.size() * 3 / 4 + 100));
                }},
        BadFile{"DamagedPages",
                [](const std::string& p) {
                  // One byte 3000 from the end is flipped.
                  std::string bytes = ValidProjectBytes(p);
                  // Only the events' pages near the end: the schema still reads.
                  bytes[bytes.size() - 3000] ^= 0x5a;
                  WriteFile(p, bytes);
                }},
        BadFile{"MissingTable",
                [](const std::string& p) {
                  WriteEmptyProject(p, CurrentProjectPassword(), kVersionNumber);
                  // Only pref text is gone; the rest of the schema is whole.
                  Database::Open(p, CurrentProjectPassword()).Exec("DROP TABLE [pref text]");
                }},
        BadFile{"VersionWithoutStep",
                [](const std::string& p) {
                  WriteEmptyProject(p, CurrentProjectPassword(), 101);
                  // No upgrade step starts at 95, so the open must fail rather than guess a route.
                  SetVersion(p, "95");
                }},
        BadFile{"VersionNotANumber",
                [](const std::string& p) {
                  WriteEmptyProject(p, CurrentProjectPassword(), 101);
                  // A version that is not a number fails the same way.
                  SetVersion(p, "abc");
                }}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

// A project without its `pref general` row gets an empty one, whose column defaults give
// it the file's own version; an older file is then updated as usual.
class NoGeneralRowTest : public OpenProjectTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoGeneralRowTest, GetsAnEmptyRowAndOpens) {
  const std::string path = MakeProject("club.qlf", GetParam());
  // The temporary Database closes at the end of this statement, before Open.
  OpenFile(path).Exec("DELETE FROM [pref general]");

  ASSERT_EQ(Open(path), ProjectStatus::Ok) << (host_.entries.empty() ? "" : host_.entries[0].text);
  EXPECT_TRUE(host_.entries.empty());
  Database& db = ctx.ProjectDatabase;
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM [pref general]"), 1);
  Statement row = db.Prepare("SELECT * FROM [pref general]");
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.Text("Version"), "103");
  // Columns without defaults stay NULL. The loaded preferences read a NULL title as an empty
  // string.
  EXPECT_TRUE(row.IsNull("html file"));
  EXPECT_TRUE(row.IsNull("title"));
  EXPECT_EQ(ctx.CalendarPreferences.Version, "103");
  EXPECT_EQ(ctx.CalendarPreferences.Title, "");
}

INSTANTIATE_TEST_SUITE_P(CurrentAndOlder, NoGeneralRowTest, ::testing::Values(kVersionNumber, 102));

// A project opened once before, so that opening it again only reads.
std::string MakeOpenedProject(const std::string& path) {
  // A separate Context does this first open and close, so the fixture's ctx is not used for it.
  Context ctx;
  const std::string home = ResolveSettingsFolder();  // the test's program folder
  InitAppState(ctx.app, home, home, ctx.clock.Today());
  WriteEmptyProject(path, CurrentProjectPassword(), kVersionNumber);
  // Per the comment above, this first open makes the writes an open needs, so later opens of the
  // file only read.
  EXPECT_EQ(OpenProject(ctx, path), ProjectStatus::Ok);
  CloseProject(ctx);
  return path;
}

// The last pages of path (its events) damaged, the preferences and the schema intact.
void DamageEvents(const std::string& path) {
  {
    // One transaction commits all 200 inserts together.
    Database db = Database::Open(path, CurrentProjectPassword());
    Transaction transaction(db);
    for (int i = 0; i < 200; ++i)
      db.Prepare("INSERT INTO events ([Full Name]) VALUES (?1)")
          .Bind(1, std::string(200, static_cast<char>('a' + i % 26)))
          .Run();
    transaction.Commit();
  }
  std::string bytes = ReadFile(path);
  // The flipped byte lands in the events' pages near the end, while the earlier preference and
  // schema pages still read.
  bytes[bytes.size() - 3000] ^= 0x5a;
  WriteFile(path, bytes);
}

// Opening only reads, so the damage goes unnoticed until the first write, which must throw a
// DatabaseError described as damage. After closing, the file is byte for byte as before.
TEST_F(OpenProjectTest, ADamagedProjectIsReadButRefusedBeforeItsFirstWrite) {
  const std::string path = home_ / "club.qlf";
  MakeOpenedProject(path);
  DamageEvents(path);
  const std::string before = ReadFile(path);

  ASSERT_EQ(Open(path), ProjectStatus::Ok);
  try {
    InsertEvent(ctx.ProjectDatabase, EventRow{});
    // Reached only if the insert did not throw.
    ADD_FAILURE() << "written to a damaged file";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(DescribeFailure(e), "The calendar file is damaged.");
  }
  CloseProject(ctx);
  EXPECT_TRUE(ReadFile(path) == before) << "the file changed";
}

// A 101 file needs an update, which writes. The damage must be found before the update's backup is
// made, so no 101club.bak exists and the file is unchanged.
TEST_F(OpenProjectTest, ADamagedOlderProjectIsRefusedBeforeItsUpdateIsBackedUp) {
  const std::string path = MakeProject("club.qlf", 101);
  DamageEvents(path);
  const std::string before = ReadFile(path);

  EXPECT_EQ(Open(path), ProjectStatus::Failed);
  ExpectOpenFailureReported(path);
  EXPECT_EQ(host_.entries[0].text,
            "Unable to open the calendar database " + path + ". The calendar file is damaged.");
  EXPECT_FALSE(fs::exists(home_ / "101club.bak"));
  EXPECT_TRUE(ReadFile(path) == before) << "the file changed";
}

// A write-protected project: whatever the open does, the protection is cleared only for a
// write, and put back when the open fails after clearing it.
struct ProtectedCase {
  // resetLogged says the open cleared the protection in order to write; cleared says it is still
  // cleared once the open returns.
  const char* name;
  std::function<void(const std::string& path)> make;
  ProjectStatus status;
  bool resetLogged;  // the protection was cleared for a write of the open
  bool cleared;      // and is still cleared after it
};

void PrintTo(const ProtectedCase& c, std::ostream* out) { *out << c.name; }

class WriteProtectionTest : public OpenProjectTest,
                            public ::testing::WithParamInterface<ProtectedCase> {};

TEST_P(WriteProtectionTest, IsClearedOnlyForAWriteAndPutBackWhenTheOpenFails) {
  const ProtectedCase& c = GetParam();
  const std::string path = home_ / "club.qlf";
  c.make(path);
  // r--r--r--. Any change from exactly this counts as cleared below.
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(path, readOnly);
  PermissionsApply permissionsApply;
  // If permissions cannot be made to bind in this environment, the checks would mean nothing, so
  // the test is skipped.
  if (!permissionsApply.applies()) GTEST_SKIP() << "file permissions can not be made to apply";
  const std::string reset = "Resetting read only attribute on database file " + path + ".";

  EXPECT_EQ(Open(path), c.status);
  EXPECT_EQ(fs::status(path).permissions() != readOnly, c.cleared);
  EXPECT_EQ(LogHas(reset), c.resetLogged);
  EXPECT_EQ(LogHas("Attributes reset successfully, continuing to load database."), c.resetLogged);
  // Only a successful open leaves a connection to write with.
  if (c.status != ProjectStatus::Ok) return;

  // The connection the open left can write once the protection is cleared, and clears
  // it itself when the open did not.
  EXPECT_GT(InsertEvent(ctx.ProjectDatabase, EventRow{}), 0);
  // After the insert, the owner can write, whether the open or the write cleared the protection.
  EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
  const std::string log = Log();
  const auto at = log.find(reset);
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(log.find("Attributes reset successfully, continuing to load database.", at),
            std::string::npos);
  // Only one reset line may appear across the open and the write, so a protection the open cleared
  // is not cleared again.
  EXPECT_EQ(log.find(reset, at + 1), std::string::npos) << "cleared twice";
  CloseProject(ctx);
  // Reopening the file directly shows that the insert reached it.
  Database written = OpenFile(path);
  EXPECT_EQ(CountEvents(written), 1);
}

// OpenedBefore only reads, so nothing is cleared until the insert. NeverOpened writes on its first
// open, so the protection is cleared and stays cleared. Newer and Damaged fail before any write.
// FailingUpdate clears the protection for its step and puts it back when the step fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteProtectionTest,
    ::testing::Values(ProtectedCase{"OpenedBefore", MakeOpenedProject, ProjectStatus::Ok, false,
                                    false},
                      ProtectedCase{"NeverOpened",
                                    [](const std::string& p) {
                                      WriteEmptyProject(p, CurrentProjectPassword(), kVersionNumber);
                                    },
                                    ProjectStatus::Ok, true, true},
                      ProtectedCase{"Newer",
                                    [](const std::string& p) {
                                      WriteEmptyProject(p, CurrentProjectPassword(), kVersionNumber);
                                      SetVersion(p, "104");
                                    },
                                    ProjectStatus::MustEnd, false, false},
                      ProtectedCase{"Damaged",
                                    [](const std::string& p) {
                                      WriteEmptyProject(p, CurrentProjectPassword(), kVersionNumber);
                                      DamageEvents(p);
                                    },
                                    ProjectStatus::Failed, false, false},
                      ProtectedCase{"FailingUpdate",
                                    [](const std::string& p) {
                                      WriteEmptyProject(p, CurrentProjectPassword(), 101);
                                      // A leftover of an interrupted rebuild makes the step fail
                                      // half-way.
                                      Database::Open(p, CurrentProjectPassword())
                                          .Exec("CREATE TABLE [events (rebuilding)] (x)");
                                    },
                                    ProjectStatus::Failed, true, false}),
    [](const ::testing::TestParamInfo<ProtectedCase>& param) {
      // The case's name becomes the test's suffix.
      return std::string(param.param.name);
    });

TEST_F(OpenProjectTest, AFolderOrAFileThatMayNotBeReadSaysWhatIsWrong) {
  const std::string folder = home_ / "folder.qlf";
  fs::create_directory(folder);
  const std::string unreadable = MakeProject("unreadable.qlf", kVersionNumber);
  // No permissions at all for anyone.
  fs::permissions(unreadable, fs::perms::none);
  PermissionsApply permissionsApply;
  std::vector<std::pair<std::string, std::string>> cases = {
      {folder, "The path names a folder, not a calendar file."}};
  // The unreadable file is tried only where permissions bind; otherwise a note goes to stderr
  // instead.
  if (permissionsApply.applies())
    cases.emplace_back(unreadable, "You do not have permission to read the file.");
  else
    std::cerr << "File permissions can not be made to apply: the unreadable file is not tried.\n";

  for (const auto& [path, reason] : cases) {
    // Entries are cleared so that ExpectOpenFailureReported sees only this open's message.
    host_.entries.clear();
    EXPECT_EQ(Open(path), ProjectStatus::Failed) << path;
    ExpectOpenFailureReported(path);
    EXPECT_EQ(host_.entries[0].text, "Unable to open the calendar database " + path + ". " + reason);
  }
  // The failed open did not change the unreadable file's permissions.
  EXPECT_EQ(fs::status(unreadable).permissions(), fs::perms::none);
}

TEST_F(OpenProjectTest, MissingFileIsReportedAndNotCreated) {
  const std::string path = home_ / "gone.qlf";
  EXPECT_EQ(Open(path), ProjectStatus::Failed);
  ExpectOpenFailureReported(path);
  // A failed open must not create the missing file.
  EXPECT_FALSE(fs::exists(path));
}

// A failed open leaves no database open, but ProjectPath still names the last project that opened.
TEST_F(OpenProjectTest, OnlyAnOpenThatSucceedsNamesTheProject) {
  const std::string club = MakeProject("club.qlf", kVersionNumber);
  const std::string newer = MakeProject("newer.qlf", kVersionNumber);
  SetVersion(newer, "104");
  const std::string upgradeFails = MakeProject("old.qlf", 101);
  // The leftover table makes the 101 update fail part-way, as in
  // FailedUpgradeStepLeavesTheFileAsItWas.
  OpenFile(upgradeFails).Exec("CREATE TABLE [events (rebuilding)] (x)");
  ASSERT_EQ(Open(club), ProjectStatus::Ok);
  EXPECT_EQ(ctx.app.ProjectPath, club);
  const struct {
    std::string path;
    ProjectStatus status;
  } failures[] = {{home_ / "gone.qlf", ProjectStatus::Failed},
                  {newer, ProjectStatus::MustEnd},
                  {upgradeFails, ProjectStatus::Failed}};
  for (const auto& f : failures) {
    SCOPED_TRACE(f.path);
    EXPECT_EQ(Open(f.path), f.status);
    EXPECT_FALSE(ctx.ProjectDatabase.IsOpen());
    EXPECT_EQ(ctx.app.ProjectPath, club);
  }
  // The context's own path may be passed back in.
  ASSERT_EQ(OpenProject(ctx, ctx.app.ProjectPath), ProjectStatus::Ok);
  // Opening the context's own path again succeeds and keeps the same path.
  EXPECT_EQ(ctx.app.ProjectPath, club);
}

TEST_F(OpenProjectTest, FileLockedByAnotherProgramPastTheUsersLimitIsReportedAndLeftAlone) {
  const std::string path = MakeProject("club.qlf", kVersionNumber);
  Database holder = OpenFile(path);
  // An exclusive transaction with an uncommitted write locks the file against this program's open.
  holder.Exec("BEGIN EXCLUSIVE");
  holder.Exec("UPDATE [pref general] SET [title] = 'held'");
  // A wait limit of 0 seconds makes the open give up at once, naming the file as in use.
  WriteIniValue(ctx.app.SettingsFile, "Database", kBusyWaitKey, "0");
  EXPECT_EQ(Open(path), ProjectStatus::Failed);
  ExpectOpenFailureReported(path);
  EXPECT_NE(host_.entries[0].text.find("The file is in use by another program."), std::string::npos);
  // Without any wait, no status text is shown.
  EXPECT_EQ(host_.Statuses(), std::vector<std::string>{});
  // Releases the holder's lock before the test ends.
  holder.Exec("ROLLBACK");
}

// The scheduler's run holds the file while this program opens it: the open waits, the
// person reads why meanwhile, and the run's change is there once it is open.
TEST_F(OpenProjectTest, AnOpenWaitsForAnotherProgramAndSaysSoMeanwhile) {
  const std::string path = MakeProject("club.qlf", kVersionNumber);
  ASSERT_EQ(Open(path), ProjectStatus::Ok);  // the first load fills in the preferences
  CloseProject(ctx);
  // held tells the test that the other thread owns the lock; waited lets that thread commit and
  // release it.
  std::promise<void> held, waited;
  // told lets waited be set only once, since a second set_value on the same promise throws.
  std::atomic<bool> told{false};
  std::thread other([&] {
    Database db = OpenFile(path);
    db.Exec("BEGIN EXCLUSIVE");
    db.Exec("UPDATE [pref general] SET [title] = 'theirs'");
    held.set_value();
    waited.get_future().wait();
    db.Exec("COMMIT");
  });
  held.get_future().wait();
  // The first non-empty status means the open is waiting; only then is the other thread released
  // to commit.
  host_.onStatus = [&](const std::string& text) {
    if (!text.empty() && !told.exchange(true)) waited.set_value();
  };
  EXPECT_EQ(Open(path), ProjectStatus::Ok);
  // If no status arrived, the other thread is released anyway, so join does not block for ever.
  if (!told.exchange(true)) waited.set_value();
  other.join();
  // The waiting text is shown, and then an empty status clears it.
  EXPECT_EQ(host_.Statuses(), (std::vector<std::string>{
                                  "Waiting for another program to finish with the calendar\xE2\x80\xA6", ""}));
  Statement title = ctx.ProjectDatabase.Prepare("SELECT [title] FROM [pref general]");
  ASSERT_TRUE(title.Step());
  // The open sees the title the other program committed while it waited.
  EXPECT_EQ(title.Text(0), "theirs");
}

TEST_F(OpenProjectTest, TheWaitLimitIsTheUsersSettingWithinItsRange) {
  using std::chrono::seconds;
  const struct {
    const char* stored;  // nullptr: not set
    seconds limit;
    const char* logged;  // nullptr: nothing
  } cases[] = {
      {nullptr, seconds(120), nullptr},
      {" 5 ", seconds(5), nullptr},
      {"0", seconds(0), nullptr},
      {"-3", seconds(0), "The setting BusyWaitSeconds=-3 is outside 0 to 3600 seconds; 0 is used."},
      {"99999", seconds(3600),
       "The setting BusyWaitSeconds=99999 is outside 0 to 3600 seconds; 3600 is used."},
      {"soon", seconds(120), "The setting BusyWaitSeconds=soon is not a number of seconds; 120 is used."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "not set");
    // The log is removed so that each case's log line is checked on its own.
    std::filesystem::remove(ctx.app.LogFilePath);
    if (c.stored) WriteIniValue(ctx.app.SettingsFile, "Database", kBusyWaitKey, c.stored);
    // Not set gives 120; " 5 " is trimmed to 5; -3 rises to 0 and 99999 falls to 3600; a
    // non-number gives 120. Each corrected value is logged.
    EXPECT_EQ(ProjectBusyWait(ctx).limit, c.limit);
    // Where nothing should be logged, no line may mention BusyWaitSeconds at all.
    EXPECT_EQ(LogHas(c.logged ? c.logged : "BusyWaitSeconds"), c.logged != nullptr) << Log();
  }
}

TEST_F(OpenProjectTest, FailedUpgradeStepLeavesTheFileAsItWas) {
  const std::string path = MakeProject("club.qlf", 101);
  // A leftover of an interrupted rebuild makes the step fail half-way.
  OpenFile(path).Exec("CREATE TABLE [events (rebuilding)] (x)");
  // The bytes are captured after the leftover table is added, so "before" includes it.
  const std::string before = ReadFile(path);

  EXPECT_EQ(Open(path), ProjectStatus::Failed);
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_EQ(host_.entries[0].title, "Unable to update calendar database");
  EXPECT_EQ(host_.entries[0].text.rfind("Unable to update the calendar database " + path +
                                            " from version 101. ", 0),
            0u);
  EXPECT_TRUE(LogHas("Error in UpgradeProject: " + path));
  EXPECT_TRUE(ReadFile(path) == before) << "the file changed";
  // The backup taken before the step holds the original bytes, and the file itself is back to
  // those same bytes.
  EXPECT_TRUE(ReadFile(home_ / "101club.bak") == before);
}

TEST_F(OpenProjectTest, CreateWithoutDefaultDatCanNotGoOn) {
  // Without default.dat, creation has nothing to start from, so the program must end and no file
  // may appear.
  fs::remove(home_ / "default.dat");
  EXPECT_EQ(CreateProject(ctx, home_ / "new.qlf"), ProjectStatus::MustEnd);
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_EQ(host_.entries[0].text,
            "Quillion Creator was unable to create a new calendar database, please reinstall "
            "this software to correct this problem, the program can not continue.");
  EXPECT_EQ(host_.entries[0].title, "Unable To Create New Calendar Database");
  EXPECT_FALSE(fs::exists(home_ / "new.qlf"));
}

TEST_F(OpenProjectTest, PasswordComesFromTheEnvironmentThenTheSettingsAndIsNeverLogged) {
  // With neither the environment nor the settings providing a password, the built-in one is used.
  EXPECT_EQ(ProjectPassword(ctx.app.SettingsFile), "QRxyz2468");
  WriteIniValue(ctx.app.SettingsFile, "Database", "ProjectPassword", "from-settings");
  EXPECT_EQ(ProjectPassword(ctx.app.SettingsFile), "from-settings");
  ::setenv("QUILLION_PROJECT_PASSWORD", "from-environment", 1);
  EXPECT_EQ(ProjectPassword(ctx.app.SettingsFile), "from-environment");

  const std::string path = home_ / "new.qlf";
  ASSERT_EQ(CreateProject(ctx, path), ProjectStatus::Ok);
  // The new file is created with the environment's password, so opening it with the default
  // password fails.
  EXPECT_THROW(Database::Open(path, DefaultProjectPassword()), DatabaseError);
  EXPECT_EQ(Open(path), ProjectStatus::Ok);
  ::unsetenv("QUILLION_PROJECT_PASSWORD");
  // The password taken from the environment appears in neither the log nor the settings file.
  EXPECT_EQ(Log().find("from-environment"), std::string::npos);
  EXPECT_EQ(ReadFile(ctx.app.SettingsFile).find("from-environment"), std::string::npos);
}

}  // namespace
}  // namespace qc::test
