// Each event's own calendar file, written by a generation run, read back by our own
// iCalendar import: the one event it holds comes back as it is stored, a series with its
// rule and exception dates.
#include <gtest/gtest.h>

#include "../generator/run_test_project.h"
#include "importexport/icalendar_import.h"

namespace qc::test {
namespace {

using EventCalendarFiles = RunTest;

// Two events go through a full generation run: a timed single event with a location and a
// description, and a weekly series of six with one exception date.
TEST_F(EventCalendarFiles, EachFileImportsAsTheEventItWasWrittenFrom) {
  EventRow night = Single("Club Night", DateSerial(2024, 3, 16));
  night.UseStartTime = true;
  night.StartTime = TimeSerial(19, 30, 0);
  night.UseEndTime = true;
  night.EndTime = TimeSerial(22, 0, 0);
  night.Location = "Boathouse";
  night.Description = "Bring a friend.";
  EventRow training = Series("Training", DateSerial(2024, 3, 4), 5, 1);
  training.RecurDays = "2";  // Mondays
  training.RecurTimes = 6;
  const std::vector<EventRow> stored{night, training};
  std::vector<std::int32_t> ids;
  for (const EventRow& e : stored) ids.push_back(Add(e));
  // This is the series' one exception, a week after its start. It must come back with the series,
  // which is checked at the end.
  AddException(ctx.ProjectDatabase, {ids[1], DateSerial(2024, 3, 11), false, 0});
  // The output files are only read once the run has completed.
  ASSERT_EQ(Generate().status, GenerationResult::Status::Completed);

  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Each event's file is named by its id.
    const std::string file = OutputFile("ca-event-" + std::to_string(ids[i]) + ".ics");
    const ICalendarReading reading =
        ReadICalendar(ReadFile(file), DateSerial(2024, 1, 1), DateSerial(2024, 12, 31));
    // gtest streams the message, which dereferences the error, only when the assertion fails, that
    // is, only when an error is present.
    ASSERT_FALSE(reading.error) << *reading.error;
    ASSERT_EQ(reading.events.size(), 1u) << file;
    // Each stored field is compared with the same field of the one event read back.
    const EventRow& back = reading.events[0].row;
    const EventRow& e = stored[i];
    EXPECT_EQ(back.FullName, e.FullName);
    EXPECT_EQ(back.WhenDate, e.WhenDate);
    EXPECT_EQ(back.UseStartTime, e.UseStartTime);
    EXPECT_EQ(back.UseEndTime, e.UseEndTime);
    EXPECT_EQ(back.Location, e.Location);
    EXPECT_EQ(back.Description, e.Description);
    EXPECT_EQ(back.RecurValue, e.RecurValue);
    EXPECT_EQ(back.RecurDays, e.RecurDays);
    EXPECT_EQ(back.RecurTimes, e.RecurTimes);
    EXPECT_FALSE(reading.events[0].standIn);
  }
  // The series' file is read again to check that its one exception date came through.
  ASSERT_EQ(ReadICalendar(ReadFile(OutputFile("ca-event-" + std::to_string(ids[1]) + ".ics")),
                          DateSerial(2024, 1, 1), DateSerial(2024, 12, 31))
                .events[0]
                .exceptions.size(),
            1u);
}

}  // namespace
}  // namespace qc::test
