// How much one subscribed feed may bring into the calendar: so many events, and so many
// occurrences of them in the calendar's months. A feed over either is refused whole. The
// budget is a calendar setting kept in `pref subscriptions` ("subscriptions.most events"
// for `settings`), a table of its own so that files made before it open in any build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "project/database.h"

namespace qc {

struct SubscriptionBudget {
  std::int64_t mostEvents = 5000;
  std::int64_t mostOccurrences = 20000;
};

// One setting of the budget: its field in `pref subscriptions` and the values it may hold.
struct BudgetSetting {
  const char* field;
  std::int64_t SubscriptionBudget::*member;
  std::int64_t least;
  std::int64_t most;
};
inline constexpr BudgetSetting kBudgetSettings[] = {
    {"most events", &SubscriptionBudget::mostEvents, 1, 100000},
    {"most occurrences", &SubscriptionBudget::mostOccurrences, 1, 1000000},
};

// Creates `pref subscriptions` with one row of the defaults when the file has no such
// table. Throws DatabaseError.
void AddSubscriptionBudgetTable(Database& db);

// The budget of the open project (the defaults where the table, its row or a value is
// missing). A stored value outside its range is read as the nearest one inside it, and a
// line saying so is added to notes. Throws DatabaseError.
SubscriptionBudget ReadSubscriptionBudget(Database& db, std::vector<std::string>& notes);

}  // namespace qc
