// Finding events: the wildcard rules, and the search over a real project.
#include <gtest/gtest.h>

#include "project/event_store.h"
#include "project/project_fixture.h"
#include "search/event_search.h"
#include "search/wildcard_pattern.h"

namespace qc {
namespace {

// The cases pin down the matching rules. Matching ignores case, `?` takes one character and `#`
// one digit. `%`, `_` and `[a]` are plain text, and so are quotes and SQL-like text. "*aab*"
// against "aaab" needs a retry after a partial match on the first "aa".
TEST(Wildcard, MatchesAsTheFindWindowPromises) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  const Case cases[] = {
      {"*", "", true},
      {"*", "anything", true},
      {"*meeting*", "Board MEETING tonight", true},
      {"*o'clock*", "Five o'clock tea", true},
      {"*o'clock*", "Five oclock tea", false},
      {"*#*", "Room 4", true},
      {"*#*", "Room four", false},
      {"*r?w*", "Learn to Row", true},
      {"*r?w*", "Learn to Rw", false},
      {"*##:##*", "at 10:30", true},
      {"*%*", "100% fun", true},
      {"*%*", "no percent", false},
      {"*_*", "plain", false},
      {"*[a]*", "see [a] here", true},
      {"*[a]*", "see a here", false},
      {"*'; DROP TABLE events; --*", "x'; drop table events; --y", true},
      {"*\"quoted\"*", "a \"Quoted\" word", true},
      {"*caf\xC3\xA9*", "CAF\xC3\x89 night", true},
      {"*?*", "\xC3\xA9", true},
      {"??", "\xC3\xA9", false},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbY", false},
      {"*aab*", "aaab", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWildcard(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
}

// Each test gets a newly made project opened through the fixture. An ASSERT in SetUp aborts the
// test before its body runs.
class EventSearchTest : public test::ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    ASSERT_EQ(Open(MakeProject("club.qlf", ctx.app.VersionNumber)), ProjectStatus::Ok);
  }
  // Recur0 is 1, so passing recur 6 makes an every-day series. The return value is the id
  // InsertEvent assigns.
  std::int32_t Add(OleDay day, const std::string& cal, const std::string& full,
                   const std::string& description = "", int recur = 0) {
    EventRow e;
    e.WhenDate = day;
    e.CalName = cal;
    e.FullName = full;
    e.Description = description;
    e.RecurValue = recur;
    e.Recur0 = 1;
    return InsertEvent(ctx.ProjectDatabase, e);
  }
  // Ids come back in the order FindEvents returns its results, which the tests compare exactly.
  std::vector<std::int32_t> Ids(std::string_view text, std::optional<DayRange> range = {}) {
    std::vector<std::int32_t> ids;
    for (const FoundEvent& e : FindEvents(ctx.ProjectDatabase, text, range)) ids.push_back(e.eventId);
    return ids;
  }
};

// The events are added out of date order so that the expected order {row, tea, agm} shows sorting
// by date. A bare word such as "o'clock" or "MEETING" matches anywhere in the text, and
// surrounding spaces are trimmed.
TEST_F(EventSearchTest, SearchesTheThreeTextsInDateOrder) {
  const OleDay march = DateSerial(2024, 3, 1);
  const auto agm = Add(march + 20, "AGM", "Annual general meeting");
  const auto tea = Add(march + 5, "Tea", "Five o'clock tea", "Room 4, 100% fun");
  const auto row = Add(march - 30, "Row", "Early outing", "", 6);
  EXPECT_EQ(Ids("*"), (std::vector{row, tea, agm}));
  EXPECT_EQ(Ids("  MEETING "), std::vector{agm});
  EXPECT_EQ(Ids("*meeting*"), std::vector{agm});
  EXPECT_EQ(Ids("o'clock"), std::vector{tea});
  EXPECT_EQ(Ids("#"), std::vector{tea});
  EXPECT_EQ(Ids("100%"), std::vector{tea});
  EXPECT_TRUE(Ids("' OR 1=1 --").empty());
  EXPECT_TRUE(Ids("_").empty());
  // The range takes both ends; a recurring event counts by its first date only.
  EXPECT_EQ(Ids("*", DayRange{march + 5, march + 20}), (std::vector{tea, agm}));
  // The daily "Early outing" starts 30 days before March, so it falls outside the range even
  // though it recurs on every day inside it.
  EXPECT_TRUE(Ids("outing", DayRange{march, march + 60}).empty());
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 3);
}

TEST_F(EventSearchTest, DeletingTakesTheExceptionsAlong) {
  const auto id = Add(DateSerial(2024, 3, 1), "Row", "Outing", "", 6);
  AddException(ctx.ProjectDatabase, {id, DateSerial(2024, 3, 3), false, 0});
  // A second delete of the same id returns false, which shows the first delete removed the event.
  EXPECT_TRUE(DeleteEventWithExceptions(ctx.ProjectDatabase, id));
  EXPECT_TRUE(ReadExceptions(ctx.ProjectDatabase, id).empty());
  EXPECT_FALSE(DeleteEventWithExceptions(ctx.ProjectDatabase, id));
}

}  // namespace
}  // namespace qc
