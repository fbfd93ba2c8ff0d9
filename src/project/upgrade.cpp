/*
 * Upgrades a project file by one data-format version per call. UpgradeProject finds the kSteps
 * entry that starts at the stored version and copies the file to its backup. Then, in one
 * transaction, it runs the step's change, rebuilds "pref general" so its Version default is the
 * new version, and writes that version into the row. Renames and default changes go through
 * RebuildTable, which copies a table into one of the new shape. Added fields go through
 * AddMissingFields, which compares the file with the target version's schema.
 */
#include "project/upgrade.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/context.h"
#include "core/host.h"
#include "core/text.h"
#include "project/database.h"
#include "project/event_fields.h"
#include "project/file_transfer.h"
#include "project/project_dialogs.h"
#include "project/project_busy_wait.h"
#include "project/project_password.h"
#include "project/schema.h"

namespace qc {
namespace {

using NamePairs = std::vector<std::pair<std::string, std::string>>;

struct ColumnInfo {
  std::string name;
  std::string type;
  std::optional<std::string> defaultSql;
  bool notNull = false;
  bool key = false;
};

std::vector<ColumnInfo> TableInfo(Database& db, const std::string& table) {
  Statement info = db.Prepare("PRAGMA table_info(" + QuoteName(table) + ")");
  std::vector<ColumnInfo> columns;
  while (info.Step())
    columns.push_back({info.Text("name"), info.Text("type"), info.OptText("dflt_value"),
                       info.Int("notnull") != 0, info.Int("pk") != 0});
  return columns;
}

// Matches names without regard to case and returns the first matching pair's target, or null when
// no pair names it.
const std::string* Lookup(const NamePairs& pairs, const std::string& name) {
  for (const auto& [from, to] : pairs)
    if (EqualsNoCase(from, name)) return &to;
  return nullptr;
}

// The engine can neither rename a field nor change its default in place, so the table
// is copied into a new one of the wanted shape. The key counter is carried over, so
// ids of deleted events stay unused.
void RebuildTable(Database& db, const std::string& table, const NamePairs& renames,
                  const NamePairs& newDefaults) {
  const std::vector<ColumnInfo> columns = TableInfo(db, table);
  bool autoKey = false;
  std::optional<std::int64_t> counter;
  {
    // Scoped: an open read of the schema would block the DROP below.
    Statement master =
        db.Prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1");
    master.Bind(1, table);
    // AUTOINCREMENT is found by searching the lowercased CREATE text of the table held in
    // sqlite_master.
    autoKey = master.Step() && ToLower(master.Text(0)).find("autoincrement") != std::string::npos;
  }
  if (autoKey) {
    Statement seq = db.Prepare("SELECT seq FROM sqlite_sequence WHERE name = ?1");
    seq.Bind(1, table);
    if (seq.Step()) counter = seq.Int(0);
  }

  const std::string temp = table + " (rebuilding)";
  std::string create = "CREATE TABLE " + QuoteName(temp) + " (";
  std::string oldNames, newNames;
  for (const ColumnInfo& c : columns) {
    const std::string* renamed = Lookup(renames, c.name);
    const std::string name = renamed ? *renamed : c.name;
    // Defaults are looked up by the old name, so a caller that renames and re-defaults one field
    // must key newDefaults by its former name.
    const std::string* def = Lookup(newDefaults, c.name);
    const std::string sep = oldNames.empty() ? "" : ", ";
    create += sep + QuoteName(name) + " " + c.type;
    if (c.key) create += autoKey ? " PRIMARY KEY AUTOINCREMENT" : " PRIMARY KEY";
    if (c.notNull) create += " NOT NULL";
    if (def) create += " DEFAULT " + *def;
    else if (c.defaultSql) create += " DEFAULT " + *c.defaultSql;
    oldNames += sep + QuoteName(c.name);
    newNames += sep + QuoteName(name);
  }
  db.Exec(create + ")");
  db.Exec("INSERT INTO " + QuoteName(temp) + " (" + newNames + ") SELECT " + oldNames + " FROM " +
          QuoteName(table));
  db.Exec("DROP TABLE " + QuoteName(table));
  db.Exec("ALTER TABLE " + QuoteName(temp) + " RENAME TO " + QuoteName(table));
  // Inserting explicit ids leaves the counter at the highest copied id. If the old counter was 50
  // and the last remaining row is 42, the next event would get 43, an id a deleted event held. The
  // counter row is deleted first so that only one row names the table.
  if (counter) {
    Statement del = db.Prepare("DELETE FROM sqlite_sequence WHERE name = ?1");
    del.Bind(1, table).Run();
    Statement set = db.Prepare("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)");
    set.Bind(1, table).Bind(2, *counter).Run();
  }
  // Dropping the table dropped its indexes, so the index statements are run again.
  for (const std::string& index : CreateIndexSql()) db.Exec(index);
}

// Adds the fields the target version's table has and the file lacks, each holding its
// default in the rows already there.
void AddMissingFields(Database& db, const std::string& table, int targetVersion) {
  const std::vector<std::string> present = db.ColumnNames(table);
  for (const TableDef& def : ProjectSchema(targetVersion)) {
    if (def.name != table) continue;
    for (const FieldDef& field : def.fields) {
      const bool has = std::any_of(present.begin(), present.end(),
                                   [&](const std::string& n) { return EqualsNoCase(n, field.name); });
      if (has) continue;
      std::string add = "ALTER TABLE " + QuoteName(table) + " ADD COLUMN " + QuoteName(field.name) +
                        " " + SqlType(field.type);
      if (field.defaultSql) add += " DEFAULT " + *field.defaultSql;
      db.Exec(add);
      // The default is inserted as SQL text, not as a bound value, and is then written into every
      // existing row.
      if (field.defaultSql)
        db.Exec("UPDATE " + QuoteName(table) + " SET " + QuoteName(field.name) + " = " +
                *field.defaultSql);
    }
  }
}

// Each adds whatever pref html fields the named version's schema has and the file lacks, so
// missing fields from earlier versions are added as well.
void AddWeekendAndPopupFields(Database& db) { AddMissingFields(db, kPrefHtmlTable, 91); }
void AddFirstDayOfWeek(Database& db) { AddMissingFields(db, kPrefHtmlTable, 101); }

void RenameRecurrenceFields(Database& db) {
  NamePairs renames;
  // Only fields with a former name are renamed; the live and the temporary event tables are
  // rebuilt alike.
  for (const EventField& field : kEventFields)
    if (field.formerName) renames.emplace_back(field.formerName, field.name);
  RebuildTable(db, kEventsTable, renames, {});
  RebuildTable(db, kEventsTempTable, renames, {});
}

void AddSubscriptionTables(Database& db) {
  // Only missing tables are created, so a file that already has some of them keeps those as they
  // are.
  for (const TableDef& table : SubscriptionTables())
    if (!db.TableExists(table.name)) db.Exec(CreateTableSql(table));
  for (const std::string& index : CreateSubscriptionIndexSql()) db.Exec(index);
}

struct Step {
  int from;
  int to;
  const char* logTail;  // completes "Updating <path> from version <old>"
  void (*change)(Database&);
};

// Each entry's to is the next entry's from, so repeated calls walk the chain; the 91 to 100 step
// changes only the Version.
const Step kSteps[] = {
    {90, 91, " to verion 091", AddWeekendAndPopupFields},
    {91, 100, " to version 100", nullptr},
    {100, 101, " to version 101", AddFirstDayOfWeek},
    {101, 102, " to version 102", RenameRecurrenceFields},
    {102, 103, " to version 103", AddSubscriptionTables},
};

const Step* FindStep(int version) {
  for (const Step& step : kSteps)
    if (step.from == version) return &step;
  return nullptr;
}

void ReportFailure(CoreContext& ctx, const std::string& path, const std::string& versionText,
                   const std::string& detail) {
  ctx.log.WriteLog(
      "Error in UpgradeProject: " + path + " from version " + versionText + ": " + detail,
      kLevelErrorsOnly);
  ctx.host().Message("Unable to update the calendar database " + path + " from version " +
                         versionText + ". " + detail +
                         " The calendar database has been left as it was.",
                     "Unable to update calendar database", Icon::Warning);
}

}  // namespace

bool HasUpgradeStep(int version) { return FindStep(version) != nullptr; }

std::string UpgradeBackupPath(const std::string& projectPath, const std::string& versionText) {
  return BesideProject(projectPath, Trim(versionText), ".bak");
}

bool UpgradeProject(CoreContext& ctx, const std::string& path, const std::string& versionText) {
  const auto version = ParseInteger(Trim(versionText));
  // A version text that is not an integer, or that has no step, ends here before any backup is
  // made.
  const Step* step = version ? FindStep(static_cast<int>(*version)) : nullptr;
  if (!step) {
    ReportFailure(ctx, path, versionText, "No update exists for this version.");
    return false;
  }

  const std::string backup = UpgradeBackupPath(path, versionText);
  // The backup is made before the file is opened; CopyOver fills reason when it fails.
  if (std::string reason; !CopyOver(path, backup, reason)) {
    ReportFailure(ctx, path, versionText,
                  "The backup " + backup + " could not be made (" + reason + ").");
    return false;
  }

  try {
    Database db = Database::Open(path, ProjectPassword(ctx.app.SettingsFile),
                                 Database::Mode::ReadWrite, ProjectBusyWait(ctx));
    ctx.log.WriteLog("Updating " + path + " from version " + versionText + step->logTail,
                     kLevelErrorsOnly);
    Transaction transaction(db);
    if (step->change) step->change(db);
    const std::string newText = VersionText(step->to);
    // The Version field's default becomes the new version text, quoted as an SQL string literal,
    // so rows inserted later also carry the new version.
    RebuildTable(db, kPrefGeneralTable, {}, {{"Version", "'" + newText + "'"}});
    Statement set = db.Prepare("UPDATE \"pref general\" SET \"Version\" = ?1");
    set.Bind(1, newText).Run();
    transaction.Commit();
  } catch (const DatabaseError& e) {
    ReportFailure(ctx, path, versionText, DescribeFailure(e));
    return false;
  }
  return true;
}

}  // namespace qc
