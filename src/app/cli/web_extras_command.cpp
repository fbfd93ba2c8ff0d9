// `web-extras PROJECT [SETTING VALUE]...`: shows or sets what generating writes beyond
// the pages (schema.org data, add-to-calendar files and links, the upcoming-events feed
// and box) and the public address of the start page.
#include <array>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/project_access.h"
#include "core/app_state.h"
#include "core/text.h"
#include "project/context.h"
#include "project/project_file.h"
#include "project/web_preferences.h"

namespace qc::cli {
namespace {

constexpr const char* kUsage =
    "Usage: quillion-cli web-extras PROJECT [SETTING VALUE]... where SETTING is "
    "structured-data, add-to-calendar, upcoming-feed or upcoming-box (VALUE on or off), or "
    "public-address (VALUE an http or https address, or \"\" for none)";

// Ties a command-line switch name to the bool member of CalendarPreferences it sets, so Apply and
// the listing share one table.
struct Switch {
  const char* name;
  bool CalendarPreferences::*member;
};
constexpr std::array<Switch, 4> kSwitches{{{"structured-data", &CalendarPreferences::WriteStructuredData},
                                           {"add-to-calendar", &CalendarPreferences::WriteAddToCalendar},
                                           {"upcoming-feed", &CalendarPreferences::WriteUpcomingFeed},
                                           {"upcoming-box", &CalendarPreferences::WriteUpcomingBox}}};

// Applies NAME VALUE pairs to prefs; the refusal's text, or "" when all applied.
std::string Apply(const std::vector<std::string>& args, CalendarPreferences& prefs, bool& usage) {
  // Pairs start after the project at index 1; WebExtras has made the count odd, so every name has
  // a value, and a later pair for the same setting overrides an earlier one.
  for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
    const std::string& name = args[i];
    const std::string& value = args[i + 1];
    if (name == "public-address") {
      // A blank value clears the address; any other must be accepted by PublicFolderAddress, else
      // its refusal gives status 1 rather than a usage error.
      if (!Trim(value).empty() && PublicFolderAddress(value).empty()) return kPublicAddressRefusal;
      prefs.PublicAddress = Trim(value);
      continue;
    }
    const Switch* known = nullptr;
    for (const Switch& s : kSwitches)
      if (name == s.name) known = &s;
    // An unknown name, or a value other than exactly "on" or "off" (case matters), is a usage
    // error with status 2.
    if (!known || (value != "on" && value != "off")) {
      usage = true;
      return kUsage;
    }
    prefs.*(known->member) = value == "on";
  }
  return {};
}

int WebExtras(Context& ctx, const std::vector<std::string>& args) {
  // The project plus whole pairs always makes an odd count: 1 to show, 3 for one change.
  if (args.empty() || args.size() % 2 == 0) {
    Fail(ctx, kUsage);
    return 2;
  }
  if (!OpenNamedProject(ctx, args[0], ".")) return 1;
  CalendarPreferences& prefs = ctx.CalendarPreferences;
  bool usage = false;
  // Apply changes prefs in place pair by pair, but a refusal closes the project without writing,
  // so none of it is stored.
  if (const std::string refusal = Apply(args, prefs, usage); !refusal.empty()) {
    CloseProject(ctx);
    Fail(ctx, refusal);
    return usage ? 2 : 1;
  }
  try {
    // With only the project given, nothing is written and the current values are just shown.
    if (args.size() > 1) WriteWebPreferences(ctx.ProjectDatabase, prefs);
  } catch (const DatabaseError& e) {
    CloseProject(ctx);
    Fail(ctx, "The settings of " + ctx.app.ProjectPath + " could not be changed: " +
                  DescribeFailure(e));
    return 1;
  }
  // The lines are built from prefs while the project is open and reported after it is closed.
  std::vector<std::string> lines{"The calendar " + ctx.app.ProjectPath + ":"};
  for (const Switch& s : kSwitches)
    lines.push_back(std::string("  ") + s.name + " " + (prefs.*(s.member) ? "on" : "off"));
  lines.push_back("  public-address " + (prefs.PublicAddress.empty() ? "(none)" : prefs.PublicAddress));
  CloseProject(ctx);
  for (const std::string& line : lines) Report(ctx, line);
  return 0;
}

const CliRegistration kWebExtras{
    {"web-extras", "PROJECT [SETTING VALUE]...",
     "show or set the structured data, add-to-calendar links, upcoming feed and box, public address",
     WebExtras}};

}  // namespace
}  // namespace qc::cli
