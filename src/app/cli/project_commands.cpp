// quillion-cli new and info: create a project (opening it once so its preferences are
// initialised) and describe one.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/cli.h"
#include "cli/project_access.h"
#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/dates.h"
#include "project/calendar_preferences.h"
#include "project/event_store.h"
#include "project/project_file.h"

namespace qc::cli {
namespace {

int New(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    Fail("usage: quillion-cli new PROJECT");
    return 2;
  }
  const std::string path = AbsolutePath(args[0]);
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    Fail(path + " already exists; choose another name or delete the file first.");
    return 1;
  }
  if (CreateProject(path) != ProjectStatus::Ok) return 1;
  App().ProjectPath = path;
  const bool opened = OpenProject() == ProjectStatus::Ok;
  CloseProject();
  if (!opened) return 1;
  Report("Created calendar project " + path);
  return 0;
}

int Info(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    Fail("usage: quillion-cli info PROJECT");
    return 2;
  }
  if (!OpenNamedProject(args[0], ".")) return 1;
  const CalendarPreferences& p = Prefs();
  const std::int64_t events = CountEvents(ProjectDatabase());
  CloseProject();
  std::cout << "Project:      " << App().ProjectPath << '\n'
            << "Version:      " << p.Version << '\n'
            << "Initial page: " << p.HtmlFile << '\n'
            << "Window:       " << FormatIsoDate(p.WindowStart) << " to "
            << FormatIsoDate(p.WindowEnd) << '\n'
            << "Template:     " << p.EffectiveTemplateFolder << '\n'
            << "Events:       " << events << '\n';
  WriteLog("Read calendar project " + App().ProjectPath, kLevelTerse);
  return 0;
}

const CliRegistration kNew({"new", "PROJECT", "create an empty calendar project", New});
const CliRegistration kInfo(
    {"info", "PROJECT", "open a project (updating an older one) and describe it", Info});

}  // namespace
}  // namespace qc::cli
