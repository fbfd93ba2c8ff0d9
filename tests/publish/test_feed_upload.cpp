// The calendar's feed counts among its own files: published with the pages while the
// calendar has a feed, like any other file when it has none.
#include <gtest/gtest.h>

#include "project/calendar_feed.h"
#include "publish_fixture.h"

namespace qc::test {
namespace {

using FeedUploadTest = PublishTest;
using Names = std::vector<std::string>;

TEST_F(FeedUploadTest, TheFeedIsPublishedWithThePagesWhileTheCalendarHasOne) {
  StartServer();
  Local("calendar.htm", "<html>start</html>");
  Local("ca.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
  Local("other.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
  ASSERT_TRUE(CalendarFeedWanted(ctx.ProjectDatabase));
  EXPECT_EQ(Publish().errorCount, 0) << Log();
  EXPECT_EQ(RemoteNames("home/alice"), (Names{"ca.ics", "calendar.htm"}));
  EXPECT_TRUE(Logged("ca.ics is used in this calendar, sending file."));

  // Without a feed the file is no longer the calendar's own.
  SetCalendarFeedWanted(ctx.ProjectDatabase, false);
  Local("ca.ics", "BEGIN:VCALENDAR\r\nX-CHANGED:1\r\nEND:VCALENDAR\r\n");
  EXPECT_EQ(Publish().errorCount, 0) << Log();
  EXPECT_EQ(ReadFile(Remote("home/alice/ca.ics")), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
  EXPECT_TRUE(Logged("Skipping " + LocalLower("ca.ics") + " - Reason: file is not used in this calendar"));
}

}  // namespace
}  // namespace qc::test
