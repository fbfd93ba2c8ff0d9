// Whether a subscribed feed as read brings more into the calendar than its budget allows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/dates.h"
#include "project/subscription_budget.h"
#include "project/subscriptions.h"

namespace qc {

// Why events are more than budget allows, a sentence part naming the figure ("it holds
// 5001 events, more than the 5000 allowed"); nothing when they are within it. Occurrences
// are counted in [first, last] (inclusive days).
std::optional<std::string> OverBudget(const std::vector<SubscribedEvent>& events,
                                      const SubscriptionBudget& budget, OleDay first, OleDay last);

}  // namespace qc
