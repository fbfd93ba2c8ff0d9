// quillion-cli occurrences on a real project file: single and recurring events, private
// ones, exceptions, the sort order, and refused arguments.
#include <gtest/gtest.h>

#include <string>

#include "project/event_store.h"
#include "project/project_fixture.h"
#include "rule_builder.h"
#include "support/cli_runner.h"

namespace qc::test {
namespace {

// Errors are kept apart from output (mergeErrors false) so each test checks the two streams
// separately.
CliResult Occurrences(const std::string& args) {
  return RunCli("occurrences " + args, /*mergeErrors=*/false);
}

// FullName is the name plus " in full" and CalName is the name itself; the listing prints CalName
// while the error for a damaged rule quotes FullName.
EventRow Event(const std::string& name, const std::string& day, double startTime) {
  EventRow e;
  e.FullName = name + " in full";
  e.CalName = name;
  e.WhenDate = Day(day);
  e.StartTime = startTime;
  return e;
}

// An event and the exceptions to be stored with it.
struct Stored {
  EventRow event;
  std::vector<RecurrenceException> exceptions;
};

class OccurrencesCommandTest : public ProjectTest {
 protected:
  // Writes the events in one go (opening the file is slow) and returns their new ids.
  std::vector<std::int32_t> Store(const std::vector<Stored>& events) {
    // A single opened file holds every insert.
    Database db = OpenFile(path_);
    std::vector<std::int32_t> ids;
    for (const Stored& s : events) {
      ids.push_back(InsertEvent(db, s.event));
      // The exceptions go to the id just inserted, so each event gets exactly its own list.
      ReplaceExceptions(db, ids.back(), s.exceptions);
    }
    return ids;
  }

  // Each test has its own project file, stamped with the application's version number.
  std::string path_ = MakeProject("club.qlf", ctx.app.VersionNumber);
};

TEST_F(OccurrencesCommandTest, ListsEveryOccurrenceInOrder) {
  EventRow dentist = Event("Dentist", "2002-01-10", 0.25);
  // Private events are listed like any other, as the expected output shows.
  dentist.Private = true;
  // Thursdays since December, one of them excepted.
  EventRow choir = Event("Choir", "2001-12-06", 0.75);
  choir.RecurValue = 5;
  choir.Recur0 = 1;
  choir.RecurDays = "5";
  // Three weekdays from Wednesday.
  EventRow standup = Event("Standup", "2002-01-09", 0.375);
  standup.RecurValue = 6;
  standup.Recur0 = 0;
  standup.RecurTimes = 3;
  const auto ids = Store({{Event("Meeting", "2002-01-10", 0.5), {}},
                          {Event("Agenda", "2002-01-10", 0.5), {}},
                          {dentist, {}},
                          {Event("Later", "2002-01-18", 0.1), {}},
                          {choir, {SingleException("2002-01-17")}},
                          {standup, {}}});
  // ids[3] is not needed: that event falls after the queried range.
  const std::int32_t meeting = ids[0], agenda = ids[1], dentistId = ids[2], choirId = ids[4],
                     standupId = ids[5];

  // The path is single-quoted so blanks in it survive the shell.
  const CliResult run = Occurrences("'" + path_ + "' 2002-01-09 2002-01-17");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  auto line = [](const std::string& day, std::int32_t id, const std::string& name) {
    return day + "\t" + std::to_string(id) + "\t" + name + "\n";
  };
  // Lines sort by day, then start time, then name: on the second day Dentist (0.25), Standup
  // (0.375), then Agenda before Meeting (both 0.5, by name though Meeting was stored first), then
  // Choir (0.75); Choir's excepted occurrence on the last day is absent.
  EXPECT_EQ(run.output, line("2002-01-09", standupId, "Standup") +
                         line("2002-01-10", dentistId, "Dentist") +
                         line("2002-01-10", standupId, "Standup") +
                         line("2002-01-10", agenda, "Agenda") +
                         line("2002-01-10", meeting, "Meeting") +
                         line("2002-01-10", choirId, "Choir") +
                         line("2002-01-11", standupId, "Standup"));
  EXPECT_EQ(run.errors, "");
}

// Weekdays given as "Mon" instead of digits make the rule unusable: its event goes to errors with
// full name and id, the exit code stays 0, and other events are still listed.
TEST_F(OccurrencesCommandTest, ADamagedRuleIsReportedAndTheRestListed) {
  EventRow broken = Event("Broken", "2002-01-01", 0.5);
  broken.RecurValue = 5;
  broken.Recur0 = 1;
  broken.RecurDays = "Mon";
  const auto ids = Store({{broken, {}}, {Event("Single", "2002-01-02", 0.5), {}}});
  const auto brokenId = ids[0];
  const auto single = ids[1];

  const CliResult run = Occurrences("'" + path_ + "' 2002-01-01 2002-01-31");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "2002-01-02\t" + std::to_string(single) + "\tSingle\n");
  EXPECT_EQ(run.errors, "The recurring event \"Broken in full\" (Event ID " + std::to_string(brokenId) +
                         ") has no occurrences: the recurrence weekdays are not digits 1 to 7.\n");
}

// Line breaks, tabs, backslashes and other control bytes in names are written as backslash
// escapes, so each occurrence keeps one tab-separated line, as in "Two\nlines\r" printed with
// literal backslashes.
TEST_F(OccurrencesCommandTest, NamesStayOnTheirLineAndAwayFromTheTerminal) {
  const auto ids = Store({{Event("Two\nlines\r", "2002-01-10", 0.5), {}},
                          {Event("\x1b]0;title\a\x1b[2JC:\\Tab\t", "2002-01-10", 0.6), {}}});
  const CliResult run = Occurrences("'" + path_ + "' 2002-01-10 2002-01-10");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output, "2002-01-10\t" + std::to_string(ids[0]) + "\tTwo\\nlines\\r\n" +
                            "2002-01-10\t" + std::to_string(ids[1]) +
                            "\t\\x1b]0;title\\x07\\x1b[2JC:\\\\Tab\\t\n");
}

// Wrong argument count, an impossible or unparsable date and a reversed range exit with 2, an
// unopenable project with 1, and in each case nothing goes to output.
TEST_F(OccurrencesCommandTest, RefusesBadArguments) {
  struct Refused {
    std::string args;
    int code;
    std::string message;
  };
  const std::vector<Refused> cases = {
      {"'" + path_ + "' 2002-01-01", 2, "Usage: quillion-cli occurrences PROJECT FROM TO"},
      {"'" + path_ + "' 2002-13-01 2002-12-31", 2, "2002-13-01 is not a date."},
      {"'" + path_ + "' 2002-01-01 soon", 2, "soon is not a date."},
      {"'" + path_ + "' 2002-02-01 2002-01-31", 2,
       "The first date (2002-02-01) lies after the last date (2002-01-31)."},
      {"'" + (home_ / "missing.qlf") + "' 2002-01-01 2002-01-31", 1, "could not be opened."},
  };
  for (const Refused& c : cases) {
    const CliResult run = Occurrences(c.args);
    EXPECT_EQ(run.exitCode, c.code) << c.args;
    // The message need only appear somewhere in errors.
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.args << "\n" << run.errors;
    EXPECT_EQ(run.output, "") << c.args;
  }
}

}  // namespace
}  // namespace qc::test
