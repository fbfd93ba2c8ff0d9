// The client over FTPS (vsftpd) and SFTP (OpenSSH's sshd), real servers on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "publish/ftp_client.h"
#include "publish/ftp_error_codes.h"
#include "publish/remote_listing.h"
#include "secure_test_server.h"
#include "server_process.h"
#include "support/temp_home.h"

namespace qc {
namespace {

using test::ListingLines;

namespace fs = std::filesystem;
using test::ReadFile;
using test::SecureTestServer;
using test::WriteFile;


// Local writes content to home/local/name and returns that path, giving uploads a real file on
// disk under the test's own temporary home.
class SecureServerTest : public ::testing::Test {
 protected:
  std::string Local(const std::string& name, const std::string& content) {
    const fs::path path = home_.path() / "local" / name;
    WriteFile(path, content);
    return path.string();
  }

  test::TempHome home_;
};

class SecureClientTest : public SecureServerTest,
                         public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    // SecureServerUnavailable gives a reason when the servers cannot run here, and the test is
    // skipped rather than failed.
    if (auto why = test::SecureServerUnavailable()) GTEST_SKIP() << *why;
    server_ = std::make_unique<SecureTestServer>(GetParam(), home_.path() / "site");
    ASSERT_TRUE(server_->Start());
    // Settings are applied before each test's Connect; tests that need other settings call
    // SetSettings again.
    client_.SetSettings(Settings());
  }
  FtpSettings Settings() const {
    FtpSettings settings = server_->Settings();
    // The FTPS server's certificate is self-signed: only the refusal test checks it.
    if (settings.protocol == TransferProtocol::Ftps) settings.verifyPeer = false;
    return settings;
  }
  // Maps a path relative to the server root onto the local disk, so tests read what the server
  // actually stored.
  fs::path Remote(const std::string& relative) const { return server_->root() / relative; }

  std::unique_ptr<SecureTestServer> server_;
  FtpClient client_;  // declared last: closes its session before the server stops
};

// A single login carries every operation, including the refused ones, as the USER count at the end
// checks.
TEST_P(SecureClientTest, WholeSessionOfOperations) {
  ASSERT_TRUE(client_.Connect()) << client_.LastError() << " " << client_.LastErrorDetail();
  ASSERT_TRUE(client_.QueryWorkingDirectory());
  // The expected value is the server root with symbolic links and dots resolved, which is the form
  // the server reports.
  EXPECT_EQ(client_.CurrentDirectory(), fs::canonical(server_->root()).string());

  // A missing folder is told apart from other failures, then made; names with blanks and
  // quotes travel whole.
  const std::string folder = "my \"web\" site";
  // The folder does not exist yet, so the change fails with kFtpCannotAccessRemote, a code apart
  // from connection or login failures.
  EXPECT_FALSE(client_.ChangeDirectory(folder));
  EXPECT_EQ(client_.LastError(), kFtpCannotAccessRemote) << client_.LastErrorDetail();
  ASSERT_TRUE(client_.MakeDirectory(folder)) << client_.LastErrorDetail();
  // Making a folder that now exists fails with the same code as a missing one.
  EXPECT_FALSE(client_.MakeDirectory(folder));
  EXPECT_EQ(client_.LastError(), kFtpCannotAccessRemote);
  ASSERT_TRUE(client_.ChangeDirectory(folder)) << client_.LastErrorDetail();

  std::string binary;
  // 256 * 300 = 76800 bytes cycling through every byte value, so any line-end conversion or
  // truncation shows in the comparison below.
  for (int i = 0; i < 256 * 300; ++i) binary += static_cast<char>(i % 256);
  std::vector<FtpProgress> progress;
  // Each progress report is kept; the last one must reach 100 percent.
  client_.SetProgressHandler([&](const FtpProgress& p) { progress.push_back(p); });
  ASSERT_TRUE(client_.PutFile("ca 2024 \"x\".htm", Local("page.htm", binary)))
      << client_.LastErrorDetail();
  EXPECT_EQ(ReadFile(Remote(folder + "/ca 2024 \"x\".htm")), binary);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().percent, 100);
  // The same remote name is uploaded again with the 9-byte "<p>hi</p>", so the listing must show
  // one file of size 9, proving the overwrite.
  ASSERT_TRUE(client_.PutFile("ca 2024 \"x\".htm", Local("small.htm", "<p>hi</p>")));

  const ParsedListing listed = ParseRemoteListing(ListingLines(client_));
  ASSERT_EQ(listed.files.size(), 1u);
  EXPECT_EQ(listed.files[0].name, "ca 2024 \"x\".htm");
  EXPECT_EQ(listed.files[0].size, 9u);

  ASSERT_TRUE(client_.DeleteFile("ca 2024 \"x\".htm")) << client_.LastErrorDetail();
  EXPECT_FALSE(fs::exists(Remote(folder + "/ca 2024 \"x\".htm")));
  // Deleting the file a second time fails with kFtpCannotAccessRemote because it is already gone.
  EXPECT_FALSE(client_.DeleteFile("ca 2024 \"x\".htm"));
  EXPECT_EQ(client_.LastError(), kFtpCannotAccessRemote);
  // A refusal leaves the session usable.
  ASSERT_TRUE(client_.PutFile("after.htm", Local("after.htm", "ok")))
      << client_.LastErrorDetail();
  // One USER command shows the session was never reopened after the refusals.
  EXPECT_EQ(client_.CommandCounts().at("USER"), 1);
}

// One session uploading many files: each arrives whole, each FTPS data connection resuming
// the control connection's TLS session as the server demands (vsftpd's default).
TEST_P(SecureClientTest, ManyUploadsInOneSessionArriveWhole) {
  ASSERT_TRUE(client_.Connect()) << client_.LastErrorDetail();
  std::string content;
  // 200 * 1024 = 204800 bytes of repeating letters per file, sent 120 times over one session; each
  // remote size must match exactly.
  for (int i = 0; i < 200 * 1024; ++i) content += static_cast<char>('a' + i % 26);
  const std::string local = Local("page.htm", content);
  constexpr int kFiles = 120;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "page" + std::to_string(i) + ".htm";
    ASSERT_TRUE(client_.PutFile(name, local)) << name << ": " << client_.LastErrorDetail();
  }
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "page" + std::to_string(i) + ".htm";
    EXPECT_EQ(fs::file_size(Remote(name)), content.size()) << name;
  }
  EXPECT_EQ(client_.CommandCounts().at("USER"), 1);
}

TEST_P(SecureClientTest, WrongPasswordIsALoginFailure) {
  FtpSettings settings = Settings();
  settings.password = "wrong";
  client_.SetSettings(settings);
  EXPECT_FALSE(client_.Connect());
  EXPECT_EQ(client_.LastError(), kFtpLoginFailed) << client_.LastErrorDetail();
  // The password's text must not leak into the error detail.
  EXPECT_EQ(client_.LastErrorDetail().find("wrong"), std::string::npos);
}

// The name generator uses the parameter itself, so the instances are named ftps and sftp.
INSTANTIATE_TEST_SUITE_P(Protocols, SecureClientTest, ::testing::Values("ftps", "sftp"),
                         [](const auto& test) { return test.param; });

// An unknown server is refused unless the person said to skip the check.
struct TrustCase {
  // Used as the scoped trace, so a failure names its case.
  const char* name;
  // Either "ftps" or "sftp"; it also names the server's folder under the temporary home.
  const char* kind;
  const char* knownHosts;  // SFTP: "server", "none" or "other"
  const char* detail;      // part of the refusal's detail
};

using SecureTrustTest = SecureServerTest;

// Each case starts its own server, expects a kFtpCannotConnect refusal whose detail holds the
// case's phrase, then connects with verifyPeer off.
TEST_F(SecureTrustTest, UntrustedServersAreRefusedByDefault) {
  const TrustCase cases[] = {
      {"self-signed certificate", "ftps", "", "the server's certificate could not be verified"},
      {"host key not known", "sftp", "none", "the server's host key is not in "},
      {"host key differs", "sftp", "other", "the server's host key differs from the one in "},
  };
  // The skip check runs before any server is started.
  if (auto why = test::SecureServerUnavailable()) GTEST_SKIP() << *why;
  for (const TrustCase& c : cases) {
    SCOPED_TRACE(c.name);
    SecureTestServer server(c.kind, home_.path() / c.kind);
    ASSERT_TRUE(server.Start());
    FtpSettings settings = server.Settings();
    const std::string knownHosts = c.knownHosts;
    if (knownHosts == "none") {
      // Pointing at a file in a folder that does not exist leaves no host key known.
      settings.knownHostsFile = (home_.path() / "missing/known_hosts").string();
    } else if (knownHosts == "other") {
      // The line of the right host and port, with the key of another server.
      const fs::path otherKey = home_.path() / "other_key";
      // ssh-keygen makes a fresh ed25519 key pair with no passphrase; a nonzero exit stops the
      // case.
      ASSERT_EQ(std::system(("ssh-keygen -q -t ed25519 -N '' -f " + otherKey.string()).c_str()), 0);
      const std::string known = ReadFile(server.KnownHostsFile());
      const std::string other = ReadFile(otherKey.string() + ".pub");
      // The host part is the known_hosts line up to its first blank, which names the server's host
      // and port.
      const std::string hostPart = known.substr(0, known.find(' '));
      settings.knownHostsFile = (home_.path() / "other_known_hosts").string();
      // The other public key's trailing comment is cut at its last blank, leaving key type and key
      // after the real host part.
      WriteFile(settings.knownHostsFile, hostPart + " " + other.substr(0, other.rfind(' ')) + "\n");
    }
    FtpClient client;
    client.SetSettings(settings);
    EXPECT_FALSE(client.Connect());
    // An untrusted server is a connection failure, not a login failure.
    EXPECT_EQ(client.LastError(), kFtpCannotConnect);
    EXPECT_NE(client.LastErrorDetail().find(c.detail), std::string::npos) << client.LastErrorDetail();

    // The same settings with only verification turned off must connect, so the refusal came from
    // the check alone.
    settings.verifyPeer = false;
    client.SetSettings(settings);
    EXPECT_TRUE(client.Connect()) << client.LastErrorDetail();
  }
}

TEST_F(SecureTrustTest, KeyFileReplacesThePassword) {
  if (auto why = test::SecureServerUnavailable()) GTEST_SKIP() << *why;
  SecureTestServer server("sftp", home_.path() / "sftp");
  ASSERT_TRUE(server.Start());
  FtpSettings settings = server.Settings();
  // With the password emptied, only the key file can authenticate.
  settings.password = "";
  settings.keyFile = server.UserKeyFile().string();
  FtpClient client;
  client.SetSettings(settings);
  ASSERT_TRUE(client.Connect()) << client.LastErrorDetail();
  ASSERT_TRUE(client.PutFile("keyed.htm", Local("keyed.htm", "by key")));
  EXPECT_EQ(ReadFile(server.root() / "keyed.htm"), "by key");

  // A key file that cannot be read is a login failure, not a fall back to anything else.
  settings.keyFile = (home_.path() / "no_such_key").string();
  client.SetSettings(settings);
  EXPECT_FALSE(client.Connect());
  // Only that some error is set is checked, not which code.
  EXPECT_NE(client.LastError(), 0);
}

}  // namespace
}  // namespace qc
