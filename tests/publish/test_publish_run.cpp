// Whole publish runs against a real FTP server: what reaches the server, what the log says.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "port_relay.h"
#include "publish/activity_echo.h"
#include "publish/publish_progress.h"
#include "publish_fixture.h"

namespace qc::test {
namespace {

using Names = std::vector<std::string>;

bool StartsWith(const std::string& text, const std::string& head) {
  // rfind starting at position 0 can match only at the very start, so this is a prefix test.
  return text.rfind(head, 0) == 0;
}

int CountStartingWith(const std::vector<std::string>& entries, const std::string& head) {
  int count = 0;
  for (const std::string& entry : entries) count += StartsWith(entry, head) ? 1 : 0;
  return count;
}

// The summary lines that end a run, from the hyphen line on.
Names Summary(const Names& run) {
  // The summary begins at the first line of 32 hyphens. If there is no such line, the result is
  // empty.
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (run[i] == "--------------------------------") return {run.begin() + static_cast<long>(i), run.end()};
  }
  return {};
}

// The entry that follows the first entry equal to line, or "" when there is none.
std::string EntryAfter(const Names& entries, const std::string& line) {
  // The loop stops one entry short, so a match on the last entry returns "" rather than reading
  // past the end.
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    if (entries[i] == line) return entries[i + 1];
  }
  return "";
}

// The line that follows a failure in the log when the server refuses for lack of rights.
const std::string kNotEnoughPrivileges = "Cause: the server replied \"550 Not enough privileges.\"";

// Compared exactly, in this order, against the messages shown after a run with errors. The
// spelling of "occured" is part of the expected text.
const std::string kAutoRunWarning =
    "There were errors during this automated publish session, check the log files for details";
const std::string kWindowWarning =
    "Errors have occured during the publish process, please check the logs for details";

class PublishRunTest : public PublishTest {
 protected:
  // Four files belong to the calendar. The upper-case "CA032024.HTM" shows the lower-casing of
  // remote names, and notes.txt belongs to no page.
  void CalendarFiles() {
    Local("calendar.htm", "<html>start</html>");
    Local("CA032024.HTM", "<html>march</html>");
    Local("ca04022024.htm", "<html>a day</html>");
    Local("clear.gif", "GIF89a");
    Local("notes.txt", "not the calendar's");
  }
};

TEST_F(PublishRunTest, FirstUploadThenOnlyWhatChanged) {
  StartServer();
  CalendarFiles();

  const PublishOutcome first = Publish();
  EXPECT_EQ(first.status, PublishOutcome::Status::Published);
  EXPECT_EQ(first.errorCount, 0) << Log();
  // Four files are transferred, not five, because notes.txt is skipped.
  EXPECT_EQ(first.filesTransferred, 4);
  // Stored under lower-cased names; a file that is not the calendar's stays at home.
  EXPECT_EQ(RemoteNames("home/alice"),
            (Names{"ca032024.htm", "ca04022024.htm", "calendar.htm", "clear.gif"}));
  EXPECT_EQ(ReadFile(Remote("home/alice/ca032024.htm")), "<html>march</html>");
  Names run = LastRun();
  ASSERT_GE(run.size(), 6u) << Log();
  // The first six entries of a run, in order. The folder in "Processing" is lower-cased.
  EXPECT_EQ((Names{run.begin(), run.begin() + 6}),
            (Names{"*******************************", "Starting transfer of calendar club.qlf",
                   "Connecting to: 127.0.0.1", "Connected.",
                   "Processing " + ToLower(home_ / "html/"),
                   "Changing remote directory to: /home/alice"}));
  for (const std::string& line :
       Names{"CA032024.HTM is used in this calendar, sending file.",
        "Sending " + LocalLower("ca032024.htm") + " as ca032024.htm",
        "Skipping " + LocalLower("notes.txt") + " - Reason: file is not used in this calendar",
        std::string("Disconnecting from: 127.0.0.1"), std::string("Disconnected.")})
    EXPECT_TRUE(Logged(line)) << line;
  EXPECT_EQ(Summary(run), (Names{"--------------------------------",
                                 "Remote publish of club.qlf complete", "4 files transferred",
                                 "No files deleted", "No errors detected",
                                 "*******************************"}));
  EXPECT_TRUE(host_.MessageTexts().empty());
  // The server's STOR count is cumulative. The outcome's commandCounts covers a single run only.
  EXPECT_EQ(ServerCount("STOR"), 4);

  // Nothing changed: one listing, no upload.
  const PublishOutcome second = Publish();
  EXPECT_EQ(second.errorCount, 0) << Log();
  EXPECT_EQ(second.filesTransferred, 0);
  EXPECT_EQ(ServerCount("STOR"), 4);
  // An unchanged run lists the folder once and sends nothing.
  EXPECT_EQ(second.commandCounts.at("LIST"), 1);
  EXPECT_EQ(second.commandCounts.count("STOR"), 0u);
  run = LastRun();
  EXPECT_EQ(CountStartingWith(run, "File dates within tolerance for "), 4) << Log();
  // 18 is the length of "<html>start</html>".
  EXPECT_TRUE(Logged("Local and remote file sizes match for calendar.htm size: 18"));
  EXPECT_TRUE(Logged("Skipping " + LocalLower("calendar.htm") +
                     " - File date and times within tolerance"));
  // Entry 2 of the summary is the transfer count line.
  EXPECT_EQ(Summary(run)[2], "No files transferred");

  // A changed file and a new one are sent; the rest stays.
  Local("calendar.htm", "<html>start, changed</html>");
  Local("ca05012024.htm", "<html>may</html>");
  const PublishOutcome third = Publish();
  EXPECT_EQ(third.errorCount, 0) << Log();
  EXPECT_EQ(third.filesTransferred, 2);
  EXPECT_EQ(ServerCount("STOR"), 6);
  EXPECT_EQ(ReadFile(Remote("home/alice/calendar.htm")), "<html>start, changed</html>");
  EXPECT_EQ(ReadFile(Remote("home/alice/ca05012024.htm")), "<html>may</html>");
  // The new content "<html>start, changed</html>" is 27 bytes, against 18 on the server.
  EXPECT_TRUE(Logged("Local and remote file sizes do not match for calendar.htm size: 27"));
  EXPECT_TRUE(Logged("ca05012024.htm does not exist on remote server - sending file"));
  EXPECT_EQ(Summary(LastRun())[2], "2 files transferred");
}

// Both contents are 17 bytes. In the first case, with update criteria 1 the equal size leaves the
// file alone. In the second, update-when-necessary 0 sends it anyway.
TEST_F(PublishRunTest, UpdateSettingsDecideWhatIsReplaced) {
  struct Case {
    const char* what;
    const char* updateWhenNecessary;
    const char* criteria;
    bool replaced;
    const char* line;
  } cases[] = {
      {"name and size: an equal size is never replaced", "-1", "1", false,
       "Skipping %s - Remote file unchanged"},
      {"every file is sent", "0", "1", true, "Sending %s as calendar.htm"},
  };
  StartServer();
  Local("calendar.htm", "<html>new!</html>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The remote file is rewritten before each case, because the second case replaces it.
    WriteFile(Remote("home/alice/calendar.htm"), "<html>old.</html>");
    SetFtp({{"ftp update when necessary", c.updateWhenNecessary}, {"ftp update criteria", c.criteria}});
    EXPECT_EQ(Publish().errorCount, 0) << Log();
    EXPECT_EQ(ReadFile(Remote("home/alice/calendar.htm")),
              c.replaced ? "<html>new!</html>" : "<html>old.</html>");
    std::string line = c.line;
    // The %s in the expected line becomes the lower-cased local path.
    line.replace(line.find("%s"), 2, LocalLower("calendar.htm"));
    EXPECT_TRUE(Logged(line)) << line;
  }
}

// ca012000.htm fits the calendar's page names, while notes.txt and other.gif do not. "old." is
// never acted on.
TEST_F(PublishRunTest, StaleRemoteFiles) {
  struct Case {
    const char* what;
    const char* calFilesOnly;
    Names remaining;
    int deleted;
  } cases[] = {
      {"only the calendar's own pages are deleted", "-1",
       {"calendar.htm", "notes.txt", "old.", "other.gif"}, 1},
      {"everything without a local copy is deleted", "0", {"calendar.htm", "old."}, 3},
  };
  StartServer();
  Local("calendar.htm", "<html>start</html>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The remote files are rewritten each case, because the previous case deleted some of them.
    for (const char* name : {"ca012000.htm", "notes.txt", "other.gif", "old."})
      WriteFile(Remote(std::string("home/alice/") + name), name);
    SetFtp({{"ftp delete old", "-1"}, {"ftp cal files only", c.calFilesOnly}});
    const PublishOutcome outcome = Publish();
    EXPECT_EQ(outcome.errorCount, 0) << Log();
    EXPECT_EQ(outcome.filesDeleted, c.deleted);
    // A name ending in "." is never acted upon, whatever the settings.
    EXPECT_EQ(RemoteNames("home/alice"), c.remaining);
    const Names run = LastRun();
    EXPECT_EQ(CountStartingWith(run, "Deleting unreferenced remote file: "), c.deleted);
    // The "only these files" note is logged only when calendar-files-only is on, that is in the
    // case with one deletion.
    EXPECT_EQ(CountStartingWith(run, "Only Quillion created files will be deleted."),
              c.deleted == 1 ? 1 : 0);
  }
  EXPECT_TRUE(Logged("notes.txt was not created by Quillion Creator, file will not be deleted."));
  EXPECT_TRUE(Logged("Deleting unreferenced remote file: ca012000.htm"));
}

// "ftp update when necessary" is 0, which sends every file. The skip of the leftover temporary
// file must therefore come from its name alone.
TEST_F(PublishRunTest, LeftoverOfAnInterruptedPageWriteIsNeverSent) {
  StartServer();
  Local("calendar.htm", "<html>start</html>");
  // What a kill between writing a page's temporary file and renaming it leaves behind, and
  // a copy of it that a careless upload once put on the server.
  Local("~qc123456789.tmp", "<html>half a pa");
  WriteFile(Remote("home/alice/~qc123456789.tmp"), "uploaded long ago");
  // A name of the user's that only looks alike.
  Local("~qcdraft.tmp", "the user's draft");
  struct Case {
    const char* what;
    const char* calFilesOnly;
    Names remaining;
  } cases[] = {
      {"only the calendar's own files", "-1", {"calendar.htm", "~qc123456789.tmp"}},
      {"every file", "0", {"calendar.htm", "~qc123456789.tmp", "~qcdraft.tmp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetFtp({{"ftp cal files only", c.calFilesOnly}, {"ftp update when necessary", "0"},
            {"ftp delete old", "-1"}});
    const PublishOutcome outcome = Publish();
    EXPECT_EQ(outcome.errorCount, 0) << Log();
    EXPECT_EQ(outcome.filesDeleted, 0);
    EXPECT_EQ(RemoteNames("home/alice"), c.remaining);
    // The remote copy keeps its old content, which shows nothing was uploaded over it.
    EXPECT_EQ(ReadFile(Remote("home/alice/~qc123456789.tmp")), "uploaded long ago");
    EXPECT_EQ(CountStartingWith(LastRun(), "Skipping " + LocalLower("~qc123456789.tmp") +
                                               " - Reason: file is not used in this calendar"),
              1)
        << Log();
  }
}

TEST_F(PublishRunTest, RemoteNamesReachTheLogWithoutControlCharacters) {
  StartServer();
  Local("calendar.htm", "<html>start</html>");
  // The name carries an escape byte but still fits the page pattern, so it is deleted. In the log
  // the byte appears as "?".
  WriteFile(Remote("home/alice/ca01\x1b[2J2000.htm"), "old page");
  SetFtp({{"ftp delete old", "-1"}});
  EXPECT_EQ(Publish().filesDeleted, 1) << Log();
  EXPECT_TRUE(Logged("Deleting unreferenced remote file: ca01?[2J2000.htm")) << Log();
  // No escape byte appears anywhere in the log.
  EXPECT_EQ(Log().find('\x1b'), std::string::npos);
}

// An existing but empty folder is a valid listing. Every remote page is stale and is deleted.
TEST_F(PublishRunTest, EmptyLocalFolderMakesEveryRemoteFileStale) {
  StartServer();
  std::filesystem::create_directories(home_.path() / "html");
  WriteFile(Remote("home/alice/ca012000.htm"), "old page");
  SetFtp({{"ftp delete old", "-1"}});
  const PublishOutcome outcome = Publish();
  EXPECT_EQ(outcome.errorCount, 0) << Log();
  EXPECT_EQ(outcome.filesDeleted, 1);
  EXPECT_FALSE(std::filesystem::exists(Remote("home/alice/ca012000.htm")));
}

// A missing folder is an error, not an empty listing. Nothing is deleted, and it is counted once
// although retry is 1. The double space in the expected line is part of the exact text.
TEST_F(PublishRunTest, MissingLocalFolderDeletesNothing) {
  StartServer();
  WriteFile(Remote("home/alice/ca012000.htm"), "old page");
  SetFtp({{"ftp delete old", "-1"}, {"ftp retry", "1"}});
  const PublishOutcome outcome = Publish();
  EXPECT_EQ(outcome.filesDeleted, 0);
  EXPECT_TRUE(std::filesystem::exists(Remote("home/alice/ca012000.htm")));
  EXPECT_EQ(outcome.errorCount, 1);
  EXPECT_TRUE(Logged("The local folder " + (home_ / "html/") +
                     " does not exist: Skipping  and trying next session item"))
      << Log();
}

TEST_F(PublishRunTest, RemoteFoldersAreCreatedWhenMissing) {
  struct Case {
    const char* remoteDir;
    const char* reached;  // relative to the server's root
  } cases[] = {{"/www/cal", "www/cal"}, {"www/cal", "home/alice/www/cal"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remoteDir);
    StartServer(c.remoteDir);
    Local("calendar.htm", "<html>start</html>");
    EXPECT_EQ(Publish().errorCount, 0) << Log();
    EXPECT_EQ(RemoteNames(c.reached), Names{"calendar.htm"});
    const Names run = LastRun();
    // Two folders are missing, www and cal, so there are two creation lines and two MKD commands.
    EXPECT_EQ(CountStartingWith(run, "Directory does not exist, creating and changing to: "), 2);
    EXPECT_EQ(ServerCount("MKD"), 2);
    // Once there, the folders are only entered.
    EXPECT_EQ(Publish().errorCount, 0) << Log();
    // The MKD count is unchanged after the second run, so existing folders are only entered.
    EXPECT_EQ(ServerCount("MKD"), 2);
    EXPECT_EQ(CountStartingWith(LastRun(), "Directory does not exist"), 0);
  }
  EXPECT_TRUE(Logged("Changing remote directory to: /"));
  EXPECT_TRUE(Logged("Directory does not exist, creating and changing to: www"));
}

TEST_F(PublishRunTest, WrongPasswordIsReportedNeverShown) {
  StartServer();
  SetFtp({{"ftp password", "hunter2-wrong"}});
  Local("calendar.htm", "<html>start</html>");
  const PublishOutcome outcome = Publish();
  // A failed login still ends with status Published. The failure shows only as one error, the
  // summary and both warnings.
  EXPECT_EQ(outcome.status, PublishOutcome::Status::Published);
  EXPECT_EQ(outcome.errorCount, 1);
  EXPECT_EQ(Summary(LastRun()),
            (Names{"--------------------------------", "Remote publish of club.qlf complete",
                   "No files transferred", "No files deleted", "1 Errors occurred, details follow:",
                   "Server login failed: check login name and password: Skipping  and trying "
                   "next session item",
                   "*******************************"}));
  EXPECT_EQ(host_.MessageTexts(), (Names{kAutoRunWarning, kWindowWarning}));
  // No part of the wrong password appears in the log.
  EXPECT_EQ(Log().find("hunter2"), std::string::npos);
  EXPECT_TRUE(RemoteNames("home/alice").empty());
}

TEST_F(PublishRunTest, UnreachableServerIsTriedRetryCountMoreTimes) {
  // Every connection to this port is refused.
  const PortRelay nothingListens;  // refuses every connection, and keeps its port ours
  PointAt(nothingListens.port());
  SetFtp({{"ftp retry", "2"}});
  Local("calendar.htm", "<html>start</html>");
  const PublishOutcome outcome = Publish();
  // A retry count of 2 means three attempts. That gives three errors, three connection lines and
  // two waits between them.
  EXPECT_EQ(outcome.errorCount, 3);
  const Names run = LastRun();
  EXPECT_EQ(CountStartingWith(run, "Connecting to: "), 3);
  EXPECT_EQ(CountStartingWith(run, "Waiting 1 seconds before another attempt"), 2);
  // Each failure line is followed by its cause.
  const std::string cause = "Cause: cannot connect to 127.0.0.1 port " +
                            std::to_string(nothingListens.port()) + ": Connection refused";
  EXPECT_EQ(CountStartingWith(run, cause), 3) << Log();
  // The cause line directly follows the final "Skipping" failure.
  EXPECT_EQ(EntryAfter(run, "cannot connect to server: Skipping  and trying next session item"),
            cause);
  const Names summary = Summary(run);
  // The summary from entry 4 onward is the error header, then one line per error in the order they
  // happened.
  EXPECT_EQ((Names{summary.begin() + 4, summary.end()}),
            (Names{"3 Errors occurred, details follow:",
                   "cannot connect to server: Retrying  in 1 seconds.",
                   "cannot connect to server: Retrying  in 1 seconds.",
                   "cannot connect to server: Skipping  and trying next session item",
                   "*******************************"}));
}

TEST_F(PublishRunTest, ServerThatComesUpDuringTheWaitIsUsed) {
  FtpTestServer& server = StartServer();
  PortRelay relay;
  PointAt(relay.port());
  SetFtp({{"ftp retry", "2"}});
  Local("calendar.htm", "<html>start</html>");
  bool opened = false;
  // On each pump, once the echo's last entry is a "Waiting " line, the relay is opened to the real
  // server. The flag makes this happen only once.
  host_.onPump = [&](int) {
    if (!opened && !window_.echo.entries.empty() &&
        StartsWith(window_.echo.entries.back(), "Waiting ")) {
      relay.Open(server.port());
      opened = true;
    }
  };
  const PublishOutcome outcome = Publish();
  // The refused first attempt counts as one error. The second attempt logs in once and uploads the
  // file.
  EXPECT_EQ(outcome.errorCount, 1) << Log();
  EXPECT_EQ(outcome.filesTransferred, 1);
  EXPECT_EQ(RemoteNames("home/alice"), Names{"calendar.htm"});
  EXPECT_EQ(CountStartingWith(LastRun(), "Connecting to: "), 2);
  EXPECT_EQ(server.LoginCount(), 1);
}

TEST_F(PublishRunTest, ServerStoppedInTheMiddleOfTheSession) {
  FtpServerOptions options;
  // The server dies on the second STOR. Uploads follow the order of the names, so the first file
  // is sent and ca04022024.htm fails.
  options.dieOn = "STOR:2";
  FtpTestServer& server = StartServer("", options);
  SetFtp({{"ftp retry", "1"}});
  CalendarFiles();
  const PublishOutcome outcome = Publish();
  EXPECT_TRUE(server.WaitForExit());
  EXPECT_EQ(outcome.filesTransferred, 1);
  const Names summary = Summary(LastRun());
  // The summary has eight entries: four lines of counts and header, the error header, two errors
  // and the closing stars.
  ASSERT_EQ(summary.size(), 8u) << Log();
  EXPECT_EQ(summary[4], "2 Errors occurred, details follow:");
  EXPECT_EQ(summary[5], "Can not upload file " + (home_ / "html/ca04022024.htm") +
                            " as ca04022024.htm: Retrying  in 1 seconds.");
  EXPECT_EQ(summary[6], "cannot connect to server: Skipping  and trying next session item");
  // After the upload failure, a recovery attempt waits and then cannot connect to the stopped
  // server.
  EXPECT_TRUE(Logged("Waiting 1 seconds for recovery attempt 1 of 1"));
}

TEST_F(PublishRunTest, FolderTheUserMayNotWrite) {
  struct Case {
    const char* remoteDir;
    std::string error;
  } cases[] = {
      {"/www", "Can not upload file " + (home_ / "html/calendar.htm") +
                   " as calendar.htm: Skipping  and trying next session item"},
      {"/www/cal", "Unable to create remote directory cal: Skipping  and trying next session item"},
  };
  FtpServerOptions options;
  options.readOnlyFolders = {"www"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remoteDir);
    StartServer(c.remoteDir, options);
    Local("calendar.htm", "<html>start</html>");
    const PublishOutcome outcome = Publish();
    EXPECT_EQ(outcome.errorCount, 1);
    const Names run = LastRun();
    // Entry 5 of the summary is the first error detail.
    EXPECT_EQ(Summary(run).at(5), c.error) << Log();
    // The server's refusal stands in the log next to the failure; the summary keeps its form.
    EXPECT_EQ(EntryAfter(run, c.error), kNotEnoughPrivileges) << Log();
    // Nothing reaches the read-only folder in either case.
    EXPECT_TRUE(RemoteNames("www").empty());
  }
}

TEST_F(PublishRunTest, UnreadableListingFailsTheAttempt) {
  const std::filesystem::path listing = home_.path() / "listing.txt";
  // The server sends this text as its listing, which cannot be parsed.
  WriteFile(listing, "this is no listing at all\r\n");
  FtpServerOptions options;
  options.listingFile = listing.string();
  StartServer("", options);
  SetFtp({{"ftp retry", "1"}});
  Local("calendar.htm", "<html>start</html>");
  const PublishOutcome outcome = Publish();
  EXPECT_EQ(outcome.filesTransferred, 0);
  const Names summary = Summary(LastRun());
  const std::string listingError =
      "Error getting remote file information: 22052 : unexpected server error for ";
  // With retry 1 there are two attempts. Each adds a listing error and a retrieval failure, so
  // there are four errors, and no STOR is ever sent.
  EXPECT_EQ((Names{summary.begin() + 4, summary.end()}),
            (Names{"4 Errors occurred, details follow:", listingError,
                   "unable to retrieve remote file list: Retrying  in 1 seconds.", listingError,
                   "unable to retrieve remote file list: Skipping  and trying next session item",
                   "*******************************"}))
      << Log();
  EXPECT_EQ(ServerCount("STOR"), 0);
}

TEST_F(PublishRunTest, CancelBeforeConnectingEndsTheSession) {
  StartServer();
  Local("calendar.htm", "<html>start</html>");
  // The first pump requests cancel, before any connection is made.
  host_.onPump = [this](int) { ctx.flags.CancelRequested = true; };
  const PublishOutcome outcome = Publish();
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(outcome.errorCount, 0);
  EXPECT_EQ(server_->LoginCount(), 0);
  const Names run = LastRun();
  EXPECT_EQ(CountStartingWith(run, "Connecting to: "), 0);
  // Entries 2 to 5 follow the two header lines. The cancel note comes first, then the summary with
  // no transfers.
  EXPECT_EQ((Names{run.begin() + 2, run.begin() + 6}),
            (Names{"User request to cancel session transfer.", "--------------------------------",
                   "Remote publish of club.qlf complete", "No files transferred"}));
}

TEST_F(PublishRunTest, WindowStateFollowsTheRun) {
  StartServer();
  CalendarFiles();
  EXPECT_EQ(Publish().errorCount, 0);
  const PublishWindowState& window = window_;
  // The caption starts with a space.
  EXPECT_EQ(window.caption, " Publish Calendar: Connected to 127.0.0.1");
  EXPECT_EQ(window.overall.percent, 100);
  EXPECT_TRUE(window.overall.whiteText);
  // Set back after each upload.
  EXPECT_EQ(window.perFile.percent, 0);
  // The list ends at the last transfer line; the summary went to the log only.
  EXPECT_EQ(window.echo.entries.back(), "Disconnected.");
  // The labels keep their last values. The current label shows the last file handled, notes.txt,
  // which is skipped.
  EXPECT_EQ(window.echo.totalLabel, "Total Activity: Transfer in progress.");
  EXPECT_EQ(window.echo.currentLabel, "Current Activity: Skipping notes.txt");
}

TEST_F(PublishRunTest, TheWindowIsServedWhileAFileIsUploading) {
  StartServer();
  // 4 << 20 is 4194304 bytes, large enough that pumps happen while the file is still uploading.
  Local("calendar.htm", std::string(4 << 20, 'x'));
  std::vector<int> shownAtPumps;
  host_.onPump = [&](int) { shownAtPumps.push_back(window_.perFile.percent); };
  EXPECT_EQ(Publish().errorCount, 0);
  // At least one pump must see the per-file bar strictly between 0 and 100.
  EXPECT_TRUE(std::any_of(shownAtPumps.begin(), shownAtPumps.end(),
                          [](int percent) { return percent > 0 && percent < 100; }));
}

}  // namespace
}  // namespace qc::test
