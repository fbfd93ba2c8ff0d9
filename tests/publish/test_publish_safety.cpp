// Publish runs that must leave the live site as it is: a remote folder the server refuses,
// names no command can carry, secrets typed into the server field, a cancel while waiting
// for a retry, a local folder a generation left unfinished, and a pages folder that holds
// the project itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "generator/output_record.h"
#include "project/project_lock.h"
#include "port_relay.h"
#include "publish_fixture.h"
#include "support/cli_runner.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

const std::string kWindowWarning =
    "Errors have occured during the publish process, please check the logs for details";

class PublishSafetyTest : public PublishTest {
 protected:
  int CountStartingWith(const std::string& head) const {
    const Names run = LastRun();
    return static_cast<int>(std::count_if(run.begin(), run.end(), [&](const std::string& entry) {
      return entry.rfind(head, 0) == 0;
    }));
  }
  bool Shown(const std::string& text) const {
    const Names shown = host_.MessageTexts();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }
};

TEST_F(PublishSafetyTest, ARemoteFolderTheServerRefusesStopsTheItem) {
  for (const char* reply : {"451 Requested action aborted: local error.",
                            "502 Command not implemented.", "421 Too many users."}) {
    SCOPED_TRACE(reply);
    FtpServerOptions options;
    options.replies = {{"CWD /www/cal", reply}};
    StartServer("/www/cal", options);
    SetFtp({{"ftp delete old", "-1"}});
    fs::create_directories(Remote("www/cal"));
    WriteFile(Remote("www/ca012000.htm"), "a page of another calendar");
    Local("calendar.htm", "<html>start</html>");
    Local("ca032024.htm", "<html>march</html>");

    const PublishOutcome outcome = Publish();
    EXPECT_EQ(outcome.errorCount, 1) << Log();
    EXPECT_TRUE(Logged("Can not change to directory cal: Skipping  and trying next session item"))
        << Log();
    EXPECT_TRUE(Logged("Cause: the server replied \"" + std::string(reply) + "\"")) << Log();
    // Nothing went to the parent, nothing was taken from it.
    EXPECT_EQ(RemoteNames("www"), Names{"ca012000.htm"});
    EXPECT_TRUE(RemoteNames("www/cal").empty());
    EXPECT_EQ(ServerCount("STOR"), 0);
    EXPECT_EQ(ServerCount("DELE"), 0);
    fs::remove_all(Remote("www"));
  }
}

TEST_F(PublishSafetyTest, ARemoteFolderWithAControlCharacterIsRefusedBeforeConnecting) {
  StartServer();
  Local("calendar.htm", "<html>start</html>");
  for (const char* folder : {"www\ncal", "/www/cal\r\nDELE calendar.htm", "www\tcal", "www\x7f"}) {
    SCOPED_TRACE(folder);
    SetFtp({{"ftp remote dir", folder}});
    const PublishOutcome outcome = Publish();
    EXPECT_EQ(outcome.errorCount, 1);
    EXPECT_TRUE(Logged("The remote folder of this calendar holds a line break or another control "
                       "character; correct it in the calendar preferences: Skipping  and trying "
                       "next session item"))
        << Log();
    EXPECT_EQ(CountStartingWith("Connecting to: "), 0);
  }
  EXPECT_EQ(server_->LoginCount(), 0);
}

TEST_F(PublishSafetyTest, LoginAndPasswordInTheServerFieldAreRefusedAndNeverRepeated) {
  StartServer();
  Local("calendar.htm", "<html>start</html>");
  const std::string host = "127.0.0.1";
  for (const std::string& server :
       {"ftp://alice:hunter2@" + host, "ftps://alice:hunter2@" + host,
        "sftp://alice:hunter2@" + host + "/", "alice:hunter2@" + host}) {
    SCOPED_TRACE(server);
    SetFtp({{"ftp server", server}});
    const PublishOutcome outcome = Publish();
    EXPECT_EQ(outcome.errorCount, 1);
    EXPECT_TRUE(Logged(std::string(kServerUserInformationRefusal) +
                       ": Skipping  and trying next session item"))
        << Log();
    for (const std::string& report : outcome.errorReports)
      EXPECT_EQ(report.find("hunter2"), std::string::npos) << report;
  }
  EXPECT_EQ(server_->LoginCount(), 0);
  EXPECT_EQ(Log().find("hunter2"), std::string::npos) << Log();

  // The same from a terminal: neither its output nor its errors repeat the password.
  UseCliClock(ctx);
  CloseProject(ctx);
  const CliResult cli = RunCli("publish " + (home_ / "club.qlf"));
  EXPECT_EQ(cli.exitCode, 1) << cli.output;
  EXPECT_NE(cli.output.find(kServerUserInformationRefusal), std::string::npos) << cli.output;
  EXPECT_EQ((cli.output + cli.errors).find("hunter2"), std::string::npos) << cli.output;
}

TEST_F(PublishSafetyTest, AListedNameWithALineBreakIsSkippedAndTheRestSynchronised) {
  StartServer();
  SetFtp({{"ftp delete old", "-1"}});
  WriteFile(Remote("home/alice/ca012000.htm\nca022000.htm"), "a name of two lines");
  WriteFile(Remote("home/alice/ca032000.htm"), "a stale page");
  Local("calendar.htm", "<html>start</html>");
  Local("ca032024.htm", "<html>march</html>");

  const PublishOutcome outcome = Publish();
  EXPECT_EQ(outcome.errorCount, 0) << Log();
  EXPECT_EQ(outcome.filesTransferred, 2);
  EXPECT_EQ(outcome.filesDeleted, 1);
  EXPECT_EQ(RemoteNames("home/alice"),
            (Names{"ca012000.htm\nca022000.htm", "ca032024.htm", "calendar.htm"}));
  EXPECT_TRUE(Logged("Remote file skipped, its name holds a line break: "
                     "ca012000.htm?ca022000.htm"))
      << Log();
}

TEST_F(PublishSafetyTest, CancelDuringARetryWaitStopsAtOnce) {
  autoRun_ = false;
  const fs::path listing = home_.path() / "listing.txt";
  WriteFile(listing, "this is no listing at all\r\n");
  struct Case {
    const char* what;
    bool serverUp;
    const char* waiting;
  } cases[] = {
      {"waiting to connect again", false, "Waiting 30 seconds before another attempt"},
      {"waiting to recover", true, "Waiting 30 seconds for recovery attempt 1 of 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PortRelay nothingListens;
    if (c.serverUp) {
      FtpServerOptions options;
      options.listingFile = listing.string();
      StartServer("", options);
    } else {
      PointAt(nothingListens.port());
    }
    SetFtp({{"ftp retry", "2"}, {"ftp retry wait", "30"}});
    Local("calendar.htm", "<html>start</html>");
    host_.entries.clear();
    host_.ScriptAnswers({Answer::No});  // no generation first
    int pumpsAfterCancel = 0;
    host_.onPump = [&](int) {
      if (ctx.flags.CancelRequested) {
        ++pumpsAfterCancel;
      } else if (!window_.echo.entries.empty() && window_.echo.entries.back() == c.waiting) {
        ctx.flags.CancelRequested = true;
      }
    };
    const PublishOutcome outcome = Publish();
    host_.onPump = nullptr;
    EXPECT_TRUE(outcome.cancelled);
    // The wait did not run out, and no further attempt was made.
    EXPECT_LT(pumpsAfterCancel, 30 / PumpedClockHost::kSecondsPerPump);
    EXPECT_EQ(CountStartingWith("Connecting to: "), 1);
    if (c.serverUp) {
      EXPECT_EQ(server_->LoginCount(), 1);
    }
    EXPECT_TRUE(Logged("User request to cancel session transfer.")) << Log();
    EXPECT_FALSE(Shown(kWindowWarning));
  }
}

TEST_F(PublishSafetyTest, AFolderAGenerationLeftUnfinishedKeepsTheLastCompletePages) {
  struct Case {
    const char* what;
    bool marked;               // a generation began and did not complete
    const char* record;        // the last complete generation's files; nullptr: no record
    bool staleDeleted;
  } cases[] = {
      {"a finished folder of an older build", false, nullptr, true},
      {"a finished folder", false, "calendar.htm\nca012000.htm\n", true},
      {"unfinished, the stale page made by the last complete run", true,
       "calendar.htm\nCA012000.HTM\n", false},
      {"unfinished, the stale page not made by it", true, "calendar.htm\n", true},
      {"unfinished, no record of a complete run", true, nullptr, false},
  };
  StartServer();
  SetFtp({{"ftp delete old", "-1"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home_.path() / "html");
    Local("calendar.htm", "<html>start</html>");
    if (c.marked) Local(kGenerationMarkName, "");
    if (c.record) Local(kCompleteRecordName, c.record);
    WriteFile(Remote("home/alice/ca012000.htm"), "a live page");

    PublishOptions forced;  // an unfinished folder is published only when forced
    forced.force = true;
    const PublishOutcome outcome = Publish({}, forced);
    EXPECT_EQ(outcome.errorCount, 0) << Log();
    EXPECT_EQ(fs::exists(Remote("home/alice/ca012000.htm")), !c.staleDeleted) << Log();
    // The generation's own files are never published.
    EXPECT_EQ(RemoteNames("home/alice"),
              c.staleDeleted ? Names{"calendar.htm"} : (Names{"ca012000.htm", "calendar.htm"}));
  }
}

TEST_F(PublishSafetyTest, AProjectItsBackupsAndItsLockAreNeverPublishedNorDeleted) {
  // The pages go to the project's own folder, and every file there counts.
  StartServer();
  SetFtp({{"ftp cal files only", "0"}, {"ftp delete old", "-1"}});
  ctx.CalendarPreferences.HtmlFile = home_ / "calendar.htm";
  WriteFile(home_.path() / "calendar.htm", "<html>start</html>");
  WriteFile(home_.path() / "ca032024.htm", "<html>march</html>");
  const std::string project = home_ / "club.qlf";
  ProjectLock lock;
  ASSERT_TRUE(lock.Acquire(project));
  for (const char* copy : {"club.bcl", "102club.bak", "CLUB.BCL", "~backup.tmp",
                           "old-calendar.dat"})  // a project under any name
    fs::copy_file(project, home_.path() / copy);
  WriteFile(home_.path() / "club.qlf-journal", "what a transaction changes");
  // Uploads of an older build stay, whether a local file has their name or not.
  WriteFile(Remote("home/alice/club.bcl"), "uploaded long ago");
  WriteFile(Remote("home/alice/last-year.bcl"), "uploaded long ago");

  const PublishOutcome outcome = Publish();
  EXPECT_EQ(outcome.errorCount, 0) << Log();
  const Names remote = RemoteNames("home/alice");
  const auto sent = [&](const std::string& name) {
    return std::find(remote.begin(), remote.end(), name) != remote.end();
  };
  for (const char* page : {"calendar.htm", "ca032024.htm", "clear.gif", "gray.gif"})
    EXPECT_TRUE(sent(page)) << page;
  for (const char* withheld : {"club.qlf", "club.qlf.lock", "102club.bak", "~backup.tmp",
                               "old-calendar.dat", "club.qlf-journal", "default.dat"})
    EXPECT_FALSE(sent(withheld)) << withheld;
  EXPECT_EQ(ReadFile(Remote("home/alice/club.bcl")), "uploaded long ago");
  EXPECT_EQ(ReadFile(Remote("home/alice/last-year.bcl")), "uploaded long ago");
  EXPECT_TRUE(Logged("Skipping " + ToLower(project) +
                     " - Reason: a calendar project, its backup or its lock is never published"))
      << Log();
  EXPECT_TRUE(Logged("last-year.bcl is a calendar project's file, file will not be deleted."))
      << Log();
}

}  // namespace
}  // namespace qc::test
