// Reading the remote folder's listing during a publish run.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "publish/ftp_client.h"
#include "publish/remote_listing.h"

namespace qc {

class ActivityLog;

struct RemoteFileList {
  bool ok = false;
  std::vector<RemoteEntry> files;  // file entries in listing order
  std::size_t directoryCount = 0;
  std::size_t unreadableCount = 0;  // lines of no known shape, reported and skipped
  // On failure, the line already reported; the run also adds it to its error list.
  std::string failure;
};

// Lists the client's current remote directory (LIST) and parses it. Every unreadable line
// is reported to the activity log and skipped; ignored entries (links, names ending in
// "." or holding a path separator) are logged at level verbose. A failed listing is
// reported as "Error getting remote file information: <code> : <text> for <itemName>".
RemoteFileList GetRemoteFileList(FtpClient& client, std::string_view itemName, ActivityLog& log);

}  // namespace qc
