// A dry run decides what a publish would do without changing the server; forced runs send
// every file. Against a real FTP server.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "publish/remote_change.h"
#include "publish_fixture.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Everything below a folder: each file's path, size, contents and time, so any upload,
// deletion or new folder shows.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string path = fs::relative(entry.path(), folder).string();
    if (entry.is_directory()) {
      files[path + "/"] = "";
      continue;
    }
    files[path] = ReadFile(entry.path()) + "|" +
                  std::to_string(entry.last_write_time().time_since_epoch().count());
  }
  return files;
}

Names Described(const std::vector<RemoteChange>& changes) {
  Names lines;
  for (const RemoteChange& change : changes) lines.push_back(DescribeChange(change));
  return lines;
}

class PublishDryRunTest : public PublishTest {
 protected:
  PublishOutcome Run(const PublishOptions& options) {
    return Publish({}, options);
  }
};

TEST_F(PublishDryRunTest, ListsExactlyWhatThePublishThenDoesAndChangesNothing) {
  StartServer();
  // Setting "ftp delete old" to "-1" turns on deleting remote files that have no local copy, so
  // the dry run below has a deletion to report.
  SetFtp({{"ftp delete old", "-1"}});
  // notes.txt is not a calendar file. It never appears among the expected changes, and it is not
  // expected on the server.
  Local("calendar.htm", "<html>start</html>");
  Local("ca032024.htm", "<html>march, changed</html>");
  Local("ca042024.htm", "<html>april</html>");
  Local("notes.txt", "not the calendar's");
  // On the server: april as it is, march out of date, a page no longer made, a stranger.
  ASSERT_EQ(Publish().errorCount, 0) << Log();
  // "<html>march</html>" is 18 bytes and the local copy is 27, so march is expected as "size
  // differs". April is left equal and so is absent from the changes.
  WriteFile(Remote("home/alice/ca032024.htm"), "<html>march</html>");
  // ca011999.htm fits the calendar's page names and has no local copy, so it is the one expected
  // deletion. other.gif is neither uploaded nor deleted.
  WriteFile(Remote("home/alice/ca011999.htm"), "<html>old</html>");
  WriteFile(Remote("home/alice/other.gif"), "GIF89a");
  Local("calendar.htm", "<html>start, with a new line</html>");
  Local("ca052024.htm", "<html>may</html>");
  // The snapshot is taken after every direct write to the server, so any later difference can only
  // come from the dry run.
  const auto before = Snapshot(Remote(""));

  const PublishOutcome dry = Run({.dryRun = true});
  EXPECT_EQ(dry.errorCount, 0) << Log();
  EXPECT_EQ(dry.filesTransferred, 0);
  EXPECT_EQ(dry.filesDeleted, 0);
  // The snapshots are equal, so nothing was uploaded, deleted or created. File times are part of
  // the compared values, so even a re-upload of identical bytes would show.
  EXPECT_EQ(Snapshot(Remote("")), before);
  // The expected order lists the uploads by name, then the deletion.
  EXPECT_EQ(Described(dry.changes),
            (Names{"upload ca032024.htm (size differs)", "upload ca052024.htm (not on the server)",
                   "upload calendar.htm (size differs)",
                   "delete ca011999.htm (not in the local folder)"}));
  EXPECT_TRUE(Logged("Dry run: nothing on the server will be changed."));
  EXPECT_TRUE(Logged("Dry run, would delete unreferenced remote file: ca011999.htm"));

  const PublishOutcome real = Publish();
  EXPECT_EQ(real.errorCount, 0) << Log();
  // The real run makes exactly the changes the dry run predicted, in the same order.
  EXPECT_EQ(real.changes, dry.changes);
  // other.gif survives and ca011999.htm is gone, so the deletion touched only the calendar's own
  // stale page.
  EXPECT_EQ(RemoteNames("home/alice"),
            (Names{"ca032024.htm", "ca042024.htm", "ca052024.htm", "calendar.htm", "other.gif"}));
  EXPECT_EQ(ReadFile(Remote("home/alice/ca032024.htm")), "<html>march, changed</html>");
  // Now in step: a dry run finds nothing left to do.
  EXPECT_TRUE(Run({.dryRun = true}).changes.empty()) << Log();
}

TEST_F(PublishDryRunTest, MissingRemoteFolderIsNotCreated) {
  // The remote directory "www/cal" does not exist yet on the fresh server. The dry run must report
  // it without making it.
  StartServer("www/cal");
  Local("calendar.htm", "<html>start</html>");
  Local("ca032024.htm", "<html>march</html>");
  const auto before = Snapshot(Remote(""));

  const PublishOutcome dry = Run({.dryRun = true});
  EXPECT_EQ(dry.errorCount, 0) << Log();
  EXPECT_EQ(Snapshot(Remote("")), before);
  // No MKD reaches the server, which checks directly that no folder was created. The snapshot
  // alone would also catch this.
  EXPECT_EQ(ServerCount("MKD"), 0);
  EXPECT_TRUE(Logged("Directory does not exist, would be created: www"));
  EXPECT_EQ(Described(dry.changes), (Names{"upload ca032024.htm (not on the server)",
                                           "upload calendar.htm (not on the server)"}));

  const PublishOutcome real = Publish();
  EXPECT_EQ(real.changes, dry.changes);
  // A relative remote directory lands under the login's home folder.
  EXPECT_EQ(RemoteNames("home/alice/www/cal"), (Names{"ca032024.htm", "calendar.htm"}));
}

TEST_F(PublishDryRunTest, ForceSendsEveryFileWhateverItsRemoteCopy) {
  StartServer();
  Local("calendar.htm", "<html>start</html>");
  Local("ca032024.htm", "<html>march</html>");
  // The second plain publish sends nothing, which proves the server is in step before force is
  // tried.
  ASSERT_EQ(Publish().filesTransferred, 2) << Log();
  ASSERT_EQ(Publish().filesTransferred, 0) << Log();

  // Force reports every local calendar file as "(forced)", even though each one is unchanged on
  // the server.
  const PublishOutcome dry = Run({.dryRun = true, .force = true});
  EXPECT_EQ(Described(dry.changes),
            (Names{"upload ca032024.htm (forced)", "upload calendar.htm (forced)"}));
  const PublishOutcome forced = Run({.force = true});
  EXPECT_EQ(forced.errorCount, 0) << Log();
  EXPECT_EQ(forced.filesTransferred, 2);
  EXPECT_EQ(forced.changes, dry.changes);
  // The calendar's own setting is untouched: the next plain run sends nothing again.
  EXPECT_EQ(Publish().filesTransferred, 0) << Log();
}

}  // namespace
}  // namespace qc::test
