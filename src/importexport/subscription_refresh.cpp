#include "importexport/subscription_refresh.h"

#include <optional>
#include <vector>

#include "core/activity_log.h"
#include "core/host.h"
#include "importexport/feed_address.h"
#include "importexport/icalendar_import.h"
#include "project/calendar_preferences.h"
#include "project/context.h"
#include "project/subscriptions.h"

namespace qc {
namespace {

std::string Events(std::int64_t n) { return std::to_string(n) + (n == 1 ? " event" : " events"); }

std::string Described(const Subscription& s) {
  std::string why;
  const auto address = ParseFeedAddress(s.address, &why);
  return "\"" + s.name + "\" (" + (address ? address->shown : "an unusable address") + ")";
}

// The events of feed over the calendar's months; nothing when it is not iCalendar.
std::optional<std::vector<SubscribedEvent>> ReadFeed(Context& ctx, const std::string& feed,
                                                     std::string& why) {
  const GenerationWindow window = WindowOf(ctx.CalendarPreferences, ctx.clock.Today());
  ICalendarReading reading = ReadICalendar(feed, window.start, window.end);
  if (reading.error) {
    why = "it is not an iCalendar feed (" + *reading.error + ")";
    return std::nullopt;
  }
  std::vector<SubscribedEvent> events;
  events.reserve(reading.events.size());
  for (ImportedEvent& e : reading.events)
    events.push_back({std::move(e.row), std::move(e.exceptions)});
  return events;
}

std::string Refresh(Context& ctx, const Subscription& s, const FeedLimits& limits) {
  Database& db = ctx.ProjectDatabase;
  std::string cause;
  std::string fresh;  // a good new copy
  bool unchanged = false;
  if (const auto address = ParseFeedAddress(s.address, &cause)) {
    const FeedAnswer answer = FetchFeed(address->fetched, {s.etag, s.lastModified}, limits, [&] {
      ctx.host().Pump();
      return !ctx.flags.CancelRequested;
    });
    if (answer.kind == FeedAnswer::Kind::NotModified) {
      unchanged = true;
    } else if (answer.kind == FeedAnswer::Kind::Failed) {
      cause = answer.failure;
    } else if (ReadFeed(ctx, answer.body, cause)) {
      fresh = answer.body;
      KeepFeedCopy(db, s.id, answer.body, answer.validators.etag, answer.validators.lastModified);
    }
  }

  // The copy kept is read again for today's months: a repeat the calendar's kinds can not
  // express is stored as the dates of the months now shown.
  const std::string& copy = fresh.empty() ? s.feed : fresh;
  std::string unread;
  std::int64_t count = 0;
  if (!copy.empty()) {
    if (const auto events = ReadFeed(ctx, copy, unread)) {
      ReplaceSubscribedEvents(db, s.id, *events);
      count = static_cast<std::int64_t>(events->size());
    }
  }

  std::string result;
  if (!fresh.empty()) {
    result = "Fetched: " + Events(count) + ".";
    ctx.log.WriteLog("The subscription " + Described(s) + " was fetched: " + Events(count) + ".",
                     kLevelTerse);
  } else if (unchanged) {
    result = "Not modified: " + Events(count) + " kept.";
    ctx.log.WriteLog("The subscription " + Described(s) + " has not changed: " + Events(count) +
                         " kept.",
                     kLevelVerbose);
  } else {
    const std::string kept = copy.empty() ? "there is no copy of it yet"
                                          : "its last good copy (" + Events(count) + ") was kept";
    result = "Failed: " + cause + "; " + kept + ".";
    ctx.log.WriteLog("The subscription " + Described(s) + " could not be refreshed: " + cause +
                         "; " + kept + ".",
                     kLevelErrorsOnly);
  }
  const LocalNow now = ctx.clock.Now();
  RecordFetch(db, s.id, now.day + now.time, result);
  return result;
}

std::string SafeRefresh(Context& ctx, const Subscription& s, const FeedLimits& limits) {
  try {
    return Refresh(ctx, s, limits);
  } catch (const DatabaseError& e) {
    const std::string line = "The subscription " + Described(s) +
                             " could not be stored: " + DescribeFailure(e) + ".";
    ctx.log.WriteLog(line, kLevelErrorsOnly);
    return "Failed: the project could not store it (" + DescribeFailure(e) + ").";
  }
}

}  // namespace

SubscribeResult Subscribe(Context& ctx, const std::string& address, const std::string& name) {
  SubscribeResult result;
  std::string why;
  const auto parsed = ParseFeedAddress(address, &why);
  if (!parsed) {
    result.message = "Unable to subscribe to " + address + ": " + why + ".";
  } else {
    try {
      Database& db = ctx.ProjectDatabase;
      if (FindSubscription(db, address)) {
        result.message = "The calendar already subscribes to " + parsed->shown + ".";
      } else {
        const std::string given = name.empty() ? parsed->shown.substr(0, parsed->shown.find('/')) : name;
        AddSubscription(db, address, given);
        result.ok = true;
        result.message = "Subscribed to \"" + given + "\" (" + parsed->shown +
                         "); its events appear from the next generation on.";
      }
    } catch (const DatabaseError& e) {
      result.message = "Unable to subscribe to " + parsed->shown + ": " + DescribeFailure(e) + ".";
    }
  }
  ctx.log.WriteLog(result.message, result.ok ? kLevelTerse : kLevelErrorsOnly);
  return result;
}

SubscribeResult Unsubscribe(Context& ctx, const std::string& address) {
  SubscribeResult result;
  try {
    Database& db = ctx.ProjectDatabase;
    if (const auto s = FindSubscription(db, address)) {
      RemoveSubscription(db, s->id);
      result.ok = true;
      result.message = "The subscription " + Described(*s) + " and its " + Events(s->eventCount) +
                       " were removed.";
    } else {
      result.message = "The calendar has no subscription with the address given.";
    }
  } catch (const DatabaseError& e) {
    result.message = "Unable to remove the subscription: " + DescribeFailure(e) + ".";
  }
  ctx.log.WriteLog(result.message, result.ok ? kLevelTerse : kLevelErrorsOnly);
  return result;
}

std::string RefreshSubscription(Context& ctx, std::int64_t id, const FeedLimits& limits) {
  try {
    if (const auto s = ReadSubscription(ctx.ProjectDatabase, id)) return SafeRefresh(ctx, *s, limits);
    return "Failed: there is no such subscription.";
  } catch (const DatabaseError& e) {
    return "Failed: the project could not be read (" + DescribeFailure(e) + ").";
  }
}

bool RefreshSubscriptions(Context& ctx, const FeedLimits& limits) {
  std::vector<Subscription> subscriptions;
  try {
    subscriptions = ReadSubscriptions(ctx.ProjectDatabase);
  } catch (const DatabaseError& e) {
    ctx.log.WriteLog("The subscriptions could not be read: " + DescribeFailure(e) + ".",
                     kLevelErrorsOnly);
    return true;
  }
  for (const Subscription& s : subscriptions) {
    if (ctx.flags.CancelRequested) return false;
    if (s.shown) SafeRefresh(ctx, s, limits);
  }
  return !ctx.flags.CancelRequested;
}

GenerationResult RefreshAndGenerate(Context& ctx, const FeedLimits& limits) {
  if (ctx.ProjectDatabase.IsOpen()) {
    ctx.flags.CancelRequested = false;
    if (!RefreshSubscriptions(ctx, limits)) {
      GenerationResult cancelled;
      cancelled.status = GenerationResult::Status::Cancelled;
      cancelled.summary = "User request to cancel HTML generation - HTML creation cancelled";
      ctx.log.ReportActivity(cancelled.summary);
      return cancelled;
    }
  }
  return GenerateCalendar(ctx);
}

}  // namespace qc
