// The FTP client against a real pyftpdlib server on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "ftp_test_server.h"
#include "port_relay.h"
#include "server_process.h"
#include "publish/ftp_client.h"
#include "publish/ftp_error_codes.h"
#include "publish/remote_listing.h"

namespace qc {
namespace {

using test::ListingLines;

namespace fs = std::filesystem;
using test::FtpServerOptions;
using test::ReadFile;
using test::WriteFile;


using FtpClientTest = test::FtpSessionTest;

// Connect logs in, and QueryWorkingDirectory fills CurrentDirectory from the server, here the
// login directory /home/alice.
TEST_F(FtpClientTest, LogsInAndAnswersTheLoginDirectory) {
  StartServer();
  ASSERT_TRUE(client_.Connect()) << client_.LastErrorDetail();
  EXPECT_TRUE(client_.Connected());
  ASSERT_TRUE(client_.QueryWorkingDirectory());
  EXPECT_EQ(client_.CurrentDirectory(), "/home/alice");
  EXPECT_EQ(client_.LastError(), 0);
}

TEST_F(FtpClientTest, LoginFailuresGiveTheLoginCodeAndTheServersReply) {
  FtpServerOptions refusing;
  refusing.refuseLogins = true;
  // Both causes of a 530 reply, a wrong password and a server refusing everyone, must give
  // kFtpLoginFailed with the server's reply quoted word for word.
  for (const bool refuse : {false, true}) {
    SCOPED_TRACE(refuse ? "server refuses every login" : "wrong password");
    StartServer(refuse ? refusing : FtpServerOptions{});
    FtpSettings settings = server_->Settings();
    if (!refuse) settings.password = "wrong";
    client_.SetSettings(settings);
    EXPECT_FALSE(client_.Connect());
    EXPECT_EQ(client_.LastError(), kFtpLoginFailed);
    EXPECT_EQ(client_.LastErrorDetail(),
              refuse ? "the server replied \"530 Login refused by this test server.\""
                     : "the server replied \"530 Authentication failed.\"");
    EXPECT_FALSE(client_.Connected());
  }
}

TEST_F(FtpClientTest, UnreachableOrUnusableServers) {
  // Bound but not listening: connections are refused, and no other program can take it.
  const test::PortRelay nothingListens;
  const int refused = nothingListens.port();
  struct Case {
    const char* what;
    std::string host;
    int port;
    int code;
    std::string detail;
  };
  // Only the first case reaches a listening socket; host strings with a path, credentials or a
  // scheme, and the empty one, are refused as invalid names, and 70000 lies past the largest TCP
  // port, 65535.
  const std::vector<Case> cases = {
      {"nothing listens", "127.0.0.1", refused, kFtpCannotConnect,
       "cannot connect to 127.0.0.1 port " + std::to_string(refused) + ": Connection refused"},
      {"host with a path", "127.0.0.1/evil", 21, kFtpCannotResolve,
       "invalid host name \"127.0.0.1/evil\""},
      {"host with credentials", "user@127.0.0.1", 21, kFtpCannotResolve,
       "invalid host name \"user@127.0.0.1\""},
      {"scheme of no known protocol", "http://127.0.0.1", 21, kFtpCannotResolve,
       "invalid host name \"http://127.0.0.1\""},
      {"empty host", "", 21, kFtpCannotResolve, "invalid host name \"\""},
      {"port out of range", "127.0.0.1", 70000, kFtpInvalidParameter, "invalid port 70000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new client for each case, so no error or connection carries over from the case before.
    FtpClient client;
    FtpSettings settings;
    settings.host = c.host;
    settings.user = "alice";
    settings.password = "secret";
    settings.port = c.port;
    settings.timeoutSeconds = 5;
    client.SetSettings(settings);
    EXPECT_FALSE(client.Connect());
    EXPECT_EQ(client.LastError(), c.code);
    EXPECT_EQ(client.LastErrorDetail(), c.detail);
    EXPECT_FALSE(client.Connected());
  }
}

TEST_F(FtpClientTest, ChangesDirectoryAndCreatesMissingOnes) {
  StartServer();
  ASSERT_TRUE(client_.Connect());

  // A missing directory gives the code that makes the publish run create it; the session
  // stays usable for the MKD that follows.
  EXPECT_FALSE(client_.ChangeDirectory("/www"));
  EXPECT_EQ(client_.LastError(), kFtpCannotAccessRemote);
  EXPECT_TRUE(client_.Connected());
  // Clears the code the refused CWD left, so later checks see only what follows.
  client_.ClearLastError();
  ASSERT_TRUE(client_.ChangeDirectory("/")) << client_.LastErrorDetail();
  ASSERT_TRUE(client_.MakeDirectory("www"));
  ASSERT_TRUE(client_.ChangeDirectory("www"));
  ASSERT_TRUE(client_.MakeDirectory("cal"));
  ASSERT_TRUE(client_.ChangeDirectory("cal"));
  // Remote maps a server path to its folder on disk, so each MKD can be checked there directly.
  EXPECT_TRUE(fs::is_directory(Remote("www/cal")));
  ASSERT_TRUE(client_.QueryWorkingDirectory());
  EXPECT_EQ(client_.CurrentDirectory(), "/www/cal");

  // A refused change leaves the current directory where it was.
  EXPECT_FALSE(client_.ChangeDirectory("nope"));
  EXPECT_EQ(client_.LastError(), kFtpCannotAccessRemote);
  ASSERT_TRUE(client_.ChangeDirectory(".."));
  ASSERT_TRUE(client_.QueryWorkingDirectory());
  EXPECT_EQ(client_.CurrentDirectory(), "/www");

  // Relative paths start from the login directory.
  client_.Disconnect();
  ASSERT_TRUE(client_.Connect());
  ASSERT_TRUE(client_.MakeDirectory("site"));
  EXPECT_TRUE(fs::is_directory(Remote("home/alice/site")));
  // A second MKD of a folder that exists is refused with the same code as other refused remote
  // changes.
  EXPECT_FALSE(client_.MakeDirectory("site"));
  EXPECT_EQ(client_.LastError(), kFtpCannotAccessRemote);
}

TEST_F(FtpClientTest, UploadsListsAndDeletesFiles) {
  StartServer();
  std::string binary;
  // 40 rounds of every byte value, then CR LF and a bare LF: 10250 bytes that any text-mode
  // conversion or truncation would alter.
  for (int i = 0; i < 256 * 40; ++i) binary += static_cast<char>(i % 256);
  binary += "line\r\nend\n";
  const std::string local = Local("Picture.GIF", binary);
  std::vector<FtpProgress> progress;
  client_.SetProgressHandler([&](const FtpProgress& p) { progress.push_back(p); });

  ASSERT_TRUE(client_.Connect());
  // The remote name differs from the local one and holds a space, so the stored file must take the
  // name given here.
  ASSERT_TRUE(client_.PutFile("my picture.gif", local)) << client_.LastErrorDetail();
  EXPECT_EQ(ReadFile(Remote("home/alice/my picture.gif")), binary);
  ASSERT_FALSE(progress.empty());
  // The last report gives the full size as both bytes sent and length, at 100 percent; the loop
  // below checks that bytes never go down.
  EXPECT_EQ(progress.back().bytes, binary.size());
  EXPECT_EQ(progress.back().length, binary.size());
  EXPECT_EQ(progress.back().percent, 100);
  for (std::size_t i = 1; i < progress.size(); ++i) {
    EXPECT_GE(progress[i].bytes, progress[i - 1].bytes);
  }

  // A second STOR replaces the file.
  ASSERT_TRUE(client_.PutFile("my picture.gif", Local("small.htm", "<p>hi</p>")));
  // <p>hi</p> is 9 bytes, so one file of size 9 proves the second STOR replaced the first instead
  // of adding a file.
  const ParsedListing listed = ParseRemoteListing(ListingLines(client_));
  ASSERT_EQ(listed.files.size(), 1u);
  EXPECT_EQ(listed.files[0].name, "my picture.gif");
  EXPECT_EQ(listed.files[0].size, 9u);

  ASSERT_TRUE(client_.DeleteFile("my picture.gif"));
  EXPECT_FALSE(fs::exists(Remote("home/alice/my picture.gif")));
  // Deleting a file that is already gone fails with the code of any refused remote change.
  EXPECT_FALSE(client_.DeleteFile("my picture.gif"));
  EXPECT_EQ(client_.LastError(), kFtpCannotAccessRemote);
}

TEST_F(FtpClientTest, OneLoginServesTheWholeSession) {
  StartServer();
  ASSERT_TRUE(client_.Connect());
  ASSERT_TRUE(client_.QueryWorkingDirectory());
  ASSERT_TRUE(client_.ChangeDirectory("/"));
  // pub does not exist yet; this refused CWD must leave the session usable for the MKD after it.
  EXPECT_FALSE(client_.ChangeDirectory("pub"));
  ASSERT_TRUE(client_.MakeDirectory("pub"));
  ASSERT_TRUE(client_.ChangeDirectory("pub"));
  for (const char* name : {"a.htm", "b.htm", "c.gif"}) {
    ASSERT_TRUE(client_.PutFile(name, Local(name, name))) << name;
  }
  EXPECT_EQ(ParseRemoteListing(ListingLines(client_)).files.size(), 3u);
  ASSERT_TRUE(client_.DeleteFile("b.htm"));
  EXPECT_EQ(ParseRemoteListing(ListingLines(client_)).files.size(), 2u);
  client_.Disconnect();
  EXPECT_FALSE(client_.Connected());

  // Every command ran over one login: the server counts one, and the client sent USER once, STOR
  // once per file and LIST once per listing.
  EXPECT_EQ(server_->LoginCount(), 1) << server_->Log();
  EXPECT_EQ(client_.CommandCounts().at("USER"), 1);
  EXPECT_EQ(client_.CommandCounts().at("STOR"), 3);
  EXPECT_EQ(client_.CommandCounts().at("LIST"), 2);
}

TEST_F(FtpClientTest, ActiveModeTransfers) {
  StartServer();
  FtpSettings settings = server_->Settings();
  // Active mode, so the client must never ask for a passive data connection with EPSV.
  settings.passive = false;
  client_.SetSettings(settings);
  ASSERT_TRUE(client_.Connect());
  ASSERT_TRUE(client_.PutFile("index.htm", Local("index.htm", "<html></html>")))
      << client_.LastErrorDetail();
  const ParsedListing listed = ParseRemoteListing(ListingLines(client_));
  ASSERT_EQ(listed.files.size(), 1u);
  // <html></html> is 13 bytes.
  EXPECT_EQ(listed.files[0].size, 13u);
  EXPECT_EQ(client_.CommandCounts().count("EPSV"), 0u);
}

TEST_F(FtpClientTest, ReadOnlyFolderRefusesChanges) {
  FtpServerOptions options;
  options.readOnlyFolders = {"www"};
  StartServer(options);
  ASSERT_TRUE(client_.Connect());
  ASSERT_TRUE(client_.ChangeDirectory("/www"));
  EXPECT_FALSE(client_.PutFile("index.htm", Local("index.htm", "x")));
  EXPECT_EQ(client_.LastError(), kFtpCannotAccessRemote);
  // The detail quotes the server's 550 reply.
  EXPECT_EQ(client_.LastErrorDetail(), "the server replied \"550 Not enough privileges.\"");
  EXPECT_FALSE(fs::exists(Remote("www/index.htm")));

  // The publish run reconnects after a failure; the folder stays as it was.
  client_.Reset();
  EXPECT_EQ(client_.LastError(), 0);
  ASSERT_TRUE(client_.Connect());
  ASSERT_TRUE(client_.ChangeDirectory("/www"));
  EXPECT_FALSE(client_.MakeDirectory("cal"));
  EXPECT_EQ(client_.LastError(), kFtpCannotAccessRemote);
  // Written straight to disk so that a DELE has something to refuse.
  WriteFile(Remote("www/old.htm"), "old");
  EXPECT_FALSE(client_.DeleteFile("old.htm"));
  EXPECT_EQ(client_.LastError(), kFtpCannotAccessRemote);
  EXPECT_TRUE(fs::exists(Remote("www/old.htm")));
}

TEST_F(FtpClientTest, ServerStoppedMidSession) {
  FtpServerOptions options;
  // The server ends itself on the second STOR.
  options.dieOn = "STOR:2";
  StartServer(options);
  ASSERT_TRUE(client_.Connect());
  ASSERT_TRUE(client_.PutFile("a.htm", Local("a.htm", "a")));
  EXPECT_FALSE(client_.PutFile("b.htm", Local("b.htm", "b")));
  // Any code from 22001 to 22052 is accepted; the test pins down none in particular.
  EXPECT_GE(client_.LastError(), 22001);
  EXPECT_LE(client_.LastError(), 22052);
  EXPECT_FALSE(client_.Connected());

  // Once the server is gone a new session cannot even connect.
  ASSERT_TRUE(server_->WaitForExit());
  client_.Reset();
  EXPECT_FALSE(client_.Connect());
  EXPECT_EQ(client_.LastError(), kFtpCannotConnect);

  // Stopped between two operations: the next one fails and breaks the session.
  ASSERT_TRUE(server_->Start());
  client_.SetSettings(server_->Settings());
  ASSERT_TRUE(client_.Connect());
  ASSERT_TRUE(client_.ChangeDirectory("/"));
  server_->Stop();
  // The listing is the first operation after Stop; its failure drops the session.
  EXPECT_FALSE(client_.OpenListing());
  EXPECT_NE(client_.LastError(), 0);
  EXPECT_FALSE(client_.Connected());
  EXPECT_FALSE(client_.ChangeDirectory("/"));
  // After a failure has dropped the session, later commands fail with kFtpNotLoggedIn instead of
  // logging in again.
  EXPECT_EQ(client_.LastError(), kFtpNotLoggedIn);
}

TEST_F(FtpClientTest, SessionTheServerHungUpIsLoggedInAgain) {
  FtpServerOptions options;
  // The server answers the CWD and then closes the session.
  options.hangUpAfter = "CWD";
  StartServer(options);
  ASSERT_TRUE(client_.Connect());
  ASSERT_TRUE(client_.ChangeDirectory("/www/../"));
  // Waiting for the server's log line makes sure the session is gone before the next command is
  // sent.
  ASSERT_TRUE(server_->WaitForLog("FTP session closed"));

  // Paths are absolute, so the new session needs no directory of the old one.
  ASSERT_TRUE(client_.MakeDirectory("www")) << client_.LastErrorDetail();
  EXPECT_TRUE(fs::is_directory(Remote("www")));
  // A second login shows the client reconnected on its own for the MKD.
  EXPECT_EQ(server_->LoginCount(), 2);
  EXPECT_TRUE(client_.Connected());
}

TEST_F(FtpClientTest, SilentServerTimesOut) {
  FtpServerOptions options;
  // The server never answers a CWD.
  options.stallOn = "CWD";
  StartServer(options);
  // The login has all the time a loaded machine needs; only the command that is never
  // answered meets the short time-out.
  ASSERT_TRUE(client_.Connect()) << client_.LastErrorDetail();
  // The settings are swapped only after login, for ones whose 1-second time-out the detail below
  // reports.
  client_.SetSettings(server_->Settings(0, 1));
  EXPECT_FALSE(client_.ChangeDirectory("/"));
  EXPECT_EQ(client_.LastError(), kFtpTimeout);
  EXPECT_EQ(client_.LastErrorDetail(), "the server did not answer within 1 seconds");
  EXPECT_FALSE(client_.Connected());
}

TEST_F(FtpClientTest, CancelFromProgressAbandonsTheUpload) {
  StartServer();
  // 32 MiB (32 << 20 bytes), so the upload is still under way when the first progress report with
  // bytes arrives.
  const std::string big = Local("big.gif", std::string(32u << 20, 'x'));
  bool cancelled = false;
  client_.SetProgressHandler([&](const FtpProgress& p) {
    // The flag makes Cancel run once, from inside the progress handler, while PutFile is sending.
    if (p.bytes > 0 && !cancelled) {
      cancelled = true;
      client_.Cancel();
    }
  });
  ASSERT_TRUE(client_.Connect());
  EXPECT_FALSE(client_.PutFile("big.gif", big));
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(client_.LastError(), kFtpTransferAborted);
  EXPECT_FALSE(client_.Connected());

  // A cancel while nothing runs has no lasting effect.
  client_.SetProgressHandler({});
  client_.Reset();
  // Cancel with nothing running; the upload after the next Connect must still succeed.
  client_.Cancel();
  ASSERT_TRUE(client_.Connect());
  ASSERT_TRUE(client_.PutFile("small.htm", Local("small.htm", "ok")));
  EXPECT_EQ(ReadFile(Remote("home/alice/small.htm")), "ok");
}

TEST_F(FtpClientTest, RefusesNamesThatWouldEscapeOrInjectCommands) {
  StartServer();
  ASSERT_TRUE(client_.Connect());
  const std::string local = Local("a.htm", "a");
  const auto before = client_.CommandCounts();
  // Names with a path part, dot names, the empty name and names carrying CR, LF or NUL are each
  // refused for both upload and delete with kFtpInvalidFileName.
  for (const std::string& name : std::vector<std::string>{"../a.htm", "sub/a.htm", "sub\\a.htm", "..", ".", "",
                                 "a.htm\r\nDELE x", std::string("a\0b", 3)}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(client_.PutFile(name, local));
    EXPECT_EQ(client_.LastError(), kFtpInvalidFileName);
    EXPECT_FALSE(client_.DeleteFile(name));
    EXPECT_EQ(client_.LastError(), kFtpInvalidFileName);
  }
  EXPECT_FALSE(client_.ChangeDirectory("www\r\nDELE /x"));
  EXPECT_EQ(client_.LastError(), kFtpInvalidFileName);
  EXPECT_FALSE(client_.MakeDirectory("www\nDELE /x"));
  EXPECT_EQ(client_.LastError(), kFtpInvalidFileName);
  // Unchanged command counts show no refused name reached the server, and the session stays open.
  EXPECT_EQ(client_.CommandCounts(), before);
  EXPECT_TRUE(client_.Connected());

  // A missing local file and a local path naming a folder both fail as kFtpCannotOpenLocal.
  EXPECT_FALSE(client_.PutFile("a.htm", (home_.path() / "missing.htm").string()));
  EXPECT_EQ(client_.LastError(), kFtpCannotOpenLocal);
  EXPECT_FALSE(client_.PutFile("a.htm", home_.path().string()));
  EXPECT_EQ(client_.LastError(), kFtpCannotOpenLocal);
}

TEST_F(FtpClientTest, PasswordNeverReachesTheTrace) {
  StartServer();
  std::vector<std::string> trace;
  // Collects every traced line of the session so each can be searched for the password.
  client_.SetTraceHandler([&](std::string_view line) { trace.emplace_back(line); });
  ASSERT_TRUE(client_.Connect());
  ASSERT_TRUE(client_.ChangeDirectory("/"));
  client_.Disconnect();
  bool sawPass = false;
  for (const std::string& line : trace) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    // The PASS command is traced bare, without its argument.
    if (line == "> PASS") sawPass = true;
  }
  EXPECT_TRUE(sawPass);
  // The program's log file must not hold the password either.
  EXPECT_EQ(ReadFile(ctx.app.LogFilePath).find("secret"), std::string::npos);
}

}  // namespace
}  // namespace qc
