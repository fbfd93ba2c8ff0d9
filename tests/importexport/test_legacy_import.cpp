// Importing the earlier product's files (made by the tests' writer) into a real project.
#include <gtest/gtest.h>

#include <bit>
#include <fstream>

#include "importexport/legacy_import.h"
#include "importexport/legacy_file_writer.h"
#include "project/event_store.h"
#include "project/project_fixture.h"

namespace qc {
namespace {

using test::LegacyFileWriter;

// Each test runs against a freshly made project, so every event and setting it checks must have
// come from the legacy file it writes.
class LegacyImportTest : public test::ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    // The project is made at the running application's own version, so opening it needs no
    // upgrade.
    ASSERT_EQ(Open(MakeProject("club.qlf", ctx.app.VersionNumber)), ProjectStatus::Ok);
    // Opening the project may leave dialogs behind; clearing them means the checks on questions,
    // messages and entries see only what the import produced.
    host_.entries.clear();
  }
  // Writes the bytes in binary mode so that no byte is changed on the way to disk, and returns the
  // path for ImportLegacyFile.
  std::string Write(const std::string& bytes, const std::string& name = "old.cal") {
    const std::string path = home_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Reads one field from the first row of a settings table, with the field and table names quoted.
  // "<no row>" tells an empty table apart from an empty text.
  std::string PrefText(const char* table, const char* field) {
    Statement q = ctx.ProjectDatabase.Prepare("SELECT " + QuoteName(field) + " FROM " + QuoteName(table));
    return q.Step() ? q.Text(0) : "<no row>";
  }
  // Same as PrefText for numbers; -999 marks an empty table.
  std::int64_t PrefInt(const char* table, const char* field) {
    Statement q = ctx.ProjectDatabase.Prepare("SELECT " + QuoteName(field) + " FROM " + QuoteName(table));
    return q.Step() ? q.Int(0) : -999;
  }
};

// Records 5 and 7 hold events and record 6 holds only a date. In each record the date is at offset
// 0, the long name at 4 and the short name at 44. The times are at 56 and 64, where -1 means no
// time: the flag is off and the time is stored as 0.
TEST_F(LegacyImportTest, Version1EventsArriveWithTheirTimesAndSkipsAreLogged) {
  LegacyFileWriter file(7, "Version1.0");
  const OleDay day = DateSerial(2001, 12, 7);
  file.Int32(5, 0, day);
  // The single byte E9 is read as Windows-1252 and arrives as the two UTF-8 bytes C3 A9.
  file.Text(5, 4, 40, "Caf\xE9 concert");  // Windows-1252
  file.Text(5, 44, 12, "Concert");
  file.Double(5, 56, 0.5);
  file.Double(5, 64, -1);
  // The description is stored without the spaces around it.
  file.Text(5, 72, 1000, "  Bring a chair  ");
  file.Int32(5, 2151, 0x0000FF);
  file.Int32(6, 0, day + 1);  // no names: skipped
  file.Int32(7, 0, day + 2);
  file.Text(7, 4, 40, "Morning walk");
  file.Text(7, 44, 12, "Walk");
  file.Double(7, 56, -1);
  file.Double(7, 64, 0.25);
  const auto result = ImportLegacyFile(ctx, Write(file.bytes()));
  EXPECT_EQ(result.imported, 2);
  EXPECT_EQ(result.skipped, 1);
  EXPECT_TRUE(host_.QuestionTexts().empty()) << "version 1 carries no settings";
  const auto events = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].WhenDate, day);
  EXPECT_EQ(events[0].FullName, "Caf\xC3\xA9 concert");
  EXPECT_EQ(events[0].CalName, "Concert");
  EXPECT_TRUE(events[0].UseStartTime);
  EXPECT_DOUBLE_EQ(events[0].StartTime, 0.5);
  EXPECT_FALSE(events[0].UseEndTime);
  EXPECT_EQ(events[0].EndTime, 0);
  EXPECT_EQ(events[0].Description, "Bring a chair");
  EXPECT_EQ(events[0].EventNameColor, 0x0000FF);
  // This record sets no text colour, so the event takes the project's default text colour.
  EXPECT_EQ(events[0].EventTextColor, ctx.CalendarPreferences.DefEventTextColor);
  EXPECT_EQ(events[0].RecurValue, 0);
  EXPECT_TRUE(events[0].Changed);
  EXPECT_FALSE(events[1].UseStartTime);
  EXPECT_EQ(events[1].StartTime, 0);
  EXPECT_TRUE(events[1].UseEndTime);
  EXPECT_TRUE(LogHas("Invalid event detected on import, skipping and proceeding to next event"));
  // The log shows the date as month/day/year without leading zeros.
  EXPECT_TRUE(LogHas("Caf\xC3\xA9 concert occuring on 12/7/2001 imported successfully."));
  EXPECT_TRUE(LogHas("Import of calendar complete!"));
}

// In version 2 the settings are spread over records 1 to 4 and the event is in record 6. Each
// write gives a record, a byte offset and, for text, the field's width.
TEST_F(LegacyImportTest, Version2TakesOverTheSettingsWhenAskedAndTheRecurrence) {
  LegacyFileWriter file(6, "version2");
  file.Int16(1, 330, 6);                       // future months
  file.Text(1, 661, 25, "Januar");             // monthlong1
  file.Text(1, 1281, 100, "Club calendar");    // title
  file.Int16(1, 2391, -1);                     // colour today off
  file.Int32(1, 3206, 0);                      // start at the current month
  file.Int16(1, 3216, -1);                     // the obsolete title flag
  file.Text(2, 20, 256, "c:\\cal\\dayback.gif");
  file.Int32(2, 3396, 0x123456);
  file.Text(3, 1052, 50, "ftp.example.org");
  file.Int16(3, 1416, 1);
  // The twelfth 256-byte slot after offset 20 holds December's graphic.
  file.Text(4, 20 + 256 * 11, 256, "dec.gif");
  // The 1200-character description does not fit one field. Its first 1000 characters go in the
  // field at 72 and the rest in the field at 1074, and the import joins them again.
  const std::string description = std::string(1000, 'a') + std::string(200, 'b');
  file.Int32(6, 0, DateSerial(2002, 1, 7));
  file.Text(6, 72, 1000, description.substr(0, 1000));
  file.Text(6, 1074, 577, description.substr(1000));
  file.Text(6, 1651, 100, "Boathouse");
  file.Text(6, 2165, 256, "oar.gif");
  file.Int16(6, 2645, 5);
  file.Int16(6, 2653, 2);
  file.Text(6, 2659, 7, "24");
  file.Int16(6, 2651, 10);
  file.Text(6, 2666, 24, "Training");
  file.Text(6, 2690, 100, "Evening training");
  // The single scripted Yes answers the question about taking over all settings. Without it the
  // settings checks below would fail.
  host_.ScriptAnswers({Answer::Yes});
  const auto result = ImportLegacyFile(ctx, Write(file.bytes()));
  EXPECT_EQ(result.imported, 1);
  ASSERT_EQ(host_.QuestionTexts().size(), 1u);
  EXPECT_TRUE(host_.QuestionTexts()[0].starts_with("Would you like to import all calendar settings"));
  EXPECT_TRUE(host_.MessageTexts().at(0).starts_with(
      "The option to not display the 'Calendar Title' on calendar pages was selected"));
  EXPECT_EQ(PrefInt("pref general", "future months"), 6);
  EXPECT_EQ(PrefText("pref general", "title"), "Club calendar");
  // The -1 written for colour today is stored as 0.
  EXPECT_EQ(PrefInt("pref general", "color today"), 0);
  // A start month of 0 means the current month, stored as -1.
  EXPECT_EQ(PrefInt("pref general", "use current start date"), -1);
  EXPECT_EQ(PrefText("pref text", "monthlong1"), "Januar");
  EXPECT_EQ(PrefText("pref template", "Day Back"), "c:\\cal\\dayback.gif");
  EXPECT_EQ(PrefInt("pref template", "Def Event Name Color"), 0x123456);
  EXPECT_EQ(PrefInt("pref template", "use monthly graphic"), -1);
  EXPECT_EQ(PrefText("pref template", "Month Graphic 12"), "dec.gif");
  EXPECT_EQ(PrefText("pref ftp", "ftp server"), "ftp.example.org");
  EXPECT_EQ(PrefInt("pref ftp", "ftp cal files only"), -1);
  // The in-memory preferences must match the table, so they have to be loaded again after the
  // settings are written.
  EXPECT_EQ(ctx.CalendarPreferences.DefEventNameColor, 0x123456) << "preferences reloaded";

  const auto events = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(events.size(), 1u);
  const EventRow& e = events[0];
  EXPECT_EQ(e.Description, description);
  EXPECT_EQ(e.Location, "Boathouse");
  // Naming a graphic turns UseGraphic on.
  EXPECT_TRUE(e.UseGraphic);
  EXPECT_EQ(e.Graphic, "oar.gif");
  EXPECT_EQ(e.RecurValue, 5);
  EXPECT_EQ(e.Recur0, 2);
  EXPECT_EQ(e.RecurDays, "24");
  EXPECT_EQ(e.RecurTimes, 10);
  EXPECT_EQ(e.CalName, "Training");
  EXPECT_EQ(e.FullName, "Evening training");
  EXPECT_EQ(e.URL, "");
}

// Answering No leaves the settings unchanged. A version 2 file of only five records holds no
// events, and that is a normal import, not a refusal.
TEST_F(LegacyImportTest, AnsweringNoKeepsTheSettingsAndAFileOfFiveRecordsHoldsNoEvents) {
  LegacyFileWriter file(5, "version2");
  file.Text(1, 1281, 100, "Other title");
  const std::string before = PrefText("pref general", "title");
  host_.ScriptAnswers({Answer::No});
  const auto result = ImportLegacyFile(ctx, Write(file.bytes()));
  EXPECT_FALSE(result.refused);
  EXPECT_EQ(result.imported, 0);
  EXPECT_EQ(PrefText("pref general", "title"), before);
  EXPECT_TRUE(LogHas("Import of calendar complete!"));
}

// The earlier product's files are outside text: their events and the settings pages show
// lose their <HTML> markers, while a publishing setting stays exactly as it was.
TEST_F(LegacyImportTest, MarkersAreTakenOutOfEventsAndPageSettings) {
  // Markers come out of the settings shown on pages (the title) and out of event names. Other
  // markup stays, and so does the ftp login, which keeps its "<html>" exactly.
  LegacyFileWriter file(6, "version2");
  file.Text(1, 1281, 100, "<HTML><script>alert(1)</script></HTML>Club");  // title
  file.Text(3, 1352, 25, "ann<html>");                                     // ftp login
  file.Int32(6, 0, DateSerial(2002, 1, 7));
  file.Text(6, 2666, 24, "<html><b>Row</b></html>");
  // Taking out the inner "<html>" joins "<HT" and "ML>" into a new marker, and that one comes out
  // too.
  file.Text(6, 2690, 100, "<HT<html>ML><i>Evening</i></HTML> row");
  host_.ScriptAnswers({Answer::Yes});
  EXPECT_EQ(ImportLegacyFile(ctx, Write(file.bytes())).imported, 1);
  EXPECT_EQ(PrefText("pref general", "title"), "<script>alert(1)</script>Club");
  EXPECT_EQ(PrefText("pref ftp", "ftp login"), "ann<html>");
  const auto events = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].CalName, "<b>Row</b>");
  EXPECT_EQ(events[0].FullName, "<i>Evening</i> row");
}

// Three files are refused: one that starts like a zip archive, an empty one, and one holding only
// the text "version1". Each must give exactly one dialog and write no event.
TEST_F(LegacyImportTest, FilesWithoutTheMarkerAreRefusedBeforeAnythingIsWritten) {
  const std::string spreadsheet = "PK\x03\x04" + std::string(5000, 'x');
  for (const std::string& bytes : {spreadsheet, std::string(), std::string("version1")}) {
    // The dialogs are cleared for each file so the count of one applies to that file alone.
    host_.entries.clear();
    const std::string path = Write(bytes, "x.cal");
    const auto result = ImportLegacyFile(ctx, path);
    EXPECT_TRUE(result.refused);
    ASSERT_EQ(host_.entries.size(), 1u);
    EXPECT_EQ(host_.entries[0].title, "Invalid File Detected");
    EXPECT_EQ(host_.entries[0].text, path + " does not appear to be a vaild Tidewell v1.X or v2.0 "
                                            "file - import can not proceed.");
  }
  // Checked after all three files: none of the refused imports added an event.
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 0);
}

}  // namespace
}  // namespace qc
