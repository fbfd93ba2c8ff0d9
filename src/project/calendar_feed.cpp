/*
 * Keeps the calendar feed's on/off flag and its UID token in the one row of the Calendar Feed
 * table. Readers treat a missing table as feed off. Writers create the table inside a transaction
 * first, so the new row and the value written into it are committed together.
 */
#include "project/calendar_feed.h"

#include <random>

#include "core/text.h"

namespace qc {
namespace {

constexpr const char* kWantedField = "Write Feed";
constexpr const char* kTokenField = "Calendar UID";

std::string TableName() { return QuoteName(kCalendarFeedTable); }

std::string NewToken() {
  std::random_device source;
  static const char kHex[] = "0123456789abcdef";
  std::string token;
  // Four 32-bit draws of eight hex digits each, lowest nibble first, make a 32-character token: a
  // draw of 0x1A gives "a1000000".
  for (int i = 0; i < 4; ++i) {
    std::uint32_t bits = source();
    for (int j = 0; j < 8; ++j, bits >>= 4) token += kHex[bits & 15];
  }
  return token;
}

}  // namespace

void AddCalendarFeedTable(Database& db, bool wanted) {
  // An existing table keeps its row, and wanted only seeds a new one, so SetCalendarFeedWanted
  // still needs its UPDATE.
  if (db.TableExists(kCalendarFeedTable)) return;
  db.Exec("CREATE TABLE " + TableName() + " (" + QuoteName(kWantedField) + " INTEGER DEFAULT 0, " +
          QuoteName(kTokenField) + " TEXT)");
  db.Prepare("INSERT INTO " + TableName() + " (" + QuoteName(kWantedField) + ") VALUES (?1)")
      .BindBool(1, wanted)
      .Run();
}

bool CalendarFeedWanted(Database& db) {
  if (!db.TableExists(kCalendarFeedTable)) return false;
  Statement row = db.Prepare("SELECT " + QuoteName(kWantedField) + " FROM " + TableName() + " LIMIT 1");
  return row.Step() && row.Int(0) != 0;
}

void SetCalendarFeedWanted(Database& db, bool wanted) {
  Transaction transaction(db);
  AddCalendarFeedTable(db, wanted);
  db.Prepare("UPDATE " + TableName() + " SET " + QuoteName(kWantedField) + " = ?1")
      .BindBool(1, wanted)
      .Run();
  transaction.Commit();
}

std::string CalendarUidToken(Database& db) {
  if (db.TableExists(kCalendarFeedTable)) {
    Statement row = db.Prepare("SELECT " + QuoteName(kTokenField) + " FROM " + TableName() + " LIMIT 1");
    // A blank or whitespace-only token counts as none and is replaced below.
    if (row.Step() && !Trim(row.Text(0)).empty()) return Trim(row.Text(0));
  }
  const std::string token = NewToken();
  Transaction transaction(db);
  // A file made before the feed keeps its feed off.
  AddCalendarFeedTable(db, false);
  db.Prepare("UPDATE " + TableName() + " SET " + QuoteName(kTokenField) + " = ?1")
      .Bind(1, token)
      .Run();
  transaction.Commit();
  return token;
}

std::string CalendarFeedFileName(const CalendarPreferences& prefs) {
  const std::string prefix = ToLower(Trim(prefs.HtmlPrefix));
  return prefix.empty() ? std::string() : prefix + ".ics";
}

}  // namespace qc
