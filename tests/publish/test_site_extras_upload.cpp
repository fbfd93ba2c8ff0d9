// The files a calendar writes for outside readers count among its own: published with the
// pages, and an event's calendar file whose event has gone is deleted from the server too.
#include <gtest/gtest.h>

#include "publish/sync_rules.h"
#include "publish_fixture.h"

namespace qc::test {
namespace {

using SiteExtrasUploadTest = PublishTest;
using Names = std::vector<std::string>;

TEST(SiteExtrasRules, GeneratedFilesAreTheCalendarsOwn) {
  const std::pair<const char*, bool> cases[] = {
      {"ca-event-12.ics", true},  {"CA-EVENT-3.ICS", true}, {"ca-upcoming.xml", true},
      {"ca-upcoming.htm", true},  {"ca012000.htm", true},   {"cb-event-12.ics", false},
      {"ca-event-x.ics", false},  {"other.ics", false},     {"sitemap.xml", false},
      {"ca-upcoming.xml.bak", false}};
  for (const auto& [name, own] : cases)
    EXPECT_EQ(IsGeneratedCalendarFile(name, "ca", ".htm"), own) << name;
}

TEST_F(SiteExtrasUploadTest, ExtrasArePublishedAndAGoneEventsFileIsDeletedRemotely) {
  StartServer();
  SetFtp({{"ftp delete old", "-1"}});
  ctx.CalendarPreferences.PublicAddress = "https://club.example.org/calendar/calendar.htm";
  Local("calendar.htm", "<html>start</html>");
  Local("ca-event-4.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
  Local("ca-event-5.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
  Local("ca-upcoming.xml", "<rss version=\"2.0\"/>");
  Local("ca-upcoming.htm", "<html>box</html>");
  Local("sitemap.xml", "<urlset/>");
  Local("notes.txt", "mine");
  EXPECT_EQ(Publish().errorCount, 0) << Log();
  EXPECT_EQ(RemoteNames("home/alice"), (Names{"ca-event-4.ics", "ca-event-5.ics", "ca-upcoming.htm",
                                              "ca-upcoming.xml", "calendar.htm", "sitemap.xml"}));

  // Event 5 went: its file left the folder at the next generation, and leaves the server.
  std::filesystem::remove(home_.path() / "html/ca-event-5.ics");
  EXPECT_EQ(Publish().errorCount, 0) << Log();
  EXPECT_EQ(RemoteNames("home/alice"), (Names{"ca-event-4.ics", "ca-upcoming.htm", "ca-upcoming.xml",
                                              "calendar.htm", "sitemap.xml"}));
  EXPECT_TRUE(Logged("Deleting unreferenced remote file: ca-event-5.ics"));
}

}  // namespace
}  // namespace qc::test
