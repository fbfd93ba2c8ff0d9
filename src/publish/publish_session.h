// The state of one publish run: its items, the FTP client, what the calendar counts as its
// own files, the counters and the error list the summary reports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/context.h"
#include "publish/ftp_client.h"
#include "publish/publish_progress.h"
#include "publish/remote_change.h"
#include "publish/session_item.h"
#include "publish/used_file_names.h"

namespace qc {

struct PublishSession {
  // Speaks through context's host and log, follows its flags and clock, and shows itself
  // in window (its echo of the log among it).
  PublishSession(CoreContext& context, PublishWindowState& publishWindow, FtpClient& ftp)
      : client(ftp),
        host(context.host()),
        log(context.log),
        flags(context.flags),
        echo(publishWindow.echo),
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

  // With calFilesOnly only the generated files (IsGeneratedCalendarFile: pages, event
  // calendar files, the upcoming feed) and the usedFileNames are uploaded, and only
  // generated files are deleted remotely.
  bool calFilesOnly = true;
  std::optional<UsedFileNameLookup> usedFileNames;  // set when calFilesOnly
  std::string pagePrefix;     // lower case
  std::string pageExtension;  // with its dot
  // Opens a local file that may be a calendar project under another name (NeverPublished).
  std::string projectPassword;

  // dryRun: log in, list and decide, but change nothing remote (no uploads, deletions or
  // new folders); every decision still lands in changes. forced: every file is sent,
  // whatever its remote copy.
  bool dryRun = false;
  bool forced = false;
  bool autoRun = false;  // see PublishOptions::autoRun
  // From the start of the session until its summary: a second activation of the window
  // (after a message box of the run) must not start a second session.
  bool running = false;
  std::vector<RemoteChange> changes;  // in the order they were made or decided

  int filesTransferred = 0;
  int filesDeleted = 0;
  std::vector<std::string> publishErrors;  // one entry per failure, retries included
  // The entries again, each followed by its cause when the client told one, for a person
  // at a terminal (the log keeps the cause on a line of its own).
  std::vector<std::string> errorReports;
  int retryAttempts = 0;  // further attempts made for the current item
  bool retryItem = false;  // the synchronisation wants a fresh connection
  std::string failureDetail;

  std::string loginDirectory;
  std::string remoteRoot;

  const SessionItem& item() const { return items.at(currentItem); }
  int PublishErrorCount() const { return static_cast<int>(publishErrors.size()); }
};

// Whether nobody is there to answer: an auto-run, or a host without a person.
bool PublishUnattended(const PublishSession& session);

// The connection attempt of the current item failed (the client is not connected).
// Records it and either waits for a retry (answers true: connect again) or gives the
// item up (answers false).
bool HandleConnectionFailure(PublishSession& session);

// The synchronisation failed with detail. Either disconnects, waits and sets retryItem,
// or gives the item up; both are recorded in publishErrors and the log.
void HandleSyncFailure(PublishSession& session, const std::string& detail);

// A failure that is not the FTP server's (a local folder that cannot be read): shown
// unless unattended, recorded, and the item is given up.
void HandleOtherFailure(PublishSession& session, const std::string& description, int number);

}  // namespace qc
