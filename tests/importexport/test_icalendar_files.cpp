// Import of .ics files as calendar programs write them, and export to one, through a real
// project file.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "../generator/run_test_project.h"
#include "importexport/icalendar_export.h"
#include "importexport/icalendar_import.h"
#include "recurrence/recurrence_rule.h"

namespace qc::test {
namespace {

std::string Fixture(const std::string& name) {
  return (SourceDir() / "tests/importexport/fixtures" / name).string();
}

class ICalendarFiles : public RunTest {
 protected:
  const EventRow& Named(const std::vector<EventRow>& events, const std::string& name) {
    const auto it = std::find_if(events.begin(), events.end(),
                                 [&](const EventRow& e) { return e.FullName == name; });
    EXPECT_NE(it, events.end()) << name;
    static const EventRow kNone;
    return it == events.end() ? kNone : *it;
  }
};

TEST_F(ICalendarFiles, StoresTheEventsOfAFileAsCalendarProgramsWriteIt) {
  const std::string path = Fixture("club.ics");
  const ICalendarImportResult result = ImportICalendarFile(ctx, path);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.message,
            "4 events were imported from " + path +
                ". 1 of them is a single date standing for repeats or changed occurrences that "
                "the calendar's recurrence kinds can not express.");
  const std::vector<EventRow> events = ReadAllEvents(ctx.ProjectDatabase);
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
  EXPECT_EQ(excluded, (std::vector<OleDay>{DateSerial(2024, 3, 7), DateSerial(2024, 3, 11)}));
  const EventRow& moved = Named(events, "Training (river closed: gym)");
  EXPECT_EQ(moved.WhenDate, DateSerial(2024, 3, 11));
  EXPECT_EQ(moved.RecurValue, 0);
  EXPECT_EQ(FormatShortTime(moved.StartTime), "19:00");
}

TEST_F(ICalendarFiles, ADamagedFileStoresNothing) {
  Add(Single("Already there", DateSerial(2024, 3, 1)));
  struct Case {
    std::string file;
    std::string reason;
  };
  const std::string garbled = home_ / "garbled.ics";
  WriteFile(garbled, "this is no calendar\r\n");
  const std::string empty = home_ / "empty.ics";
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
  e.Description = std::string(200, 'x') + "\nsecond line";
  e.Private = true;
  const std::int32_t id = Add(e);
  const std::string first = home_ / "first.ics";
  const std::string second = home_ / "second.ics";
  ASSERT_TRUE(ExportICalendarFile(ctx, first).ok);
  ASSERT_TRUE(ExportICalendarFile(ctx, second).ok);
  const std::string text = ReadFile(first);
  EXPECT_EQ(text, ReadFile(second));  // the same UIDs, the same stamp at a frozen clock
  EXPECT_NE(text.find("SUMMARY:Regatta\\, heats\\; finals \\\\ prizes\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nCLASS:PRIVATE\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nDTSTART;VALUE=DATE:20240309\r\n"), std::string::npos);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 76u) << line;  // + CR

  // Read back, the event is the same.
  EXPECT_TRUE(ImportICalendarFile(ctx, first).ok);
  const std::vector<EventRow> events = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].FullName, e.FullName);
  EXPECT_EQ(events[1].Description, e.Description);
  EXPECT_EQ(events[1].WhenDate, e.WhenDate);
  EXPECT_TRUE(events[1].Private);
  EXPECT_NE(text.find("UID:event-" + std::to_string(id) + "-"), std::string::npos);
}

}  // namespace
}  // namespace qc::test
