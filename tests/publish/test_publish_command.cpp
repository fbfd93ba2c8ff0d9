// quillion-cli publish and genpub, run as a scheduler runs them, against a real server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <string>

#include "publish_fixture.h"
#include "support/cli_runner.h"

namespace qc::test {
namespace {

class PublishCommandTest : public PublishTest {
 protected:
  // The command runs on a fixed day (the log read is that day's), while the server keeps
  // the real clock: their file dates cannot agree, so remote copies count as current by
  // name and size alone.
  PublishCommandTest() {
    UseCliClock(ctx);
    SetFtp({{"ftp update criteria", "1"}});
  }

  // The calendar as the command finds it on disk: its pages go to html/ beside it.
  void SaveAndClose() {
    Statement update = ctx.ProjectDatabase.Prepare(
        "UPDATE \"pref general\" SET \"html file\" = ?, \"html prefix\" = 'ca'");
    update.Bind(1, home_ / "html/calendar.htm");
    update.Run();
    CloseProject(ctx);
  }
  std::string Project() const { return home_ / "club.qlf"; }
};

TEST_F(PublishCommandTest, GenpubGeneratesAndPublishesThenPublishFindsNothingNew) {
  StartServer("/www/cal");
  SaveAndClose();
  const CliResult genpub = RunCli("genpub " + Project());
  EXPECT_EQ(genpub.exitCode, 0) << genpub.output;
  EXPECT_NE(genpub.output.find("HTML generation complete"), std::string::npos) << genpub.output;
  EXPECT_TRUE(std::filesystem::exists(Remote("www/cal/calendar.htm")));
  EXPECT_TRUE(std::filesystem::exists(Remote("www/cal/clear.gif")));
  // Every file the generation wrote is the calendar's own, so every one was sent; its
  // hidden record of the run stays at home.
  const auto generated = std::count_if(
      std::filesystem::directory_iterator(home_ / "html"), std::filesystem::directory_iterator(),
      [](const auto& entry) { return entry.path().filename().string().front() != '.'; });
  EXPECT_EQ(static_cast<long>(RemoteNames("www/cal").size()), generated);

  const CliResult publish = RunCli("publish " + Project());
  EXPECT_EQ(publish.exitCode, 0) << publish.output;
  EXPECT_NE(publish.output.find(": 0 files transferred, 0 files deleted, 0 errors."),
            std::string::npos)
      << publish.output;
}

TEST_F(PublishCommandTest, AGenerationThatFailsIsNeverPublished) {
  namespace fs = std::filesystem;
  StartServer("/www/cal");
  SetFtp({{"ftp delete old", "-1"}});
  SaveAndClose();
  ASSERT_EQ(RunCli("genpub " + Project()).exitCode, 0);
  const std::vector<std::string> live = RemoteNames("www/cal");
  const auto dated = std::find_if(live.begin(), live.end(), [](const std::string& name) {
    return name.size() > 2 && name.rfind("ca", 0) == 0 && std::isdigit(name[2]);
  });
  ASSERT_NE(dated, live.end());
  const std::string page = *dated;
  // The next generation cannot write this page: a folder stands under its name.
  fs::remove(home_ / ("html/" + page));
  fs::create_directory(home_ / ("html/" + page));
  const int sent = ServerCount("STOR");

  const CliResult genpub = RunCli("genpub " + Project());
  EXPECT_EQ(genpub.exitCode, 1) << genpub.output;
  EXPECT_NE(genpub.output.find(kPublishSkippedLine), std::string::npos) << genpub.output;
  EXPECT_EQ(RemoteNames("www/cal"), live);
  EXPECT_EQ(ServerCount("STOR"), sent);
  EXPECT_EQ(ServerCount("DELE"), 0);

  // Published on its own, the folder the failed generation left is refused: it may mix
  // new pages with old ones.
  WriteFile(Remote("www/cal/ca011999.htm"), "a page no generation made");
  const int logins = server_->LoginCount();
  for (const char* options : {"", "--dry-run "}) {
    const CliResult refused = RunCli(std::string("publish ") + options + Project(), false);
    EXPECT_EQ(refused.exitCode, 1) << refused.output << refused.errors;
    EXPECT_NE(refused.errors.find("The last generation of " + Project() +
                                  " did not complete, so its folder may hold new pages beside "
                                  "old ones; nothing was published. Generate it again, or give "
                                  "--force to publish the folder as it is.\n"),
              std::string::npos)
        << refused.errors;
  }
  EXPECT_TRUE(Logged(kUnfinishedFolderLine)) << Log();
  EXPECT_EQ(server_->LoginCount(), logins);
  EXPECT_TRUE(fs::exists(Remote("www/cal/ca011999.htm")));

  // Forced, it deletes none of the live pages the last complete generation made, and
  // still clears a page of no generation.
  const CliResult publish = RunCli("publish --force " + Project());
  EXPECT_EQ(publish.exitCode, 0) << publish.output;
  EXPECT_GT(ServerCount("STOR"), sent);
  EXPECT_TRUE(fs::exists(Remote("www/cal/" + page)));
  EXPECT_FALSE(fs::exists(Remote("www/cal/ca011999.htm")));
}

TEST_F(PublishCommandTest, FailuresEndWithAnExitCode) {
  struct Case {
    const char* what;
    bool server;
    const char* password;
    const char* said;
  } cases[] = {
      {"no settings", false, "", "is not set (calendar preferences); nothing was published."},
      {"wrong password", true, "not-the-secret", "ended with errors: 0 files transferred"},
      // The cause reaches the terminal, not only the log.
      {"wrong password's cause", true, "not-the-secret",
       "Server login failed: check login name and password: Skipping  and trying next session "
       "item Cause: the server replied \"530 Authentication failed.\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!ctx.ProjectDatabase.IsOpen()) {
      ASSERT_EQ(OpenProject(ctx, ctx.app.ProjectPath), ProjectStatus::Ok);
    }
    if (c.server) StartServer();
    SetFtp({{"ftp password", c.password}});
    SaveAndClose();
    Local("calendar.htm", "<html>start</html>");
    const CliResult result = RunCli("publish " + Project());
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find(c.said), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("not-the-secret"), std::string::npos);
    EXPECT_EQ(Log().find("not-the-secret"), std::string::npos);
  }
  EXPECT_EQ(RunCli("publish").exitCode, 2);
}

TEST_F(PublishCommandTest, DryRunPrintsEveryChangeThenTheRealRunMakesThem) {
  StartServer();
  SetFtp({{"ftp delete old", "-1"}});
  SaveAndClose();
  Local("calendar.htm", "<html>start</html>");
  WriteFile(Remote("home/alice/ca011999.htm"), "<html>old</html>");

  // The options may come before or after the project.
  for (const std::string& line : {"publish --dry-run " + Project(), "publish " + Project() + " --dry-run"}) {
    SCOPED_TRACE(line);
    const CliResult dry = RunCli(line);
    EXPECT_EQ(dry.exitCode, 0) << dry.output;
    EXPECT_NE(dry.output.find("upload calendar.htm (not on the server)\n"
                              "delete ca011999.htm (not in the local folder)\n"),
              std::string::npos)
        << dry.output;
    EXPECT_NE(dry.output.find(": 1 uploads and 1 deletions would be made; nothing on the server "
                              "was changed."),
              std::string::npos)
        << dry.output;
    EXPECT_EQ(RemoteNames("home/alice"), std::vector<std::string>{"ca011999.htm"});
  }

  const CliResult real = RunCli("publish " + Project());
  EXPECT_EQ(real.exitCode, 0) << real.output;
  EXPECT_NE(real.output.find(": 1 files transferred, 1 files deleted, 0 errors."), std::string::npos)
      << real.output;
  EXPECT_EQ(RemoteNames("home/alice"), std::vector<std::string>{"calendar.htm"});

  const CliResult forced = RunCli("publish --force " + Project());
  EXPECT_NE(forced.output.find(": 1 files transferred, 0 files deleted"), std::string::npos)
      << forced.output;
  // An option it does not know is refused, not taken for a file.
  EXPECT_EQ(RunCli("publish --dry-rum " + Project()).exitCode, 2);
  EXPECT_EQ(RunCli("publish --dry-run").exitCode, 2);
}

// A publish killed at any moment keeps in its log every file it has deleted from the
// server: here killed right after the server carried out its n-th deletion, before the
// client heard of it.
TEST_F(PublishCommandTest, APublishKilledAfterADeletionHasLoggedEveryDeletionDone) {
  namespace fs = std::filesystem;
  const std::vector<std::string> stale = {"ca011999.htm", "ca021999.htm", "ca031999.htm",
                                          "ca041999.htm", "ca051999.htm"};
  for (const int n : {1, 2, 5}) {
    SCOPED_TRACE("killed after deletion " + std::to_string(n));
    if (!ctx.ProjectDatabase.IsOpen()) {
      ASSERT_EQ(OpenProject(ctx, Project()), ProjectStatus::Ok);
    }
    FtpServerOptions options;
    options.answerWithheldAfter = "DELE:" + std::to_string(n);
    StartServer("", options);
    SetFtp({{"ftp delete old", "-1"}});
    SaveAndClose();
    Local("calendar.htm", "<html>start</html>");
    for (const std::string& name : stale) WriteFile(Remote("home/alice/" + name), "<html>old</html>");
    fs::remove(ctx.app.LogFilePath);

    CliProcess run("publish " + ShellQuoted(Project()));
    ASSERT_TRUE(server_->WaitForLog("answer withheld")) << server_->Log();
    run.Kill();
    run.Wait();
    std::vector<std::string> deleted;
    for (const std::string& name : stale)
      if (!fs::exists(Remote("home/alice/" + name))) deleted.push_back(name);
    EXPECT_EQ(deleted.size(), static_cast<std::size_t>(n));
    for (const std::string& name : deleted)
      EXPECT_TRUE(Logged("Deleting unreferenced remote file: " + name)) << name << "\n" << Log();
  }
}

}  // namespace
}  // namespace qc::test
