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
#include "project/context.h"
#include "project/event_store.h"
#include "project/new_project_pages.h"
#include "project/project_file.h"

namespace qc::cli {
namespace {

int New(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 1) {
    Fail(ctx, "usage: quillion-cli new PROJECT");
    return 2;
  }
  const std::string path = AbsolutePath(args[0]);
  std::error_code ec;
  // Anything already at the path is refused, so CreateProject never writes over a file.
  if (std::filesystem::exists(path, ec)) {
    Fail(ctx, path + " already exists; choose another name or delete the file first.");
    return 1;
  }
  if (CreateProject(ctx, path) != ProjectStatus::Ok) return 1;
  // The && skips PutPagesBesideProject when the open failed; the project is closed either way, and
  // status 1 follows without a further message here.
  const bool opened = OpenProject(ctx, path) == ProjectStatus::Ok && PutPagesBesideProject(ctx);
  CloseProject(ctx);
  if (!opened) return 1;
  Report(ctx, "Created calendar project " + path);
  Report(ctx, "Its pages go to " + StartPageBeside(path));
  return 0;
}

int Info(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 1) {
    Fail(ctx, "usage: quillion-cli info PROJECT");
    return 2;
  }
  // Opening may update an older project, so info can change the file it describes.
  if (!OpenNamedProject(ctx, args[0], ".")) return 1;
  // Everything printed is gathered while the project is open: the preferences here and the event
  // count from its database; only then is it closed.
  const CalendarPreferences& p = ctx.CalendarPreferences;
  const std::int64_t events = CountEvents(ctx.ProjectDatabase);
  CloseProject(ctx);
  std::cout << "Project:      " << ctx.app.ProjectPath << '\n'
            << "Version:      " << p.Version << '\n'
            << "Initial page: " << p.HtmlFile << '\n'
            << "Window:       " << FormatIsoDate(p.WindowStart) << " to "
            << FormatIsoDate(p.WindowEnd) << '\n'
            << "Template:     " << p.EffectiveTemplateFolder << '\n'
            << "Events:       " << events << '\n';
  // The description goes to standard output; the log only notes that the project was read.
  ctx.log.WriteLog("Read calendar project " + ctx.app.ProjectPath, kLevelTerse);
  return 0;
}

// Each registration gives the command's name, its argument text, its description and the function
// that runs it.
const CliRegistration kNew({"new", "PROJECT", "create an empty calendar project", New});
const CliRegistration kInfo(
    {"info", "PROJECT", "open a project (updating an older one) and describe it", Info});

}  // namespace
}  // namespace qc::cli
