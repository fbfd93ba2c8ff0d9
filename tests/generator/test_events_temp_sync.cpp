// The compiled occurrences in memory and in `EventsTemp`: the pages see what the table
// holds, and the table is rewritten only where it differs from the events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "generator/compile_events.h"
#include "generator/occurrence_queries.h"
#include "project/backup.h"
#include "project/project_password.h"
#include "run_test_project.h"

namespace qc::test {
namespace {

constexpr int kWeekly = 5;
constexpr int kDaily = 6;

OleDay D(int y, int m, int d) { return DateSerial(y, m, d); }

class EventsTempSyncTest : public RunTest {
 protected:
  EventsTempSyncTest() {
    ctx.CalendarPreferences.IncludeSaturday = false;
    // Ties on start time, names apart only by letter case, a time part on a stored date,
    // a series meeting single events on its days, a hidden Saturday.
    EventRow a = Single("banana", D(2024, 3, 4));
    a.StartTime = TimeSerial(9, 0, 0);
    a.Description = "Bring <b>boots</b>";
    Add(a);
    EventRow b = Single("Apple", D(2024, 3, 4));
    b.StartTime = TimeSerial(9, 0, 0);
    b.Location = "Hall";
    Add(b);
    EventRow c = Single("apple", D(2024, 3, 4));
    c.StartTime = TimeSerial(9, 0, 0);
    Add(c);
    Add(Single("Saturday fair", D(2024, 3, 9)));
    late_ = Add(Single("Late", D(2024, 3, 5)));
    ctx.ProjectDatabase
        .Prepare("UPDATE events SET \"When Date\" = \"When Date\" + 0.5 WHERE \"Event ID\" = ?1")
        .Bind(1, late_)
        .Run();
    EventRow weekly = Series("Training", D(2024, 2, 5), kWeekly, 1);
    weekly.RecurDays = "2";  // Mondays
    weekly.StartTime = TimeSerial(9, 0, 0);
    weekly_ = Add(weekly);
    EventRow daily = Series("Camp", D(2024, 3, 4), kDaily, 1);
    daily.RecurTimes = 6;
    Add(daily);
  }

  GenerationRun& MakeRun() {
    run_ = std::make_unique<GenerationRun>(ctx, ctx.CalendarPreferences, ctx.ProjectDatabase);
    run_->windowStart = D(2024, 3, 1);
    run_->windowEnd = D(2024, 3, 31);
    run_->todayDate = kToday;
    return *run_;
  }

  // Every stored row, every field with its kind of value, in a fixed order.
  std::vector<std::string> Table() {
    Statement rows = ctx.ProjectDatabase.Prepare(
        "SELECT * FROM \"EventsTemp\" ORDER BY \"Event ID\", \"When Date\"");
    std::vector<std::string> table;
    while (rows.Step()) {
      std::string row;
      for (int i = 0; i < rows.ColumnCount(); ++i)
        row += (rows.IsNull(i) ? std::string("null") : rows.Text(i)) + "|";
      table.push_back(row);
    }
    return table;
  }

  // What a fill of an empty table leaves.
  std::vector<std::string> FreshTable() {
    ctx.ProjectDatabase.Exec("DELETE FROM \"EventsTemp\"");
    EXPECT_TRUE(CompileEvents(MakeRun()));
    return Table();
  }

  std::int32_t late_ = 0;
  std::int32_t weekly_ = 0;
  std::unique_ptr<GenerationRun> run_;
};

using PageFields = std::tuple<std::int32_t, OleDay, std::string, std::string, double,
                              std::string, std::string, bool>;
std::vector<PageFields> Fields(const std::vector<EventRow>& rows) {
  std::vector<PageFields> fields;
  for (const EventRow& e : rows) {
    fields.emplace_back(e.EventId, e.WhenDate, e.FullName, e.CalName, e.StartTime, e.Description,
                        e.Location, e.UseDefaultEventNameColor);
  }
  return fields;
}

TEST_F(EventsTempSyncTest, PagesSeeTheOccurrencesAsTheTableListsThem) {
  GenerationRun& run = MakeRun();
  ASSERT_TRUE(CompileEvents(run));
  const std::vector<EventRow>& compiled = run.Occurrences().rows();
  EXPECT_EQ(Fields(compiled), Fields(ReadStoredOccurrences(ctx.ProjectDatabase).rows()));
  // 4 March: the series at 00:00, then those at 09:00 by name regardless of case, then id.
  std::vector<std::string> march4;
  for (const EventRow& e : run.Occurrences().On(D(2024, 3, 4))) march4.push_back(e.FullName);
  EXPECT_EQ(march4, (std::vector<std::string>{"Camp", "Apple", "apple", "banana", "Training"}));
  EXPECT_EQ(run.Occurrences().On(D(2024, 3, 9)).size(), 0u);  // a hidden Saturday
  EXPECT_EQ(run.Occurrences().On(D(2024, 3, 5)).size(), 2u);  // "Late" keeps its day
}

TEST_F(EventsTempSyncTest, AnUnchangedWindowLeavesTheProjectFileAsItWas) {
  ASSERT_TRUE(CompileEvents(MakeRun()));
  const std::vector<std::string> table = Table();
  const std::string file = ReadFile(ctx.app.ProjectPath);
  ASSERT_TRUE(CompileEvents(MakeRun()));
  EXPECT_EQ(ReadFile(ctx.app.ProjectPath), file);
  EXPECT_EQ(Table(), table);
}

TEST_F(EventsTempSyncTest, OnlyRowsThatDifferAreReplacedAndTheTableEndsAsAFreshFill) {
  struct Case {
    const char* what;
    const char* sql;  // applied after a first compile
  };
  const Case cases[] = {
      {"an event renamed", "UPDATE events SET \"Full Name\" = 'Drills' WHERE \"Full Name\" = 'Training'"},
      {"a series moved to Tuesdays", "UPDATE events SET RecurDays = '3' WHERE RecurValue = 5"},
      {"an event made private", "UPDATE events SET Private = -1 WHERE \"Full Name\" = 'banana'"},
      {"an event deleted", "DELETE FROM events WHERE \"Full Name\" = 'Apple'"},
      {"a stored field changed", "UPDATE EventsTemp SET Location = 'Elsewhere' WHERE Location = 'Hall'"},
      {"a stored value changed in kind", "UPDATE EventsTemp SET \"Start Time\" = 'nine' WHERE \"Full Name\" = 'Apple'"},
      {"a stored date moved", "UPDATE EventsTemp SET \"When Date\" = \"When Date\" + 1 WHERE \"Full Name\" = 'Camp'"},
      {"a stored date given a time", "UPDATE EventsTemp SET \"When Date\" = \"When Date\" + 0.25 WHERE \"Full Name\" = 'Camp'"},
      {"the time of a stored single dropped", "UPDATE EventsTemp SET \"When Date\" = 45356 WHERE \"Full Name\" = 'Late'"},
      {"a stored row lost", "DELETE FROM EventsTemp WHERE rowid IN (SELECT min(rowid) FROM EventsTemp)"},
      {"a stored row twice", "INSERT INTO EventsTemp SELECT * FROM EventsTemp WHERE \"Full Name\" = 'Camp'"},
      {"a row of no event", "INSERT INTO EventsTemp (\"Event ID\", \"When Date\") VALUES (999, 45357)"},
      {"a row without an id", "INSERT INTO EventsTemp (\"Full Name\") VALUES ('orphan')"},
      // What the run keeps to skip reading an unchanged table must never hide a change.
      {"a stored field changed while a trigger was lost",
       "DROP TRIGGER \"EventsTemp Digest on update\"; "
       "UPDATE EventsTemp SET Location = 'Elsewhere' WHERE Location = 'Hall'"},
      {"the kept digest lost", "DROP TABLE \"EventsTemp Digest\""},
      {"the table rebuilt", "CREATE TABLE t AS SELECT * FROM EventsTemp; DROP TABLE EventsTemp; "
                            "ALTER TABLE t RENAME TO EventsTemp; DELETE FROM EventsTemp "
                            "WHERE \"Full Name\" = 'Camp'"},
      {"a new field in both tables, set in events",
       "ALTER TABLE events ADD COLUMN Extra TEXT; ALTER TABLE EventsTemp ADD COLUMN Extra TEXT; "
       "UPDATE events SET Extra = 'x' WHERE \"Full Name\" = 'Apple'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(CompileEvents(MakeRun()));
    ctx.ProjectDatabase.Exec(c.sql);
    ASSERT_TRUE(CompileEvents(MakeRun()));
    const std::vector<std::string> synced = Table();
    EXPECT_EQ(synced, FreshTable());
  }
  // Rows that were right stay where they were.
  ASSERT_TRUE(CompileEvents(MakeRun()));
  const auto kept = ctx.ProjectDatabase.QueryInt(
      "SELECT min(rowid) FROM EventsTemp WHERE \"Full Name\" = 'Camp'");
  ctx.ProjectDatabase.Exec("UPDATE events SET \"Full Name\" = 'Drills' WHERE RecurValue = 5");
  ASSERT_TRUE(CompileEvents(MakeRun()));
  EXPECT_EQ(ctx.ProjectDatabase.QueryInt(
                "SELECT min(rowid) FROM EventsTemp WHERE \"Full Name\" = 'Camp'"),
            kept);
}

// The table is written on a second connection while the pages are made; where that one
// cannot be had, the run's own connection writes it, and the outcome is the same.
TEST_F(EventsTempSyncTest, TheTableIsStoredAlikeWithOrWithoutASecondConnection) {
  const std::vector<std::string> fresh = FreshTable();
  struct Case {
    const char* what;
    std::function<void()> arrange, undo;
  };
  std::unique_ptr<Transaction> open;
  const Case cases[] = {
      {"a second connection", [] {}, [] {}},
      {"the password changed since the project was opened",
       [] { setenv("QUILLION_PROJECT_PASSWORD", "another one", 1); },
       [] { unsetenv("QUILLION_PROJECT_PASSWORD"); }},
      {"a transaction open on the run's connection",
       [&] { open = std::make_unique<Transaction>(ctx.ProjectDatabase); },
       [&] {
         open->Commit();
         open.reset();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ctx.ProjectDatabase.Exec("DELETE FROM \"EventsTemp\"");
    c.arrange();
    GenerationRun& run = MakeRun();
    const bool compiled = CompileEventsStoringMeanwhile(run);
    run.FinishStoringOccurrences();
    c.undo();
    ASSERT_TRUE(compiled);
    EXPECT_EQ(Table(), fresh);
    // The digest was kept with the rows: the next run writes nothing.
    const std::string file = ReadFile(ctx.app.ProjectPath);
    ASSERT_TRUE(CompileEvents(MakeRun()));
    EXPECT_EQ(ReadFile(ctx.app.ProjectPath), file);
  }
}

// Compaction copies the table, its kept digest and the triggers as they are: the compacted
// project's next run writes nothing, and a later write to the table is still seen.
TEST_F(EventsTempSyncTest, ACompactedProjectStaysInStep) {
  ASSERT_TRUE(CompileEvents(MakeRun()));
  const std::vector<std::string> table = Table();
  const std::string compacted = ctx.app.ProjectPath + ".compacted";
  CompactDatabase(ctx.app.ProjectPath, compacted, ProjectPassword(ctx.app.SettingsFile));
  CloseProject(ctx);
  std::filesystem::rename(compacted, ctx.app.ProjectPath);
  ASSERT_EQ(OpenProject(ctx, ctx.app.ProjectPath), ProjectStatus::Ok);
  ctx.CalendarPreferences.IncludeSaturday =
      false;  // as the fixture has it; opening reads the stored one

  const std::string file = ReadFile(ctx.app.ProjectPath);
  ASSERT_TRUE(CompileEvents(MakeRun()));
  EXPECT_EQ(ReadFile(ctx.app.ProjectPath), file);
  ctx.ProjectDatabase.Exec("UPDATE EventsTemp SET Location = 'Elsewhere' WHERE Location = 'Hall'");
  ASSERT_TRUE(CompileEvents(MakeRun()));
  EXPECT_EQ(Table(), table);
}

TEST_F(EventsTempSyncTest, AChangeBeyondTheDigitsATextShowsIsSeen) {
  ASSERT_TRUE(CompileEvents(MakeRun()));
  const char* kTime = "0.3750000000000001";  // 9:00 and a bit; as text still "0.375"
  ctx.ProjectDatabase.Exec(std::string("UPDATE events SET \"Start Time\" = ") + kTime +
                           " WHERE \"Full Name\" = 'Training'");
  ASSERT_TRUE(CompileEvents(MakeRun()));
  EXPECT_EQ(ctx.ProjectDatabase.QueryInt(std::string("SELECT count(*) FROM EventsTemp WHERE "
                                                     "\"Start Time\" = ") +
                                         kTime),
            4);  // the Mondays of March
}

}  // namespace
}  // namespace qc::test
