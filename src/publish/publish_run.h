// The publish command: the questions before it, the publishing window's session and the
// summary. Everything is said through the context's host and activity log; the window's
// state (its echo of the log among it) lives in the caller's PublishWindowState for the
// desktop program to draw.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "project/context.h"
#include "publish/publish_session.h"

namespace qc {

// The log line of a publish left out because the generation before it did not complete:
// pages half rewritten must never replace, or lead to deleting, the live site.
inline constexpr const char* kPublishSkippedLine =
    "Publishing skipped: the generation did not complete (cancelled or failed), so the "
    "published calendar was left as it is.";

// A folder whose last generation did not complete may hold its new pages beside old ones:
// a publish of it is asked about, refused where nobody can answer, unless forced.
inline constexpr const char* kUnfinishedFolderQuestion =
    "The last generation of this calendar did not complete, so its folder may hold new pages "
    "beside old ones. Publish it anyway?";
inline constexpr const char* kUnfinishedFolderTitle = "Unfinished Generation";
inline constexpr const char* kUnfinishedFolderLine =
    "Publishing refused: the last generation of this calendar did not complete, so its folder "
    "may hold new pages beside old ones; the published calendar was left as it is.";

struct PublishHooks {
  // Runs a generation of the open project and answers whether it ran to its end (not
  // cancelled, not stopped by an error). Default: GenerateCalendar(context).
  std::function<bool()> startGeneration;
  // Opens the calendar preferences dialog; without it the offer is only logged.
  std::function<void()> showCalendarPreferences;
  // Shows the publishing window modally and calls activate on its first activation;
  // without it the session simply runs.
  std::function<void(const std::function<void()>& activate)> showWindow;
};

// What a person may ask of one run beyond the calendar's settings.
struct PublishOptions {
  bool dryRun = false;            // decide and list every change, make none
  // Send every file, whatever its remote copy, and publish a folder whose last generation
  // did not complete without asking.
  bool force = false;
  bool skipVerification = false;  // as if the calendar's own setting said so
  // A scheduled run: no question before it (nobody answers), a warning after errors.
  bool autoRun = false;
};

struct PublishOutcome {
  enum class Status {
    Published,        // the session ran; see the counts
    NotStarted,       // the user cancelled, or the generation asked for first stopped (logged)
    SettingsMissing,  // server, login or password is blank: nothing was published
    Unfinished,       // the folder's last generation did not complete, and the publish was
                      // not forced nor agreed to (logged): nothing was published
    Failed,           // the project's settings could not be read (reported)
  } status = Status::NotStarted;
  int filesTransferred = 0;
  int filesDeleted = 0;
  int errorCount = 0;
  bool cancelled = false;
  // How many times each FTP command was sent ("LIST", "STOR", ...), for measurements.
  std::map<std::string, int> commandCounts;
  // Every upload and deletion made, or in a dry run decided, in order.
  std::vector<RemoteChange> changes;
  // Each failure with its cause (see PublishSession::errorReports).
  std::vector<std::string> errorReports;
};

// The publish command over the open project of context, shown in window. Never throws.
PublishOutcome PublishCalendar(Context& context, PublishWindowState& window,
                               const PublishHooks& hooks = {}, const PublishOptions& options = {});

// Builds the session of the publishing window from the open project of context: settings
// (with options on top), the one item, what counts as the calendar's own files. Throws
// DatabaseError.
void LoadPublishSession(Context& context, PublishSession& session,
                        const PublishOptions& options = {});

// Processes items first to last (numbered from 1) and writes the summary. Never fails:
// the outcome is in the log, the counters and session.publishErrors.
void RunPublishSession(PublishSession& session, std::size_t first, std::size_t last);

}  // namespace qc
