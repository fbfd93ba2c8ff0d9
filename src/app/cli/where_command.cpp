// `where`: shows which program folder, settings file and log file this run uses.
#include <iostream>

#include "cli/cli.h"
#include "core/app_state.h"
#include "core/user_settings.h"

namespace qc::cli {
namespace {

int Where(const std::vector<std::string>&) {
  std::cout << "Program folder: " << App().AppFolder << '\n'
            << "Settings file:  " << App().SettingsFile << '\n'
            << "Activity log:   " << App().LogFilePath << '\n'
            << "Templates:      " << App().TemplateFolder << '\n'
            << "Date format:    " << Settings().ShortDateFormat << ", " << Settings().ClockHours
            << "-hour clock\n";
  return 0;
}

const CliRegistration kWhere{{"where", "", "show the program folder, settings file and log file", Where}};

}  // namespace
}  // namespace qc::cli
