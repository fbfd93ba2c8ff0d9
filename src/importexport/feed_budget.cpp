/*
 * Checks a feed as read against a subscription budget: first by how many events it holds, then by
 * how many occurrences fall in the calendar's days. Each event's rule is built from its row.
 * Repeating events are expanded with their exceptions over [first, last], and single events are
 * counted when their date lies inside.
 */
#include "importexport/feed_budget.h"

#include "recurrence/occurrence_expander.h"
#include "recurrence/recurrence_rule.h"

namespace qc {

std::optional<std::string> OverBudget(std::int64_t feedEvents,
                                      const std::vector<SubscribedEvent>& events,
                                      const SubscriptionBudget& budget, OleDay first, OleDay last) {
  const std::int64_t held = feedEvents;
  // Exactly mostEvents passes; one more is refused, such as 5001 against 5000.
  if (held > budget.mostEvents)
    return "it holds " + std::to_string(held) + " events, more than the " +
           std::to_string(budget.mostEvents) + " allowed";
  // Counting stops at the first event that goes over: a feed far over costs no more.
  std::int64_t occurrences = 0;
  for (const SubscribedEvent& e : events) {
    const RecurrenceRule rule = RecurrenceRule::FromEvent(e.row);
    // Expanding with the event's own exceptions keeps excluded dates out of the count.
    if (rule.IsRecurring())
      occurrences += static_cast<std::int64_t>(ExpandOccurrences(rule, e.exceptions, first, last).size());
    else if (e.row.WhenDate >= first && e.row.WhenDate <= last)
      ++occurrences;
    if (occurrences > budget.mostOccurrences)
      return "it has at least " + std::to_string(occurrences) +
             " occurrences in the calendar's months, more than the " +
             std::to_string(budget.mostOccurrences) + " allowed";
  }
  return std::nullopt;
}

}  // namespace qc
