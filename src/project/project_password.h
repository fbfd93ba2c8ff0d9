// The password every project file is encrypted with. It is a setting: the environment
// variable QUILLION_PROJECT_PASSWORD, else key ProjectPassword of section "Database" in
// the settings file, else the value the program always used. Never log, show or store it.
#pragma once

#include <string>

namespace qc {

// The built-in password; default.dat is always encrypted with it.
std::string DefaultProjectPassword();
// The password projects are opened and created with now, by the settings in settingsFile.
std::string ProjectPassword(const std::string& settingsFile);

}  // namespace qc
