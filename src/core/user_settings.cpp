// Stub: being written.
#include "core/user_settings.h"
namespace qc {
UserSettings& Settings() { static UserSettings s; return s; }
void GetUserSettings() {}
void SaveUserSettings() {}
std::string ScrambleText(bool, std::string_view text) { return std::string(text); }
std::string BuildPageHeader(int) { return {}; }
void ReadRegionalSettings(UserSettings&) {}
std::string ShortDate(OleDay day) { return FormatDate(day, Settings().ShortDateFormat); }
}  // namespace qc
