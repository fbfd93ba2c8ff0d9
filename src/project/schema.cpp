#include "project/schema.h"

#include "core/app_state.h"
#include "project/database.h"
#include "project/event_fields.h"

namespace qc {
namespace {

using T = FieldType;

FieldDef F(std::string name, FieldType type, std::optional<std::string> def = std::nullopt) {
  // A Yes/No field is never without a value in a fresh row.
  if (type == T::YesNo && !def) def = "0";
  return {std::move(name), type, std::move(def)};
}

// The fields of `events` and `EventsTemp`. Before version 102 the recurrence fields had
// their first names; the positions never changed.
std::vector<FieldDef> EventFields(int version) {
  std::vector<FieldDef> fields;
  for (const EventField& field : kEventFields)
    fields.push_back(F(version < 102 && field.formerName ? field.formerName : field.name, field.type));
  return fields;
}

TableDef PrefGeneral(int version) {
  return {kPrefGeneralTable,
          {
              F("Version", T::Text, "'" + VersionText(version) + "'"),
              F("html file", T::Text),
              F("title", T::Text),
              F("html prefix", T::Text),
              F("return url", T::Text),
              F("return target", T::Integer),
              F("default time zone", T::Text),
              F("default location", T::Text),
              F("use current start date", T::YesNo),
              F("start date", T::Date),
              F("past months", T::Integer),
              F("future months", T::Integer),
              F("start with scrolling page", T::Integer),
              F("no scrolling page", T::Integer),
              F("displayed events", T::Integer),
              F("spawn new browser", T::Integer),
              F("pop up events", T::Integer),
              F("color today", T::Integer),
              F("color today color", T::Colour),
              F("color today border", T::Integer),
              F("daily jump", T::Integer),
              F("monthly jump", T::Integer),
              F("Calendar Use Logo", T::YesNo),
              F("calendar logo", T::Text),
              F("calendar logo URL", T::Text),
              F("calendar logo text", T::Text),
              F("calendar logo alignment", T::Integer),
              F("more info text", T::Text),
              F("admin name", T::Text),
              F("admin email", T::Text),
              F("delete older pages", T::Integer),
              F("page months to delete", T::Integer),
              F("delete older data", T::Integer),
              F("data months to delete", T::Integer),
          }};
}

TableDef PrefTemplate() {
  TableDef table{kPrefTemplateTable, {F("template dir", T::Text)}};
  for (const char* name :
       {"Calendar Title Color", "Date Texts Color", "Weekend Header Color",
        "Weekend Header Back Color"})
    table.fields.push_back(F(name, T::Colour));
  table.fields.push_back(F("Weekend Header Back Transparent", T::YesNo));
  table.fields.push_back(F("Weekend Date Color", T::Colour));
  table.fields.push_back(F("Weekend Date Back Color", T::Colour));
  table.fields.push_back(F("Weekend Date Back Transparent", T::YesNo));
  table.fields.push_back(F("Weekday Header Color", T::Colour));
  table.fields.push_back(F("Weekday Header Back Color", T::Colour));
  table.fields.push_back(F("Weekday Header Back Transparent", T::YesNo));
  table.fields.push_back(F("Weekday Date Color", T::Colour));
  table.fields.push_back(F("Weekday Date Back Color", T::Colour));
  table.fields.push_back(F("Weekday Date Back Transparent", T::YesNo));
  for (const char* name :
       {"Def Event Name Color", "Def Event Text Color", "BodyBackgroundColor", "BodyTextColor",
        "BodyLinkColor", "BodyVisitedLinkColor", "BodyActiveLinkColor"})
    table.fields.push_back(F(name, T::Colour));
  for (const char* name : {"Go Home", "Day Back", "Go Top", "Today", "Today X", "View Cal",
                           "View Next", "View Prev", "View Scroll", "Month Back", "Month Scroll"})
    table.fields.push_back(F(name, T::Text));
  for (int m = 1; m <= 12; ++m)
    table.fields.push_back(F("Month Graphic " + std::to_string(m), T::Text));
  table.fields.push_back(F("use monthly graphic", T::YesNo));
  for (const char* name : {"Prev Month Text", "Next Month Text", "Exit Text", "Calendar Text",
                           "Jump To Today Text", "Scrolling Text", "Goto Top Text"})
    table.fields.push_back(F(name, T::Text));
  return table;
}

TableDef PrefText() {
  TableDef table{kPrefTextTable, {}};
  for (int m = 1; m <= 12; ++m) table.fields.push_back(F("monthlong" + std::to_string(m), T::Text));
  for (int m = 1; m <= 12; ++m) table.fields.push_back(F("monthshort" + std::to_string(m), T::Text));
  for (int d = 1; d <= 7; ++d) table.fields.push_back(F("weekdaytext" + std::to_string(d), T::Text));
  for (const char* name : {"time", "location", "additional events", "more details"})
    table.fields.push_back(F(name, T::Text));
  table.fields.push_back(F("meta description", T::Memo));
  table.fields.push_back(F("meta keywords", T::Memo));
  return table;
}

// Fields added by an upgrade step sit at the end, where adding a field puts them, so a
// fresh file and an upgraded one have the same layout.
TableDef PrefHtml(int version) {
  TableDef table{kPrefHtmlTable,
                 {
                     F("Calendar Day Right", T::YesNo),
                     F("Event Characters Display", T::Integer),
                     F("Scrolling Day Page Width", T::Integer),
                     F("Calendar View Width", T::Integer),
                     F("fontface", T::Integer),
                     F("Daily Prev Next", T::Integer),
                     F("Scrolling Page Event Graphic", T::Integer),
                     F("Header Include", T::Text),
                     F("Footer Include", T::Text),
                     F("Header Include On", T::Integer),
                     F("Footer Include On", T::Integer),
                 }};
  if (version >= 91) {
    table.fields.push_back(F("Include Saturday", T::YesNo, "-1"));
    table.fields.push_back(F("Include Sunday", T::YesNo, "-1"));
    table.fields.push_back(F("popup width", T::Integer, "600"));
    table.fields.push_back(F("popup height", T::Integer, "450"));
  }
  if (version >= 101) table.fields.push_back(F("First Day of Week", T::Integer, "1"));
  return table;
}

TableDef PrefFtp() {
  return {kPrefFtpTable,
          {
              F("ftp server", T::Text),
              F("ftp login", T::Text),
              F("ftp password", T::Text),
              F("ftp remote dir", T::Text),
              F("ftp remote port", T::Integer),
              F("ftp timeout", T::Integer),
              F("ftp retry", T::Integer),
              F("ftp retry wait", T::Integer),
              F("ftp use passive", T::YesNo),
              F("ftp update when necessary", T::YesNo),
              F("ftp update criteria", T::Integer),
              F("ftp time offset", T::Integer),
              F("ftp cal files only", T::YesNo),
              F("ftp delete old", T::YesNo),
          }};
}

}  // namespace

const std::vector<int>& KnownSchemaVersions() {
  static const std::vector<int> versions{90, 91, 100, 101, kVersionNumber};
  return versions;
}

std::string VersionText(int version) {
  std::string text = std::to_string(version);
  // Versions below 100 after the first were written with three digits.
  if (version > 90 && version < 100) text = "0" + text;
  return text;
}

std::vector<TableDef> ProjectSchema(int version) {
  return {
      {kEventsTable, EventFields(version), true},
      {kExceptionsTable,
       {F("event id", T::Long), F("start date", T::Date), F("is range", T::YesNo),
        F("End Date", T::Date)}},
      {kEventsTempTable, EventFields(version)},
      PrefGeneral(version),
      PrefTemplate(),
      PrefText(),
      PrefHtml(version),
      PrefFtp(),
  };
}

const std::vector<std::string>& PreferenceTables() {
  static const std::vector<std::string> tables{kPrefGeneralTable, kPrefTemplateTable,
                                               kPrefTextTable, kPrefHtmlTable, kPrefFtpTable};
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
  return "INTEGER";
}

std::string CreateTableSql(const TableDef& table) {
  std::string sql = "CREATE TABLE " + QuoteName(table.name) + " (";
  for (std::size_t i = 0; i < table.fields.size(); ++i) {
    const FieldDef& field = table.fields[i];
    if (i > 0) sql += ", ";
    sql += QuoteName(field.name) + " " + SqlType(field.type);
    if (i == 0 && table.autoKey) sql += " PRIMARY KEY AUTOINCREMENT";
    if (field.defaultSql) sql += " DEFAULT " + *field.defaultSql;
  }
  sql += ")";
  return sql;
}

std::vector<std::string> CreateIndexSql() {
  return {"CREATE INDEX IF NOT EXISTS \"EventsTemp When Date\" ON \"EventsTemp\" (\"When Date\")",
          "CREATE INDEX IF NOT EXISTS \"Event Recur Exceptions event id\" ON "
          "\"Event Recur Exceptions\" (\"event id\")",
          "CREATE INDEX IF NOT EXISTS \"events When Date\" ON \"events\" (\"When Date\")"};
}

}  // namespace qc
