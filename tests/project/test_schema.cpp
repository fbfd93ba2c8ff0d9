// The tables of a project file: names exactly as other modules and old files spell them,
// the built default.dat, ids never reused, events and exceptions stored as records.
#include <gtest/gtest.h>

#include <filesystem>

#include "project/event_store.h"
#include "project/schema.h"
#include "project_fixture.h"

namespace qc::test {
namespace {

using SchemaTest = ProjectTest;

// Opens the default.dat built into the program folder with the default project password, and
// checks its table and column names, its empty event tables and the single row of each preference
// table.
TEST_F(SchemaTest, BuiltDefaultDatHoldsEveryTableWithItsExactNamesAndNoEvents) {
  const auto built = BuiltAppDir() / "default.dat";
  ASSERT_TRUE(std::filesystem::exists(built)) << built;
  Database db = Database::Open(built.string(), DefaultProjectPassword());

  const std::vector<std::string> tables{"events",       "Event Recur Exceptions", "EventsTemp",
                                        "pref general", "pref template",          "pref text",
                                        "pref html",    "pref ftp",
                                        "subscriptions", "subscribed events",
                                        "subscribed exceptions"};
  for (const std::string& table : tables) {
    Statement stored = db.Prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1");
    stored.Bind(1, table);
    // SQLite compares text with = case-sensitively by default, so a table found here has its name
    // spelt exactly, in letter case and blanks.
    EXPECT_TRUE(stored.Step()) << table;  // exact case and blanks
  }
  const auto events = db.ColumnNames("events");
  EXPECT_EQ(events.front(), "Event ID");
  // EventsTemp must have the same columns as events, in the same order.
  EXPECT_EQ(events, db.ColumnNames("EventsTemp"));
  std::vector<std::string> subscribed = events;
  subscribed.push_back("Subscription ID");
  // subscribed events holds every column of events with "Subscription ID" added as the last
  // column.
  EXPECT_EQ(db.ColumnNames("subscribed events"), subscribed);
  for (const char* field : {"When Date", "Use Default Event Name Color", "Graphic On Scroll",
                            "RecurValue", "Recur0", "RecurDays", "RecurTimes", "RecurEnd", "changed"})
    EXPECT_NE(std::find(events.begin(), events.end(), field), events.end()) << field;
  // Column names in this table keep their mixed case: "End Date" is capitalised, the other three
  // are not.
  EXPECT_EQ(db.ColumnNames("Event Recur Exceptions"),
            (std::vector<std::string>{"event id", "start date", "is range", "End Date"}));
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM events"), 0);
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM EventsTemp"), 0);

  // Each preference table holds exactly one row.
  for (const std::string& table : PreferenceTables())
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM " + QuoteName(table)), 1) << table;
  Statement general = db.Prepare("SELECT * FROM [pref general]");
  ASSERT_TRUE(general.Step());
  EXPECT_EQ(general.Text("html file"), "<-- initialize -->");
  EXPECT_EQ(general.Text("Version"), "103");
  EXPECT_EQ(general.Text("html prefix"), "ca");
  EXPECT_EQ(general.Int("past months"), 2);
  EXPECT_EQ(general.Int("future months"), 12);
  EXPECT_EQ(general.Int("displayed events"), 3);
  Statement html = db.Prepare("SELECT * FROM [pref html]");
  ASSERT_TRUE(html.Step());
  EXPECT_EQ(html.Int("First Day of Week"), 1);
  // A flag that is on is stored as -1, as the round-trip test below also checks for events.
  EXPECT_EQ(html.Int("Include Saturday"), -1);
  EXPECT_EQ(html.Int("Include Sunday"), -1);
  Statement text = db.Prepare("SELECT * FROM [pref text]");
  ASSERT_TRUE(text.Step());
  EXPECT_EQ(text.Text("monthlong9"), "September");
  EXPECT_EQ(text.Text("monthshort9"), "Sep");
  EXPECT_EQ(text.Text("weekdaytext1"), "Sunday");
}

// SQLite matches table and column names without regard to letter case, so lowercase, uppercase and
// mixed spellings all reach the same stored value.
TEST_F(SchemaTest, AnyLetterCaseOfAFieldAddressesTheSameField) {
  Database db = OpenFile(MakeProject("a.qlf", 102));
  EventRow event;
  event.WhenDate = 37400;
  InsertEvent(db, event);
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM [events] WHERE [when date] = 37400"), 1);
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM [EVENTS] WHERE [When Date] = 37400"), 1);
  EXPECT_EQ(db.QueryInt("SELECT [WHEN DATE] FROM events"), 37400);
}

// The project is closed and reopened between the delete and the next insert. The new id must still
// be greater than the deleted newest id, so the newest id in use is not what decides the next one.
TEST_F(SchemaTest, EventIdsAreNeverReusedEvenAfterTheNewestIsDeleted) {
  const std::string path = MakeProject("a.qlf", 102);
  std::int32_t newest = 0;
  {
    Database db = OpenFile(path);
    InsertEvent(db, EventRow{});
    newest = InsertEvent(db, EventRow{});
    EXPECT_TRUE(DeleteEvent(db, newest));
  }
  Database reopened = OpenFile(path);
  EXPECT_GT(InsertEvent(reopened, EventRow{}), newest);
}

TEST_F(SchemaTest, EventRecordsSurviveTheRoundTripWithFlagsStoredAsMinusOne) {
  Database db = OpenFile(MakeProject("a.qlf", 102));
  EventRow e;
  // Double and single quotes and a CRLF in the text must survive binding and come back unchanged.
  e.FullName = "Spring \"Fair\" 'n' more";
  e.CalName = "Fair";
  e.Description = "Line one\r\nLine two";
  e.WhenDate = 37390;
  e.UseStartTime = true;
  e.StartTime = 0.75;
  e.EndTime = 0.8125;
  e.Private = true;
  e.UseDefaultEventNameColor = false;
  e.EventNameColor = 0x123456;
  e.GraphicAlignment = 2;
  e.RecurValue = 3;
  e.Recur0 = 1;
  e.Recur1 = 2;
  // An absent recurrence value must come back absent, not as 0.
  e.Recur2 = std::nullopt;
  e.RecurDays = "0101010";
  e.RecurTimes = 10;
  e.RecurEnd = 37500;
  e.Changed = true;
  e.EventId = InsertEvent(db, e);

  const auto back = ReadEvent(db, e.EventId);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->FullName, e.FullName);
  EXPECT_EQ(back->Description, e.Description);
  EXPECT_EQ(back->WhenDate, 37390);
  EXPECT_TRUE(back->UseStartTime);
  EXPECT_DOUBLE_EQ(back->StartTime, 0.75);
  EXPECT_DOUBLE_EQ(back->EndTime, 0.8125);
  EXPECT_TRUE(back->Private);
  EXPECT_FALSE(back->UseDefaultEventNameColor);
  EXPECT_EQ(back->EventNameColor, 0x123456);
  EXPECT_EQ(back->GraphicAlignment, 2);
  EXPECT_EQ(back->RecurValue, 3);
  EXPECT_EQ(back->Recur2, std::nullopt);
  EXPECT_EQ(back->RecurDays, "0101010");
  EXPECT_EQ(back->RecurTimes, 10);
  EXPECT_EQ(back->RecurEnd, 37500);
  EXPECT_TRUE(back->Changed);

  // Flags are stored as -1 for true and 0 for false. Use End Time, left unset on e, reads 0.
  Statement raw = db.Prepare("SELECT [Use Start Time], [Use End Time], [Private] FROM events");
  ASSERT_TRUE(raw.Step());
  EXPECT_EQ(raw.Int(0), -1);
  EXPECT_EQ(raw.Int(1), 0);
  EXPECT_EQ(raw.Int(2), -1);

  e.CalName = "Renamed";
  EXPECT_TRUE(UpdateEvent(db, e));
  EXPECT_EQ(ReadEvent(db, e.EventId)->CalName, "Renamed");
  e.EventId = 999;
  // Updating an id with no row reports false, and the check below shows that no row is created.
  EXPECT_FALSE(UpdateEvent(db, e));
  EXPECT_FALSE(ReadEvent(db, 999));
}

TEST_F(SchemaTest, OccurrencesKeepTheirEventIdAndComeInDateOrder) {
  Database db = OpenFile(MakeProject("a.qlf", 102));
  EventRow occurrence;
  occurrence.EventId = 7;
  // The occurrences are inserted out of date order and must be read back sorted by date, each
  // keeping event id 7.
  for (OleDay day : {37402, 37400, 37401}) {
    occurrence.WhenDate = day;
    InsertOccurrence(db, occurrence);
  }
  const auto rows = ReadAllEvents(db, EventTable::EventsTemp);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].WhenDate, 37400);
  EXPECT_EQ(rows[2].WhenDate, 37402);
  EXPECT_EQ(rows[1].EventId, 7);
  // Occurrences go only to EventsTemp; the events table stays empty.
  EXPECT_EQ(CountEvents(db, EventTable::Events), 0);
}

// The leading 0 in each exception is replaced by the event id passed to ReplaceExceptions, as
// ofA[1].EventId shows. The second call replaces a's whole set, so 37410 is gone and 37401 has
// been added.
TEST_F(SchemaTest, ExceptionsAreReadPerEventAndGroupedAndOutliveTheirEvent) {
  Database db = OpenFile(MakeProject("a.qlf", 102));
  const std::int32_t a = InsertEvent(db, EventRow{});
  const std::int32_t b = InsertEvent(db, EventRow{});
  ReplaceExceptions(db, a, {{0, 37410, false, 0}, {0, 37400, true, 37405}});
  AddException(db, {b, 37420, false, 0});
  ReplaceExceptions(db, a, {{0, 37401, false, 0}, {0, 37400, true, 37405}});

  const auto ofA = ReadExceptions(db, a);
  ASSERT_EQ(ofA.size(), 2u);
  // Sorted by start date: the range starting at 37400 comes before the single day 37401.
  EXPECT_EQ(ofA[0].StartDate, 37400);
  EXPECT_TRUE(ofA[0].IsRange);
  EXPECT_EQ(ofA[0].EndDate, 37405);
  EXPECT_EQ(ofA[1].StartDate, 37401);
  EXPECT_EQ(ofA[1].EventId, a);

  // Deleting b leaves b's exception in place; ReadAllExceptions keys exceptions by event id,
  // whether or not that event still exists.
  DeleteEvent(db, b);
  const auto all = ReadAllExceptions(db);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all.at(b).front().StartDate, 37420);
  EXPECT_EQ(all.at(a).size(), 2u);
}

}  // namespace
}  // namespace qc::test
