/*
 * Routes every old global accessor to one CoreContext. That is the one given to SetLegacyCore or,
 * while none is set, a fallback made on first use that lives until the process ends.
 * SetLegacyCore(nullptr) returns to the fallback, whose state is separate from any installed
 * context.
 */
#include "core/legacy_globals.h"

#include "core/context.h"

namespace qc {

namespace {

CoreContext*& Slot() {
  static CoreContext* slot = nullptr;
  return slot;
}

}  // namespace

CoreContext& LegacyCore() {
  static CoreContext fallback;
  return Slot() ? *Slot() : fallback;
}

void SetLegacyCore(CoreContext* context) { Slot() = context; }

// Binds the host to whichever context LegacyCore answers at construction time.
ScopedHost::ScopedHost(Host& host) : ScopedHost(LegacyCore(), host) {}

AppState& App() { return LegacyCore().app; }
RunFlags& Flags() { return LegacyCore().flags; }
UserSettings& Settings() { return LegacyCore().UserSettings; }
Host& CurrentHost() { return LegacyCore().host(); }
void SetHost(Host* host) { LegacyCore().SetHost(host); }
void WriteLog(std::string_view text, std::string_view level) {
  LegacyCore().log.WriteLog(text, level);
}
void ReportActivity(std::string_view text) { LegacyCore().log.ReportActivity(text); }
void PruneLogs() { LegacyCore().log.PruneLogs(); }
std::string LogLinePrefix() { return LegacyCore().log.LogLinePrefix(); }
LocalNow Now() { return LegacyCore().clock.Now(); }
OleDay Today() { return LegacyCore().clock.Today(); }
void SetFixedNow(std::optional<LocalNow> now) { LegacyCore().clock.Fix(now); }
double SecondsSinceMidnight() { return LegacyCore().clock.SecondsSinceMidnight(); }
void InitAppState(const std::string& appFolder, const std::string& settingsFolder) {
  InitAppState(App(), appFolder, settingsFolder, Today());
  // Run flags go back to their defaults each time the application state is set up.
  Flags() = RunFlags{};
}
void ComputeLogFilePath() { ComputeLogFilePath(App(), Today()); }
void GetUserSettings() { Settings() = GetUserSettings(App().SettingsFile, Today()); }
bool SaveUserSettings() {
  // The start-minimized choice lives in RunFlags, so it is passed beside the settings.
  return SaveUserSettings(App().SettingsFile, Settings(), Flags().StartMinimized);
}
std::string ShortDate(OleDay day) { return ShortDate(day, Settings()); }

}  // namespace qc
