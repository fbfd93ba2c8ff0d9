/*
 * Reads every EventsTemp row in page order, with SQL's ORDER BY doing the sorting, so the index
 * constructor finds the rows already in day order and skips its own sort.
 */
#include "generator/occurrence_queries.h"

#include <utility>
#include <vector>

#include "project/event_store.h"

namespace qc {

OccurrenceIndex ReadStoredOccurrences(Database& db) {
  Statement query = db.Prepare(
      "SELECT * FROM \"EventsTemp\" "
      "ORDER BY \"When Date\", \"Start Time\", \"Cal Name\" COLLATE NOCASE, \"Event ID\"");
  std::vector<EventRow> rows;
  const EventColumns columns(query);
  while (query.Step()) rows.push_back(ReadEventRow(query, columns));
  return OccurrenceIndex(std::move(rows));
}

}  // namespace qc
