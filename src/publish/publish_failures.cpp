// The retry-or-skip rule: a failed item is tried again after a wait as often as its retry
// count allows, then given up; every failure leaves one entry in the error list. An FTP
// failure's line is followed in the log by its cause, as the FTP client tells it.
#include <string>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/host.h"
#include "core/system.h"
#include "publish/ftp_error_text.h"
#include "publish/log_safe_text.h"
#include "publish/publish_session.h"

namespace qc {

namespace {

// Why the client's last operation failed; empty when it did not fail.
std::string CauseOf(const FtpClient& client) {
  return client.LastError() != 0 ? client.LastErrorDetail() : std::string();
}

// The error list keeps the fixed texts only; the cause goes to the log beside them.
void Record(PublishSession& s, const std::string& line, const std::string& cause) {
  s.publishErrors.push_back(line);
  s.log.ReportActivity(line);
  if (cause.empty()) {
    s.errorReports.push_back(line);
    return;
  }
  s.log.ReportActivity("Cause: " + LogSafeText(cause));
  s.errorReports.push_back(line + " Cause: " + LogSafeText(cause));
}

bool MayRetry(const PublishSession& s) {
  return s.item().retryCount > 0 && s.retryAttempts < s.item().retryCount;
}

std::string RetryingLine(const PublishSession& s, const std::string& detail) {
  return detail + ": Retrying " + s.item().name + " in " + std::to_string(s.item().retryWait) +
         " seconds.";
}

void SkipItem(PublishSession& s, const std::string& detail, const std::string& cause) {
  Record(s, detail + ": Skipping " + s.item().name + " and trying next session item", cause);
  s.retryAttempts = 0;
  s.client.ClearLastError();
}

// A cancel ends the wait at once; the caller's next check of the flag ends the item.
void WaitForRetry(PublishSession& s, int seconds) {
  WaitPumping(
      static_cast<float>(seconds), s.host, [&s] { return s.clock.SecondsSinceMidnight(); },
      [&s] { return s.flags.CancelRequested; });
}

void CloseAfterFailure(FtpClient& client) {
  client.Cancel();
  if (client.Connected()) client.Disconnect();
  client.Reset();
}

}  // namespace

bool PublishUnattended(const PublishSession& s) {
  return s.autoRun || s.host.Unattended();
}

bool HandleConnectionFailure(PublishSession& s) {
  const std::string text = FtpErrorText(s.client.LastError());
  const std::string cause = CauseOf(s.client);
  s.client.Cancel();
  // An untrusted server stays untrusted: waiting for it would only delay the report.
  if (!MayRetry(s) || s.client.LastErrorIsUntrustedServer()) {
    SkipItem(s, text, cause);
    return false;
  }
  ++s.retryAttempts;
  Record(s, RetryingLine(s, text), cause);
  const int wait = s.item().retryWait;
  s.log.ReportActivity("Waiting " + std::to_string(wait) + " seconds before another attempt");
  WaitForRetry(s, wait);
  s.client.ClearLastError();
  return true;
}

void HandleSyncFailure(PublishSession& s, const std::string& detail) {
  const std::string cause = CauseOf(s.client);  // before the reset forgets it
  CloseAfterFailure(s.client);
  if (!MayRetry(s)) {
    SkipItem(s, detail, cause);
    return;
  }
  ++s.retryAttempts;
  Record(s, RetryingLine(s, detail), cause);
  const int wait = s.item().retryWait;
  s.log.ReportActivity("Waiting " + std::to_string(wait) + " seconds for recovery attempt " +
                       std::to_string(s.retryAttempts) + " of " +
                       std::to_string(s.item().retryCount));
  WaitForRetry(s, wait);
  s.client.ClearLastError();
  s.retryItem = true;
}

void HandleOtherFailure(PublishSession& s, const std::string& description, int number) {
  if (!PublishUnattended(s)) {
    s.host.Message("An error has occurred: \n" + description + ": " + std::to_string(number), "",
                   Icon::None);
  } else {
    s.log.WriteLog("An error has occurred: " + description + ": " + std::to_string(number),
                   kLevelErrorsOnly);
  }
  SkipItem(s, description, "");
}

}  // namespace qc
