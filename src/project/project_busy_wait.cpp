/*
 * Builds the BusyWait for a project from the BusyWaitSeconds value in the settings file's Database
 * section. A whole number becomes the limit, clamped into range. A value that is not a whole
 * number leaves the limit BusyWait already holds, and an unset value does so silently. The notice
 * shows the waiting text on the context's host while a wait lasts.
 */
#include "project/project_busy_wait.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "core/activity_log.h"
#include "core/context.h"
#include "core/ini_file.h"
#include "core/text.h"

namespace qc {

BusyWait ProjectBusyWait(CoreContext& context) {
  BusyWait wait;
  // Trimming first means a value of only spaces counts as unset and writes no log line.
  const std::string stored = TrimSpace(ReadIniValue(context.app.SettingsFile, "Database", kBusyWaitKey, ""));
  if (!stored.empty()) {
    const std::string setting = std::string(kBusyWaitKey) + "=" + stored;
    if (const auto seconds = ParseInteger(stored)) {
      // The clamp runs in long long before the limit is set: 7200 becomes 3600 and -5 becomes 0,
      // each with a log line.
      const long long used = std::clamp<long long>(*seconds, kMinBusyWaitSeconds, kMaxBusyWaitSeconds);
      if (used != *seconds)
        context.log.WriteLog("The setting " + setting + " is outside " +
                                 std::to_string(kMinBusyWaitSeconds) + " to " +
                                 std::to_string(kMaxBusyWaitSeconds) + " seconds; " +
                                 std::to_string(used) + " is used.",
                             kLevelTerse);
      wait.limit = std::chrono::seconds(used);
    } else {
      // For a value such as "two", the limit is left as BusyWait holds it, and the line names
      // kDefaultBusyWait in whole seconds.
      context.log.WriteLog("The setting " + setting + " is not a number of seconds; " +
                               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                                  kDefaultBusyWait)
                                                  .count()) +
                               " is used.",
                           kLevelTerse);
    }
  }
  // The context outlives its project's connection; its host may change meanwhile.
  wait.notice = [&context](bool waiting) {
    // A start of waiting shows the text, and its end clears the status with an empty string.
    context.host().Status(waiting ? kWaitingForProjectText : "");
  };
  return wait;
}

}  // namespace qc
