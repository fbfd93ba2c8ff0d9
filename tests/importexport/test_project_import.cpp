// Copying events from another project file.
#include <gtest/gtest.h>

#include "importexport/project_import.h"
#include "project/event_store.h"
#include "project/project_fixture.h"

namespace qc {
namespace {

class ProjectImportTest : public test::ProjectTest {
 protected:
  // The source project holds a weekly event with two exceptions, one a single day and one a range
  // from 18 to 25 March, plus a one-off event. The source is closed before the club project is
  // opened as the target.
  void SetUp() override {
    ProjectTest::SetUp();
    source_ = MakeProject("source.qlf", ctx.app.VersionNumber);
    Database source = OpenFile(source_);
    EventRow weekly;
    weekly.WhenDate = DateSerial(2024, 3, 4);
    weekly.FullName = "Weekly outing";
    weekly.CalName = "Outing";
    weekly.RecurValue = 5;
    weekly.Recur0 = 1;
    weekly.RecurDays = "2";
    weekly.Changed = true;
    weeklyId_ = InsertEvent(source, weekly);
    AddException(source, {weeklyId_, DateSerial(2024, 3, 11), false, 0});
    AddException(source, {weeklyId_, DateSerial(2024, 3, 18), true, DateSerial(2024, 3, 25)});
    EventRow single;
    single.WhenDate = DateSerial(2024, 3, 9);
    single.FullName = "Open day";
    single.CalName = "Open";
    singleId_ = InsertEvent(source, single);
    source.Close();
    ASSERT_EQ(Open(MakeProject("club.qlf", ctx.app.VersionNumber)), ProjectStatus::Ok);
    host_.entries.clear();
  }
  std::string source_;
  std::int32_t weeklyId_ = 0, singleId_ = 0;
};

// CheckImportSource returns the warning text, or nullopt when the file can be imported.
TEST_F(ProjectImportTest, SourcesAreCheckedBeforeListing) {
  const std::string open = ctx.app.ProjectPath;
  std::string upper = open;
  // Swaps the last 8 characters, "club.qlf", for upper case, so this is the open file's path
  // written in another case, and it is refused all the same.
  upper.replace(upper.size() - 8, 8, "CLUB.QLF");
  // A project made at version 101 must be opened and updated before it can be imported.
  const std::string older = MakeProject("older.qlf", 101);
  const std::string other = home_ / "notes.txt";
  struct Case {
    std::string path;
    std::string warning;
  };
  const Case cases[] = {
      {open, "You can not import events from the currently open Quillion file, please select "
             "another Quillion database to import"},
      {upper, "You can not import events from the currently open Quillion file, please select "
              "another Quillion database to import"},
      {other, other + " does not appear to be a valid Quillion Creator database, please select a "
                      "valid database file"},
      {older, "The Quillion database (" + older + ") was created with an older version of Quillion "
              "Creator, this file can not be imported until it is opened and updated to this version."},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckImportSource(ctx, c.path), c.warning) << c.path;
  // A file that does not exist gives an error message; only its opening words are fixed.
  const auto missing = CheckImportSource(ctx, home_ / "missing.qlf");
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->starts_with("Unable to continue import - there was an error (")) << *missing;
  EXPECT_EQ(CheckImportSource(ctx, source_), std::nullopt);
  EXPECT_EQ(ListSourceEvents(ctx, source_).size(), 2u);
}

// Id 999 is not in the source, so it is logged and left out of the count of 2.
TEST_F(ProjectImportTest, CopiesGetNewIdsAndKeepTheirExceptionDates) {
  const auto result = ImportFromProject(ctx, source_, {singleId_, weeklyId_, 999});
  EXPECT_EQ(result.imported, 2);
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"2 events imported from " + source_ +
                                     ". For additional details please see the log file."});
  EXPECT_TRUE(LogHas("Unable to import event id 999 from " + source_ +
                     ". This event may have been deleted by another user."));
  EXPECT_TRUE(LogHas("Outing successfully imported from " + source_));
  // Importing the weekly event a second time adds a third row instead of matching the first copy.
  ImportFromProject(ctx, source_, {weeklyId_});
  const auto events = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].FullName, "Weekly outing");
  EXPECT_TRUE(events[1].Changed);
  // Each copy gets its own two exceptions, stored under its new EventId, with the dates and the
  // range unchanged.
  for (const EventRow* copy : {&events[1], &events[2]}) {
    const auto exceptions = ReadExceptions(ctx.ProjectDatabase, copy->EventId);
    ASSERT_EQ(exceptions.size(), 2u);
    EXPECT_EQ(exceptions[0].StartDate, DateSerial(2024, 3, 11));
    EXPECT_TRUE(exceptions[1].IsRange);
    EXPECT_EQ(exceptions[1].EndDate, DateSerial(2024, 3, 25));
  }
  EXPECT_NE(events[1].EventId, events[2].EventId);
}

}  // namespace
}  // namespace qc
