// `find PROJECT PATTERN [FROM TO]`: the events whose short name, full name or description
// contains PATTERN (wildcards ?, # and *, letter case ignored), optionally with their first
// date from FROM to TO (yyyy-mm-dd, FROM before TO); one line each, "date<TAB>Event
// ID<TAB>Full Name", by date. Names are escaped as `occurrences` escapes them.
#include <iostream>

#include "cli/cli.h"
#include "cli/project_access.h"
#include "core/activity_log.h"
#include "core/dates.h"
#include "core/text.h"
#include "project/context.h"
#include "project/project_file.h"
#include "search/event_search.h"

namespace qc::cli {
namespace {

int Find(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 4) {
    Fail(ctx, "Usage: quillion-cli find PROJECT PATTERN [FROM TO] (dates as yyyy-mm-dd)");
    return 2;
  }
  if (TrimSpace(args[1]).empty()) {
    Fail(ctx, "The search text is empty: give a text, or '*' for every event.");
    return 2;
  }
  std::optional<DayRange> range;
  if (args.size() == 4) {
    const std::optional<OleDay> from = ParseIsoDate(args[2]);
    const std::optional<OleDay> to = ParseIsoDate(args[3]);
    if (!from) {
      Fail(ctx, "The start search date is invalid, please specify a complete date!");
      return 2;
    }
    if (!to) {
      Fail(ctx, "The end search date is invalid, please specify a complete date!");
      return 2;
    }
    if (*from >= *to) {
      Fail(ctx, kEndNotAfterStart);
      return 2;
    }
    range = DayRange{*from, *to};
  }
  if (!OpenNamedProject(ctx, args[0], ".")) return 1;
  std::vector<FoundEvent> found;
  try {
    found = FindEvents(ctx.ProjectDatabase, args[1], range);
  } catch (const std::exception& e) {
    CloseProject(ctx);
    Fail(ctx, "The events of " + ctx.app.ProjectPath + " could not be searched: " + e.what());
    return 1;
  }
  CloseProject(ctx);
  for (const FoundEvent& event : found)
    std::cout << FormatIsoDate(event.whenDate) << '\t' << event.eventId << '\t'
              << EscapeControlCharacters(event.fullName) << '\n';
  std::cout.flush();
  ctx.log.WriteLog("Found " + std::to_string(found.size()) + " events in " + ctx.app.ProjectPath,
                   kLevelTerse);
  return 0;
}

const CliRegistration kFind{
    {"find", "PROJECT PATTERN [FROM TO]",
     "list the events containing a text (wildcards ?, # and *), optionally between two dates",
     Find}};

}  // namespace
}  // namespace qc::cli
