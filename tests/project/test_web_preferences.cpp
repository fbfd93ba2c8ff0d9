// The site's outreach switches and public address: on in a new calendar, off in a file made
// before them (which gets its table, switched off, when it is opened), and the names of the
// files they write.
#include <gtest/gtest.h>

#include "project/web_preferences.h"
#include "project_fixture.h"

namespace qc::test {
namespace {

using WebPreferencesTest = ProjectTest;

// True only when every one of the four outreach switches is set; a single clear switch makes it
// false.
bool AllOn(const CalendarPreferences& p) {
  return p.WriteStructuredData && p.WriteAddToCalendar && p.WriteUpcomingFeed && p.WriteUpcomingBox;
}
// Not the same as !AllOn, which would also pass when only some switches are off; here every switch
// must be clear.
bool AllOff(const CalendarPreferences& p) {
  return !p.WriteStructuredData && !p.WriteAddToCalendar && !p.WriteUpcomingFeed &&
         !p.WriteUpcomingBox;
}

// A project made at the current version starts with all four switches on and an empty public
// address.
TEST_F(WebPreferencesTest, ANewCalendarHasThemOn) {
  ASSERT_EQ(Open(MakeProject("club.qlf", kVersionNumber)), ProjectStatus::Ok);
  EXPECT_TRUE(AllOn(ctx.CalendarPreferences));
  EXPECT_EQ(ctx.CalendarPreferences.PublicAddress, "");
}

TEST_F(WebPreferencesTest, FilesMadeBeforeThemReadThemAsOffAndKeepThem) {
  const std::string current = MakeProject("current.qlf", kVersionNumber);
  // Dropping the table gives a current-version file that lacks it, while the version-101 file
  // lacks it because it is older; both must open with every switch off.
  OpenFile(current).Exec("DROP TABLE \"pref web\"");
  for (const std::string& path : {current, MakeProject("older.qlf", 101)}) {
    ASSERT_EQ(Open(path), ProjectStatus::Ok) << path;
    EXPECT_TRUE(AllOff(ctx.CalendarPreferences)) << path;
    // The table is there now, so the settings can be written like any other.
    ctx.CalendarPreferences.WriteUpcomingBox = true;
    ctx.CalendarPreferences.PublicAddress = "https://club.example.org/cal/";
    WriteWebPreferences(ctx.ProjectDatabase, ctx.CalendarPreferences);
    // Closing before reopening makes the second Open read the values from the file. The feed
    // switch staying false shows that only the changed switch was written on.
    CloseProject(ctx);
    ASSERT_EQ(Open(path), ProjectStatus::Ok);
    EXPECT_TRUE(ctx.CalendarPreferences.WriteUpcomingBox);
    EXPECT_FALSE(ctx.CalendarPreferences.WriteUpcomingFeed);
    EXPECT_EQ(ctx.CalendarPreferences.PublicAddress, "https://club.example.org/cal/");
    CloseProject(ctx);
  }
}

TEST(WebFileNames, EventCalendarFilesAreRecognisedByTheirOwnPrefixOnly) {
  // A name is the prefix, a fixed middle part and the id or extension: prefix "ca" with id 12
  // gives "ca-event-12.ics".
  EXPECT_EQ(EventCalendarFileName("ca", 12), "ca-event-12.ics");
  EXPECT_EQ(UpcomingFeedFileName("ca"), "ca-upcoming.xml");
  EXPECT_EQ(UpcomingBoxFileName("ca", ".htm"), "ca-upcoming.htm");
  // Case does not matter ("CA-Event-7.ICS" gives 7). An id with no digits, a leading zero, a
  // non-digit, or one past the int32 range gives nullopt, as do another prefix, trailing text and
  // a name without the event part.
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"ca-event-12.ics", 12},   {"CA-Event-7.ICS", 7},      {"ca-event-.ics", std::nullopt},
      {"ca-event-012.ics", std::nullopt}, {"ca-event-1x.ics", std::nullopt},
      {"cb-event-12.ics", std::nullopt},  {"ca-event-12.ics.bak", std::nullopt},
      {"ca-event-99999999999.ics", std::nullopt}, {"ca.ics", std::nullopt}};
  for (const auto& [name, id] : cases) EXPECT_EQ(EventIdOfCalendarFile(name, "ca"), id) << name;
}

TEST(WebFileNames, PublicFolderAddressTakesOnlyPlainWebAddresses) {
  // The address is trimmed and cut back to its folder, with '/' added after a bare host. Only http
  // or https in any case is taken; a missing scheme, another scheme, an inner space or quote and
  // angle characters give "".
  const std::pair<const char*, const char*> cases[] = {
      {"https://club.example.org/calendar/calendar.htm", "https://club.example.org/calendar/"},
      {" http://club.example.org/calendar/ ", "http://club.example.org/calendar/"},
      {"https://club.example.org", "https://club.example.org/"},
      {"HTTPS://Club.example.org/a.htm", "HTTPS://Club.example.org/"},
      {"", ""},
      {"club.example.org/calendar.htm", ""},
      {"webcal://club.example.org/ca.ics", ""},
      {"https://club.example.org/my calendar/", ""},
      {"https://club.example.org/\"><script>/", ""}};
  for (const auto& [address, folder] : cases) EXPECT_EQ(PublicFolderAddress(address), folder) << address;
}

}  // namespace
}  // namespace qc::test
