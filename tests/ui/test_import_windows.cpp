// The import and export commands as the person meets them: the file choices with their
// refusals (and which of them ask again), the link window's lists and buttons, the
// selection window of another project's events, and the events that arrive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "importexport/legacy_file.h"
#include "project/event_store.h"
#include "project/project_fixture.h"
#include "ui/data/csv_export_command.h"
#include "ui/data/csv_import_window.h"
#include "ui/data/legacy_import_command.h"
#include "ui/data/project_import_window.h"

namespace qc::test {
namespace {

using Strings = std::vector<std::string>;

// Each test starts from a freshly made and opened project. The short date format is month first,
// so "3/1/2024" reads as 1 March.
class ImportWindowsTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    ctx.UserSettings.ShortDateFormat = "m/d/yyyy";
    // The project is made with the program's own version number so that opening it succeeds.
    ASSERT_EQ(Open(MakeProject("club.qlf", ctx.app.VersionNumber)), ProjectStatus::Ok);
    // Messages from setup are dropped so that each test sees only the messages of its own
    // commands.
    host_.entries.clear();
  }
  // Reads back every event row in the project so a test can check what an import added.
  std::vector<EventRow> Events() { return ReadAllEvents(ctx.ProjectDatabase); }
};

// Only the header's column names are carried into the window, so a window built here is for
// checking its lists and buttons; it has no records to import.
CsvLinkWindow Window(const std::string& content) {
  CsvSource source;
  source.columns = ParseCsv(content).columns;
  return CsvLinkWindow(std::move(source));
}

// At the start the first column and first field are selected and no link is selected. Linking is
// possible, unlinking is not, and import stays off until a link exists for When Date.
TEST_F(ImportWindowsTest, LinkWindowListsAndButtonsFollowEveryLink) {
  CsvLinkWindow window = Window("Date,Title,Place,Notes\n3/1/2024,Regatta,River,\n");
  EXPECT_EQ(window.columns(), (Strings{"Date", "Title", "Place", "Notes"}));
  EXPECT_EQ(window.fields(), (Strings{"When Date", "Cal Name", "Full Name", "URL", "Location",
                                     "Description", "Start Time", "End Time", "Time Zone"}));
  EXPECT_TRUE(window.links().empty());
  EXPECT_EQ(window.selectedColumn(), 0);
  EXPECT_EQ(window.selectedLink(), -1);
  EXPECT_TRUE(window.canLink());
  EXPECT_FALSE(window.canUnlink());
  EXPECT_FALSE(window.canImport());

  // After each link the linked column and field leave their lists and both selections go back to
  // index 0. That is why Title is then column 0 and Full Name is field 1.
  window.Link();  // Date <-> When Date, both selected first
  window.SelectColumn(0);  // Title
  window.SelectField(1);   // Full Name, now second
  window.Link();
  window.SelectColumn(0);  // Place
  window.SelectField(2);   // Location
  window.Link();
  // A link reads as the field, three spaces, "<->", three spaces, and the column.
  EXPECT_EQ(window.links(), (Strings{"When Date   <->   Date", "Full Name   <->   Title",
                                     "Location   <->   Place"}));
  EXPECT_EQ(window.columns(), (Strings{"Notes"}));
  EXPECT_EQ(window.fields(), (Strings{"Cal Name", "URL", "Description", "Start Time",
                                     "End Time", "Time Zone"}));
  EXPECT_TRUE(window.canImport());

  // Unlinking the date puts its column back in its file position and its field back first.
  window.SelectLink(0);
  // The selected link stays at index 0, which now holds the next link.
  window.Unlink();
  EXPECT_EQ(window.columns(), (Strings{"Date", "Notes"}));
  EXPECT_EQ(window.fields().front(), "When Date");
  EXPECT_EQ(window.links(), (Strings{"Full Name   <->   Title", "Location   <->   Place"}));
  EXPECT_EQ(window.selectedLink(), 0);
  // The other two links are still there, but without When Date the window cannot import.
  EXPECT_FALSE(window.canImport());

  // With every column linked there is nothing left to link.
  window.Link();
  window.Link();  // Notes <-> Cal Name
  EXPECT_TRUE(window.columns().empty());
  // With the column list empty there is no column selection, so it reads -1.
  EXPECT_EQ(window.selectedColumn(), -1);
  EXPECT_FALSE(window.canLink());
  window.Link();  // ignored
  EXPECT_EQ(window.links().size(), 4u);
}

// The scripted choices are used in order. The .doc file and DATA.CSV are both refused by
// extension, so an upper-case extension does not count. The header-only file is refused for having
// no records. Each refusal asks again until season.csv is accepted.
TEST_F(ImportWindowsTest, CommaDelimitedImportAsksAgainUntilAFileHasRecords) {
  WriteFile(home_ / "notes.doc", "Date,Title\n3/1/2024,Regatta\n");
  WriteFile(home_ / "DATA.CSV", "Date,Title\n3/1/2024,Regatta\n");
  WriteFile(home_ / "empty.csv", "Date,Title,Place\n");
  // Of the four records, the quoted title keeps its comma and the date with a time keeps its date.
  // The empty date and "someday" fail, while the year-first date imports, giving 2 imported and 2
  // failed.
  WriteFile(home_ / "season.csv",
            "Date,Title,Place\n"
            "3/1/2002 10:00,\"Spring regatta, heats\",River\n"
            ",No date,Hall\n"
            "someday,Never,Hall\n"
            "2024-04-02,Club dinner,\n");
  host_.ScriptFiles({home_ / "notes.doc", home_ / "DATA.CSV", home_ / "empty.csv",
                     home_ / "season.csv"});
  bool shown = false;
  // The callback plays the person: it makes three links and imports. It returns true only if at
  // least one event arrived, and that result becomes the command's result.
  const bool imported = ImportCommaDelimited(ctx, [&](CsvLinkWindow& window) {
    shown = true;
    window.Link();  // Date <-> When Date
    window.SelectField(1);
    window.Link();  // Title <-> Full Name
    window.SelectField(2);
    window.Link();  // Place <-> Location
    return window.Import(ctx).imported > 0;
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(imported);
  EXPECT_EQ(host_.MessageTexts(),
            (Strings{"You can only import events from a comma separated data file.",
                     "You can only import events from a comma separated data file.",
                     "This file does not appear to any records to import.  Please select file "
                     "that has at least one event to import.",
                     "2 events were imported. Unable to import 2 events. See log file for "
                     "additional details"}));
  // One file request is made per choice, four in all. Only the first is checked for the CSV filter
  // and for starting in the project's folder.
  ASSERT_EQ(host_.fileRequests.size(), 4u);
  EXPECT_EQ(host_.fileRequests[0].filter, kCsvImportFilter);
  EXPECT_EQ(host_.fileRequests[0].initialFolder, GetDirectoryPart(ctx.app.ProjectPath));
  const std::vector<EventRow> events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].WhenDate, DateSerial(2002, 3, 1));
  EXPECT_EQ(events[0].FullName, "Spring regatta, heats");
  EXPECT_EQ(events[0].Location, "River");
  EXPECT_EQ(events[1].WhenDate, DateSerial(2024, 4, 2));
  EXPECT_TRUE(LogHas("Can not import event, Invalid event date - someday"));
}

// A chosen file that does not exist ends the command with one error and no second request, so
// "never.csv" stays unused. A cancel (nullopt) ends it with no message at all.
TEST_F(ImportWindowsTest, CommaDelimitedImportEndsOnAFileItCannotReadOrACancel) {
  const std::string gone = home_ / "gone.csv";
  host_.ScriptFiles({gone, home_ / "never.csv"});
  auto show = [](CsvLinkWindow&) -> bool {
    ADD_FAILURE() << "no link window for an unreadable file";
    return false;
  };
  EXPECT_FALSE(ImportCommaDelimited(ctx, show));
  EXPECT_EQ(host_.MessageTexts(),
            (Strings{"Unable to import file " + gone +
                     ".  Please ensure this file is a valid comma separated file."}));
  EXPECT_EQ(host_.fileRequests.size(), 1u);

  host_.entries.clear();
  host_.ScriptFiles({std::nullopt});
  EXPECT_FALSE(ImportCommaDelimited(ctx, show));
  EXPECT_TRUE(host_.MessageTexts().empty());
}

// The name holds quotes and a comma, and the start time is in use, so the round trip checks
// quoting and time columns.
TEST_F(ImportWindowsTest, ExportedEventsComeBackThroughTheLinkWindow) {
  EventRow event;
  event.WhenDate = DateSerial(2024, 5, 6);
  event.FullName = "Crew \"A\" trials, morning";
  event.CalName = "Trials";
  event.StartTime = TimeSerial(9, 30, 0);
  event.UseStartTime = true;
  InsertEvent(ctx.ProjectDatabase, event);
  const std::string file = home_ / "out.csv";
  host_.ScriptFiles({std::nullopt, file});
  // The first scripted answer is a cancel, so the export writes nothing and returns false. The
  // second export then uses the file.
  EXPECT_FALSE(ExportCommaDelimited(ctx));  // cancelled: nothing written
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(ExportCommaDelimited(ctx));
  // The export asks with a save dialog and the export filter, not the import one.
  EXPECT_EQ(host_.fileRequests.back().mode, FileChoice::Mode::Save);
  EXPECT_EQ(host_.fileRequests.back().filter, kCsvExportFilter);

  host_.ScriptFiles({file});
  ASSERT_TRUE(ImportCommaDelimited(ctx, [&](CsvLinkWindow& window) {
    // The export names its columns as the fields: link each to its namesake.
    while (window.canLink()) {
      const auto& fields = window.fields();
      const auto& columns = window.columns();
      const auto it = std::find(fields.begin(), fields.end(), columns.front());
      if (it == fields.end()) break;
      window.SelectField(static_cast<int>(it - fields.begin()));
      window.Link();
    }
    EXPECT_TRUE(window.columns().empty());
    // Only the exported event is in the file, so exactly one must import.
    return window.Import(ctx).imported == 1;
  }));
  const std::vector<EventRow> events = Events();
  // The original event is at index 0 and the re-imported copy at index 1.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].FullName, event.FullName);
  EXPECT_EQ(events[1].CalName, event.CalName);
  EXPECT_EQ(events[1].WhenDate, event.WhenDate);
  EXPECT_TRUE(events[1].UseStartTime);
  // Times are day fractions held as doubles, so the start time is compared within a tolerance.
  EXPECT_NEAR(events[1].StartTime, event.StartTime, 1e-6);
}

// Adds a second project with three March 2024 events on the 2nd, 9th and 16th. Each short name is
// the first four characters of the full name, so "Open day" lists as "Open".
class ProjectImportWindowTest : public ImportWindowsTest {
 protected:
  void SetUp() override {
    ImportWindowsTest::SetUp();
    source_ = MakeProject("source.qlf", ctx.app.VersionNumber);
    // The events are written straight into the source file, not into the open project.
    Database source = OpenFile(source_);
    for (const auto& [day, name] : {std::pair{2, "Head race"}, {9, "Open day"}, {16, "Dinner"}}) {
      EventRow event;
      event.WhenDate = DateSerial(2024, 3, day);
      event.FullName = name;
      event.CalName = std::string(name).substr(0, 4);
      InsertEvent(source, event);
    }
  }
  std::string source_;
};

TEST_F(ProjectImportWindowTest, RefusedSourcesAskAgainAndTheChosenEventsArrive) {
  std::string upper = ctx.app.ProjectPath;
  // The path's last eight characters ("club.qlf") are replaced with upper case, so the open
  // project is still recognised when only the case differs.
  upper.replace(upper.size() - 8, 8, "CLUB.QLF");
  // Version 101 makes a project that is refused as too old.
  const std::string older = MakeProject("older.qlf", 101);
  // The accepted choice carries surrounding spaces, and window.path() shows that they are trimmed.
  host_.ScriptFiles({upper, home_ / "notes.txt", older, "  " + source_ + " "});
  const bool imported = ImportFromAnotherProject(ctx, [&](ProjectImportWindow& window) {
    EXPECT_EQ(window.path(), source_);
    EXPECT_EQ(window.countText(), "3 events listed");
    EXPECT_EQ(window.rows()[1].date, "3/9/2024");
    EXPECT_EQ(window.rows()[1].calName, "Open");
    EXPECT_EQ(window.rows()[1].fullName, "Open day");
    EXPECT_FALSE(window.canImport());
    // Index 7 is past the three rows and is dropped. The kept indices stay in the order given, and
    // the events are imported in that order.
    window.Select({2, 0, 7});
    EXPECT_EQ(window.selection(), (std::vector<int>{2, 0}));
    EXPECT_TRUE(window.canImport());
    return window.Import().imported == 2;
  });
  EXPECT_TRUE(imported);
  const Strings messages = host_.MessageTexts();
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0],
            "You can not import events from the currently open Quillion file, please select "
            "another Quillion database to import");
  EXPECT_EQ(messages[1], home_ / "notes.txt" +
                             std::string(" does not appear to be a valid Quillion Creator "
                                         "database, please select a valid database file"));
  EXPECT_NE(messages[2].find("older version"), std::string::npos);
  EXPECT_EQ(messages[3], "2 events imported from " + source_ +
                             ". For additional details please see the log file.");
  // Project choices use their own filter and start in the program's folder.
  EXPECT_EQ(host_.fileRequests[0].filter, kProjectImportFilter);
  EXPECT_EQ(host_.fileRequests[0].initialFolder, ctx.app.AppFolder);
  // In the order they were chosen.
  const std::vector<EventRow> events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].FullName, "Dinner");
  EXPECT_EQ(events[1].FullName, "Head race");
}

// SelectAll selects every listed row, so all three source events arrive.
TEST_F(ProjectImportWindowTest, SelectAllImportsEveryListedEventAndAnUnreadableFileEnds) {
  host_.ScriptFiles({source_});
  ASSERT_TRUE(ImportFromAnotherProject(ctx, [](ProjectImportWindow& window) {
    window.SelectAll();
    return window.Import().imported == 3;
  }));
  EXPECT_EQ(Events().size(), 3u);

  // A file of the right name that is no project: the command ends with the error.
  WriteFile(home_ / "broken.qlf", std::string(4096, 'x'));
  host_.entries.clear();
  host_.ScriptFiles({home_ / "broken.qlf", source_});
  EXPECT_FALSE(ImportFromAnotherProject(ctx, [](ProjectImportWindow&) { return true; }));
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  // Only the fixed start of the error text is checked; rfind at position 0 tests for a prefix.
  EXPECT_EQ(host_.MessageTexts()[0].rfind("Unable to continue import - there was an error (", 0), 0u);
  EXPECT_EQ(host_.fileRequests.size(), 2u);  // one for each command: no asking again
}

TEST_F(ImportWindowsTest, TidewellImportRunsOnTheTrimmedChoiceAndTellsWhetherItCompleted) {
  // A version 1 file of its header only: the import runs and completes with no events.
  std::string header(4 * kLegacyRecordSize, '\0');
  // The file is four legacy records long and all zero bytes except for a "VERSION1" marker at the
  // start, so the importer reads it as an empty version 1 file.
  header.replace(0, 8, "VERSION1");
  WriteFile(home_ / "old.CAL", header);
  WriteFile(home_ / "sheet.CAL", "Date,Title\n");
  // The first choice has a leading space, which is trimmed. The second call gets sheet.CAL, is
  // refused, and ends without asking again, which leaves the cancel for the third call.
  host_.ScriptFiles({" " + home_ / "old.CAL", home_ / "sheet.CAL", std::nullopt});
  EXPECT_TRUE(ImportFromTidewell(ctx));
  EXPECT_TRUE(LogHas("Import of calendar complete!"));
  // Only the first request is checked for the legacy filter and the program's folder.
  EXPECT_EQ(host_.fileRequests[0].filter, kLegacyFilter);
  EXPECT_EQ(host_.fileRequests[0].initialFolder, ctx.app.AppFolder);
  EXPECT_FALSE(ImportFromTidewell(ctx));
  EXPECT_EQ(host_.MessageTexts(),
            (Strings{home_ / "sheet.CAL" +
                     std::string(" does not appear to be a vaild Tidewell v1.X or v2.0 file - "
                                 "import can not proceed.")}));
  EXPECT_FALSE(ImportFromTidewell(ctx));  // cancelled
}

}  // namespace
}  // namespace qc::test
