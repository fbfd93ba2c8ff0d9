/*
 * Describes each known data-format version's tables as TableDef values and turns them into SQL.
 * ProjectSchema assembles a version's tables from the event fields, the preference fields and,
 * from 103 on, the subscription tables. CreateTableSql renders one TableDef as CREATE TABLE text,
 * using SqlType for each column. The index statements name their tables literally.
 */
#include "project/schema.h"

#include "core/app_state.h"
#include "project/database.h"
#include "project/event_fields.h"
#include "project/preference_fields.h"

namespace qc {
namespace {

using T = FieldType;

// No explicit default is passed, so a YesNo field made here still gets 0 through Field.
FieldDef F(std::string name, FieldType type) { return Field(std::move(name), type); }

// The fields of `events` and `EventsTemp`. Before version 102 the recurrence fields had
// their first names; the positions never changed.
std::vector<FieldDef> EventFields(int version) {
  std::vector<FieldDef> fields;
  for (const EventField& field : kEventFields)
    fields.push_back(F(version < 102 && field.formerName ? field.formerName : field.name, field.type));
  return fields;
}

TableDef PreferenceTable(const char* name, int version) {
  TableDef table{name, {}};
  // The returned list is a temporary, so its definitions are moved out rather than copied.
  for (PreferenceField& field : PreferenceFields(name, version))
    table.fields.push_back(std::move(field.def));
  return table;
}

}  // namespace

FieldDef Field(std::string name, FieldType type, std::optional<std::string> defaultSql) {
  // A Yes/No field is never without a value in a fresh row.
  if (type == T::YesNo && !defaultSql) defaultSql = "0";
  return {std::move(name), type, std::move(defaultSql)};
}

const std::vector<int>& KnownSchemaVersions() {
  // Kept oldest first; front() (90) is the version whose tables every file must have.
  static const std::vector<int> versions{90, 91, 100, 101, 102, kVersionNumber};
  return versions;
}

std::string VersionText(int version) {
  // For example 91 gives "091", while 90 and 100 stay "90" and "100".
  std::string text = std::to_string(version);
  // Versions below 100 after the first were written with three digits.
  if (version > 90 && version < 100) text = "0" + text;
  return text;
}

std::vector<TableDef> SubscriptionTables() {
  // Subscribed events always take the current event fields, whatever version is asked for, with
  // Subscription ID appended last.
  TableDef events{kSubscribedEventsTable, EventFields(kVersionNumber)};
  events.givenKey = true;
  events.fields.push_back(F("Subscription ID", T::Long));
  // The third member sets autoKey, so each feed's Subscription ID is numbered by the engine. Shown
  // defaults to -1, so a new feed is shown.
  return {
      {kSubscriptionsTable,
       {F("Subscription ID", T::Long), F("Address", T::Text), F("Name", T::Text),
        Field("Shown", T::YesNo, "-1"), F("Feed", T::Memo), F("ETag", T::Text),
        F("Last Modified", T::Text), F("Last Fetch", T::Date), F("Last Result", T::Text)},
       true},
      std::move(events),
      {kSubscribedExceptionsTable,
       {F("event id", T::Long), F("start date", T::Date), F("is range", T::YesNo),
        F("End Date", T::Date)}},
  };
}

std::vector<TableDef> ProjectSchema(int version) {
  // `events` gets an engine-numbered key, while `EventsTemp` has the same fields but no key.
  std::vector<TableDef> tables{
      {kEventsTable, EventFields(version), true},
      {kExceptionsTable,
       {F("event id", T::Long), F("start date", T::Date), F("is range", T::YesNo),
        F("End Date", T::Date)}},
      {kEventsTempTable, EventFields(version)},
      PreferenceTable(kPrefGeneralTable, version),
      PreferenceTable(kPrefTemplateTable, version),
      PreferenceTable(kPrefTextTable, version),
      PreferenceTable(kPrefHtmlTable, version),
      PreferenceTable(kPrefFtpTable, version),
  };
  // Only versions from 103 carry the three subscription tables.
  if (version >= 103)
    for (TableDef& table : SubscriptionTables()) tables.push_back(std::move(table));
  return tables;
}

const std::vector<std::string>& PreferenceTables() {
  static const std::vector<std::string> tables{kPrefGeneralTable, kPrefTemplateTable,
                                               kPrefTextTable, kPrefHtmlTable, kPrefFtpTable,
                                               kPrefWebTable, kPrefSubscriptionsTable};
  return tables;
}

std::string SqlType(FieldType type) {
  switch (type) {
    case T::Text:
    case T::Memo: return "TEXT";
    case T::Date: return "DATE";
    case T::YesNo:
    case T::Integer:
    case T::Long:
    case T::Byte:
    case T::Colour: break;
  }
  // YesNo, Colour and every integer-like type leave the switch here and become INTEGER.
  return "INTEGER";
}

std::string CreateTableSql(const TableDef& table) {
  std::string sql = "CREATE TABLE " + QuoteName(table.name) + " (";
  for (std::size_t i = 0; i < table.fields.size(); ++i) {
    const FieldDef& field = table.fields[i];
    if (i > 0) sql += ", ";
    sql += QuoteName(field.name) + " " + SqlType(field.type);
    // Only the first field can carry a key clause, and the default follows it. For example, the
    // exceptions table gives event id INTEGER, start date DATE, is range INTEGER DEFAULT 0, End
    // Date DATE.
    if (i == 0 && table.autoKey) sql += " PRIMARY KEY AUTOINCREMENT";
    if (i == 0 && table.givenKey) sql += " PRIMARY KEY";
    // The default is pasted in as written, so it must be a constant SQL expression.
    if (field.defaultSql) sql += " DEFAULT " + *field.defaultSql;
  }
  sql += ")";
  return sql;
}

std::vector<std::string> CreateIndexSql() {
  // Table and field names are written out here, not taken from the constants, so they must match
  // kEventsTempTable, kExceptionsTable, kEventsTable and `When Date`.
  return {"CREATE INDEX IF NOT EXISTS \"EventsTemp When Date\" ON \"EventsTemp\" (\"When Date\")",
          "CREATE INDEX IF NOT EXISTS \"Event Recur Exceptions event id\" ON "
          "\"Event Recur Exceptions\" (\"event id\")",
          "CREATE INDEX IF NOT EXISTS \"events When Date\" ON \"events\" (\"When Date\")"};
}

std::vector<std::string> CreateSubscriptionIndexSql() {
  // These names likewise must match kSubscribedEventsTable and kSubscribedExceptionsTable.
  return {"CREATE INDEX IF NOT EXISTS \"subscribed events Subscription ID\" ON "
          "\"subscribed events\" (\"Subscription ID\")",
          "CREATE INDEX IF NOT EXISTS \"subscribed exceptions event id\" ON "
          "\"subscribed exceptions\" (\"event id\")"};
}

}  // namespace qc
