// The SQLCipher layer: keys, failures classified instead of crashing, names looked up
// without regard to case, transactions that really roll back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "file_permissions.h"
#include "project/database.h"
#include "support/temp_home.h"

namespace qc {
namespace {

using test::PermissionsApply;
using test::ReadFile;
using test::TempHome;
using test::WriteFile;

// Create opens in ReadWriteCreate mode and makes "pref general" with mixed-case column names
// containing spaces, for the case-insensitive lookups. FailureOpening returns the DbFailure
// carried by DatabaseError. If the open succeeds, it records a test failure and returns Other.
class DatabaseTest : public ::testing::Test {
 protected:
  Database Create(const std::string& key = "secret") {
    Database db = Database::Open(path_, key, Database::Mode::ReadWriteCreate);
    db.Exec("CREATE TABLE \"pref general\" (\"Html File\" TEXT, \"past months\" INTEGER)");
    return db;
  }
  DbFailure FailureOpening(const std::string& path, const std::string& key) {
    try {
      Database::Open(path, key);
    } catch (const DatabaseError& e) {
      return e.failure();
    }
    ADD_FAILURE() << "opened " << path;
    return DbFailure::Other;
  }

  TempHome home_;
  // path_ is built from home_, so home_ must stay declared first to be initialized before it. Each
  // test gets a fresh folder.
  std::string path_ = home_ / "a.qlf";
};

// SQLite already matches table and column identifiers regardless of case. Text and Int must do the
// same when looking up result columns by name, and an unknown name throws DatabaseError.
TEST_F(DatabaseTest, FieldsAreFoundWhateverTheLetterCase) {
  Database db = Create();
  Statement insert = db.Prepare("INSERT INTO [PREF GENERAL] ([html file], [Past Months]) VALUES (:f, :m)");
  insert.Bind(":f", std::string("c.htm")).Bind(":m", 2).Run();

  Statement row = db.Prepare("SELECT * FROM \"pref general\"");
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.Text("HTML FILE"), "c.htm");
  EXPECT_EQ(row.Text("html file"), "c.htm");
  EXPECT_EQ(row.Int("past MONTHS"), 2);
  EXPECT_THROW(row.Text("no such field"), DatabaseError);
}

// "a" and "A" name the same column regardless of case. Every read of either one gives the first
// column's 1, whatever was read before. The reads are interleaved so that a lookup remembering
// earlier names still returns the first match.
TEST_F(DatabaseTest, ANameTwiceInARowReadsItsFirstColumnInAnyOrderOfReading) {
  Database db = Create();
  Statement row = db.Prepare("SELECT 1 AS a, 2 AS b, 3 AS A, 4 AS c");
  ASSERT_TRUE(row.Step());
  const std::pair<const char*, std::int64_t> reads[] = {
      {"b", 2}, {"A", 1}, {"c", 4}, {"a", 1}, {"C", 4}, {"B", 2}, {"a", 1}};
  for (const auto& [name, value] : reads) EXPECT_EQ(row.Int(name), value) << name;
}

// On the NULL row, IsNull is true and the Opt readers give nullopt, while Text still gives "". On
// the second row, the empty string and 0 are values, not nulls.
TEST_F(DatabaseTest, NullsAreToldApartFromEmptyValues) {
  Database db = Create();
  db.Exec("INSERT INTO \"pref general\" VALUES (NULL, NULL)");
  db.Exec("INSERT INTO \"pref general\" VALUES ('', 0)");
  Statement rows = db.Prepare("SELECT * FROM \"pref general\" ORDER BY rowid");
  ASSERT_TRUE(rows.Step());
  EXPECT_TRUE(rows.IsNull("html file"));
  EXPECT_EQ(rows.OptText("html file"), std::nullopt);
  EXPECT_EQ(rows.Text("html file"), "");
  EXPECT_EQ(rows.OptInt("past months"), std::nullopt);
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.OptText("html file"), std::string());
  EXPECT_EQ(rows.OptInt("past months"), 0);
}

// The text goes in as a bound parameter, so it is stored verbatim and the table survives.
TEST_F(DatabaseTest, BoundTextIsNeverReadAsSql) {
  Database db = Create();
  const std::string hostile = "x'); DROP TABLE \"pref general\"; --";
  db.Prepare("INSERT INTO \"pref general\" VALUES (?1, 1)").Bind(1, hostile).Run();
  EXPECT_TRUE(db.TableExists("pref general"));
  Statement row = db.Prepare("SELECT \"html file\" FROM \"pref general\"");
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.Text(0), hostile);
}

// The inner transaction is never committed, so its row is dropped even though the outer one
// commits. A transaction that goes out of scope uncommitted rolls back. Only the ('kept', 1) row
// remains.
TEST_F(DatabaseTest, TransactionRollsBackUnlessCommittedAndNests) {
  Database db = Create();
  {
    Transaction outer(db);
    db.Exec("INSERT INTO \"pref general\" VALUES ('kept', 1)");
    {
      Transaction inner(db);
      db.Exec("INSERT INTO \"pref general\" VALUES ('dropped', 2)");
    }
    outer.Commit();
  }
  {
    Transaction abandoned(db);
    db.Exec("INSERT INTO \"pref general\" VALUES ('dropped', 3)");
  }
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM \"pref general\""), 1);
  EXPECT_EQ(db.QueryInt("SELECT \"past months\" FROM \"pref general\""), 1);
}

// Neither the plaintext nor the plain SQLite header string appears in the file bytes. A wrong key
// is classified as NotADatabase rather than crashing.
TEST_F(DatabaseTest, FileIsEncryptedAndOnlyTheRightKeyOpensIt) {
  Create("secret").Exec("INSERT INTO \"pref general\" VALUES ('findme-plaintext', 1)");
  EXPECT_EQ(ReadFile(path_).find("findme-plaintext"), std::string::npos);
  EXPECT_EQ(ReadFile(path_).find("SQLite format"), std::string::npos);
  EXPECT_EQ(FailureOpening(path_, "other"), DbFailure::NotADatabase);
  EXPECT_NO_THROW(Database::Open(path_, "secret"));
}

// Opening without a create mode must not make the missing file.
TEST_F(DatabaseTest, ForeignAndMissingFilesFailWithoutCreatingAnything) {
  WriteFile(home_ / "notes.qlf", "just some text, certainly not a database at all\n");
  EXPECT_EQ(FailureOpening(home_ / "notes.qlf", "secret"), DbFailure::NotADatabase);
  EXPECT_EQ(FailureOpening(home_ / "gone.qlf", "secret"), DbFailure::Missing);
  EXPECT_FALSE(std::filesystem::exists(home_ / "gone.qlf"));
}

// Checks both the failure kind and the user-facing text that DescribeFailure gives for it.
void ExpectOpenFails(const std::string& path, DbFailure failure, const std::string& description) {
  try {
    Database::Open(path, "secret");
    ADD_FAILURE() << "opened " << path;
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.failure(), failure) << path;
    EXPECT_EQ(DescribeFailure(e), description) << path;
  }
}

TEST_F(DatabaseTest, APathThatIsNoFileSaysWhatItIs) {
  std::filesystem::create_directory(home_ / "folder.qlf");
  ASSERT_EQ(::mkfifo((home_ / "pipe.qlf").c_str(), 0600), 0);
  ExpectOpenFails(home_ / "gone.qlf", DbFailure::Missing, "The file does not exist.");
  ExpectOpenFails(home_ / "folder.qlf", DbFailure::Folder,
                  "The path names a folder, not a calendar file.");
  ExpectOpenFails(home_ / "pipe.qlf", DbFailure::NotAFile,
                  "The path names a device or a pipe, not a calendar file.");
}

// The test is skipped where permission bits do not take effect for the running process, since the
// open would then succeed.
TEST_F(DatabaseTest, AFileThatMayNotBeReadSaysSo) {
  Create().Close();
  std::filesystem::permissions(path_, std::filesystem::perms::none);
  PermissionsApply permissionsApply;
  if (!permissionsApply.applies()) GTEST_SKIP() << "file permissions can not be made to apply";
  ExpectOpenFails(path_, DbFailure::Unreadable, "You do not have permission to read the file.");
}

// A file whose last pages are damaged while its schema still reads.
std::string MakeDamagedFile(const std::string& path) {
  {
    // 200 rows of 200 bytes spread the data over many pages. Flipping one byte 3000 bytes before
    // the end damages a late page while the schema at the start still reads. The damaged bytes are
    // returned so the test can check the file never changes.
    Database db = Database::Open(path, "secret", Database::Mode::ReadWriteCreate);
    db.Exec("CREATE TABLE t (a TEXT); CREATE TABLE kept (a TEXT)");
    Transaction transaction(db);
    for (int i = 0; i < 200; ++i)
      db.Prepare("INSERT INTO t VALUES (?1)").Bind(1, std::string(200, static_cast<char>('a' + i % 26))).Run();
    transaction.Commit();
  }
  std::string bytes = ReadFile(path);
  bytes[bytes.size() - 3000] ^= 0x5a;
  WriteFile(path, bytes);
  return bytes;
}

// Each kind of write is tried twice on a fresh connection. Both attempts must fail as Damaged, the
// table "kept" stays empty, the bytes on disk are unchanged and no journal file is left behind.
TEST_F(DatabaseTest, ADamagedFileReadsUntilItsFirstWriteWhichIsRefusedWithoutTouchingIt) {
  const std::string bytes = MakeDamagedFile(path_);
  const std::pair<const char*, std::function<void(Database&)>> writes[] = {
      {"insert", [](Database& db) { db.Prepare("INSERT INTO kept VALUES ('x')").Run(); }},
      {"update", [](Database& db) { db.Exec("SELECT 1; UPDATE kept SET a = 'y'"); }},
      {"exclusive", [](Database& db) { db.Exec("BEGIN EXCLUSIVE"); }},
      {"new table", [](Database& db) { db.Exec("CREATE TABLE more (a)"); }},
      {"rekey", [](Database& db) { db.Rekey("other"); }},
  };
  for (const auto& [name, write] : writes) {
    Database db = Database::Open(path_, "secret");
    EXPECT_TRUE(db.TableExists("kept")) << name;
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        write(db);
        ADD_FAILURE() << name << " was written";
      } catch (const DatabaseError& e) {
        EXPECT_EQ(e.failure(), DbFailure::Damaged) << name;
      }
    }
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM kept"), 0) << name;
  }
  EXPECT_TRUE(ReadFile(path_) == bytes) << "the damaged file changed";
  EXPECT_FALSE(std::filesystem::exists(path_ + "-journal"));
}

// Reads and an empty SAVEPOINT/RELEASE never call the guard. The first insert calls it, gets the
// ReadOnly throw and is refused with nothing stored. The second insert calls it again and
// succeeds. After that, neither the third insert nor PrepareToWrite calls it, so calls ends at 2.
TEST_F(DatabaseTest, TheFirstWriteGuardRunsOnceBeforeTheFirstWriteAndMayRefuseIt) {
  Create().Close();
  Database db = Database::Open(path_, "secret");
  int calls = 0;
  db.GuardFirstWrite([&] {
    if (++calls == 1) throw DatabaseError(DbFailure::ReadOnly, 0, "not yet");
  });
  db.QueryInt("SELECT count(*) FROM \"pref general\"");
  db.Exec("SAVEPOINT s; RELEASE s");
  EXPECT_EQ(calls, 0);

  const auto insert = [&] { db.Exec("INSERT INTO \"pref general\" VALUES ('x', 1)"); };
  EXPECT_THROW(insert(), DatabaseError);
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM \"pref general\""), 0);
  EXPECT_NO_THROW(insert());
  EXPECT_NO_THROW(insert());
  db.PrepareToWrite();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM \"pref general\""), 2);
}

// Another program holds the file (on its own connection and thread) until the waiting side
// says that it waits, then lets go: the work goes through, whatever it does first.
TEST_F(DatabaseTest, WorkOnAFileHeldElsewhereWaitsForItAndSaysSo) {
  // In each case, the other thread takes the lock, inserts its row, signals "held", then waits
  // until the waiting side reports true before it commits. told makes sure the waiting promise is
  // set only once, since setting it twice would throw.
  Create().Close();
  const auto insert = [](Database& db) { db.Exec("INSERT INTO \"pref general\" VALUES ('mine', 1)"); };
  const struct {
    const char* name;
    const char* hold;  // how the other program holds the file
    std::function<void(const std::string&, const BusyWait&)> work;
  } cases[] = {
      {"a write", "BEGIN IMMEDIATE",
       [&](const std::string& path, const BusyWait& wait) {
         Database db = Database::Open(path, "secret", Database::Mode::ReadWrite, wait);
         insert(db);
       }},
      // Once it has read, a plain transaction could only fail: it must take the file first.
      {"a transaction that reads before it writes", "BEGIN IMMEDIATE",
       [&](const std::string& path, const BusyWait& wait) {
         Database db = Database::Open(path, "secret", Database::Mode::ReadWrite, wait);
         Transaction transaction(db);
         db.QueryInt("SELECT count(*) FROM \"pref general\"");
         insert(db);
         transaction.Commit();
       }},
      {"opening while it is being written", "BEGIN EXCLUSIVE",
       [&](const std::string& path, const BusyWait& wait) {
         Database db = Database::Open(path, "secret", Database::Mode::ReadWrite, wait);
         insert(db);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::promise<void> held, waiting;
    std::atomic<bool> told{false};
    std::thread other([&] {
      Database db = Database::Open(path_, "secret");
      db.Exec(c.hold);
      db.Exec("INSERT INTO \"pref general\" VALUES ('theirs', 2)");
      held.set_value();
      waiting.get_future().wait();
      db.Exec("COMMIT");
    });
    held.get_future().wait();
    std::vector<bool> notices;
    const BusyWait wait{std::chrono::minutes(1), [&](bool now) {
                          notices.push_back(now);
                          if (now && !told.exchange(true)) waiting.set_value();
                        }};
    EXPECT_NO_THROW(c.work(path_, wait));
    // If the work never reported waiting, the other thread is released here so join does not hang.
    if (!told.exchange(true)) waiting.set_value();  // it never waited: let the other go
    other.join();
    // Each case must report exactly one start of waiting (true) and one end (false).
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    Database db = Database::Open(path_, "secret");
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM \"pref general\" WHERE \"Html File\" IN ('mine', 'theirs')"), 2);
    // Rows are cleared so the next case counts only its own two rows.
    db.Exec("DELETE FROM \"pref general\"");
  }
}

// With a 0 limit the open fails at once as Locked and reports nothing. With 30 ms it reports true,
// then false, then fails. A connection from OpenAlongside uses its owner's BusyWait, so its
// notices land in the owner's callback.
TEST_F(DatabaseTest, AFileHeldPastTheLimitFailsAsLockedAndASecondConnectionWaitsAlike) {
  Database holder = Create();
  holder.Exec("BEGIN EXCLUSIVE");
  holder.Exec("INSERT INTO \"pref general\" VALUES ('busy', 1)");
  for (const std::chrono::milliseconds limit : {std::chrono::milliseconds(0), std::chrono::milliseconds(30)}) {
    std::vector<bool> notices;
    const BusyWait wait{limit, [&](bool now) { notices.push_back(now); }};
    try {
      Database::Open(path_, "secret", Database::Mode::ReadWrite, wait);
      ADD_FAILURE() << "opened a file held elsewhere";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.failure(), DbFailure::Locked);
      EXPECT_EQ(DescribeFailure(e), "The file is in use by another program.");
    }
    // No limit, no wait: nothing to tell.
    const std::vector<bool> expected =
        limit.count() ? std::vector<bool>{true, false} : std::vector<bool>{};
    EXPECT_EQ(notices, expected);
  }
  holder.Exec("COMMIT");

  // A worker's connection waits as its owner's does.
  std::vector<bool> notices;
  Database owner = Database::Open(path_, "secret", Database::Mode::ReadWrite,
                                  {std::chrono::milliseconds(30), [&](bool now) { notices.push_back(now); }});
  Database worker = owner.OpenAlongside("secret");
  owner.Exec("BEGIN EXCLUSIVE");
  EXPECT_THROW(worker.QueryInt("SELECT count(*) FROM \"pref general\""), DatabaseError);
  EXPECT_EQ(notices, (std::vector<bool>{true, false}));
  owner.Exec("COMMIT");
}

// A closed database throws instead of crashing, Changes gives 0, and stepping a
// default-constructed Statement also throws.
TEST_F(DatabaseTest, ClosedDatabaseRefusesWorkInsteadOfCrashing) {
  Database db = Create();
  db.Close();
  EXPECT_THROW(db.Exec("SELECT 1"), DatabaseError);
  EXPECT_THROW(db.Prepare("SELECT 1"), DatabaseError);
  EXPECT_THROW(db.Rekey("other"), DatabaseError);
  EXPECT_EQ(db.Changes(), 0);
  Statement empty;
  EXPECT_THROW(empty.Step(), DatabaseError);
}

// The table name is matched regardless of case, but the column names keep their stored case and
// declaration order. An unknown table gives an empty list rather than throwing.
TEST_F(DatabaseTest, ColumnNamesComeInStoredOrder) {
  Database db = Create();
  EXPECT_EQ(db.ColumnNames("PREF GENERAL"), (std::vector<std::string>{"Html File", "past months"}));
  EXPECT_TRUE(db.ColumnNames("nothing").empty());
}

}  // namespace
}  // namespace qc
