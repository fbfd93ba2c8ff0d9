// The parts of a publish run that need no server: settings, the session item, the files
// the calendar counts as its own, the upload decisions and the progress bars.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/dates.h"
#include "project/schema.h"
#include "publish/local_files.h"
#include "publish/publish_progress.h"
#include "publish/publish_settings.h"
#include "publish/session_item.h"
#include "publish/sync_rules.h"
#include "publish/used_file_names.h"
#include "publish_fixture.h"

namespace qc::test {
namespace {

using Names = std::vector<std::string>;

// The cases show how the match works. Case is ignored, the prefix must start the name and the
// extension must end it. "ca.htm" matches with nothing in between, "c.htm" is too short for the
// prefix, and an empty prefix accepts any ".htm" name.
TEST(PublishRules, CalendarPagePattern) {
  struct Case {
    const char* name;
    const char* prefix;
    const char* extension;
    bool matches;
  } cases[] = {
      {"ca012000.htm", "ca", ".htm", true},  {"CA012000.HTM", "ca", ".htm", true},
      {"ca.htm", "ca", ".htm", true},        {"cal.html", "ca", ".htm", false},
      {"notes.txt", "ca", ".htm", false},    {"index.htm", "", ".htm", true},
      {"c.htm", "ca", ".htm", false},        {"ca", "ca", ".htm", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesPagePattern(c.name, c.prefix, c.extension), c.matches) << c.name;
}

TEST(PublishRules, ProjectFileNames) {
  // Project files by extension, by lock, journal or WAL suffix, and the tilde backup name, in any
  // letter case.
  for (const char* name : {"club.qlf", "Club.QLF", "club.bcl", "102club.bak", "club.qlf.lock",
                           "club.qlf-journal", "club.qlf-wal", "~backup.tmp", "~BACKUP.TMP"})
    EXPECT_TRUE(IsProjectFileName(name)) << name;
  // Names that merely contain "qlf", "lock" or "tmp", or that lack the exact form, are not project
  // files.
  for (const char* name : {"calendar.htm", "qlf.htm", "ca-lock.htm", "clear.gif", "club.qlf.htm",
                           "backup.tmp", ".qlf.txt"})
    EXPECT_FALSE(IsProjectFileName(name)) << name;
}

TEST(PublishRules, DateTolerance) {
  // Local time is noon, that is 720 minutes into the day.
  const ListingTime local{DateSerial(2024, 3, 13), 12 * 60};
  auto remote = [&](int minutes) {
    const int total = local.minutes + minutes;
    // Shifts the local time by the given minutes and carries into the day. For -13 hours, total is
    // -60, so the day drops by one and the minute becomes ((-60 % 1440) + 1440) % 1440 = 1380. For
    // a negative total the day drops by exactly one, which covers shifts of less than a day.
    return ListingTime{local.day + (total < 0 ? -1 : total / 1440), ((total % 1440) + 1440) % 1440};
  };
  struct Case {
    int remoteMinutes;  // remote time minus local time
    int offsetHours;
    bool within;
  } cases[] = {
      {-3, 0, true},  {-5, 0, true},   {-6, 0, false}, {0, 0, true},  {600, 0, true},
      {-13 * 60, 0, false},  // the day before
      {35, 1, false},  // a clock an hour ahead makes a 35-minute lead an older copy
      {62, 1, true},   {-64, -1, true}, {-66, -1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithinDateTolerance(local, remote(c.remoteMinutes), c.offsetHours, 5), c.within)
        << c.remoteMinutes << " minutes, offset " << c.offsetHours;
}

TEST(PublishRules, MediumDateTime) {
  // Day and year are two digits and the month is abbreviated. The time is built from minutes since
  // midnight, so 7 shows as 00:07.
  EXPECT_EQ(MediumDateTime({DateSerial(2001, 12, 11), 17 * 60 + 50}), "11-Dec-01 : 17:50");
  EXPECT_EQ(MediumDateTime({DateSerial(2024, 1, 5), 7}), "05-Jan-24 : 00:07");
}

// The remote directory turns into backslashes with exactly one trailing backslash. A leading
// separator is kept, and an empty directory stays empty.
TEST(PublishRules, SessionItemFromSettings) {
  struct Case {
    const char* remoteDir;
    const char* remoteFolder;
  } cases[] = {{"", ""}, {"/www/cal", "\\www\\cal\\"}, {"www/cal/", "www\\cal\\"},
               {"\\pub", "\\pub\\"}};
  PublishSettings settings;
  settings.server = "ftp.example.org";
  settings.password = std::string(40, 'p');
  settings.updateCriteria = 1;
  for (const Case& c : cases) {
    settings.remoteDir = c.remoteDir;
    // The HTML path carries spaces on both sides. The expected local folder is trimmed, with the
    // file name removed and the trailing slash kept.
    const SessionItem item = BuildSessionItem(settings, " /home/club/web/calendar.htm ");
    EXPECT_EQ(item.remoteFolder, c.remoteFolder) << c.remoteDir;
    EXPECT_EQ(item.localFolder, "/home/club/web/");
    // With updateCriteria set to 1, the item does not compare dates.
    EXPECT_FALSE(item.compareDates);
    EXPECT_EQ(item.password, settings.password);  // never cut: a cut one cannot log in
    EXPECT_EQ(item.dateTolerance, 5);
    EXPECT_EQ(item.name, "");
  }
}

TEST(PublishRules, OverallBar) {
  PublishWindowState window;
  ScriptedHost host;
  // Percent is done * 100 / total rounded down: 1/3 gives 33, 12/25 gives 48 and 13/25 gives 52.
  // White text starts at 50 percent.
  struct Step {
    long done, total;
    int percent;
    bool white;
  } steps[] = {{1, 3, 33, false}, {12, 25, 48, false}, {13, 25, 52, true},
               {4, 3, 52, true},  // beyond the whole: the bar keeps its value
               {1, 0, 52, true}};
  for (const Step& s : steps) {
    UpdateTotalProgress(window, host, s.done, s.total);
    EXPECT_EQ(window.overall.percent, s.percent) << s.done << "/" << s.total;
    EXPECT_EQ(window.overall.whiteText, s.white) << s.done << "/" << s.total;
  }
  // The per-file bar also switches to white text at 50, not at 49.
  ShowFileProgress(window, 49);
  EXPECT_FALSE(window.perFile.whiteText);
  ShowFileProgress(window, 50);
  EXPECT_TRUE(window.perFile.whiteText);
  // ClearFullFileBar leaves a bar below 100 alone and resets only a full bar to 0, along with its
  // white text.
  ClearFullFileBar(window);
  EXPECT_EQ(window.perFile.percent, 50);
  ShowFileProgress(window, 100);
  ClearFullFileBar(window);
  EXPECT_EQ(window.perFile.percent, 0);
  EXPECT_FALSE(window.perFile.whiteText);
}

TEST(PublishRules, LocalFolderListing) {
  TempHome home;
  const std::string folder = home / "web/";
  // A folder that does not exist yet gives a listing that is not ok, rather than an empty ok one.
  EXPECT_FALSE(ListLocalFiles(folder).ok);
  for (const char* name : {"b.htm", "A.gif", ".hidden", "sub/inner.htm"}) WriteFile(folder + name, "x");
  const LocalFolderListing listing = ListLocalFiles(folder);
  ASSERT_TRUE(listing.ok);
  // Only top-level files are listed. ".hidden" and the file in "sub/" are left out, and each entry
  // is the folder followed by the name.
  EXPECT_EQ(listing.files, (Names{folder + "A.gif", folder + "b.htm"}));
  const auto facts = ReadLocalFileFacts(folder + "b.htm");
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->size, 1u);
  // A file that does not exist gives no facts.
  EXPECT_FALSE(ReadLocalFileFacts(folder + "gone.htm"));
}

class PublishProjectRules : public PublishTest {};

TEST_F(PublishProjectRules, SettingsAreReadAndBounded) {
  // Each value is out of bounds or untrimmed: retry 300, a negative wait, a server name with
  // spaces.
  SetFtp({{"ftp server", " ftp.example.org "}, {"ftp retry", "300"}, {"ftp retry wait", "-4"},
          {"ftp timeout", "0"}, {"ftp remote port", "2121"}, {"ftp time offset", "-3"}});
  PublishSettings s = ReadPublishSettings(ctx.ProjectDatabase);
  EXPECT_EQ(s.server, "ftp.example.org");
  // The retry wait of -4 is raised to 0. A timeout of 0 is kept as it is.
  EXPECT_EQ(s.retry, 99);  // the most the project's range allows
  EXPECT_EQ(s.retryWait, 0);
  EXPECT_EQ(s.timeout, 0);
  EXPECT_EQ(s.port, 2121);
  EXPECT_EQ(s.timeOffset, -3);
  // No login or password is set here, so the login settings are incomplete.
  EXPECT_FALSE(HasLoginSettings(s));
  struct Case {
    const char* sql;  // what the field holds
    bool calFilesOnly;
  } cases[] = {{"NULL", true}, {"0", false}, {"-1", true}};
  for (const Case& c : cases) {
    ctx.ProjectDatabase.Exec("UPDATE \"pref ftp\" SET \"ftp cal files only\" = " +
                             std::string(c.sql));
    EXPECT_EQ(ReadPublishSettings(ctx.ProjectDatabase).calFilesOnly, c.calFilesOnly) << c.sql;
  }
}

TEST_F(PublishProjectRules, UsedFileNamesInTheirOrder) {
  Database& db = ctx.ProjectDatabase;
  // Template pictures are given with folders, spaces, an empty string and a NULL, to show how each
  // becomes a used name.
  db.Exec("UPDATE \"pref template\" SET \"Day Back\" = ' /t/dayback.gif ', \"Month Back\" = "
          "'/t/mback.jpg', \"View Next\" = '', \"View Prev\" = NULL, \"View Cal\" = 'vcal.gif', "
          "\"View Scroll\" = 'vs.gif', \"Today\" = 'today.gif', \"Go Home\" = 'home.gif', "
          "\"Today X\" = 'tx.gif', \"Month Scroll\" = 'ms.gif', \"Go Top\" = 'top.gif'");
  // The last generation's occurrences: a picture shown twice, one not shown.
  const std::pair<bool, const char*> occurrences[] = {
      {true, "/pics/party.gif"}, {false, "/pics/hidden.gif"}, {true, "/pics/party.gif"}};
  // Rows go into EventsTemp, which holds the last generation's occurrences. The picture of the row
  // with Use Graphic false is left out.
  for (const auto& [useGraphic, graphic] : occurrences) {
    Statement insert = db.Prepare(
        "INSERT INTO EventsTemp (\"Full Name\", \"Use Graphic\", Graphic) VALUES ('x', ?, ?)");
    insert.BindBool(1, useGraphic).Bind(2, graphic);
    insert.Run();
  }
  CalendarPreferences prefs;
  prefs.HtmlFile = "/home/club/web/calendar.htm";
  prefs.CalendarLogo = "/pics/logo.png";
  prefs.MonthGraphic[3] = "/pics/march.jpg";
  prefs.MonthGraphic[4] = "  ";
  // The order is fixed. It starts with "clogo.gif", then the template names stripped of folders
  // and spaces. The empty and NULL fields keep their places as "", and gray.gif and clear.gif sit
  // between them. Then come the HTML page, the logo and the shown event picture once, although it
  // occurs twice. Last is the month picture, with the blank one dropped.
  const Names used = {"clogo.gif", "dayback.gif", "mback.jpg", "", "", "vcal.gif", "vs.gif",
                      "today.gif", "home.gif", "gray.gif", "tx.gif", "ms.gif", "clear.gif",
                      "top.gif", "calendar.htm", "logo.png", "party.gif", "march.jpg"};
  EXPECT_EQ(UsedFileNames(db, prefs), used);

  // The lookup the run uses answers the same, whatever the letter case; the events'
  // pictures are read when first needed.
  UsedFileNameLookup lookup(db, prefs);
  for (const char* name : {"PARTY.GIF", "Party.gif", "MARCH.JPG", "Calendar.htm", "CLEAR.GIF"})
    EXPECT_TRUE(lookup.Contains(name)) << name;
  for (const char* name : {"hidden.gif", "notes.txt", "party"})
    EXPECT_FALSE(lookup.Contains(name)) << name;
  // Every non-empty name of the list must also be in the lookup. The empty placeholders are
  // skipped.
  for (const std::string& name : used) {
    if (!name.empty()) {
      EXPECT_TRUE(lookup.Contains(name)) << name;
    }
  }
}

}  // namespace
}  // namespace qc::test
