// Reading and writing `events`, `EventsTemp` and `Event Recur Exceptions` rows as plain
// records. All functions throw DatabaseError when the engine fails.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "project/database.h"
#include "project/event_row.h"

namespace qc {

// The two tables that hold EventRow records.
enum class EventTable { Events, EventsTemp };

// The record in the current row of a query over either table (any field order, names in
// any letter case). Nulls read as empty, zero or false; the recurrence fields keep null.
EventRow ReadEventRow(const Statement& row);

// Where each field of the record stands among a query's columns, found once for the query:
// reading many rows then looks no name up again. Throws DatabaseError when a field is
// missing.
class EventColumns {
 public:
  explicit EventColumns(const Statement& query);
  int operator[](std::size_t field) const { return columns_[field]; }

 private:
  std::vector<int> columns_;  // by place in the event field table
};
EventRow ReadEventRow(const Statement& row, const EventColumns& columns);

// Every event of table, by ascending `Event ID` (EventsTemp: by `When Date`, then id).
std::vector<EventRow> ReadAllEvents(Database& db, EventTable table = EventTable::Events);
// The event with id, or nothing.
std::optional<EventRow> ReadEvent(Database& db, std::int32_t id);

// Adds event to `events` under a new, never reused `Event ID` (event.EventId is ignored)
// and returns that id.
std::int32_t InsertEvent(Database& db, const EventRow& event);
// InsertEvent for many events: the statement is prepared once.
class EventInserter {
 public:
  explicit EventInserter(Database& db);
  std::int32_t Insert(const EventRow& event);

 private:
  Database& db_;
  Statement insert_;
};
// For its lifetime, a page cache large enough for the pages a long run of inserts touches
// (the date index's pages come in random order): each page read again from the file is
// decrypted again.
class LargerPageCache {
 public:
  explicit LargerPageCache(Database& db);
  ~LargerPageCache();
  LargerPageCache(const LargerPageCache&) = delete;
  LargerPageCache& operator=(const LargerPageCache&) = delete;

 private:
  Database& db_;
  std::optional<std::int64_t> before_;
};
// Adds event to `subscribed events` as it is, keeping its `Event ID`, as an event of the
// subscription with subscriptionId.
void InsertSubscribedEvent(Database& db, const EventRow& event, std::int64_t subscriptionId);
// Adds event to `EventsTemp` as it is, keeping its `Event ID`.
void InsertOccurrence(Database& db, const EventRow& occurrence);
// Writes event into `events` under its own `Event ID`, in place of any row of that id: how
// an undone change puts a row back as it was.
void PutEvent(Database& db, const EventRow& event);
// Overwrites every field of the event with event.EventId; false when there is none.
bool UpdateEvent(Database& db, const EventRow& event);
// Removes the `events` row only; its exception rows stay (ids are never reused).
bool DeleteEvent(Database& db, std::int32_t id);
std::int64_t CountEvents(Database& db, EventTable table = EventTable::Events);

// The tables that hold RecurrenceException rows: the project's own events' and the
// subscribed events'.
enum class ExceptionTable { Events, Subscribed };

// The exception rows of one event, by `start date`.
std::vector<RecurrenceException> ReadExceptions(Database& db, std::int32_t eventId,
                                                ExceptionTable table = ExceptionTable::Events);
// Every exception row, grouped by event id, each group by `start date`.
std::map<std::int32_t, std::vector<RecurrenceException>> ReadAllExceptions(
    Database& db, ExceptionTable table = ExceptionTable::Events);
void AddException(Database& db, const RecurrenceException& exception,
                  ExceptionTable table = ExceptionTable::Events);
// Replaces all rows of eventId by exceptions (their EventId fields are ignored).
void ReplaceExceptions(Database& db, std::int32_t eventId,
                       const std::vector<RecurrenceException>& exceptions);

}  // namespace qc
