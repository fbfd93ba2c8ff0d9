// `subscribe PROJECT URL [--name NAME]`, `unsubscribe PROJECT URL` and `subscriptions
// PROJECT`: the calendar's subscribed iCalendar feeds.
#include <iostream>

#include "cli/cli.h"
#include "cli/project_access.h"
#include "core/activity_log.h"
#include "core/dates.h"
#include "core/text.h"
#include "importexport/feed_address.h"
#include "importexport/subscription_refresh.h"
#include "project/context.h"
#include "project/project_file.h"
#include "project/subscriptions.h"

namespace qc::cli {
namespace {

// Shared end of subscribe and unsubscribe: the project is closed before the result is printed, to
// standard output when it worked and standard error otherwise (status 0 or 1).
int Finish(Context& ctx, const SubscribeResult& result) {
  CloseProject(ctx);
  (result.ok ? std::cout : std::cerr) << result.message << std::endl;
  return result.ok ? 0 : 1;
}

int SubscribeCommand(Context& ctx, const std::vector<std::string>& args) {
  std::vector<std::string> plain;
  std::string name;
  bool usage = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // --name takes the next argument whatever it is, so "--name cal.qc" swallows a path; a
    // repeated --name keeps the last, and one with nothing after it is a usage error.
    if (args[i] == "--name") {
      if (i + 1 >= args.size()) usage = true;
      else name = args[++i];
    } else {
      // Any other argument, one starting with "--" included, counts as the project or the URL.
      plain.push_back(args[i]);
    }
  }
  if (usage || plain.size() != 2) {
    Fail(ctx, "Usage: quillion-cli subscribe PROJECT URL [--name NAME]");
    return 2;
  }
  if (!OpenNamedProject(ctx, plain[0], "; nothing was subscribed to.")) return 1;
  // The name is trimmed; an empty one is passed on as it is.
  return Finish(ctx, Subscribe(ctx, plain[1], Trim(name)));
}

int UnsubscribeCommand(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 2) {
    Fail(ctx, "Usage: quillion-cli unsubscribe PROJECT URL");
    return 2;
  }
  if (!OpenNamedProject(ctx, args[0], "; nothing was removed.")) return 1;
  // Exactly the project and the URL are taken; no option is recognised.
  return Finish(ctx, Unsubscribe(ctx, args[1]));
}

// One line: name, address without its login or query, whether shown, event count, and the
// last fetch.
std::string Describe(const Subscription& s) {
  std::string line = "\"" + s.name + "\" (" + ShownFeedAddress(s.address) + "): " +
                     (s.shown ? "shown" : "hidden") + ", " + std::to_string(s.eventCount) +
                     (s.eventCount == 1 ? " event" : " events") + ", ";
  // A subscription never fetched has no time and no result to show.
  if (!s.lastFetch) return line + "never fetched";
  // The cast takes the day part of the fetch time, and the remainder after subtracting it is
  // formatted as the time of day.
  const auto day = static_cast<OleDay>(*s.lastFetch);
  return line + "last fetched " + FormatIsoDate(day) + " " + FormatHhMmSs(*s.lastFetch - day) +
         ": " + s.lastResult;
}

int SubscriptionsCommand(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 1) {
    Fail(ctx, "Usage: quillion-cli subscriptions PROJECT");
    return 2;
  }
  if (!OpenNamedProject(ctx, args[0], ".")) return 1;
  std::vector<Subscription> subscriptions;
  // Reading is the only step that can throw here; the project is closed on both paths before
  // anything is printed.
  try {
    subscriptions = ReadSubscriptions(ctx.ProjectDatabase);
  } catch (const DatabaseError& e) {
    CloseProject(ctx);
    Fail(ctx, "The subscriptions of " + ctx.app.ProjectPath + " could not be read: " +
                  DescribeFailure(e) + ".");
    return 1;
  }
  CloseProject(ctx);
  if (subscriptions.empty()) std::cout << "The calendar subscribes to no feed.\n";
  // Control characters in a line are escaped, so each subscription stays on one printed line.
  for (const Subscription& s : subscriptions) std::cout << EscapeControlCharacters(Describe(s)) << '\n';
  std::cout.flush();
  return 0;
}

const CliRegistration kSubscribe{
    {"subscribe", "PROJECT URL [--name NAME]",
     "subscribe the calendar to an iCalendar feed (http, https or webcal); each generation "
     "shows its current events",
     SubscribeCommand}};
const CliRegistration kUnsubscribe{
    {"unsubscribe", "PROJECT URL", "remove a subscription and its events", UnsubscribeCommand}};
const CliRegistration kSubscriptions{
    {"subscriptions", "PROJECT",
     "list the calendar's subscriptions: name, whether shown, events, last fetch and its result",
     SubscriptionsCommand}};

}  // namespace
}  // namespace qc::cli
