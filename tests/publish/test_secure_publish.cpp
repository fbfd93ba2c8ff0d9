// Whole publish runs over FTPS (vsftpd) and SFTP (OpenSSH's sshd) on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <algorithm>
#include <string>
#include <vector>

#include "project/publish_security.h"
#include "publish_fixture.h"
#include "secure_test_server.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// HOME for the length of a test, so the SFTP host key is looked up in a known_hosts of the
// test's own.
class ScopedHome {
 public:
  explicit ScopedHome(const fs::path& home) {
    if (const char* old = std::getenv("HOME")) old_ = old;
    ::setenv("HOME", home.c_str(), 1);
  }
  ~ScopedHome() {
    if (old_) ::setenv("HOME", old_->c_str(), 1);
    else ::unsetenv("HOME");
  }

 private:
  std::optional<std::string> old_;
};

// A project pointed at a real server of kind, remote folder "www".
class SecureServerPublishTest : public PublishTest {
 protected:
  void StartSecure(const std::string& kind) {
    kind_ = kind;
    if (auto why = SecureServerUnavailable()) GTEST_SKIP() << *why;
    server_ = std::make_unique<SecureTestServer>(kind, home_.path() / "site");
    ASSERT_TRUE(server_->Start());
    SetFtp({{"ftp server", kind + "://127.0.0.1"}, {"ftp login", server_->user()},
            {"ftp password", server_->password()},
            {"ftp remote port", std::to_string(server_->port())}, {"ftp remote dir", "www"}});
    // The SFTP server's key is known to this user, as after a first ssh login.
    fs::create_directories(userHome_ / ".ssh");
    if (kind == "sftp") fs::copy_file(server_->KnownHostsFile(), userHome_ / ".ssh/known_hosts");
  }
  bool Ftps() const { return kind_ == "ftps"; }
  // FTPS runs skip the check of the server's self-signed certificate, as --insecure does.
  PublishOutcome Run(PublishOptions options = {}) {
    options.skipVerification = options.skipVerification || Ftps();
    return Publish({}, options);
  }
  Names Site() const {
    Names names;
    for (const auto& entry : fs::directory_iterator(server_->root() / "www"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string kind_;
  fs::path userHome_ = home_.path() / "user";
  ScopedHome scopedHome_{userHome_};
  std::unique_ptr<SecureTestServer> server_;
};

class SecurePublishTest : public SecureServerPublishTest,
                          public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override { StartSecure(GetParam()); }
};

TEST_P(SecurePublishTest, PublishResyncAndStaleFile) {
  SetFtp({{"ftp delete old", "-1"}});
  Local("calendar.htm", "<html>start</html>");
  Local("ca032024.htm", "<html>march</html>");
  Local("clear.gif", "GIF89a");

  const PublishOutcome first = Run();
  EXPECT_EQ(first.errorCount, 0) << Log();
  EXPECT_EQ(first.filesTransferred, 3);
  EXPECT_EQ(Site(), (Names{"ca032024.htm", "calendar.htm", "clear.gif"}));
  EXPECT_EQ(ReadFile(server_->root() / "www/ca032024.htm"), "<html>march</html>");
  EXPECT_TRUE(Logged("Connecting to: " + GetParam() + "://127.0.0.1"));

  // In step: the listing's sizes and dates keep every file where it is.
  const PublishOutcome second = Run();
  EXPECT_EQ(second.errorCount, 0) << Log();
  EXPECT_EQ(second.filesTransferred, 0) << Log();
  EXPECT_EQ(second.commandCounts.count("STOR"), 0u);

  // A page no longer made goes; a changed one is sent again.
  WriteFile(server_->root() / "www/ca011999.htm", "<html>old</html>");
  Local("calendar.htm", "<html>start, changed</html>");
  const PublishOutcome third = Run();
  EXPECT_EQ(third.errorCount, 0) << Log();
  EXPECT_EQ(third.filesTransferred, 1);
  EXPECT_EQ(third.filesDeleted, 1);
  EXPECT_EQ(Site(), (Names{"ca032024.htm", "calendar.htm", "clear.gif"}));
  EXPECT_EQ(ReadFile(server_->root() / "www/calendar.htm"), "<html>start, changed</html>");
}

TEST_P(SecurePublishTest, WrongPasswordPublishesNothing) {
  SetFtp({{"ftp password", "not-the-password"}});
  Local("calendar.htm", "<html>start</html>");
  const PublishOutcome outcome = Run();
  EXPECT_EQ(outcome.errorCount, 1);
  EXPECT_TRUE(Logged("Server login failed: check login name and password: Skipping  and trying "
                     "next session item"))
      << Log();
  EXPECT_EQ(Log().find("not-the-password"), std::string::npos);
  EXPECT_FALSE(fs::exists(server_->root() / "www"));
}

TEST_P(SecurePublishTest, UnverifiedServerIsRefusedUnlessTheChecksAreSkipped) {
  Local("calendar.htm", "<html>start</html>");
  fs::remove(userHome_ / ".ssh/known_hosts");
  // Retrying cannot make the server trusted: it is given up at once.
  SetFtp({{"ftp retry", "3"}});
  const auto logged = [this](const std::string& text) {
    for (const std::string& entry : Entries()) {
      if (entry.find(text) != std::string::npos) return true;
    }
    return false;
  };
  const PublishOutcome refused = Publish();
  EXPECT_EQ(refused.errorCount, 1);
  EXPECT_TRUE(logged(Ftps() ? "Cause: the server's certificate could not be verified"
                            : "Cause: the server's host key is not in " +
                                  (userHome_ / ".ssh/known_hosts").string()))
      << Log();
  EXPECT_FALSE(fs::exists(server_->root() / "www"));

  // The calendar's own setting does what --insecure does, and the log says so.
  WritePublishSecurity(ctx.ProjectDatabase, {.skipVerification = true, .keyFile = ""});
  const PublishOutcome accepted = Publish();
  EXPECT_EQ(accepted.errorCount, 0) << Log();
  EXPECT_EQ(Site(), Names{"calendar.htm"});
  EXPECT_TRUE(Logged(std::string("Server verification is off: the ") +
                     (Ftps() ? "certificate" : "host key") + " of 127.0.0.1 is not checked."))
      << Log();
}

INSTANTIATE_TEST_SUITE_P(Protocols, SecurePublishTest, ::testing::Values("ftps", "sftp"),
                         [](const auto& test) { return test.param; });

using SftpKeyPublishTest = SecureServerPublishTest;

TEST_F(SftpKeyPublishTest, KeyFileReplacesThePassword) {
  StartSecure("sftp");
  if (IsSkipped()) return;
  SetFtp({{"ftp password", ""}});
  WritePublishSecurity(ctx.ProjectDatabase, {.skipVerification = false, .keyFile = server_->UserKeyFile().string()});
  Local("calendar.htm", "<html>start</html>");
  const PublishOutcome outcome = Run();
  EXPECT_EQ(outcome.status, PublishOutcome::Status::Published);
  EXPECT_EQ(outcome.errorCount, 0) << Log();
  EXPECT_EQ(Site(), Names{"calendar.htm"});
}

}  // namespace
}  // namespace qc::test
