// Import of .ics files as calendar programs write them, and export to one, through a real
// project file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>

#include "../generator/run_test_project.h"
#include "importexport/csv_export.h"
#include "importexport/csv_import.h"
#include "importexport/icalendar_export.h"
#include "importexport/icalendar_import.h"
#include "recurrence/occurrence_expander.h"
#include "recurrence/recurrence_rule.h"

namespace qc::test {
namespace {

// Joins the name onto the fixtures folder under the source tree, so the test finds its .ics files
// wherever the build runs.
std::string Fixture(const std::string& name) {
  return (SourceDir() / "tests/importexport/fixtures" / name).string();
}

class ICalendarFiles : public RunTest {
 protected:
  // Returns the first event whose FullName matches, so with duplicate names the earlier row wins.
  // A missing name is recorded as a non-fatal failure that names it, and the test goes on.
  const EventRow& Named(const std::vector<EventRow>& events, const std::string& name) {
    const auto it = std::find_if(events.begin(), events.end(),
                                 [&](const EventRow& e) { return e.FullName == name; });
    EXPECT_NE(it, events.end()) << name;
    // Static, so the reference handed back for a missing name stays valid after return. The
    // caller's checks then fail on a default row instead of reading through the end iterator.
    static const EventRow kNone;
    return it == events.end() ? kNone : *it;
  }
};

TEST_F(ICalendarFiles, StoresTheEventsOfAFileAsCalendarProgramsWriteIt) {
  const std::string path = Fixture("club.ics");
  const ICalendarImportResult result = ImportICalendarFile(ctx, path);
  // The message is streamed only when the assertion fails, so the import's own explanation shows
  // up exactly when it matters.
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.message,
            "4 events were imported from " + path +
                ". 1 of them is a single date standing for repeats or changed occurrences that "
                "the calendar's recurrence kinds can not express.");
  const std::vector<EventRow> events = ReadAllEvents(ctx.ProjectDatabase);
  // All four rows are asserted before Named is used, so a lookup below can not silently pick a
  // stray fifth row.
  ASSERT_EQ(events.size(), 4u);

  const EventRow& open = Named(events, "Open Day");  // all day
  EXPECT_EQ(open.WhenDate, DateSerial(2024, 4, 6));
  EXPECT_FALSE(open.UseStartTime);
  EXPECT_EQ(open.TimeZone, "");
  EXPECT_EQ(open.RecurValue, 0);

  // Escaped commas and semicolons, a folded line, a zone of its own, CLASS:CONFIDENTIAL.
  const EventRow& meeting = Named(events, "Committee meeting, with the treasurer");
  EXPECT_EQ(meeting.CalName, "Committee meeting, with the treasurer");
  EXPECT_EQ(meeting.Location, "Clubhouse, first floor; room 2");
  EXPECT_EQ(meeting.Description,
            "Agenda: accounts\nand the new boat. This line is long enough to be folded by the "
            "program that wrote it.");
  EXPECT_EQ(meeting.URL, "https://example.org/committee");
  EXPECT_EQ(meeting.WhenDate, DateSerial(2024, 3, 12));
  EXPECT_TRUE(meeting.UseStartTime);
  EXPECT_EQ(FormatShortTime(meeting.StartTime), "19:30");
  EXPECT_TRUE(meeting.UseEndTime);
  EXPECT_EQ(FormatShortTime(meeting.EndTime), "21:15");
  EXPECT_EQ(meeting.TimeZone, "Europe/Berlin");
  EXPECT_TRUE(meeting.Private);

  // The series keeps its rule; its EXDATE and the overridden date become exceptions, the
  // override a single event of its own.
  const EventRow& training = Named(events, "Training");
  // Recurrence values are compared as ints because RecurValue is stored as a plain number, not as
  // RecurrenceKind.
  EXPECT_EQ(training.RecurValue, static_cast<int>(RecurrenceKind::Weekly));
  EXPECT_EQ(training.Recur0, 1);
  EXPECT_EQ(training.RecurDays, "25");
  EXPECT_EQ(training.RecurTimes, 6);
  EXPECT_EQ(training.WhenDate, DateSerial(2024, 3, 4));
  EXPECT_EQ(FormatShortTime(training.StartTime), "18:00");
  EXPECT_EQ(FormatShortTime(training.EndTime), "19:30");
  std::vector<OleDay> excluded;
  for (const RecurrenceException& ex : ReadExceptions(ctx.ProjectDatabase, training.EventId))
    excluded.push_back(ex.StartDate);
  // The vector comparison is order-sensitive, so it also requires ReadExceptions to return the
  // EXDATE day (7 March) before the overridden day (11 March).
  EXPECT_EQ(excluded, (std::vector<OleDay>{DateSerial(2024, 3, 7), DateSerial(2024, 3, 11)}));
  // The overridden instance keeps its own summary and time (19:00 instead of 18:00) and is stored
  // as a non-repeating row.
  const EventRow& moved = Named(events, "Training (river closed: gym)");
  EXPECT_EQ(moved.WhenDate, DateSerial(2024, 3, 11));
  EXPECT_EQ(moved.RecurValue, 0);
  EXPECT_EQ(FormatShortTime(moved.StartTime), "19:00");
}

TEST_F(ICalendarFiles, ADamagedFileStoresNothing) {
  // One row exists before any import, so the count of 1 checked after each case shows that a
  // failed import neither adds rows nor removes existing ones.
  Add(Single("Already there", DateSerial(2024, 3, 1)));
  struct Case {
    std::string file;
    std::string reason;
  };
  const std::string garbled = home_ / "garbled.ics";
  WriteFile(garbled, "this is no calendar\r\n");
  const std::string empty = home_ / "empty.ics";
  // Well-formed but empty: the calendar wrapper is there, with no VEVENT inside.
  WriteFile(empty, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n");
  const Case cases[] = {
      // The second event's start can not be read: the first is not stored either.
      {Fixture("damaged.ics"),
       "Can't parse as DATE-TIME value in DTSTART property. Removing entire property: "
       "2024-03-01 10:00"},
      {garbled, "it holds no iCalendar data"},
      {empty, "it holds no events (BEGIN:VEVENT)"},
      {home_ / "missing.ics", "the file can not be read"},
  };
  // The count is checked after every case, so a partial write by one case can not be hidden by a
  // later one.
  for (const Case& c : cases) {
    const ICalendarImportResult result = ImportICalendarFile(ctx, c.file);
    EXPECT_FALSE(result.ok) << c.file;
    EXPECT_EQ(result.message,
              "Unable to import events from " + c.file + ": " + c.reason + ". Nothing was imported.");
    EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 1) << c.file;
  }
}

TEST_F(ICalendarFiles, ExportFoldsAndEscapesAndKeepsEachEventsUid) {
  EventRow e = Single("Regatta, heats; finals \\ prizes", DateSerial(2024, 3, 9));
  // The 200 characters force the DESCRIPTION onto several folded lines, and the embedded newline
  // has to survive escaping.
  e.Description = std::string(200, 'x') + "\nsecond line";
  e.Private = true;
  const std::int32_t id = Add(e);
  const std::string first = home_ / "first.ics";
  const std::string second = home_ / "second.ics";
  ASSERT_TRUE(ExportICalendarFile(ctx, first).ok);
  ASSERT_TRUE(ExportICalendarFile(ctx, second).ok);
  const std::string text = ReadFile(first);
  // Two separate exports of the same project must be byte-identical, so the UID and the stamp may
  // depend only on the stored data and the clock.
  EXPECT_EQ(text, ReadFile(second));  // the same UIDs, the same stamp at a frozen clock
  EXPECT_NE(text.find("SUMMARY:Regatta\\, heats\\; finals \\\\ prizes\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nCLASS:PRIVATE\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nDTSTART;VALUE=DATE:20240309\r\n"), std::string::npos);
  std::istringstream lines(text);
  // getline splits at LF and leaves the CR on each line, so the limit of 76 allows 75 octets of
  // content. That is the fold length of RFC 5545.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 76u) << line;  // + CR

  // Read back, the event is the same.
  EXPECT_TRUE(ImportICalendarFile(ctx, first).ok);
  const std::vector<EventRow> events = ReadAllEvents(ctx.ProjectDatabase);
  // Index 1 is taken to be the re-imported copy, which assumes ReadAllEvents lists the original
  // first.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].FullName, e.FullName);
  EXPECT_EQ(events[1].Description, e.Description);
  EXPECT_EQ(events[1].WhenDate, e.WhenDate);
  EXPECT_TRUE(events[1].Private);
  // The UID starts with "event-" and the stored EventId, which is what ties an exported entry to
  // its row.
  EXPECT_NE(text.find("UID:event-" + std::to_string(id) + "-"), std::string::npos);
}

TEST_F(ICalendarFiles, ARoundTripKeepsShortNamesZonesUtcAndDistantYears) {
  std::vector<EventRow> originals;
  EventRow regatta = Single("Regatta on the river", DateSerial(2024, 3, 9));
  // The CalName differs from the FullName and needs escaping, so the round trip has to carry the
  // short name on its own.
  regatta.CalName = "Regatta, heats; final";
  regatta.TimeZone = "Europe/Berlin";
  regatta.UseStartTime = true;
  regatta.StartTime = TimeSerial(10, 0, 0);
  regatta.UseEndTime = true;
  regatta.EndTime = TimeSerial(12, 0, 0);
  originals.push_back(regatta);
  EventRow call = Single("Call with the federation", DateSerial(2024, 3, 12));
  call.TimeZone = "UTC";
  call.UseStartTime = true;
  call.StartTime = TimeSerial(9, 30, 0);
  originals.push_back(call);
  originals.push_back(Single("Far future", DateSerial(3500, 5, 6)));
  // A weekly series in the last years the calendar holds, ending there, with an exception.
  EventRow last = Series("Last of all", DateSerial(9998, 1, 3), static_cast<int>(RecurrenceKind::Weekly), 1);
  // The weekday of the start date, as digits, is the only repeat day, so the series meets its
  // first day. Its second occurrence is 10 January, 3 + 7.
  last.RecurDays = std::to_string(Weekday(DateSerial(9998, 1, 3)));
  // The series ends on the last date the calendar holds, which puts its UNTIL at the very edge of
  // the range.
  last.RecurEnd = DateSerial(9999, 12, 31);
  last.TimeZone = "UTC";
  last.UseStartTime = true;
  last.StartTime = TimeSerial(8, 0, 0);
  originals.push_back(last);
  std::vector<std::int32_t> ids;
  for (const EventRow& e : originals) ids.push_back(Add(e));
  // Excludes that second occurrence, 9998-01-10, which reappears below as the EXDATE at the
  // series' 08:00 UTC start.
  AddException(ctx.ProjectDatabase, {ids.back(), DateSerial(9998, 1, 10), false, 0});

  const std::string file = home_ / "round.ics";
  ASSERT_TRUE(ExportICalendarFile(ctx, file).ok);
  const std::string text = ReadFile(file);
  // No date may be written as eight zeros. The far-future and year-9999 dates must come out as
  // real dates.
  EXPECT_EQ(text.find("00000000"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nDTSTART;VALUE=DATE:35000506\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nDTSTART:20240312T093000Z\r\n"), std::string::npos);
  // The Europe/Berlin event is written without Z or TZID, as local floating time. The UTC event
  // gets the Z suffix instead.
  EXPECT_NE(text.find("\r\nDTSTART:20240309T100000\r\n"), std::string::npos);  // floating
  // UNTIL carries the series' start time (08:00 UTC) on its last day, not midnight.
  EXPECT_NE(text.find("UNTIL=99991231T080000Z"), std::string::npos);
  EXPECT_NE(text.find("\r\nEXDATE:99980110T080000Z\r\n"), std::string::npos);

  // A fresh, empty project receives the import, so the copies can be matched to the originals one
  // for one by name and count.
  CloseProject(ctx);
  const std::string copyPath = home_ / "copy.qlf";
  ASSERT_EQ(CreateProject(ctx, copyPath), ProjectStatus::Ok);
  ASSERT_EQ(OpenProject(ctx, copyPath), ProjectStatus::Ok);
  const ICalendarImportResult result = ImportICalendarFile(ctx, file);
  ASSERT_TRUE(result.ok) << result.message;
  const std::vector<EventRow> copies = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(copies.size(), originals.size());
  for (const EventRow& o : originals) {
    const EventRow& c = Named(copies, o.FullName);
    EXPECT_EQ(c.CalName, o.CalName) << o.FullName;
    EXPECT_EQ(c.TimeZone, o.TimeZone) << o.FullName;
    EXPECT_EQ(c.WhenDate, o.WhenDate) << o.FullName;
    EXPECT_EQ(c.UseStartTime, o.UseStartTime) << o.FullName;
    // Times are compared as hh:mm:ss text, so only differences visible at second precision count.
    EXPECT_EQ(FormatHhMmSs(c.StartTime), FormatHhMmSs(o.StartTime)) << o.FullName;
    EXPECT_EQ(c.UseEndTime, o.UseEndTime) << o.FullName;
    EXPECT_EQ(c.RecurValue, o.RecurValue) << o.FullName;
    EXPECT_EQ(c.RecurEnd, o.RecurEnd) << o.FullName;
  }
  const EventRow& copy = Named(copies, "Last of all");
  const auto exceptions = ReadExceptions(ctx.ProjectDatabase, copy.EventId);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].StartDate, DateSerial(9998, 1, 10));
}

// A file of VEVENTs with the given SUMMARY, DTSTART and RRULE (and an hour's length).
std::string RuleFile(const std::vector<std::array<std::string, 3>>& events) {
  // Each UID is made distinct by a running number (r1, r2, ...). DURATION PT1H gives every
  // instance an end one hour after its start, which gives the "10:00-11:00" style of the expected
  // strings.
  std::string ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n";
  int n = 0;
  for (const auto& [name, start, rule] : events) {
    ics += "BEGIN:VEVENT\r\nUID:r" + std::to_string(++n) + "\r\nSUMMARY:" + name + "\r\nDTSTART:" + start +
           "\r\nDURATION:PT1H\r\nRRULE:" + rule + "\r\nEND:VEVENT\r\n";
  }
  return ics + "END:VCALENDAR\r\n";
}

// Each stored event's days in the window as "yyyy-mm-dd hh:mm-hh:mm", by name.
std::map<std::string, std::vector<std::string>> DaysByName(Database& db, OleDay first, OleDay last) {
  std::map<std::string, std::vector<std::string>> days;
  for (const EventRow& e : ReadAllEvents(db)) {
    const std::string times = FormatShortTime(e.StartTime) + "-" + FormatShortTime(e.EndTime);
    // A row that does not repeat (RecurValue empty or 0) contributes its WhenDate even outside the
    // window. A series is expanded only within first..last and with no exceptions.
    const std::vector<OleDay> occurrences =
        e.RecurValue.value_or(0) == 0 ? std::vector<OleDay>{e.WhenDate} : ExpandOccurrences(e, {}, first, last);
    for (const OleDay day : occurrences) days[e.FullName].push_back(FormatIsoDate(day) + " " + times);
  }
  // Sorting makes each list independent of row order. ISO dates in front make the text order
  // chronological.
  for (auto& [name, list] : days) std::sort(list.begin(), list.end());
  return days;
}

TEST_F(ICalendarFiles, RulesThatRepeatWithinADayGiveEachDayOnceAtItsFirstTime) {
  const std::string path = home_ / "fine.ics";
  // Every two hours from 10:00 gives seven instances on 4 March (10:00 to 22:00). Each later day
  // starts at 00:00, up to the UNTIL on 10 March.
  WriteFile(path, RuleFile({{"Every two hours", "20240304T100000", "FREQ=HOURLY;INTERVAL=2;UNTIL=20240310T235959"},
                            {"Twenty times", "20240304T100000", "FREQ=HOURLY;INTERVAL=2;COUNT=20"},
                            {"Every second", "20240310T100000", "FREQ=SECONDLY;COUNT=2000000"},
                            {"Every minute", "20240310T100000", "FREQ=MINUTELY;UNTIL=20240430T000000"}}));
  const ICalendarImportResult result = ImportICalendarFile(ctx, path);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_NE(result.message.find(" 4 events repeat within a day: each is shown once on every day it touches, at "
                                "its first time that day."),
            std::string::npos)
      << result.message;
  for (const char* name : {"Every two hours", "Twenty times", "Every second", "Every minute"})
    EXPECT_NE(Log().find("The event \"" + std::string(name) +
                         "\" repeats within a day; it was simplified to once a day, at its first time of each day."),
              std::string::npos)
        << name;
  EXPECT_EQ(Log().find("was not imported"), std::string::npos) << Log();

  // The window, February to April, covers every instance of all four rules, and the minutes reach
  // its last day.
  const auto days = DaysByName(ctx.ProjectDatabase, DateSerial(2024, 2, 1), DateSerial(2024, 4, 30));
  EXPECT_EQ(days.at("Every two hours"),
            (std::vector<std::string>{"2024-03-04 10:00-11:00", "2024-03-05 00:00-01:00", "2024-03-06 00:00-01:00",
                                      "2024-03-07 00:00-01:00", "2024-03-08 00:00-01:00", "2024-03-09 00:00-01:00",
                                      "2024-03-10 00:00-01:00"}));
  // COUNT counts instances: 7 on the first day, 12 on the second, the last on the third.
  EXPECT_EQ(days.at("Twenty times"), (std::vector<std::string>{"2024-03-04 10:00-11:00", "2024-03-05 00:00-01:00",
                                                               "2024-03-06 00:00-01:00"}));
  // Two million seconds reach into the 2nd of April; the minutes run to the window's end.
  ASSERT_EQ(days.at("Every second").size(), 24u);
  EXPECT_EQ(days.at("Every second").back(), "2024-04-02 00:00-01:00");
  // UNTIL falls on 30 April at 00:00, the window's last day: 22 days in March plus 30 in April
  // make 52.
  ASSERT_EQ(days.at("Every minute").size(), 52u);
  EXPECT_EQ(days.at("Every minute").front(), "2024-03-10 10:00-11:00");
  EXPECT_EQ(days.at("Every minute").back(), "2024-04-30 00:00-01:00");
  // Days in a row at one time are one daily series, not a row each.
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 2 + 3 + 2 + 2);
}

TEST_F(ICalendarFiles, DenseYearlyRulesBecomeTheirDaysAndOneBeyondTheBudgetIsLeftOutNamed) {
  // Every month, month day, hour and minute are listed, so the rule names every minute of the
  // year.
  const std::string everyMinute =
      "FREQ=YEARLY;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12;BYMONTHDAY=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,"
      "20,21,22,23,24,25,26,27,28,29,30,31;BYHOUR=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23;"
      "BYMINUTE=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,"
      "35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59";
  std::vector<std::array<std::string, 3>> events;
  // Fifty identical dense rules test that the budget applies per event: every one of them must
  // still be imported.
  for (int i = 0; i < 50; ++i) events.push_back({"Dense " + std::to_string(i), "20240310T100000", everyMinute});
  // Positions among a year's half million instances: libical would have to walk them all.
  events.push_back({"Dense\\nwith positions", "20240310T100000", everyMinute + ";BYSETPOS=1,-1"});
  const std::string path = home_ / "dense.ics";
  WriteFile(path, RuleFile(events));
  const ICalendarImportResult result = ImportICalendarFile(ctx, path);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_NE(result.message.find(" 1 event was left out because their rules could not be mapped to the calendar's "
                                "days (see the log). 50 events repeat within a day"),
            std::string::npos)
      << result.message;
  // The name's line break stays on the log line.
  EXPECT_NE(Log().find("The event \"Dense\\nwith positions\" was not imported: its rule FREQ=YEARLY;"),
            std::string::npos)
      << Log();
  // The log line ends in CRLF, and the step budget (2000) appears in its text.
  EXPECT_NE(Log().find(";BYSETPOS=1,-1 takes more than 2000 steps to map to the calendar's days.\r\n"),
            std::string::npos);

  const auto days = DaysByName(ctx.ProjectDatabase, DateSerial(2024, 2, 1), DateSerial(2024, 4, 30));
  // The event with BYSETPOS is absent, so the one left out stores nothing.
  ASSERT_EQ(days.size(), 50u);
  const std::vector<std::string>& dense = days.at("Dense 0");
  ASSERT_EQ(dense.size(), 52u);  // 10 March to 30 April
  EXPECT_EQ(dense.front(), "2024-03-10 10:00-11:00");
  // After the first day at 10:00 every day starts at 00:00. The first day and the rest differ in
  // time, so each event needs at least two rows.
  EXPECT_EQ(dense[1], "2024-03-11 00:00-01:00");
  // 100 rows for 50 events, with at least two each, means exactly two per event: the first day,
  // and one daily series for the rest.
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 100);
}

TEST_F(ICalendarFiles, TextsLongerThanTheirFieldsAreCutAndTheProjectsCsvReadsBack) {
  const std::string summary(150, 's');
  const std::string place(120, 'p');
  const std::string url = "https://example.org/" + std::string(300, 'u');
  const std::string path = home_ / "long.ics";
  // The extension property X-QUILLION-TIMEZONE supplies the time zone text, here 40 characters
  // against a 30-character field.
  WriteFile(path, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:l1\r\n"
                  "SUMMARY:" + summary + "\r\nLOCATION:" + place + "\r\nURL:" + url +
                  "\r\nX-QUILLION-TIMEZONE:" + std::string(40, 'z') +
                  "\r\nDTSTART;VALUE=DATE:20240310\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  ASSERT_TRUE(ImportICalendarFile(ctx, path).ok);
  const std::vector<EventRow> events = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(events.size(), 1u);
  // One summary fills two fields with different limits: 100 characters for the full name, 50 for
  // the calendar name.
  EXPECT_EQ(events[0].FullName, summary.substr(0, 100));
  EXPECT_EQ(events[0].CalName, summary.substr(0, 50));
  EXPECT_EQ(events[0].Location, place.substr(0, 100));
  EXPECT_EQ(events[0].URL, url.substr(0, 255));
  EXPECT_EQ(events[0].TimeZone, std::string(30, 'z'));
  // The log quotes the uncut summary, so the event can be found by its original name.
  const std::string cut = "The summary of the event \"" + summary + "\" was cut to the 100 characters";
  EXPECT_NE(Log().find(cut), std::string::npos);
  EXPECT_NE(Log().find("The location of the event \"" + summary + "\" was cut"), std::string::npos);
  EXPECT_NE(Log().find("The URL of the event \"" + summary + "\" was cut"), std::string::npos);
  EXPECT_NE(Log().find("The time zone of the event \"" + summary + "\" was cut"), std::string::npos);

  const std::string csv = home_ / "events.csv";
  ASSERT_TRUE(ExportCsv(ctx, csv).ok);
  CsvSource source;
  ASSERT_EQ(OpenCsvSource(csv, source), CsvSourceStatus::Ok);
  ImportLinks links;
  // Each import field is linked to the column of the same name, so the exported CSV maps straight
  // back onto the fields.
  for (std::size_t i = 0; i < links.size(); ++i) links[i] = kImportFieldNames[i];
  EXPECT_FALSE(ImportCsvRecords(ctx, source, links).stopped);
  // A second row shows that the cut lengths fit the CSV import's own fields without stopping it.
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 2);
}

TEST_F(ICalendarFiles, TextThatIsNotUtf8IsDecodedOrReplaced) {
  struct Case {
    const char* reason;
    std::string summary;
    std::string location;
    std::string name;
    std::string place;
  };
  const Case cases[] = {
      {"a stray byte in UTF-8", "Caf\xC3\xA9 night", "Hall \xFF", "Caf\xC3\xA9 night", "Hall \xEF\xBF\xBD"},
      {"Windows-1252 throughout", "Caf\xE9 night", "F\xFChrhaus", "Caf\xC3\xA9 night", "F\xC3\xBChrhaus"},
  };
  for (const Case& c : cases) {
    const std::string ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\n"
                            "UID:u1\r\nSUMMARY:" + c.summary + "\r\nLOCATION:" + c.location +
                            "\r\nDTSTART;VALUE=DATE:20240310\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // The reader is called directly on the text, with 2024 as the expansion window, so no project
    // is involved.
    const ICalendarReading reading = ReadICalendar(ics, DateSerial(2024, 1, 1), DateSerial(2024, 12, 31));
    // The message is built only on failure, when error holds a value, so dereferencing it there is
    // only reached with a message present.
    ASSERT_FALSE(reading.error) << c.reason << ": " << *reading.error;
    ASSERT_EQ(reading.events.size(), 1u) << c.reason;
    EXPECT_EQ(reading.events[0].row.FullName, c.name) << c.reason;
    EXPECT_EQ(reading.events[0].row.Location, c.place) << c.reason;
  }
}

}  // namespace
}  // namespace qc::test
