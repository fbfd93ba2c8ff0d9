// Whether a subscribed feed as read brings more into the calendar than its budget allows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/dates.h"
#include "project/subscription_budget.h"
#include "project/subscriptions.h"

namespace qc {

// Why a feed of feedEvents VEVENTs, read as events, is more than budget allows, a sentence
// part naming the figure ("it holds 5001 events, more than the 5000 allowed"); nothing when
// it is within it. The feed's own events are counted, not the pieces a repeat is stored as;
// occurrences are counted in [first, last] (inclusive days).
std::optional<std::string> OverBudget(std::int64_t feedEvents,
                                      const std::vector<SubscribedEvent>& events,
                                      const SubscriptionBudget& budget, OleDay first, OleDay last);

}  // namespace qc
