// `ics-feed PROJECT [on|off]`: shows or sets whether generating the calendar also writes
// its iCalendar feed beside the pages.
#include "cli/cli.h"
#include "cli/project_access.h"
#include "core/app_state.h"
#include "project/calendar_feed.h"
#include "project/context.h"
#include "project/project_file.h"

namespace qc::cli {
namespace {

int IcsFeed(Context& ctx, const std::vector<std::string>& args) {
  // One or two arguments; a second one must be exactly "on" or "off", with letter case counting,
  // else the usage line is shown and the exit code is 2.
  if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "on" && args[1] != "off")) {
    Fail(ctx, "Usage: quillion-cli ics-feed PROJECT [on|off]");
    return 2;
  }
  if (!OpenNamedProject(ctx, args[0], ".")) return 1;
  try {
    // The flag is written only when on or off was given; either way it is then read back, so the
    // report shows what the project now stores.
    if (args.size() == 2) SetCalendarFeedWanted(ctx.ProjectDatabase, args[1] == "on");
    const bool on = CalendarFeedWanted(ctx.ProjectDatabase);
    const std::string name = CalendarFeedFileName(ctx.CalendarPreferences);
    // The close comes after every read from the project and before the report, so a failed read
    // still reaches the close in the catch below.
    CloseProject(ctx);
    Report(ctx, on ? "The calendar " + ctx.app.ProjectPath + " writes its feed " + name +
                         " when it is generated."
                   : "The calendar " + ctx.app.ProjectPath + " writes no feed.");
  } catch (const DatabaseError& e) {
    // Only DatabaseError is caught here; any other exception goes on to Main, which reports it as
    // an error in the command and exits with 1.
    CloseProject(ctx);
    Fail(ctx, "The feed setting of " + ctx.app.ProjectPath + " could not be changed: " +
                  DescribeFailure(e));
    return 1;
  }
  return 0;
}

const CliRegistration kIcsFeed{
    {"ics-feed", "PROJECT [on|off]",
     "show or set whether generating also writes the calendar's iCalendar feed", IcsFeed}};

}  // namespace
}  // namespace qc::cli
