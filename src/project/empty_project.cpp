/*
 * Builds a new, empty project file: the schema's tables and indexes for a given version, then one
 * row of starting settings in each preference table. WriteEmptyProject creates the file under a
 * temporary name and fills it through CreateEmptyProject in one transaction. It closes the
 * connection and only then moves the file to path, so a failure removes the temporary file instead
 * of leaving it. InitialValues supplies the default settings for each table, and InsertInitialRow
 * keeps those the table has fields for and binds them as parameters.
 */
#include "project/empty_project.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <variant>
#include <vector>

#include "core/app_state.h"
#include "core/text.h"
#include "project/calendar_feed.h"
#include "project/schema.h"
#include "project/subscription_budget.h"
#include "project/web_preferences.h"

namespace qc {
namespace {

using Value = std::variant<std::int64_t, std::string>;
// One setting: a field name and its value, which is an integer or text; which one it holds decides
// the Bind overload used for it.
struct Initial {
  std::string field;
  Value value;
};

// A new calendar in English, showing two months back and a year ahead.
std::vector<Initial> InitialValues(const std::string& table) {
  // Booleans follow the stored convention of -1 for true and 0 for false, as BindBool writes them.
  constexpr std::int64_t kTrue = -1, kFalse = 0;
  if (table == kPrefGeneralTable)
    return {{"html file", std::string(kInitializeMarker)},
            {"html prefix", std::string("ca")},
            {"return target", std::int64_t{0}},
            {"use current start date", kTrue},
            {"past months", std::int64_t{2}},
            {"future months", std::int64_t{12}},
            {"start with scrolling page", kFalse},
            {"no scrolling page", kFalse},
            {"displayed events", std::int64_t{3}},
            {"spawn new browser", kFalse},
            {"pop up events", kFalse},
            {"color today", kTrue},
            {"color today color", std::int64_t{0x80FFFF}},  // light yellow
            {"color today border", kFalse},
            {"daily jump", kTrue},
            {"monthly jump", kTrue},
            {"Calendar Use Logo", kFalse},
            {"calendar logo alignment", std::int64_t{0}},
            {"more info text", std::string("For more information contact")},
            {"delete older pages", kFalse},
            {"page months to delete", std::int64_t{12}},
            {"delete older data", kFalse},
            {"data months to delete", std::int64_t{24}}};
  if (table == kPrefTemplateTable)
    return {{"use monthly graphic", kFalse},
            {"Prev Month Text", std::string("Previous Month")},
            {"Next Month Text", std::string("Next Month")},
            {"Exit Text", std::string("Exit Calendar")},
            {"Calendar Text", std::string("Calendar View")},
            {"Jump To Today Text", std::string("Jump To Today")},
            {"Scrolling Text", std::string("Scrolling View")},
            {"Goto Top Text", std::string("Top")}};
  if (table == kPrefTextTable) {
    std::vector<Initial> values;
    // Month m + 1 gets a long name from kEnglishMonthNames and a short name of its first three
    // characters, as "monthlong1" and "monthshort1" for m = 0; weekdays follow as "weekdaytext1"
    // to "weekdaytext7".
    for (int m = 0; m < 12; ++m) {
      const std::string month = std::to_string(m + 1);
      values.push_back({"monthlong" + month, std::string(kEnglishMonthNames[static_cast<std::size_t>(m)])});
      values.push_back({"monthshort" + month, std::string(kEnglishMonthNames[static_cast<std::size_t>(m)]).substr(0, 3)});
    }
    for (int d = 0; d < 7; ++d)
      values.push_back({"weekdaytext" + std::to_string(d + 1), std::string(kEnglishDayNames[d])});
    values.push_back({"time", std::string("Time")});
    values.push_back({"location", std::string("Location")});
    values.push_back({"additional events", std::string("More Events...")});
    values.push_back({"more details", std::string("More Details...")});
    return values;
  }
  if (table == kPrefHtmlTable)
    return {{"First Day of Week", std::int64_t{1}},
            {"Calendar Day Right", kFalse},
            {"Event Characters Display", std::int64_t{20}},
            {"Scrolling Day Page Width", std::int64_t{0}},
            {"Calendar View Width", std::int64_t{0}},
            {"fontface", std::int64_t{0}},
            {"Daily Prev Next", kTrue},
            {"Scrolling Page Event Graphic", kTrue},
            {"Header Include On", std::int64_t{0}},
            {"Footer Include On", std::int64_t{0}},
            {"Include Saturday", kTrue},
            {"Include Sunday", kTrue},
            {"popup width", std::int64_t{600}},
            {"popup height", std::int64_t{450}}};
  if (table == kPrefFtpTable)
    return {{"ftp remote port", std::int64_t{21}},
            {"ftp timeout", std::int64_t{60}},
            {"ftp retry", std::int64_t{3}},
            {"ftp retry wait", std::int64_t{5}},
            {"ftp use passive", kTrue},
            {"ftp update when necessary", kTrue},
            {"ftp update criteria", std::int64_t{0}},
            {"ftp time offset", std::int64_t{0}},
            {"ftp cal files only", kTrue},
            {"ftp delete old", kFalse}};
  // A table with no defaults gets an empty list, which InsertInitialRow turns into a row of
  // DEFAULT VALUES.
  return {};
}

bool HasField(const TableDef& table, std::string_view name) {
  return std::any_of(table.fields.begin(), table.fields.end(),
                     [&](const FieldDef& f) { return EqualsNoCase(f.name, name); });
}

// Keeps only the values whose field the table has, compared without regard to case, so one list of
// defaults serves the schema of every version; the general table also gets the version's text.
void InsertInitialRow(Database& db, const TableDef& table, int version) {
  std::vector<Initial> values;
  for (Initial& value : InitialValues(table.name))
    if (HasField(table, value.field)) values.push_back(std::move(value));
  if (table.name == kPrefGeneralTable) values.push_back({"Version", VersionText(version)});

  std::string sql = "INSERT INTO " + QuoteName(table.name);
  if (values.empty()) {
    sql += " DEFAULT VALUES";
  } else {
    std::string names, params;
    for (std::size_t i = 0; i < values.size(); ++i) {
      names += (i ? ", " : "") + QuoteName(values[i].field);
      // Parameters are numbered to match the binding below: three values give (a, b, c) VALUES
      // (?1, ?2, ?3).
      params += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    sql += " (" + names + ") VALUES (" + params + ")";
  }
  Statement insert = db.Prepare(sql);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    // std::visit calls Bind with an int64_t or a std::string, whichever the variant holds.
    std::visit([&](const auto& v) { insert.Bind(index, v); }, values[i].value);
  }
  insert.Run();
}

}  // namespace

void CreateEmptyProject(Database& db, int version) {
  // Everything runs in one transaction: if any step throws, the uncommitted transaction rolls back
  // and the file keeps none of it.
  Transaction transaction(db);
  for (const TableDef& table : ProjectSchema(version)) db.Exec(CreateTableSql(table));
  for (const std::string& index : CreateIndexSql()) db.Exec(index);
  // The subscription indexes are made only for version 103 and later.
  if (version >= 103)
    for (const std::string& index : CreateSubscriptionIndexSql()) db.Exec(index);
  // Each preference table in the schema gets exactly one row; every other table stays empty.
  for (const TableDef& table : ProjectSchema(version)) {
    const auto& prefs = PreferenceTables();
    if (std::find(prefs.begin(), prefs.end(), table.name) != prefs.end())
      InsertInitialRow(db, table, version);
  }
  // New calendars publish a feed and reach beyond their pages; files of older versions
  // predate both.
  if (version == kVersionNumber) {
    AddCalendarFeedTable(db, true);
    AddWebPreferencesTable(db, true);
    AddSubscriptionBudgetTable(db);
  }
  transaction.Commit();
}

void WriteEmptyProject(const std::string& path, const std::string& key, int version) {
  namespace fs = std::filesystem;
  // A temporary file left by an earlier attempt is removed first; the error code is ignored,
  // because there may be no such file.
  const std::string temp = path + ".new";
  std::error_code ec;
  fs::remove(temp, ec);
  try {
    {
      // The inner block ends the connection before the rename, so the file is closed and complete
      // when it moves.
      Database db = Database::Open(temp, key, Database::Mode::ReadWriteCreate);
      CreateEmptyProject(db, version);
    }
    fs::rename(temp, path, ec);
    // A failed rename is reported as ReadOnly with engine code 0, since no engine call failed.
    if (ec)
      throw DatabaseError(DbFailure::ReadOnly, 0, "Can not place " + path + ": " + ec.message());
  } catch (...) {
    fs::remove(temp, ec);
    throw;
  }
}

}  // namespace qc
