/*
 * Runs the publish command. PublishCalendar may generate first, either when asked or when the
 * calendar was never compiled, then checks the login settings and the output folder's state. It
 * then builds a PublishSession, loads it and runs it, directly or through the hooks' window
 * activation. RunPublishSession resets the counters, sends the log to the window's echo and upload
 * progress to the per-file bar, processes each item and ends with ReportSummary, which detaches
 * the echo. ProcessItem connects, synchronises and disconnects, looping while a failure handler
 * asks for a fresh connection. The outcome copies the session's counts once the session has
 * finished.
 */
#include "publish/publish_run.h"

#include <exception>
#include <string>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"
#include "generator/generation_run.h"
#include "generator/output_record.h"
#include "project/calendar_preferences.h"
#include "project/context.h"
#include "project/project_file.h"
#include "project/project_password.h"
#include "project/schema.h"
#include "publish/activity_echo.h"
#include "publish/ftp_error_codes.h"
#include "publish/publish_progress.h"
#include "publish/publish_settings.h"
#include "publish/remote_sync.h"
#include "publish/server_address.h"
#include "publish/session_item.h"
#include "publish/used_file_names.h"

namespace qc {

namespace {

constexpr const char* kStars = "*******************************";
constexpr int kInternalError = 51;

// Asks for one row of the quoted table; true only when the query yields a value, so an empty table
// counts as having no rows.
bool TableHasRows(Database& db, const char* table) {
  return db.QueryInt("SELECT 1 FROM " + QuoteName(table) + " LIMIT 1").has_value();
}

// A calendar with events whose occurrences were never compiled was never generated.
bool NeverGenerated(Database& db) {
  // Example: events stored but the compiled table empty gives true; a calendar with no events
  // gives false, so generation is not forced on it.
  return !TableHasRows(db, kEventsTempTable) && TableHasRows(db, kEventsTable);
}

// Runs the generation asked for first; false (with the reason logged) when it did not
// complete, and nothing may then be published.
bool RunGeneration(Context& ctx, const PublishHooks& hooks) {
  // A set hook replaces GenerateCalendar entirely; only Status::Completed counts as completed.
  const bool completed = hooks.startGeneration
                             ? hooks.startGeneration()
                             : GenerateCalendar(ctx).status == GenerationResult::Status::Completed;
  if (!completed) ctx.log.WriteLog(kPublishSkippedLine, kLevelErrorsOnly);
  return completed;
}

// Whether the calendar's folder may be published: its last generation completed, or the
// publish is forced, or the person asked agrees. A refusal is logged.
bool FolderMayBePublished(Context& ctx, const PublishOptions& options) {
  const std::string folder = PublishedFolder(ctx.CalendarPreferences.HtmlFile);
  // A completed folder is published with no question and no log line.
  if (!ReadOutputFolderState(folder).incomplete) return true;
  Host& host = ctx.host();
  if (options.force) {
    ctx.log.WriteLog("The last generation of this calendar did not complete; its folder is "
                     "published as it is (forced).",
                     kLevelTerse);
    return true;
  }
  // The question is asked only when someone can answer it, which means not in an auto-run and not
  // on an unattended host. A No, or nobody to ask, falls through to the refusal.
  if (!options.autoRun && !host.Unattended() &&
      host.Ask(kUnfinishedFolderQuestion, kUnfinishedFolderTitle, Buttons::YesNo,
               Icon::Warning) == Answer::Yes) {
    ctx.log.WriteLog("The last generation of this calendar did not complete; its folder is "
                     "published as it is (asked).",
                     kLevelTerse);
    return true;
  }
  ctx.log.WriteLog(kUnfinishedFolderLine, kLevelErrorsOnly);
  return false;
}

void OfferPreferences(CoreContext& ctx, const PublishHooks& hooks) {
  const std::string question =
      "In order to publish this calendar to a web server, you must first specify the FTP "
      "settings in the calendar preferences.\n\nWould you like to display the calendar "
      "preferences now?";
  // Without a person, the offer becomes a log line at errors-only level and the dialog never
  // opens.
  if (ctx.host().Unattended()) {
    ctx.log.WriteLog(
        "The FTP server, login name or password of this calendar is not set; nothing "
        "was published.",
        kLevelErrorsOnly);
    return;
  }
  // Anything but No opens the preferences when the hook is set; without the hook, only the
  // question is asked.
  if (ctx.host().Ask(question, "", Buttons::YesNo, Icon::Question) != Answer::No &&
      hooks.showCalendarPreferences)
    hooks.showCalendarPreferences();
}

void ConnectClient(PublishSession& s, const ServerAddress& address) {
  const SessionItem& item = s.item();
  // The settings are rebuilt on every connection attempt, so a retry connects with the same item
  // values.
  FtpSettings settings;
  settings.protocol = address.protocol;
  settings.host = address.host;
  settings.verifyPeer = !item.skipVerification;
  // Only SFTP gets the key file; any other protocol gets an empty one even when the item holds a
  // key.
  settings.keyFile = address.protocol == TransferProtocol::Sftp ? item.keyFile : std::string();
  settings.user = item.login;
  settings.password = item.password;
  settings.port = item.remotePort;
  settings.timeoutSeconds = item.timeout;
  settings.passive = item.passive;
  s.client.SetSettings(settings);
  s.echo.totalActivityText = "Connecting to server.";
  s.echo.currentActivityText = "";
  s.log.ReportActivity("Connecting to: " + item.server);
  // Clearing first keeps an error left by an earlier attempt from being read as this attempt's.
  s.client.ClearLastError();
  s.client.Connect();
}

// One item until it is done or given up.
void ProcessItem(PublishSession& s) {
  const SessionItem& item = s.item();
  // A refused item is given up without any connection attempt.
  if (const std::string refusal = RefusalBeforeConnecting(item); !refusal.empty()) {
    HandleOtherFailure(s, refusal, kFtpInvalidParameter);
    return;
  }
  // A field with a scheme of no known protocol stays whole, so the client refuses it as a host.
  const ServerAddress address =
      ParseServerField(item.server).value_or(ServerAddress{TransferProtocol::Ftp, item.server});
  // Plain FTP gets no warning; SFTP names its host key, and any other protocol names its
  // certificate.
  if (item.skipVerification && address.protocol != TransferProtocol::Ftp)
    s.log.ReportActivity(std::string("Server verification is off: the ") +
                         (address.protocol == TransferProtocol::Sftp ? "host key" : "certificate") +
                         " of " + address.host + " is not checked.");
  if (s.dryRun) s.log.ReportActivity("Dry run: nothing on the server will be changed.");
  // Each pass is one connection attempt. Continue starts another when HandleConnectionFailure
  // answers true or the synchronisation sets retryItem, and CancelRequested is checked before
  // every pass.
  for (;;) {
    if (s.flags.CancelRequested) return;
    try {
      ConnectClient(s, address);
    } catch (const std::exception& error) {
      HandleOtherFailure(s, error.what(), kInternalError);
      return;
    }
    if (!s.client.Connected()) {
      if (HandleConnectionFailure(s)) continue;
      return;
    }
    s.echo.totalActivityText = "Connected.";
    s.window.caption = std::string(PublishWindowState::kCaption) + ": Connected to " + item.server;
    s.log.ReportActivity("Connected.");
    ShowFileProgress(s.window, 0);
    // Cleared before synchronising, so only a failure in this pass can ask for a reconnect.
    s.retryItem = false;
    try {
      SynchronizeRemoteFolder(s);
    } catch (const std::exception& error) {
      // After an exception the pass still reaches the disconnect below, unless retryItem was set.
      HandleOtherFailure(s, error.what(), kInternalError);
    }
    // A retry skips the disconnect here, because HandleSyncFailure disconnects before it sets
    // retryItem.
    if (s.retryItem) continue;
    s.log.ReportActivity("Disconnecting from: " + item.server);
    s.client.Disconnect();
    s.log.ReportActivity("Disconnected.");
    return;
  }
}

std::string CountLine(int count, const char* some, const char* none) {
  // Example: 3 gives "3 files transferred", and 0 gives "No files transferred".
  return count == 0 ? std::string(none) : std::to_string(count) + some;
}

void ReportSummary(PublishSession& s) {
  // The window's list and labels stay as the transfers left them: the summary is the log's.
  s.log.SetWatcher(nullptr);
  // Cleared here, so a later activation of the window may start a new session.
  s.running = false;
  if (s.flags.CancelRequested) s.log.ReportActivity("User request to cancel session transfer.");
  s.log.ReportActivity("--------------------------------");
  s.log.ReportActivity("Remote publish of " + s.calendarName + " complete");
  s.log.ReportActivity(CountLine(s.filesTransferred, " files transferred", "No files transferred"));
  s.log.ReportActivity(CountLine(s.filesDeleted, " files deleted", "No files deleted"));
  if (s.PublishErrorCount() == 0) {
    s.log.ReportActivity("No errors detected");
  } else {
    s.log.ReportActivity(std::to_string(s.PublishErrorCount()) +
                         " Errors occurred, details follow:");
    for (const std::string& entry : s.publishErrors) s.log.ReportActivity(entry);
    // Who cancelled knows why the run ended; a warning would only blame the server.
    if (s.autoRun && !s.flags.CancelRequested)
      s.host.Message(
          "There were errors during this automated publish session, check the log files for "
          "details",
          "", Icon::Warning);
  }
  s.log.ReportActivity(kStars);
}

// The window's first activation: run the session, then tell about errors.
void ActivatePublishWindow(PublishSession& s) {
  // While a session runs, for example during one of its message boxes, a further activation does
  // nothing.
  if (s.running) return;
  // A cancel left over from an earlier session would otherwise stop this one before its first
  // item.
  s.flags.CancelRequested = false;
  // Pending window events run before the session takes over.
  s.host.Pump();
  RunPublishSession(s, 1, s.items.size());
  // A cancelled run gets no error box, even when errors were recorded.
  if (s.PublishErrorCount() > 0 && !s.flags.CancelRequested)
    s.host.Message(
        "Errors have occured during the publish process, please check the logs for details",
        "Error During Publish", Icon::Warning);
}

}  // namespace

void LoadPublishSession(Context& ctx, PublishSession& s, const PublishOptions& options) {
  Database& db = ctx.ProjectDatabase;
  const CalendarPreferences& prefs = ctx.CalendarPreferences;
  PublishSettings settings = ReadPublishSettings(db);
  // Force turns off updateWhenNecessary, so every file is sent whatever its remote copy.
  if (options.force) settings.updateWhenNecessary = false;
  if (options.skipVerification) settings.skipVerification = true;
  s.dryRun = options.dryRun;
  s.forced = options.force;
  s.autoRun = options.autoRun;
  s.calFilesOnly = settings.calFilesOnly;
  // Reset first, so a lookup from an earlier session never survives when calFilesOnly is off.
  s.usedFileNames.reset();
  if (s.calFilesOnly) s.usedFileNames.emplace(db, prefs);
  const std::string startPage = GetFileNamePart(Trim(prefs.HtmlFile));
  s.pagePrefix = ToLower(Trim(prefs.HtmlPrefix));
  // The start page's extension with a dot in front, as pageExtension keeps it.
  s.pageExtension = "." + GetFileExtension(startPage);
  s.projectPassword = ProjectPassword(ctx.app.SettingsFile);
  s.calendarName = GetFileNamePart(ctx.app.ProjectPath);
  // The session always holds exactly one item, built from the settings and the HTML file.
  s.items = {BuildSessionItem(settings, prefs.HtmlFile, &s.host)};
}

void RunPublishSession(PublishSession& s, std::size_t first, std::size_t last) {
  // The echo watches the log until ReportSummary detaches it.
  s.log.SetWatcher(&s.echo);
  s.running = true;
  // Every counter and list starts empty, so what is read after the run covers this session only.
  s.filesDeleted = 0;
  s.filesTransferred = 0;
  s.publishErrors.clear();
  s.errorReports.clear();
  s.changes.clear();
  s.retryAttempts = 0;
  s.echo.totalActivityText = "Begining Transfer.";
  s.echo.currentActivityText = "";
  // The per-file bar moves during an upload, so the window is served whenever it changes.
  s.client.SetProgressHandler([&window = s.window, &host = s.host](const FtpProgress& progress) {
    // Zero-length transfers and unchanged percentages are skipped, so the host is pumped only when
    // the bar moves.
    if (progress.length == 0 || progress.percent == window.perFile.percent) return;
    ShowFileProgress(window, progress.percent);
    host.Pump();
  });
  s.log.ReportActivity(kStars);
  s.log.ReportActivity("Starting transfer of calendar " + s.calendarName);
  // Numbers out of range end the loop. With first 0 nothing runs; with first 1, last 5 and one
  // item, only item 1 runs.
  for (std::size_t number = first; number >= 1 && number <= last && number <= s.items.size();
       ++number) {
    // A cancel inside one item also stops every later item.
    if (s.flags.CancelRequested) break;
    s.currentItem = number - 1;
    ProcessItem(s);
  }
  // The summary is written even after a cancel.
  ReportSummary(s);
}

PublishOutcome PublishCalendar(Context& ctx, PublishWindowState& window,
                               const PublishHooks& hooks, const PublishOptions& options) {
  PublishOutcome outcome;
  Host& host = ctx.host();
  try {
    Database& db = ctx.ProjectDatabase;
    // Worked out before any question, because it forces a generation below whatever the answers
    // are.
    const bool neverGenerated = NeverGenerated(db);
    if (!options.autoRun && !neverGenerated && !host.Unattended()) {
      const Answer answer = host.Ask(
          "Please be sure you are connected to the Internet before continuing.  Would you like "
          "to generate HTML before publishing this calendar?",
          "", Buttons::YesNoCancel, Icon::Question);
      // Cancel returns with status NotStarted.
      if (answer == Answer::Cancel) return outcome;
      if (answer == Answer::Yes && !RunGeneration(ctx, hooks)) return outcome;
    }
    // A calendar that was never generated is generated without asking, even in an auto-run.
    if (neverGenerated && !RunGeneration(ctx, hooks)) return outcome;

    // This read only checks the login; LoadPublishSession reads the settings again.
    if (!HasLoginSettings(ReadPublishSettings(db))) {
      OfferPreferences(ctx, hooks);
      outcome.status = PublishOutcome::Status::SettingsMissing;
      return outcome;
    }
    if (!FolderMayBePublished(ctx, options)) {
      outcome.status = PublishOutcome::Status::Unfinished;
      return outcome;
    }

    // The session holds references to client and window, so the counts are copied out below while
    // both still exist.
    FtpClient client;
    PublishSession session(ctx, window, client);
    // Reset before loading, so the echo starts with fresh labels and an empty list.
    ResetPublishWindow(window);
    LoadPublishSession(ctx, session, options);
    // Activate refers to the local session, so it may be called only while this function runs.
    auto activate = [&session] { ActivatePublishWindow(session); };
    if (hooks.showWindow) hooks.showWindow(activate);
    else activate();

    // Status is Published once the window was shown, even if activate was never called; the counts
    // then stay zero.
    outcome.status = PublishOutcome::Status::Published;
    outcome.filesTransferred = session.filesTransferred;
    outcome.filesDeleted = session.filesDeleted;
    outcome.errorCount = session.PublishErrorCount();
    // The session's flags are the context's flags, so a cancel made during the session shows here.
    outcome.cancelled = ctx.flags.CancelRequested;
    outcome.commandCounts = client.CommandCounts();
    outcome.changes = session.changes;
    outcome.errorReports = session.errorReports;
  } catch (const std::exception& error) {
    ctx.log.SetWatcher(nullptr);  // the session's echo is gone with it
    const std::string line = std::string("Error in PublishCalendar: ") + error.what();
    ctx.log.WriteLog(line, kLevelErrorsOnly);
    // The same line is logged and shown to the person.
    host.Message(line, "", Icon::Warning);
    outcome.status = PublishOutcome::Status::Failed;
  }
  return outcome;
}

}  // namespace qc
