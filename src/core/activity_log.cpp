// Stub: being written.
#include "core/activity_log.h"

#include <fstream>

#include "core/app_state.h"

namespace qc {
void WriteLog(std::string_view text, std::string_view) {
  std::ofstream out(App().LogFilePath, std::ios::app | std::ios::binary);
  out << text << "\r\n";
}
void ReportActivity(std::string_view text) { WriteLog(text, kLevelTerse); }
void PruneLogs() {}
bool LevelPasses(std::string_view, std::string_view) { return true; }
std::string WrapActivityText(std::string_view text, std::size_t) { return std::string(text); }
std::string LogLinePrefix() { return {}; }
void ActivityEcho::Append(std::string text) { entries.push_back(std::move(text)); }
void ActivityEcho::Clear() { entries.clear(); selected = -1; }
ActivityEcho& PublishEcho() { static ActivityEcho e; return e; }
std::string& TotalActivityText() { static std::string s; return s; }
std::string& CurrentActivityText() { static std::string s; return s; }
}  // namespace qc
