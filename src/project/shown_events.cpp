/*
 * Gives readers the calendar's own events plus those of its shown subscriptions. Both functions
 * first check whether any shown feed holds an event. If none does, they fall back to the `events`
 * table and its exceptions alone. Otherwise ShownEventsSource builds a UNION ALL over the shared
 * columns, and ReadShownExceptions merges in the subscribed exceptions.
 */
#include "project/shown_events.h"

#include <algorithm>

#include "core/text.h"
#include "project/event_store.h"
#include "project/schema.h"

namespace qc {
namespace {

// A feed counts as shown when `Shown` is anything but 0, so its -1 default counts too.
constexpr const char* kShownFeeds =
    "\"Subscription ID\" IN (SELECT \"Subscription ID\" FROM \"subscriptions\" WHERE \"Shown\" <> 0)";

bool HasShownSubscribedEvents(Database& db) {
  // Files without the table have no subscribed events to show.
  if (!db.TableExists(kSubscribedEventsTable)) return false;
  return db.QueryInt(std::string("SELECT 1 FROM \"subscribed events\" WHERE ") + kShownFeeds +
                     " LIMIT 1")
      .has_value();
}

}  // namespace

std::string ShownEventsSource(Database& db) {
  if (!HasShownSubscribedEvents(db)) return QuoteName(kEventsTable);
  const std::vector<std::string> subscribed = db.ColumnNames(kSubscribedEventsTable);
  std::string fields;
  // Only columns of `events` that `subscribed events` also has, compared without case, are taken
  // in `events`' order. This lines the two SELECTs up column for column and leaves out
  // `Subscription ID`.
  for (const std::string& field : db.ColumnNames(kEventsTable)) {
    const bool shared = std::any_of(subscribed.begin(), subscribed.end(),
                                    [&](const std::string& s) { return EqualsNoCase(s, field); });
    if (shared) fields += (fields.empty() ? "" : ", ") + QuoteName(field);
  }
  // UNION ALL keeps every row of both tables without removing duplicates.
  return "(SELECT " + fields + " FROM " + QuoteName(kEventsTable) + " UNION ALL SELECT " + fields +
         " FROM " + QuoteName(kSubscribedEventsTable) + " WHERE " + kShownFeeds + ")";
}

std::map<std::int32_t, std::vector<RecurrenceException>> ReadShownExceptions(Database& db) {
  auto exceptions = ReadAllExceptions(db);
  if (!HasShownSubscribedEvents(db)) return exceptions;
  // Exceptions of hidden subscriptions' events are read too; no shown event refers to them.
  exceptions.merge(ReadAllExceptions(db, ExceptionTable::Subscribed));
  return exceptions;
}

}  // namespace qc
