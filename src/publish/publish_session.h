// The state of one publish run: its items, the FTP client, what the calendar counts as its
// own files, the counters and the error list the summary reports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/context.h"
#include "publish/ftp_client.h"
#include "publish/publish_progress.h"
#include "publish/session_item.h"
#include "publish/used_file_names.h"

namespace qc {

struct PublishSession {
  // Speaks through context's host and log, follows its flags and clock, and shows itself
  // in window and context's echo.
  PublishSession(CoreContext& context, PublishWindowState& publishWindow, FtpClient& ftp)
      : client(ftp),
        host(context.host()),
        log(context.log),
        flags(context.flags),
        echo(context.echo),
        clock(context.clock),
        window(publishWindow) {}

  FtpClient& client;
  Host& host;
  ActivityLog& log;
  RunFlags& flags;  // CancelRequested ends the session at its next check
  ActivityEcho& echo;
  const Clock& clock;
  PublishWindowState& window;
  std::vector<SessionItem> items;
  std::size_t currentItem = 0;  // index into items of the item being processed
  std::string calendarName;     // for the banner lines

  // With CalFilesOnly only dated pages (PagePrefix + "*" + PageExtension) and the
  // UsedFileNames are uploaded, and only dated pages are deleted remotely.
  bool CalFilesOnly = true;
  std::optional<UsedFileNameLookup> UsedFileNames;  // set when CalFilesOnly
  std::string PagePrefix;     // lower case
  std::string PageExtension;  // with its dot

  int FilesTransferred = 0;
  int FilesDeleted = 0;
  std::vector<std::string> PublishErrors;  // one entry per failure, retries included
  int RetryAttempts = 0;  // further attempts made for the current item
  bool RetryItem = false;  // the synchronisation wants a fresh connection
  std::string FailureDetail;

  std::string LoginDirectory;
  std::string RemoteRoot;

  const SessionItem& item() const { return items.at(currentItem); }
  int PublishErrorCount() const { return static_cast<int>(PublishErrors.size()); }
};

// Whether nobody is there to answer: an auto-run, or a host without a person.
bool PublishUnattended(const PublishSession& session);

// The connection attempt of the current item failed (the client is not connected).
// Records it and either waits for a retry (answers true: connect again) or gives the
// item up (answers false).
bool HandleConnectionFailure(PublishSession& session);

// The synchronisation failed with detail. Either disconnects, waits and sets RetryItem,
// or gives the item up; both are recorded in PublishErrors and the log.
void HandleSyncFailure(PublishSession& session, const std::string& detail);

// A failure that is not the FTP server's (a local folder that cannot be read): shown
// unless unattended, recorded, and the item is given up.
void HandleOtherFailure(PublishSession& session, const std::string& description, int number);

}  // namespace qc
