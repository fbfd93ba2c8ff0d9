/*
 * Refreshes subscribed iCalendar feeds and manages the list of subscriptions. Refresh reads the
 * budget and parses every address, then fetches all parseable feeds in one FetchFeeds call without
 * touching the project. It then stores each subscription's outcome through SafeStore, so one
 * failing store does not stop the others. Store chooses the events to keep: the fresh feed, or
 * else the last good copy re-read for today's window. It then writes a result line and a log line
 * whose level depends on the outcome. RefreshAndGenerate clears the cancel flag, refreshes when a
 * project is open, and then generates unless cancelled.
 */
#include "importexport/subscription_refresh.h"

#include <optional>
#include <vector>

#include "core/activity_log.h"
#include "core/host.h"
#include "core/text.h"
#include "importexport/feed_address.h"
#include "importexport/feed_budget.h"
#include "importexport/icalendar_import.h"
#include "project/calendar_preferences.h"
#include "project/context.h"
#include "project/subscription_budget.h"
#include "project/subscriptions.h"

namespace qc {
namespace {

// A count of 1 gives "1 event"; 0 and every other count take the plural, e.g. "0 events".
std::string Events(std::int64_t n) { return std::to_string(n) + (n == 1 ? " event" : " events"); }

// The subscription as messages and log lines name it: a name from outside stays on one line.
std::string Described(const Subscription& s) {
  return "\"" + EscapeControlCharacters(s.name) + "\" (" + ShownFeedAddress(s.address) + ")";
}

// The events of feed over the calendar's months; nothing when it is not iCalendar or
// brings more than budget allows.
std::optional<std::vector<SubscribedEvent>> ReadFeed(Context& ctx, const std::string& feed,
                                                     const SubscriptionBudget& budget,
                                                     std::string& why) {
  // The window follows the calendar preferences and today's date, so the same feed text can give
  // different events on different days.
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
  // The budget is checked against both what was read and what was kept. When it is exceeded, its
  // reason replaces why and no events are returned.
  if (const auto over = OverBudget(reading.read, events, budget, window.start, window.end)) {
    why = *over;
    return std::nullopt;
  }
  return events;
}

// Stores what the fetch of s came to; returns its result line.
std::string Store(Context& ctx, const Subscription& s, const FeedAnswer& answer,
                  const SubscriptionBudget& budget) {
  // Starts as the fetch's failure text; ReadFeed overwrites it when a fresh body cannot be used.
  std::string cause = answer.failure;
  RefreshRecord record;
  if (answer.kind == FeedAnswer::Kind::Fresh) {
    // Only a fresh body that reads within budget becomes the new copy, kept together with its etag
    // and last-modified validators.
    record.events = ReadFeed(ctx, answer.body, budget, cause);
    if (record.events)
      record.copy = RefreshRecord::Copy{answer.body, answer.validators.etag,
                                        answer.validators.lastModified};
  }
  // The copy kept is read again for today's months: a repeat the calendar's kinds can not
  // express is stored as the dates of the months now shown. Unreadable now, its events
  // stay as they are.
  if (!record.copy && !s.feed.empty()) {
    // The reason is discarded here. When the stored copy no longer reads, events stays empty and
    // the count falls back to the stored one.
    std::string unread;
    record.events = ReadFeed(ctx, s.feed, budget, unread);
  }
  // Example: a failed fetch whose stored copy reads to 12 events counts 12; when no copy reads,
  // the subscription's stored eventCount is used.
  const std::int64_t count =
      record.events ? static_cast<std::int64_t>(record.events->size()) : s.eventCount;

  std::string line;
  const char* level = kLevelErrorsOnly;
  // A new copy is logged at terse level and an unchanged feed at verbose. Anything else, including
  // an address that did not parse or a fresh body that could not be used, is logged at
  // errors-only.
  if (record.copy) {
    record.result = "Fetched: " + Events(count) + ".";
    line = "The subscription " + Described(s) + " was fetched: " + Events(count) + ".";
    level = kLevelTerse;
  } else if (answer.kind == FeedAnswer::Kind::NotModified) {
    record.result = "Not modified: " + Events(count) + " kept.";
    line = "The subscription " + Described(s) + " has not changed: " + Events(count) + " kept.";
    level = kLevelVerbose;
  } else {
    cause = EscapeControlCharacters(cause);  // a server's words among them
    const std::string kept = s.feed.empty() ? "there is no copy of it yet"
                                            : "its last good copy (" + Events(count) + ") was kept";
    record.result = "Failed: " + cause + "; " + kept + ".";
    line = "The subscription " + Described(s) + " could not be refreshed: " + cause + "; " +
           kept + ".";
  }
  const LocalNow now = ctx.clock.Now();
  // The day and the time are summed into the single value the record stores.
  record.when = now.day + now.time;
  // False means the subscription's row is gone; only the drop is logged, not the fetch's result.
  if (!StoreRefresh(ctx.ProjectDatabase, s.id, record)) {
    ctx.log.WriteLog("The subscription " + Described(s) +
                         " was removed while its feed was fetched; what came was dropped.",
                     kLevelTerse);
    return "Dropped: the subscription was removed while its feed was fetched.";
  }
  ctx.log.WriteLog(line, level);
  return record.result;
}

// Turns a DatabaseError from storing into a failure line, so Refresh goes on to the next
// subscription.
std::string SafeStore(Context& ctx, const Subscription& s, const FeedAnswer& answer,
                      const SubscriptionBudget& budget) {
  try {
    return Store(ctx, s, answer, budget);
  } catch (const DatabaseError& e) {
    const std::string line = "The subscription " + Described(s) +
                             " could not be stored: " + DescribeFailure(e) + ".";
    ctx.log.WriteLog(line, kLevelErrorsOnly);
    return "Failed: the project could not store it (" + DescribeFailure(e) + ").";
  }
}

SubscriptionBudget ReadBudget(Context& ctx) {
  try {
    std::vector<std::string> notes;
    // Notes from reading the budget are logged as errors. A budget that cannot be read falls back
    // to a default-constructed one.
    const SubscriptionBudget budget = ReadSubscriptionBudget(ctx.ProjectDatabase, notes);
    for (const std::string& note : notes) ctx.log.WriteLog(note, kLevelErrorsOnly);
    return budget;
  } catch (const DatabaseError& e) {
    ctx.log.WriteLog("The budget of subscribed feeds could not be read: " + DescribeFailure(e) +
                         "; the usual one is used.",
                     kLevelErrorsOnly);
    return {};
  }
}

// Fetches the feeds of subscriptions together, then stores each one's outcome in turn;
// their result lines, in order. The project is not touched while the feeds are fetched.
std::vector<std::string> Refresh(Context& ctx, const std::vector<Subscription>& subscriptions,
                                 const FeedLimits& limits) {
  const SubscriptionBudget budget = ReadBudget(ctx);
  std::vector<FeedAnswer> answers(subscriptions.size());
  std::vector<FeedRequest> requests;
  std::vector<std::size_t> requested;  // the subscription of each request
  for (std::size_t i = 0; i < subscriptions.size(); ++i) {
    const Subscription& s = subscriptions[i];
    // An address that does not parse gets its reason written into its answer and sends no request.
    // requested maps each request back to its subscription's index.
    if (const auto address = ParseFeedAddress(s.address, &answers[i].failure)) {
      requests.push_back({address->fetched, {s.etag, s.lastModified}});
      requested.push_back(i);
    }
  }
  // The callback pumps the host between fetches and reports false once cancellation has been asked
  // for.
  std::vector<FeedAnswer> fetched = FetchFeeds(requests, limits, [&] {
    ctx.host().Pump();
    return !ctx.flags.CancelRequested;
  });
  // Fetched answers go back by request index, so an unparsed subscription keeps its failure
  // answer.
  for (std::size_t r = 0; r < fetched.size(); ++r) answers[requested[r]] = std::move(fetched[r]);

  std::vector<std::string> results;
  // Every subscription is stored, even after a cancellation during fetching.
  for (std::size_t i = 0; i < subscriptions.size(); ++i)
    results.push_back(SafeStore(ctx, subscriptions[i], answers[i], budget));
  return results;
}

// The subscription whose stored address is address, as given or in any other spelling.
std::optional<std::int64_t> FindFeed(Database& db, const std::string& address) {
  // A stored address matches when it equals the trimmed input exactly, or when both parse to the
  // same fetched address. The first match in the order SubscriptionAddresses gives wins, and an
  // input that does not parse can only match exactly.
  const auto wanted = ParseFeedAddress(address);
  for (const auto& [id, stored] : SubscriptionAddresses(db)) {
    if (stored == Trim(address)) return id;
    const auto known = ParseFeedAddress(stored);
    if (wanted && known && known->fetched == wanted->fetched) return id;
  }
  return std::nullopt;
}

}  // namespace

SubscribeResult Subscribe(Context& ctx, const std::string& address, const std::string& name) {
  SubscribeResult result;
  std::string why;
  const auto parsed = ParseFeedAddress(address, &why);
  if (!parsed) {
    result.message = "Unable to subscribe to " + EscapeControlCharacters(address) + ": " + why + ".";
  } else {
    try {
      Database& db = ctx.ProjectDatabase;
      // Duplicates are found through FindFeed, so another spelling of an address already
      // subscribed counts as the same feed.
      if (FindFeed(db, address)) {
        result.message = "The calendar already subscribes to " + parsed->shown + ".";
      } else {
        // An empty name falls back to the parsed host. The fetched form of the address is stored,
        // not the text as typed.
        const std::string given = name.empty() ? parsed->host : name;
        result.id = AddSubscription(db, parsed->fetched, given);
        result.ok = true;
        result.message = "Subscribed to \"" + EscapeControlCharacters(given) + "\" (" +
                         parsed->shown + "); its events appear from the next generation on.";
      }
    } catch (const DatabaseError& e) {
      result.message = "Unable to subscribe to " + parsed->shown + ": " + DescribeFailure(e) + ".";
    }
  }
  // Every outcome is logged: success at terse level, a refusal or an error at errors-only.
  ctx.log.WriteLog(result.message, result.ok ? kLevelTerse : kLevelErrorsOnly);
  return result;
}

SubscribeResult Unsubscribe(Context& ctx, const std::string& address) {
  SubscribeResult result;
  try {
    Database& db = ctx.ProjectDatabase;
    const auto id = FindFeed(db, address);
    // An address with no match and a subscription that can no longer be read both end in the "no
    // subscription" message.
    if (const auto s = id ? ReadSubscription(db, *id) : std::nullopt) {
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
    if (const auto s = ReadSubscription(ctx.ProjectDatabase, id))
      return Refresh(ctx, {*s}, limits).front();
    return "Failed: there is no such subscription.";
  } catch (const DatabaseError& e) {
    return "Failed: the project could not be read (" + DescribeFailure(e) + ").";
  }
}

bool RefreshSubscriptions(Context& ctx, const FeedLimits& limits) {
  std::vector<Subscription> shown;
  try {
    for (Subscription& s : ReadSubscriptions(ctx.ProjectDatabase))
      if (s.shown) shown.push_back(std::move(s));
  } catch (const DatabaseError& e) {
    ctx.log.WriteLog("The subscriptions could not be read: " + DescribeFailure(e) + ".",
                     kLevelErrorsOnly);
    // A failure to read the subscriptions is logged but returns true, so generation still goes
    // ahead.
    return true;
  }
  // Only subscriptions marked shown are refreshed. The result is false exactly when cancellation
  // was asked for.
  if (!shown.empty() && !ctx.flags.CancelRequested) Refresh(ctx, shown, limits);
  return !ctx.flags.CancelRequested;
}

GenerationResult RefreshAndGenerate(Context& ctx, const FeedLimits& limits) {
  if (ctx.ProjectDatabase.IsOpen()) {
    // The flag is cleared before refreshing, so an earlier cancellation does not cancel this run.
    // With no open project nothing is refreshed and generation runs directly.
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
