/*
 * Searches the events table by wildcard text through a SQLite function registered on the
 * connection, and deletes an event together with its exception rows. FindEvents registers
 * qc_wildcard_match, which hands each column value to MatchesWildcard, then binds the pattern and
 * the optional date bounds as parameters.
 */
#include "search/event_search.h"

#include <sqlite3.h>

#include "project/database.h"
#include "search/wildcard_pattern.h"

namespace qc {
namespace {

constexpr const char* kMatchFunction = "qc_wildcard_match";

// qc_wildcard_match(pattern, value): 1 when value (text, or null for no match) matches.
void WildcardMatch(sqlite3_context* call, int, sqlite3_value** args) {
  const auto* pattern = sqlite3_value_text(args[0]);
  const auto* value = sqlite3_value_text(args[1]);
  if (!pattern || !value) {
    sqlite3_result_int(call, 0);
    return;
  }
  // The length is read after sqlite3_value_text, so it counts the bytes of the UTF-8 text just
  // obtained; the view needs no terminating zero.
  const std::string_view p(reinterpret_cast<const char*>(pattern),
                           static_cast<std::size_t>(sqlite3_value_bytes(args[0])));
  const std::string_view v(reinterpret_cast<const char*>(value),
                           static_cast<std::size_t>(sqlite3_value_bytes(args[1])));
  sqlite3_result_int(call, MatchesWildcard(p, v) ? 1 : 0);
}

void RegisterMatchFunction(Database& db) {
  // Registering again on each search replaces the earlier definition with the same name and
  // argument count rather than adding a second one.
  const int rc = sqlite3_create_function_v2(db.Handle(), kMatchFunction, 2,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                            WildcardMatch, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK)
    throw DatabaseError(DbFailure::Other, rc, "the search function could not be registered");
}

std::string TrimBlanks(std::string_view text) {
  // Only spaces and tabs are trimmed; text made of blanks alone yields an empty string.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

std::vector<FoundEvent> FindEvents(Database& db, std::string_view text,
                                   std::optional<DayRange> range) {
  RegisterMatchFunction(db);
  // Wrapping the text in stars makes a contains-search: "  sail " becomes "*sail*", and blank text
  // becomes "**", which matches every non-null value.
  const std::string pattern = "*" + TrimBlanks(text) + "*";
  std::string sql =
      "SELECT \"Event ID\", \"When Date\", \"Cal Name\", \"Full Name\", \"RecurValue\" "
      "FROM \"events\" WHERE (qc_wildcard_match(?1, \"Cal Name\") OR "
      "qc_wildcard_match(?1, \"Full Name\") OR qc_wildcard_match(?1, \"Description\"))";
  // When Date can hold a fraction of a day, so the upper bound is below to + 1: with to = 45000, a
  // date of 45000.75 is still found.
  if (range) sql += " AND \"When Date\" >= ?2 AND \"When Date\" < ?3 + 1";
  sql += " ORDER BY \"When Date\", \"Event ID\"";
  Statement query = db.Prepare(sql);
  query.Bind(1, pattern);
  if (range) {
    query.Bind(2, static_cast<std::int64_t>(range->from));
    query.Bind(3, static_cast<std::int64_t>(range->to));
  }
  std::vector<FoundEvent> found;
  while (query.Step()) {
    FoundEvent event;
    event.eventId = static_cast<std::int32_t>(query.Int(0));
    // Truncates the stored day number to a whole day.
    event.whenDate = static_cast<OleDay>(query.Real(1));
    event.calName = query.Text(2);
    event.fullName = query.Text(3);
    event.recurring = query.Int(4) != 0;
    found.push_back(std::move(event));
  }
  return found;
}

bool DeleteEventWithExceptions(Database& db, std::int32_t eventId) {
  Transaction transaction(db);
  Statement remove = db.Prepare("DELETE FROM \"events\" WHERE \"Event ID\" = ?1");
  remove.Bind(1, eventId);
  remove.Run();
  // Returns before Commit when no event row matched, so the exception rows of a missing event are
  // left alone.
  if (db.Changes() == 0) return false;
  Statement exceptions = db.Prepare("DELETE FROM \"Event Recur Exceptions\" WHERE \"event id\" = ?1");
  exceptions.Bind(1, eventId);
  exceptions.Run();
  transaction.Commit();
  return true;
}

}  // namespace qc
