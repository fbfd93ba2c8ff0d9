// Reading the remote folder's listing from a real server, and what reaches the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/app_state.h"
#include "ftp_test_server.h"
#include "publish/remote_file_list.h"

namespace qc {
namespace {

namespace fs = std::filesystem;
using test::FtpServerOptions;
using test::ReadFile;
using test::WriteFile;

class RemoteFileListTest : public test::FtpSessionTest {
 protected:
  void Connect(FtpServerOptions options = {}) {
    StartServer(std::move(options));
    ASSERT_TRUE(client_.Connect()) << client_.LastErrorDetail();
  }
  std::string Log() const { return ReadFile(ctx.app.LogFilePath); }
};

TEST_F(RemoteFileListTest, ListsFilesOfTheCurrentFolder) {
  const fs::path cal = home_.path() / "ftproot" / "www/cal";
  WriteFile(cal / "index.htm", "0123456789");
  WriteFile(cal / "my page.htm", "abc");
  WriteFile(cal / "a.b.", "dots");
  fs::create_directories(cal / "images");
  fs::create_symlink("index.htm", cal / "current.htm");
  Connect();
  ASSERT_TRUE(client_.ChangeDirectory("/www/cal"));

  const RemoteFileList list = GetRemoteFileList(client_, "", ctx.log);
  ASSERT_TRUE(list.ok);
  ASSERT_EQ(list.files.size(), 2u);
  EXPECT_EQ(list.files[0].name, "index.htm");
  EXPECT_EQ(list.files[0].size, 10u);
  EXPECT_EQ(list.files[1].name, "my page.htm");
  EXPECT_EQ(list.files[1].size, 3u);
  EXPECT_EQ(list.directoryCount, 1u);
  EXPECT_EQ(list.unreadableCount, 0u);
  EXPECT_TRUE(client_.Connected());
}

TEST_F(RemoteFileListTest, UnreadableLinesAreReportedAndSkipped) {
  const fs::path listing = home_.path() / "listing.txt";
  WriteFile(listing,
            "12-11-01  05:50PM       <DIR>          images\r\n"
            "12-11-01  05:50PM                 1234 index.htm\r\n"
            "this is not a listing\x01\r\n"
            "01-05-02  09:15AM                 2048 my page.htm\r\n");
  FtpServerOptions options;
  options.listingFile = listing.string();
  Connect(options);

  const RemoteFileList list = GetRemoteFileList(client_, "", ctx.log);
  ASSERT_TRUE(list.ok);
  ASSERT_EQ(list.files.size(), 2u);
  EXPECT_EQ(list.files[0].name, "index.htm");
  EXPECT_EQ(list.files[1].name, "my page.htm");
  EXPECT_EQ(list.files[1].dateText, "01-05-02  09:15AM");
  EXPECT_EQ(list.directoryCount, 1u);
  EXPECT_EQ(list.unreadableCount, 1u);
  EXPECT_NE(Log().find("Unreadable remote listing line skipped: this is not a listing?"),
            std::string::npos)
      << Log();
}

TEST_F(RemoteFileListTest, FailedListingIsReportedWithItsCode) {
  FtpServerOptions options;
  options.folderPermissions = {{"www/cal", "e"}};
  Connect(options);
  ASSERT_TRUE(client_.ChangeDirectory("/www/cal"));

  const RemoteFileList list = GetRemoteFileList(client_, "cal", ctx.log);
  EXPECT_FALSE(list.ok);
  EXPECT_TRUE(list.files.empty());
  const std::string expected =
      "Error getting remote file information: 22049 : cannot access/create a file or "
      "directory on server for cal";
  EXPECT_EQ(list.failure, expected);
  // The log wraps long lines; its start is enough to show the failure was reported.
  EXPECT_NE(Log().find("Error getting remote file information: 22049 : cannot access"),
            std::string::npos)
      << Log();

  // The server stopped: the listing fails with a code, not a crash.
  server_->Stop();
  const RemoteFileList gone = GetRemoteFileList(client_, "cal", ctx.log);
  EXPECT_FALSE(gone.ok);
  EXPECT_EQ(gone.failure.rfind("Error getting remote file information: 220", 0), 0u)
      << gone.failure;
}

}  // namespace
}  // namespace qc
