// `where`: shows which program folder, settings file and log file this run uses.
#include <iostream>

#include "cli/cli.h"
#include "core/app_state.h"
#include "core/user_settings.h"
#include "project/context.h"

namespace qc::cli {
namespace {

int Where(Context& ctx, const std::vector<std::string>&) {
  const UserSettings& settings = ctx.UserSettings;
  std::cout << "Program folder: " << ctx.app.AppFolder << '\n'
            << "Settings file:  " << ctx.app.SettingsFile << '\n'
            << "Activity log:   " << ctx.app.LogFilePath << '\n'
            << "Templates:      " << ctx.app.TemplateFolder << '\n'
            << "Date format:    " << settings.ShortDateFormat << ", " << settings.ClockHours
            << "-hour clock\n";
  return 0;
}

const CliRegistration kWhere{{"where", "", "show the program folder, settings file and log file", Where}};

}  // namespace
}  // namespace qc::cli
