#include "generator/occurrence_queries.h"

#include "project/event_store.h"

namespace qc {

namespace {

constexpr const char* kDayOrder =
    " ORDER BY \"Start Time\", \"Cal Name\" COLLATE NOCASE, \"Event ID\"";

std::vector<EventRow> ReadRows(Statement& query) {
  std::vector<EventRow> rows;
  while (query.Step()) rows.push_back(ReadEventRow(query));
  return rows;
}

std::optional<OleDay> NeighbourDay(Database& db, const char* sql, OleDay day) {
  Statement query = db.Prepare(sql);
  query.Bind(1, static_cast<std::int64_t>(day));
  if (!query.Step() || query.IsNull(0)) return std::nullopt;
  return static_cast<OleDay>(query.Int(0));
}

}  // namespace

std::vector<EventRow> OccurrencesOn(Database& db, OleDay day) {
  Statement query =
      db.Prepare(std::string("SELECT * FROM \"EventsTemp\" WHERE \"When Date\" = ?1") + kDayOrder);
  query.Bind(1, static_cast<std::int64_t>(day));
  return ReadRows(query);
}

std::vector<EventRow> OccurrencesBetween(Database& db, OleDay first, OleDay last) {
  Statement query = db.Prepare(
      "SELECT * FROM \"EventsTemp\" WHERE \"When Date\" >= ?1 AND \"When Date\" <= ?2 "
      "ORDER BY \"When Date\", \"Start Time\", \"Cal Name\" COLLATE NOCASE, \"Event ID\"");
  query.Bind(1, static_cast<std::int64_t>(first)).Bind(2, static_cast<std::int64_t>(last));
  return ReadRows(query);
}

std::optional<OleDay> PreviousEventDay(Database& db, OleDay day) {
  return NeighbourDay(db, "SELECT max(\"When Date\") FROM \"EventsTemp\" WHERE \"When Date\" < ?1",
                      day);
}

std::optional<OleDay> NextEventDay(Database& db, OleDay day) {
  return NeighbourDay(db, "SELECT min(\"When Date\") FROM \"EventsTemp\" WHERE \"When Date\" > ?1",
                      day);
}

}  // namespace qc
