/*
 * Reads the remote listing line by line through the client. It then either reports the client's
 * error or parses the lines, logs every skipped line and name, and returns the files with their
 * counts.
 */
#include "publish/remote_file_list.h"

#include "core/activity_log.h"
#include "publish/ftp_error_text.h"
#include "publish/log_safe_text.h"

namespace qc {

namespace {

// A listing line as it may go into the log: a server sending endless garbage must not flood it.
constexpr std::size_t kMaxShown = 200;

}  // namespace

RemoteFileList GetRemoteFileList(FtpClient& client, std::string_view itemName, ActivityLog& log) {
  RemoteFileList result;
  // Clearing first keeps an earlier command's error from failing this listing.
  client.ClearLastError();
  std::vector<std::string> lines;
  if (client.OpenListing()) {
    while (std::optional<std::string> line = client.ReadListingLine()) {
      lines.push_back(std::move(*line));
    }
    client.CloseListing();
  }
  // Checked even when OpenListing failed, and an error raised while reading throws away every line
  // collected.
  if (client.LastError() != 0) {
    const int code = client.LastError();
    result.failure = "Error getting remote file information: " + std::to_string(code) +
                     " : " + FtpErrorText(code) + " for " + std::string(itemName);
    log.ReportActivity(result.failure);
    return result;
  }

  // Continued names are joined before parsing, so a name split over lines is parsed as one entry.
  ParsedListing parsed = ParseRemoteListing(JoinContinuedNames(lines));
  for (const std::string& line : parsed.unreadableLines) {
    log.ReportActivity("Unreadable remote listing line skipped: " + LogSafeText(line, kMaxShown));
  }
  for (const std::string& name : parsed.unsafeNames) {
    log.ReportActivity("Remote file skipped, its name holds a line break: " +
                       LogSafeText(name, kMaxShown));
  }
  for (const std::string& name : parsed.ignoredNames) {
    // Ignored names are logged only at verbose level, unlike the skipped lines and names above.
    log.WriteLog("Remote entry ignored: " + LogSafeText(name, kMaxShown), kLevelVerbose);
  }
  result.ok = true;
  result.files = std::move(parsed.files);
  // Directories are only counted; they are never returned.
  result.directoryCount = parsed.directories.size();
  result.unreadableCount = parsed.unreadableLines.size();
  return result;
}

}  // namespace qc
