// TRANSITIONAL: the old process-wide accessors, kept only while modules above core still
// reach for them; each forwards to one process-wide context. Removed once every module
// takes its context.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/clock.h"
#include "core/dates.h"
#include "core/host.h"
#include "core/run_flags.h"
#include "core/user_settings.h"

namespace qc {

class CoreContext;

CoreContext& LegacyCore();
// Makes context the one the accessors below forward to (not owned).
void SetLegacyCore(CoreContext* context);

AppState& App();
RunFlags& Flags();
UserSettings& Settings();
Host& CurrentHost();
void SetHost(Host* host);
void WriteLog(std::string_view text, std::string_view level);
void ReportActivity(std::string_view text);
void PruneLogs();
std::string LogLinePrefix();
LocalNow Now();
OleDay Today();
void SetFixedNow(std::optional<LocalNow> now);
double SecondsSinceMidnight();
void InitAppState(const std::string& appFolder, const std::string& settingsFolder);
void ComputeLogFilePath();
void GetUserSettings();
bool SaveUserSettings();
std::string ShortDate(OleDay day);

}  // namespace qc

#include "core/context.h"  // TRANSITIONAL: ScopedHost for callers of the old accessors
