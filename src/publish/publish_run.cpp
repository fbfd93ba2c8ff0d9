#include "publish/publish_run.h"

#include <exception>
#include <string>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"
#include "generator/generation_run.h"
#include "project/calendar_preferences.h"
#include "project/project_file.h"
#include "project/schema.h"
#include "publish/ftp_error_codes.h"
#include "publish/publish_progress.h"
#include "publish/publish_settings.h"
#include "publish/remote_sync.h"
#include "publish/used_file_names.h"

namespace qc {

namespace {

constexpr const char* kStars = "*******************************";
constexpr int kInternalError = 51;

bool TableHasRows(Database& db, const char* table) {
  return db.QueryInt("SELECT 1 FROM " + QuoteName(table) + " LIMIT 1").has_value();
}

// A calendar with events whose occurrences were never compiled was never generated.
bool NeverGenerated(Database& db) {
  return !TableHasRows(db, kEventsTempTable) && TableHasRows(db, kEventsTable);
}

bool DefaultGeneration() {
  return GenerateCalendar().status == GenerationResult::Status::Completed;
}

bool RunGeneration(const PublishHooks& hooks) {
  return hooks.startGeneration ? hooks.startGeneration() : DefaultGeneration();
}

void OfferPreferences(const PublishHooks& hooks) {
  Flags().AutoRunActive = false;
  const std::string question =
      "In order to publish this calendar to a web server, you must first specify the FTP "
      "settings in the calendar preferences.\n\nWould you like to display the calendar "
      "preferences now?";
  if (CurrentHost().Unattended()) {
    WriteLog("The FTP server, login name or password of this calendar is not set; nothing "
             "was published.",
             kLevelErrorsOnly);
    return;
  }
  if (CurrentHost().Ask(question, "", Buttons::YesNo, Icon::Question) != Answer::No &&
      hooks.showCalendarPreferences)
    hooks.showCalendarPreferences();
}

void ConnectClient(PublishSession& s) {
  const SessionItem& item = s.item();
  FtpSettings settings;
  settings.host = item.server;
  settings.user = item.login;
  settings.password = item.password;
  settings.port = item.remotePort;
  settings.timeoutSeconds = item.timeout;
  settings.passive = item.passive;
  s.client.SetSettings(settings);
  TotalActivityText() = "Connecting to server.";
  CurrentActivityText() = "";
  ReportActivity("Connecting to: " + item.server);
  s.client.ClearLastError();
  s.client.Connect();
}

// One item until it is done or given up.
void ProcessItem(PublishSession& s) {
  const SessionItem& item = s.item();
  for (;;) {
    if (Flags().CancelRequested) return;
    try {
      ConnectClient(s);
    } catch (const std::exception& error) {
      HandleOtherFailure(s, error.what(), kInternalError);
      return;
    }
    if (!s.client.Connected()) {
      if (HandleConnectionFailure(s)) continue;
      return;
    }
    TotalActivityText() = "Connected.";
    PublishWindow().caption = std::string(PublishWindowState::kCaption) + ": Connected to " +
                              item.server;
    ReportActivity("Connected.");
    ShowFileProgress(0);
    s.RetryItem = false;
    try {
      SynchronizeRemoteFolder(s);
    } catch (const std::exception& error) {
      HandleOtherFailure(s, error.what(), kInternalError);
    }
    if (s.RetryItem) continue;
    ReportActivity("Disconnecting from: " + item.server);
    s.client.Disconnect();
    ReportActivity("Disconnected.");
    return;
  }
}

std::string CountLine(int count, const char* some, const char* none) {
  return count == 0 ? std::string(none) : std::to_string(count) + some;
}

void ReportSummary(PublishSession& s) {
  Flags().PublishWindowActive = false;
  if (Flags().CancelRequested) ReportActivity("User request to cancel session transfer.");
  ReportActivity("--------------------------------");
  ReportActivity("Remote publish of " + s.calendarName + " complete");
  ReportActivity(CountLine(s.FilesTransferred, " files transferred", "No files transferred"));
  ReportActivity(CountLine(s.FilesDeleted, " files deleted", "No files deleted"));
  if (s.PublishErrorCount() == 0) {
    ReportActivity("No errors detected");
  } else {
    ReportActivity(std::to_string(s.PublishErrorCount()) + " Errors occurred, details follow:");
    for (const std::string& entry : s.PublishErrors) ReportActivity(entry);
    if (Flags().AutoRunActive)
      CurrentHost().Message(
          "There were errors during this automated publish session, check the log files for "
          "details",
          "", Icon::Warning);
  }
  ReportActivity(kStars);
}

// The window's first activation: run the session, then tell about errors.
void ActivatePublishWindow(PublishSession& s) {
  if (Flags().PublishWindowActive) return;
  Flags().CancelRequested = false;
  CurrentHost().Pump();
  RunPublishSession(s, 1, s.items.size());
  if (s.PublishErrorCount() > 0)
    CurrentHost().Message(
        "Errors have occured during the publish process, please check the logs for details",
        "Error During Publish", Icon::Warning);
}

}  // namespace

void LoadPublishSession(PublishSession& s) {
  Database& db = ProjectDatabase();
  const CalendarPreferences& prefs = Prefs();
  const PublishSettings settings = ReadPublishSettings(db);
  s.CalFilesOnly = settings.calFilesOnly;
  s.UsedFileNames.reset();
  if (s.CalFilesOnly) s.UsedFileNames.emplace(db, prefs);
  const std::string startPage = GetFileNamePart(Trim(prefs.HtmlFile));
  s.PagePrefix = ToLower(Trim(prefs.HtmlPrefix));
  s.PageExtension = "." + GetFileExtension(startPage);
  s.calendarName = GetFileNamePart(App().ProjectPath);
  s.items = {BuildSessionItem(settings, prefs.HtmlFile)};
}

void RunPublishSession(PublishSession& s, std::size_t first, std::size_t last) {
  Flags().PublishWindowActive = true;
  s.FilesDeleted = 0;
  s.FilesTransferred = 0;
  s.PublishErrors.clear();
  s.RetryAttempts = 0;
  TotalActivityText() = "Begining Transfer.";
  CurrentActivityText() = "";
  s.client.SetProgressHandler([](const FtpProgress& progress) {
    if (progress.length != 0) ShowFileProgress(progress.percent);
  });
  ReportActivity(kStars);
  ReportActivity("Starting transfer of calendar " + s.calendarName);
  for (std::size_t number = first; number >= 1 && number <= last && number <= s.items.size();
       ++number) {
    if (Flags().CancelRequested) break;
    s.currentItem = number - 1;
    ProcessItem(s);
  }
  ReportSummary(s);
}

PublishOutcome PublishCalendar(const PublishHooks& hooks) {
  PublishOutcome outcome;
  try {
    Database& db = ProjectDatabase();
    const bool neverGenerated = NeverGenerated(db);
    if (!Flags().AutoRunActive && !neverGenerated && !CurrentHost().Unattended()) {
      const Answer answer = CurrentHost().Ask(
          "Please be sure you are connected to the Internet before continuing.  Would you like "
          "to generate HTML before publishing this calendar?",
          "", Buttons::YesNoCancel, Icon::Question);
      if (answer == Answer::Cancel) return outcome;
      if (answer == Answer::Yes && !RunGeneration(hooks)) return outcome;
    }
    if (neverGenerated) RunGeneration(hooks);

    if (!HasLoginSettings(ReadPublishSettings(db))) {
      OfferPreferences(hooks);
      outcome.status = PublishOutcome::Status::SettingsMissing;
      return outcome;
    }

    FtpClient client;
    PublishSession session(client);
    ResetPublishWindow();
    LoadPublishSession(session);
    auto activate = [&session] { ActivatePublishWindow(session); };
    if (hooks.showWindow) hooks.showWindow(activate);
    else activate();

    outcome.status = PublishOutcome::Status::Published;
    outcome.filesTransferred = session.FilesTransferred;
    outcome.filesDeleted = session.FilesDeleted;
    outcome.errorCount = session.PublishErrorCount();
    outcome.cancelled = Flags().CancelRequested;
    outcome.commandCounts = client.CommandCounts();
  } catch (const std::exception& error) {
    Flags().PublishWindowActive = false;
    const std::string line = std::string("Error in PublishCalendar: ") + error.what();
    WriteLog(line, kLevelErrorsOnly);
    CurrentHost().Message(line, "", Icon::Warning);
    outcome.status = PublishOutcome::Status::Failed;
  }
  return outcome;
}

}  // namespace qc
