// Keeping a calendar's subscribed feeds current: a refresh fetches its feeds together
// (conditional requests, within one time limit for all of them), keeps each good answer
// as that feed's last good copy, and stores the events of that copy over the calendar's
// months, as an import of the same file would make them. A feed that fails, or brings more
// than the calendar's budget allows, keeps its last good copy; the failure is logged and
// noted on the subscription, and nothing else stops.
#pragma once

#include <cstdint>
#include <string>

#include "generator/generation_run.h"
#include "importexport/feed_fetch.h"

namespace qc {

class Context;

struct SubscribeResult {
  bool ok = false;
  std::string message;  // for the user: what was added, or why not
  std::int64_t id = 0;  // the subscription added
};

// Adds a shown subscription of the open project under its normalised address (name
// empty: the feed's host). Refuses an address that is not http, https or webcal, and one
// the calendar already has in any spelling. Logs it.
SubscribeResult Subscribe(Context& context, const std::string& address, const std::string& name);
// Removes the subscription with that address (in any spelling) and its events. Logs it.
SubscribeResult Unsubscribe(Context& context, const std::string& address);

// Refreshes one subscription, shown or not; returns its result line (also stored as its
// last result; "Dropped: ..." with nothing stored when the subscription was removed while
// its feed was fetched). Never throws.
std::string RefreshSubscription(Context& context, std::int64_t id, const FeedLimits& limits = {});
// Refreshes every shown subscription; false when a cancel was asked for meanwhile. Never
// throws.
bool RefreshSubscriptions(Context& context, const FeedLimits& limits = {});

// What every caller of a generation runs: the refresh, then GenerateCalendar. A cancel
// during the refresh ends it as a cancelled run.
GenerationResult RefreshAndGenerate(Context& context, const FeedLimits& limits = {});

}  // namespace qc
