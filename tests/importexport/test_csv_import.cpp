// Importing comma-delimited files into a real project, and the export read back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "importexport/csv_export.h"
#include "importexport/csv_import.h"
#include "importexport/fill_empty_texts.h"
#include "project/event_store.h"
#include "project/project_fixture.h"

namespace qc {
namespace {

// Each test opens a fresh project, club.qlf, at the app's own version before importing into it.
class CsvImportTest : public test::ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    ASSERT_EQ(Open(MakeProject("club.qlf", ctx.app.VersionNumber)), ProjectStatus::Ok);
    // Clearing the entries left from opening the project means MessageTexts holds only what the
    // import shows.
    host_.entries.clear();
  }

  std::string WriteCsv(const std::string& name, const std::string& content) {
    const std::string path = home_ / name;
    // Binary mode writes the content byte for byte, bare newlines and embedded zero bytes
    // included, so each test controls the exact input.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  CsvImportResult Import(const std::string& content, const ImportLinks& links) {
    CsvSource source;
    // The import still runs when the source fails to open, and the failed expectation reports the
    // cause.
    EXPECT_EQ(OpenCsvSource(WriteCsv("in.csv", content), source), CsvSourceStatus::Ok);
    return ImportCsvRecords(ctx, source, links);
  }

  // A log line ends with text (after its date and time).
  bool LogHasLineEnding(const std::string& text) const {
    // Unlike LogHas, this matches only the end of a line after " - ", so an empty value ("Invalid
    // event date - ") can be told from "Invalid event date - someday".
    std::istringstream lines(Log());
    for (std::string line; std::getline(lines, line);) {
      // Log lines may end in "\r\n"; dropping the '\r' lets ends_with match the text.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.ends_with(" - " + text)) return true;
    }
    return false;
  }

  // Maps each import field index to a column header; fields not listed keep ImportLinks' default
  // value.
  static ImportLinks Links(std::initializer_list<std::pair<std::size_t, const char*>> pairs) {
    ImportLinks links;
    for (const auto& [field, column] : pairs) links[field] = column;
    return links;
  }
};

TEST_F(CsvImportTest, LinkedColumnsBecomeEventsWithTheTitleAsShortName) {
  const std::string longTitle(60, 'T');
  // "3/1/2002" is read month first as 1 March and "2002-03-09" as 9 March; the quoted "Park, north
  // gate" keeps its comma.
  const auto result = Import("Date,Title,Place\n3/1/2002,Spring Fair,Town Hall\n2002-03-09," +
                                 longTitle + ",\"Park, north gate\"\n",
                             Links({{kLinkWhenDate, "Date"}, {kLinkFullName, "Title"},
                                    {kLinkLocation, "Place"}}));
  EXPECT_EQ(result.imported, 2);
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"2 events were imported. See log file for additional details"});
  const auto events = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].WhenDate, DateSerial(2002, 3, 1));
  EXPECT_EQ(events[0].CalName, "Spring Fair");
  EXPECT_EQ(events[0].Location, "Town Hall");
  EXPECT_TRUE(events[0].Changed);
  EXPECT_EQ(events[0].URL, "");  // unlinked text fields hold empty texts, not nulls
  EXPECT_EQ(events[1].WhenDate, DateSerial(2002, 3, 9));
  // With only the title linked, the short name comes from it cut to 50 characters: 60 T's give 50
  // here while FullName keeps all 60.
  EXPECT_EQ(events[1].CalName, longTitle.substr(0, 50));
  EXPECT_EQ(events[1].FullName, longTitle);
  EXPECT_EQ(events[1].Location, "Park, north gate");
  EXPECT_TRUE(LogHas("Begining import of events..."));
  EXPECT_TRUE(LogHas("Spring Fair imported successfully"));
  EXPECT_TRUE(LogHas("Import complete - 2 events were imported"));
}

TEST_F(CsvImportTest, RecordsWithoutDateOrNameAreSkippedWithTheirReasons) {
  // Four records fail: an empty date, "someday", a name of blanks only, and "someday" with no
  // name; only "Good" on 3 March is imported.
  const auto result = Import("Date,Title\n,No date\nsomeday,Bad date\n3/2/2002,   \n"
                             "someday,\n3/3/2002,Good\n",
                             Links({{kLinkWhenDate, "Date"}, {kLinkFullName, "Title"}}));
  EXPECT_EQ(result.imported, 1);
  EXPECT_EQ(result.ignored, 4);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"1 events were imported. Unable to import 4 events. See log "
                                     "file for additional details"});
  // The empty date is logged with an empty value after " - ".
  EXPECT_TRUE(LogHasLineEnding("Can not import event, Invalid event date - "));
  EXPECT_TRUE(LogHasLineEnding("Can not import event, Invalid event date - someday"));
  const std::string log = Log();
  // Without a name that reason wins, even when the date is bad too.
  const auto first = log.find("Can not import event, no event name specified");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log.find("Can not import event, no event name specified", first + 1), std::string::npos);
  EXPECT_TRUE(LogHas("4 events were ignored"));
}

TEST_F(CsvImportTest, TimesAreUsedOnlyWhenTheyAreNotMidnight) {
  struct Case {
    const char* start;
    const char* end;
    bool useStart;
    double startTime;
    bool useEnd;
    double endTime;
  };
  // Each row is start, end, then whether each is used and the time expected. Midnight or no start
  // turns the start off, and then the end is not used either, though its 11:00 is still stored.
  // "7:15 pm" gives 19:15, and the date before "21:00" is dropped. An end of "later" cannot be
  // read and stays off at 0.
  const Case cases[] = {
      {"00:00", "11:00", false, 0, false, TimeSerial(11, 0, 0)},
      {"10:00", "11:30", true, TimeSerial(10, 0, 0), true, TimeSerial(11, 30, 0)},
      {"", "11:00", false, 0, false, TimeSerial(11, 0, 0)},
      {"7:15 pm", "3/1/2002 21:00", true, TimeSerial(19, 15, 0), true, TimeSerial(21, 0, 0)},
      {"10:00", "later", true, TimeSerial(10, 0, 0), false, 0},
  };
  std::string content = "Date,Title,Start,End\n";
  // The date column carries "10:00" as well, which the import drops.
  for (const Case& c : cases) content += "3/1/2002 10:00,Event," + std::string(c.start) + "," + c.end + "\n";
  Import(content, Links({{kLinkWhenDate, "Date"}, {kLinkFullName, "Title"},
                         {kLinkStartTime, "Start"}, {kLinkEndTime, "End"}}));
  const auto events = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(events.size(), std::size(cases));
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(events[i].WhenDate, DateSerial(2002, 3, 1)) << "the time of the date is dropped";
    EXPECT_EQ(events[i].UseStartTime, c.useStart) << c.start;
    EXPECT_NEAR(events[i].StartTime, c.startTime, 1e-9) << c.start;
    EXPECT_EQ(events[i].UseEndTime, c.useEnd) << c.end;
    EXPECT_NEAR(events[i].EndTime, c.endTime, 1e-9) << c.end;
  }
}

TEST_F(CsvImportTest, AnErrorMidwayKeepsTheEventsStoredAndSaysHowMany) {
  // The project refuses the second event, as a full disk or a damaged file would.
  ctx.ProjectDatabase.Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON events WHEN NEW.[Full Name] = 'Second' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const auto result = Import("Date,Title\n3/1/2002,First\n3/2/2002,Second\n3/3/2002,Third\n",
                             Links({{kLinkWhenDate, "Date"}, {kLinkFullName, "Title"}}));
  // The import stops at the error, so "Third" is never stored.
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.imported, 1);
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_EQ(host_.entries[0].icon, Icon::Warning);
  EXPECT_TRUE(host_.entries[0].text.starts_with(
      "1 events were imported, unable to import additional events due to an unexpected error: "))
      << host_.entries[0].text;
  // The warning shown is also written to the log word for word.
  EXPECT_TRUE(LogHas(host_.entries[0].text));
  const auto events = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].FullName, "First");
}

TEST_F(CsvImportTest, AValueTooLongForItsFieldStoresNothingAndNamesLineAndField) {
  struct Case {
    std::size_t link;
    const char* field;
    std::size_t limit;
  };
  // Full Name, Cal Name and URL stop the import when over their limit, unlike Location and Time
  // Zone, which are cut.
  const Case cases[] = {{kLinkFullName, "Full Name", 100}, {kLinkCalName, "Cal Name", 50},
                        {kLinkUrl, "URL", 255}};
  for (const Case& c : cases) {
    host_.entries.clear();
    ImportLinks links = Links({{kLinkWhenDate, "Date"}, {kLinkFullName, "Title"}});
    // Full Name is tested through the Title column; the other fields are linked to the Value
    // column instead.
    links[c.link] = c.link == kLinkFullName ? "Title" : "Value";
    // Line 3 holds the over-long value; the record after it is skipped, so not checked.
    std::string content = "Date,Title,Value\n3/1/2002,First,x\n3/2/2002,";
    const std::string tooLong(c.limit + 1, 'v');
    // The file's third line gets limit + 1 letters, e.g. 101 v's for Full Name, in the column
    // linked to the field under test.
    content += c.link == kLinkFullName ? tooLong + ",x\n" : "Second," + tooLong + "\n";
    content += "never," + std::string(c.limit + 1, 'w') + "," + std::string(300, 'w') + "\n";
    const auto result = Import(content, links);
    EXPECT_TRUE(result.stopped) << c.field;
    // Unlike a refused insert, where earlier events stay, an over-long value undoes the whole
    // import, so even "First" is gone.
    EXPECT_EQ(result.imported, 0) << c.field;
    EXPECT_EQ(host_.MessageTexts(),
              std::vector<std::string>{
                  "0 events were imported, unable to import additional events due to an "
                  "unexpected error: 18 The value for " + std::string(c.field) +
                  " on line 3 is longer than the " + std::to_string(c.limit) +
                  " characters the field holds."})
        << c.field;
    EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 0) << c.field;
    // The record undone with the rest leaves no line saying it was imported.
    EXPECT_FALSE(LogHas("First imported successfully")) << c.field;
  }
  // Characters are counted, not bytes: 50 two-byte letters fit the short name.
  std::string fifty;
  // Fifty two-byte sequences make 100 bytes, twice the 50 the short name holds as characters.
  for (int i = 0; i < 50; ++i) fifty += "\xC3\xA9";
  EXPECT_FALSE(Import("Date,Title,Short\n3/1/2002,Full," + fifty + "\n",
                      Links({{kLinkWhenDate, "Date"}, {kLinkFullName, "Title"}, {kLinkCalName, "Short"}}))
                   .stopped);
}

TEST_F(CsvImportTest, CutsAndCleanedRecordsAreLogged) {
  using namespace std::string_literals;
  const std::string longPlace(120, 'p');
  const std::string longZone(40, 'z');
  // The s suffix makes a std::string that keeps the embedded "\x00"; a plain literal would end
  // there.
  const auto result = Import("Date,Title,Place,Zone\n3/1/2002,Fair,"s + longPlace + "," + longZone +
                                 "\n3/2/2002,Fe\x01te\x00,Hall,\n3/3/2002,Caf\xC3\xA9 \xFF,,\n"s,
                             Links({{kLinkWhenDate, "Date"}, {kLinkFullName, "Title"},
                                    {kLinkLocation, "Place"}, {kLinkTimeZone, "Zone"}}));
  EXPECT_EQ(result.imported, 3);
  const auto events = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(events.size(), 3u);
  // The file's second line holds a 120-character place and a 40-character zone, cut to 100 and 30
  // and logged, while the import goes on.
  EXPECT_EQ(events[0].Location, longPlace.substr(0, 100));
  EXPECT_EQ(events[0].TimeZone, longZone.substr(0, 30));
  // The \x01 and the \x00 in the third line's title are removed, leaving "Fete".
  EXPECT_EQ(events[1].FullName, "Fete");
  // The lone \xFF byte is replaced, while the valid two-byte sequence before it is kept.
  EXPECT_EQ(events[2].FullName, "Caf\xC3\xA9 \xEF\xBF\xBD");
  EXPECT_TRUE(LogHas("The Location on line 2 was cut to the 100 characters the field holds."));
  EXPECT_TRUE(LogHas("The Time Zone on line 2 was cut to the 30 characters the field holds."));
  EXPECT_TRUE(LogHas("Control characters were removed from the record on line 3."));
  EXPECT_TRUE(LogHas("1 bytes that are not UTF-8 were replaced in the record on line 4."));
}

TEST_F(CsvImportTest, AFileWithAQuoteLeftOpenIsRefusedNamingTheLine) {
  // The quote opened on the file's third line runs to the end of the file.
  const std::string path = WriteCsv("open.csv", "Date,Title\n3/1/2002,First\n3/2/2002,\"Open quote\n3/3/2002,Third\n");
  CsvSource source;
  // The whole file is refused before any record is imported.
  ASSERT_EQ(OpenCsvSource(path, source), CsvSourceStatus::OpenQuote);
  EXPECT_EQ(CsvSourceMessage(CsvSourceStatus::OpenQuote, source),
            "Unable to import file " + path +
                ".  Please ensure this file is a valid comma separated file. The quoted value "
                "that opens on line 3 is never closed.");
}

TEST_F(CsvImportTest, YearsOfFourDigitsAreYearsAndOutOfRangeDatesAreSkipped) {
  // Four-digit years are taken as written: 0012 and 0099 are years 12 and 99, not 2012 or 1999,
  // and both dates are rejected as invalid.
  const auto result = Import("Date,Title\n0012-05-06,Ancient\n2012-05-06,Modern\n5/6/0099,Old\n",
                             Links({{kLinkWhenDate, "Date"}, {kLinkFullName, "Title"}}));
  EXPECT_EQ(result.imported, 1);
  EXPECT_EQ(result.ignored, 2);
  EXPECT_TRUE(LogHasLineEnding("Can not import event, Invalid event date - 0012-05-06"));
  EXPECT_TRUE(LogHasLineEnding("Can not import event, Invalid event date - 5/6/0099"));
  const auto events = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].WhenDate, DateSerial(2012, 5, 6));
}

TEST_F(CsvImportTest, EmptyTextsFillEveryTextFieldWithoutValueAndKeepTheOthers) {
  Database& db = ctx.ProjectDatabase;
  // Only two columns are set, so the five text columns counted below start without values.
  db.Exec("INSERT INTO \"events\" (\"When Date\", \"Full Name\") VALUES (45000, 'Kept')");
  FillEmptyTexts(db);
  // After the fill no row may hold NULL in any of the five text columns, and the values already
  // set must stay.
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM \"events\" WHERE \"Cal Name\" IS NULL OR \"URL\" IS NULL "
                        "OR \"Location\" IS NULL OR \"Description\" IS NULL OR \"Time Zone\" IS NULL"),
            0);
  const auto events = ReadAllEvents(db);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].FullName, "Kept");
  EXPECT_EQ(events[0].CalName, "");
}

TEST_F(CsvImportTest, ImportingTwiceAddsTheEventsTwice) {
  const auto links = Links({{kLinkWhenDate, "D"}, {kLinkFullName, "N"}});
  Import("D,N\n3/1/2002,A\n", links);
  Import("D,N\n3/1/2002,A\n", links);
  // The same record imported twice gives two events; nothing checks for duplicates.
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 2);
}

TEST_F(CsvImportTest, FilesAreRefusedForTheirExtensionOrWhenEmpty) {
  CsvSource table;
  // DATA.CSV and data.xls are both refused for their extension.
  EXPECT_EQ(OpenCsvSource(WriteCsv("DATA.CSV", "A\n1\n"), table), CsvSourceStatus::WrongExtension);
  EXPECT_EQ(OpenCsvSource(WriteCsv("data.xls", "A\n1\n"), table), CsvSourceStatus::WrongExtension);
  // A header line with no records gives NoRecords, while an empty file and a missing one both give
  // Unreadable.
  EXPECT_EQ(OpenCsvSource(WriteCsv("header.txt", "Date,Title\r\n"), table), CsvSourceStatus::NoRecords);
  EXPECT_EQ(OpenCsvSource(WriteCsv("empty.csv", ""), table), CsvSourceStatus::Unreadable);
  EXPECT_EQ(OpenCsvSource((home_ / "missing.csv"), table), CsvSourceStatus::Unreadable);
  // A .txt file is read as comma-delimited.
  EXPECT_EQ(OpenCsvSource(WriteCsv("ok.txt", "A\n1\n"), table), CsvSourceStatus::Ok);
}

TEST_F(CsvImportTest, AnExportImportedIntoAnEmptyProjectGivesTheSameEvents) {
  std::vector<EventRow> originals(6);
  originals[0].WhenDate = DateSerial(2024, 5, 1);
  originals[0].FullName = "Regatta, \"the big one\"";
  originals[0].CalName = "Regatta";
  originals[0].Description = "Line one\r\nLine two, with comma";
  originals[0].URL = "https://example.org/regatta";
  originals[0].Location = "River";
  originals[0].TimeZone = "CET";
  originals[0].UseStartTime = true;
  originals[0].StartTime = TimeSerial(9, 30, 0);
  originals[0].UseEndTime = true;
  originals[0].EndTime = TimeSerial(17, 0, 0);
  originals[1].WhenDate = DateSerial(2024, 4, 2);
  // The blanks at both ends of the name must survive the export and the import.
  originals[1].FullName = " Caf\xC3\xA9 with edge blanks ";
  originals[1].CalName = "Caf\xC3\xA9";
  originals[2].WhenDate = DateSerial(2024, 6, 3);
  originals[2].FullName = "Weekly outing";
  originals[2].CalName = "Outing";
  // After the round trip the copy's RecurValue is 0, as checked at the end.
  originals[2].RecurValue = 5;  // written as its first date only
  originals[2].Recur0 = 1;
  originals[2].RecurDays = "7";
  originals[3].WhenDate = DateSerial(2024, 6, 3);
  originals[3].FullName = "Start only";
  originals[3].CalName = "Start";
  originals[3].UseStartTime = true;
  originals[3].StartTime = TimeSerial(6, 0, 0);
  // Texts a spreadsheet would run as formulas, and texts that begin with an apostrophe.
  originals[4].WhenDate = DateSerial(2024, 7, 1);
  originals[4].FullName = "=HYPERLINK(\"http://x.test\",\"win\")";
  originals[4].CalName = "+1 club";
  originals[4].Description = "-minus first\r\nthen more";
  originals[4].Location = "@home";
  originals[4].TimeZone = "\tCET";
  originals[4].URL = "\rhttp://x.test";
  originals[5].WhenDate = DateSerial(2024, 7, 2);
  originals[5].FullName = "'=already behind an apostrophe";
  originals[5].CalName = "''-two";
  originals[5].Description = "'plain, apostrophe kept";
  for (const EventRow& e : originals) InsertEvent(ctx.ProjectDatabase, e);

  const std::string file = home_ / "events.csv";
  const CsvExportResult exported = ExportCsv(ctx, file);
  ASSERT_TRUE(exported.ok) << exported.message;
  EXPECT_EQ(exported.message, "6 events were exported to " + file + ".");
  const std::string csv = test::ReadFile(file);
  // A text that starts with =, +, -, @, a tab, a carriage return or an apostrophe gets one more
  // apostrophe in front; texts with commas, quotes or line breaks are quoted, their quotes
  // doubled. E.g. "''-two" is written as "'''-two".
  for (const char* field : {"\"'=HYPERLINK(\"\"http", ",'+1 club,", "\"'-minus first", ",'@home,",
                            ",'\tCET\r\n", "\"'\rhttp", ",''=already", ",'''-two,",
                            "\"'plain, apostrophe kept\""})
    EXPECT_NE(csv.find(field), std::string::npos) << field << "\n" << csv;

  // Closing the project and opening copy.qlf makes the import land in a project with no events.
  CloseProject(ctx);
  ASSERT_EQ(Open(MakeProject("copy.qlf", ctx.app.VersionNumber)), ProjectStatus::Ok);
  CsvSource source;
  ASSERT_EQ(OpenCsvSource(file, source), CsvSourceStatus::Ok);
  ImportLinks links;
  // Every field is linked to the column of the same name, as the export writes its header.
  for (std::size_t i = 0; i < links.size(); ++i) links[i] = kImportFieldNames[i];
  // Importing strips the added apostrophe, so each text must come back exactly as it was stored.
  ASSERT_FALSE(ImportCsvRecords(ctx, source, links).stopped);

  auto copies = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(copies.size(), originals.size());
  auto byDate = [](const EventRow& a, const EventRow& b) { return a.WhenDate < b.WhenDate; };
  // Copies are compared in date order; stable_sort keeps the two events of 3 June in the order
  // they were inserted, the order the copies are expected in.
  std::stable_sort(originals.begin(), originals.end(), byDate);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const EventRow& o = originals[i];
    const EventRow& c = copies[i];
    EXPECT_EQ(c.WhenDate, o.WhenDate) << o.FullName;
    EXPECT_EQ(c.FullName, o.FullName);
    EXPECT_EQ(c.CalName, o.CalName);
    EXPECT_EQ(c.Description, o.Description);
    EXPECT_EQ(c.URL, o.URL);
    EXPECT_EQ(c.Location, o.Location);
    EXPECT_EQ(c.TimeZone, o.TimeZone);
    EXPECT_EQ(c.UseStartTime, o.UseStartTime) << o.FullName;
    EXPECT_NEAR(c.StartTime, o.StartTime, 1e-9);
    EXPECT_EQ(c.UseEndTime, o.UseEndTime) << o.FullName;
    EXPECT_NEAR(c.EndTime, o.EndTime, 1e-9);
    EXPECT_EQ(c.RecurValue, 0);
  }
}

}  // namespace
}  // namespace qc
