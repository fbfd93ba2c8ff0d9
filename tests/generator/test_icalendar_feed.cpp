// The calendar's feed: written by the generation run beside the pages, only when its events
// changed, without private events, and linked from the pages only when it exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/text.h"
#include "generator/generation_run.h"
#include "project/calendar_feed.h"
#include "run_test_project.h"

namespace qc::test {
namespace {

using FeedTest = RunTest;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(FeedTest, WrittenOnceWithThePublicEventsAndLinkedFromThePages) {
  ASSERT_TRUE(CalendarFeedWanted(ctx.ProjectDatabase));  // a new project has it on
  Add(Single("Open Day", DateSerial(2024, 3, 16)));
  EventRow secret = Single("Selection Talks", DateSerial(2024, 3, 18));
  secret.Private = true;
  Add(secret);
  EventRow training = Series("Training", DateSerial(2024, 3, 4), 5, 1);
  training.RecurDays = "2";
  const std::int32_t id = Add(training);
  AddException(ctx.ProjectDatabase, {id, DateSerial(2024, 3, 11), false, 0});

  ASSERT_EQ(Generate().status, GenerationResult::Status::Completed);
  const std::string feedPath = OutputFile("ca.ics");
  const std::string feed = ReadFile(feedPath);
  EXPECT_TRUE(Has(feed, "SUMMARY:Open Day\r\n"));
  EXPECT_TRUE(Has(feed, "RRULE:FREQ=WEEKLY;BYDAY=MO\r\nEXDATE;VALUE=DATE:20240311\r\n"));
  EXPECT_FALSE(Has(feed, "Selection Talks"));
  EXPECT_TRUE(Has(Log(), "Updating calendar feed ca.ics."));
  const std::string link = "<A HREF=\"ca.ics\" TYPE=\"text/calendar\">Subscribe</A>";
  EXPECT_TRUE(Has(ReadFile(OutputFile("calendar.htm")), link));
  EXPECT_TRUE(Has(ReadFile(OutputFile("ca032024s.htm")), link));

  // Later the same day nothing changed: the file is left as it is.
  const auto written = std::filesystem::last_write_time(feedPath);
  ctx.clock.Fix(LocalNow{kToday, 0.75});
  ASSERT_EQ(Generate().status, GenerationResult::Status::Completed);
  EXPECT_EQ(ReadFile(feedPath), feed);
  EXPECT_EQ(std::filesystem::last_write_time(feedPath), written);
  EXPECT_TRUE(Has(Log(), "Calendar feed ca.ics is up-to-date."));

  // A changed event is written with the new stamp.
  Add(Single("Sculling Course", DateSerial(2024, 3, 20)));
  ASSERT_EQ(Generate().status, GenerationResult::Status::Completed);
  const std::string changed = ReadFile(feedPath);
  EXPECT_TRUE(Has(changed, "SUMMARY:Sculling Course\r\n"));
  EXPECT_NE(changed.substr(changed.find("DTSTAMP:"), 25), feed.substr(feed.find("DTSTAMP:"), 25));
}

// The feed's events are read again only after a write to the events or their exceptions:
// each kind of write shows in the next run's feed.
TEST_F(FeedTest, EveryKindOfChangeToTheEventsReachesTheNextFeed) {
  EventRow training = Series("Training", DateSerial(2024, 3, 4), 5, 1);
  training.RecurDays = "2";
  const std::int32_t id = Add(training);
  AddException(ctx.ProjectDatabase, {id, DateSerial(2024, 3, 11), false, 0});
  Add(Single("Open Day", DateSerial(2024, 3, 16)));
  struct Case {
    const char* what;
    const char* sql;
    const char* present;  // in the feed after the change
    const char* absent;
  };
  const Case cases[] = {
      {"an event renamed", "UPDATE events SET \"Full Name\" = 'Drills' WHERE RecurValue = 5",
       "SUMMARY:Drills\r\n", "SUMMARY:Training\r\n"},
      {"an exception added", "INSERT INTO \"Event Recur Exceptions\" (\"Event ID\", \"Start Date\", "
       "\"Is Range\", \"End Date\") SELECT \"Event ID\", 45376, 0, 0 FROM events WHERE RecurValue = 5",
       "20240325", nullptr},
      {"an exception removed", "DELETE FROM \"Event Recur Exceptions\" WHERE \"Start Date\" = 45362",
       nullptr, "20240311"},
      {"an event made private", "UPDATE events SET Private = -1 WHERE \"Full Name\" = 'Open Day'",
       nullptr, "Open Day"},
      {"an event deleted", "DELETE FROM events WHERE RecurValue = 5", nullptr, "Drills"},
  };
  ASSERT_EQ(Generate().status, GenerationResult::Status::Completed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ctx.ProjectDatabase.Exec(c.sql);
    ASSERT_EQ(Generate().status, GenerationResult::Status::Completed);
    const std::string feed = ReadFile(OutputFile("ca.ics"));
    if (c.present) {
      EXPECT_TRUE(Has(feed, c.present)) << feed;
    }
    if (c.absent) {
      EXPECT_FALSE(Has(feed, c.absent)) << feed;
    }
  }
}

TEST_F(FeedTest, NoFeedNoLink) {
  SetCalendarFeedWanted(ctx.ProjectDatabase, false);
  Add(Single("Open Day", DateSerial(2024, 3, 16)));
  ASSERT_EQ(Generate().status, GenerationResult::Status::Completed);
  EXPECT_FALSE(std::filesystem::exists(OutputFile("ca.ics")));
  const std::string page = ReadFile(OutputFile("calendar.htm"));
  EXPECT_FALSE(Has(page, "Subscribe"));
  EXPECT_FALSE(Has(page, "<!-- Subscribe -->"));
}

// The feed carries an event's link only where the pages would make it one.
TEST_F(FeedTest, OnlyLinksThePagesWouldMakeReachTheFeed) {
  const struct {
    const char* url;
    bool kept;
  } cases[] = {
      {"https://club.example/regatta", true}, {"http://club.example/", true},
      {"mailto:sec@club.example", true},      {"ftp://files.example/a.pdf", true},
      {"regatta.htm", true},                  {"javascript:alert(1)", false},
      {" JavaScript:alert(2)", false},        {"java\tscript:alert(3)", false},
      {"data:text/html,<b>x</b>", false},     {"vbscript:msgbox(4)", false},
  };
  int day = 1;
  for (const auto& c : cases) {
    EventRow e = Single("Event " + std::to_string(day), DateSerial(2024, 3, day));
    e.URL = c.url;
    Add(e);
    ++day;
  }
  ASSERT_EQ(Generate().status, GenerationResult::Status::Completed);
  const std::string feed = ReadFile(OutputFile("ca.ics"));
  for (const auto& c : cases)
    EXPECT_EQ(Has(feed, "URL:" + Trim(c.url) + "\r\n"), c.kept) << c.url;
  EXPECT_FALSE(Has(feed, "script:"));
  EXPECT_FALSE(Has(feed, "data:"));
}

}  // namespace
}  // namespace qc::test
