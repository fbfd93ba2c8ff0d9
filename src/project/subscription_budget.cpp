#include "project/subscription_budget.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/text.h"
#include "project/preference_fields.h"
#include "project/schema.h"

namespace qc {
namespace {

// The name `settings` shows: "subscriptions.most events".
std::string SettingName(const BudgetSetting& s) {
  return std::string(kPrefSubscriptionsTable).substr(5) + "." + s.field;
}

std::string RangeText(const BudgetSetting& s) {
  return std::to_string(s.least) + " to " + std::to_string(s.most);
}

}  // namespace

void AddSubscriptionBudgetTable(Database& db) {
  if (db.TableExists(kPrefSubscriptionsTable)) return;
  TableDef table{kPrefSubscriptionsTable, {}};
  for (const PreferenceField& field : PreferenceFields(kPrefSubscriptionsTable, kVersionNumber))
    table.fields.push_back(field.def);
  db.Exec(CreateTableSql(table));
  db.Exec("INSERT INTO " + QuoteName(kPrefSubscriptionsTable) + " DEFAULT VALUES");
}

SubscriptionBudget ReadSubscriptionBudget(Database& db, std::vector<std::string>& notes) {
  SubscriptionBudget budget;
  if (!db.TableExists(kPrefSubscriptionsTable)) return budget;
  Statement row = db.Prepare("SELECT * FROM " + QuoteName(kPrefSubscriptionsTable) + " LIMIT 1");
  if (!row.Step()) return budget;
  for (const BudgetSetting& s : kBudgetSettings) {
    if (row.FindColumn(s.field) < 0 || row.IsNull(s.field)) continue;
    const std::int64_t stored = row.Int(s.field);
    const std::int64_t used = std::clamp(stored, s.least, s.most);
    if (used != stored)
      notes.push_back("The setting " + SettingName(s) + " holds " + std::to_string(stored) +
                      ", outside " + RangeText(s) + "; " + std::to_string(used) + " is used.");
    budget.*s.member = used;
  }
  return budget;
}

const std::vector<PreferenceRule>& SubscriptionBudgetRules() {
  static const std::vector<PreferenceRule> rules = [] {
    std::vector<PreferenceRule> list;
    for (const BudgetSetting& s : kBudgetSettings) {
      const PreferenceName name{kPrefSubscriptionsTable, s.field};
      const std::string message =
          SettingName(s) + " must be a whole number from " + RangeText(s) + ".";
      list.push_back({s.field,
                      {name},
                      [name, s](const PreferenceLookup& value) {
                        const auto n = ParseInteger(value(name));
                        return !n || *n < s.least || *n > s.most;
                      },
                      [message](const PreferenceLookup&) { return message; },
                      "Incorrect Setting"});
    }
    return list;
  }();
  return rules;
}

}  // namespace qc
