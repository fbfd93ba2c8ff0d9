/*
 * Creates and reads the `pref subscriptions` table that holds the subscription budget. Creation
 * does nothing when the table exists, so it can run on every open. Reading starts from the
 * struct's defaults and replaces only the values actually stored.
 */
#include "project/subscription_budget.h"


#include "core/app_state.h"
#include "project/preference_fields.h"
#include "project/schema.h"

namespace qc {

void AddSubscriptionBudgetTable(Database& db) {
  // An existing table and its row are kept as they are.
  if (db.TableExists(kPrefSubscriptionsTable)) return;
  TableDef table{kPrefSubscriptionsTable, {}};
  for (const PreferenceField& field : PreferenceFields(kPrefSubscriptionsTable, kVersionNumber))
    table.fields.push_back(field.def);
  db.Exec(CreateTableSql(table));
  // The one row holds each field's column default.
  db.Exec("INSERT INTO " + QuoteName(kPrefSubscriptionsTable) + " DEFAULT VALUES");
}

SubscriptionBudget ReadSubscriptionBudget(Database& db, std::vector<std::string>& notes) {
  SubscriptionBudget budget;
  if (!db.TableExists(kPrefSubscriptionsTable)) return budget;
  Statement row = db.Prepare("SELECT * FROM " + QuoteName(kPrefSubscriptionsTable) + " LIMIT 1");
  if (!row.Step()) return budget;
  for (const BudgetSetting& s : kBudgetSettings) {
    // A column an older table lacks, or a NULL, keeps the default, such as 5000 events.
    if (row.FindColumn(s.field) < 0 || row.IsNull(s.field)) continue;
    StoredValueCorrections corrections;
    // The member pointer picks the field of budget to set; each range correction becomes one note
    // line.
    budget.*s.member = ReadPreferenceNumber(row, kPrefSubscriptionsTable, s.field, &corrections);
    for (const StoredValueCorrection& c : corrections) notes.push_back(CorrectionLogLine(c));
  }
  return budget;
}

}  // namespace qc
