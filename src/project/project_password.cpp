#include "project/project_password.h"

#include <cstdlib>

#include "core/app_state.h"
#include "core/ini_file.h"

namespace qc {

std::string DefaultProjectPassword() { return "QRxyz2468"; }

std::string ProjectPassword(const std::string& settingsFile) {
  if (const char* env = std::getenv("QUILLION_PROJECT_PASSWORD"); env && *env) return env;
  // A value no one would type tells "key missing" apart from "key set".
  static constexpr const char* kUnset = "\x01unset\x01";
  const std::string stored = ReadIniValue(settingsFile, "Database", "ProjectPassword", kUnset);
  if (stored != kUnset && !stored.empty()) return stored;
  return DefaultProjectPassword();
}

}  // namespace qc
