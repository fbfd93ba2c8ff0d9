/*
 * Builds every `events` statement from the kEventFields table, so the column list, the numbered
 * placeholders and the binds always follow the same field order. Reads look each field's column up
 * by name once per query through EventColumns, then a visitor turns each stored value into its
 * member's type, flooring dates to whole days. Writes either leave `Event ID` to the engine
 * (EventInserter) or write the row's own id (InsertKeepingId). Exception rows go to one of two
 * tables chosen by ExceptionTable.
 */
#include "project/event_store.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

#include "project/event_fields.h"
#include "project/schema.h"

namespace qc {
namespace {

// Every field but the key, in the table's order: what an insert or update writes.
std::span<const EventField> WrittenFields() { return std::span(kEventFields).subspan(1); }

// The quoted names of the written fields, joined by ", ", in the same order in which BindFields
// binds them; a column list and its placeholders only match while both walk WrittenFields.
std::string FieldList() {
  std::string list;
  for (const EventField& field : WrittenFields())
    list += (list.empty() ? "" : ", ") + QuoteName(field.name);
  return list;
}

// Numbered placeholders from first: Placeholders(2, 3) gives "?2, ?3, ?4", so a statement can put
// `Event ID` at ?1 and the fields after it.
std::string Placeholders(int first, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i ? ", ?" : "?") + std::to_string(first + i);
  return list;
}

// The table has 31 entries, so this is 30: every field but `Event ID`.
const int kFieldCount = static_cast<int>(WrittenFields().size());

// Binds the written fields to parameters first .. first + kFieldCount - 1. With textsKept
// the texts are bound without a copy: e must outlive the statement's run.
void BindFields(Statement& s, const EventRow& e, int first, bool textsKept = false) {
  // The index moves on once per field whatever its type, so parameter first + k always holds the
  // k-th written field.
  int index = first;
  for (const EventField& field : WrittenFields()) {
    std::visit(
        [&](auto member) {
          using Value = std::remove_cvref_t<decltype(e.*member)>;
          // Bools go through BindBool, texts may be bound kept, and ints, doubles and optional
          // ints go through the Bind overloads; an empty optional text takes the ordinary Bind
          // even with textsKept, as there is no text to keep.
          if constexpr (std::is_same_v<Value, bool>)
            s.BindBool(index, e.*member);
          else if constexpr (std::is_same_v<Value, std::string>)
            textsKept ? s.BindKept(index, e.*member) : s.Bind(index, e.*member);
          else if constexpr (std::is_same_v<Value, std::optional<std::string>>)
            textsKept && e.*member ? s.BindKept(index, *(e.*member)) : s.Bind(index, e.*member);
          else
            s.Bind(index, e.*member);
        },
        field.member);
    ++index;
  }
}

// Whole days: a stored date may carry a time part; the day is its integer part.
OleDay Day(double value) { return static_cast<OleDay>(std::floor(value)); }

const char* TableName(EventTable table) {
  return table == EventTable::Events ? kEventsTable : kEventsTempTable;
}

const char* TableName(ExceptionTable table) {
  return table == ExceptionTable::Events ? kExceptionsTable : kSubscribedExceptionsTable;
}

RecurrenceException ReadException(const Statement& row) {
  RecurrenceException e;
  e.EventId = static_cast<std::int32_t>(row.Int("event id"));
  // Day floors rather than truncates: 45000.75 gives 45000, and -1.5 gives -2, not -1.
  e.StartDate = Day(row.Real("start date"));
  e.IsRange = row.Bool("is range");
  e.EndDate = Day(row.Real("End Date"));
  return e;
}

}  // namespace

// One column per entry of kEventFields, key included, so columns_[k] lines up with the k-th field
// in ReadEventRow.
EventColumns::EventColumns(const Statement& query) {
  for (const EventField& field : kEventFields) columns_.push_back(query.RequireColumn(field.name));
}

// Looks every column up again: suited to one row, while loops keep one EventColumns for the query.
EventRow ReadEventRow(const Statement& row) { return ReadEventRow(row, EventColumns(row)); }

EventRow ReadEventRow(const Statement& row, const EventColumns& columns) {
  EventRow e;
  std::size_t index = 0;
  for (const EventField& field : kEventFields) {
    const int column = columns[index++];
    // A Date field stored as a real: int and optional-int members keep its whole days only, while
    // StartTime and EndTime are doubles and keep the fraction of a day.
    const bool date = field.type == FieldType::Date;
    std::visit(
        [&](auto member) {
          auto& value = e.*member;
          using Value = std::remove_cvref_t<decltype(value)>;
          const bool null = row.IsNull(column);
          // Every member is set: a null reads as empty, zero, false or nothing, never as
          // the record's default.
          if constexpr (std::is_same_v<Value, std::string>) {
            value = null ? std::string() : row.Text(column);
          } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
            value = null ? std::nullopt : std::optional(row.Text(column));
          } else if constexpr (std::is_same_v<Value, bool>) {
            // Read as a number: 0 is false and any other value, such as -1, is true.
            value = !null && row.Real(column) != 0;
          } else if constexpr (std::is_same_v<Value, double>) {
            value = null ? 0.0 : row.Real(column);
          } else if constexpr (std::is_same_v<Value, int>) {
            // WhenDate is a Date, so a stored 45123.5 becomes 45123; the colours and
            // GraphicAlignment read as integers.
            value = null ? 0 : date ? Day(row.Real(column)) : static_cast<int>(row.Int(column));
          } else if (date) {
            value = null ? std::nullopt : std::optional<int>(Day(row.Real(column)));
          } else {
            value = null ? std::nullopt : std::optional<int>(static_cast<int>(row.Int(column)));
          }
        },
        field.member);
  }
  return e;
}

std::vector<EventRow> ReadAllEvents(Database& db, EventTable table) {
  // Occurrences come out by date, ties broken by id; `events` rows by id alone.
  const std::string order =
      table == EventTable::Events ? "\"Event ID\"" : "\"When Date\", \"Event ID\"";
  Statement query = db.Prepare("SELECT * FROM " + QuoteName(TableName(table)) + " ORDER BY " + order);
  std::vector<EventRow> events;
  // Columns are found once, before the first Step, and reused for every row.
  const EventColumns columns(query);
  while (query.Step()) events.push_back(ReadEventRow(query, columns));
  return events;
}

std::optional<EventRow> ReadEvent(Database& db, std::int32_t id) {
  Statement query = db.Prepare("SELECT * FROM \"events\" WHERE \"Event ID\" = ?1");
  query.Bind(1, id);
  // Only the first row is read; `Event ID` is the key, so there is at most one.
  if (!query.Step()) return std::nullopt;
  return ReadEventRow(query);
}

// The statement names no `Event ID` column, so the engine picks the id; it is prepared once with
// parameters ?1 to ?30.
EventInserter::EventInserter(Database& db)
    : db_(db),
      insert_(db.Prepare("INSERT INTO \"events\" (" + FieldList() + ") VALUES (" +
                         Placeholders(1, kFieldCount) + ")")) {}

std::int32_t EventInserter::Insert(const EventRow& event) {
  // Reset before binding clears the last run; ClearBindings after the run drops the kept texts,
  // which point into event and must not outlive this call.
  insert_.Reset();
  // A copy of every text was a tenth of a large import.
  BindFields(insert_, event, 1, true);
  insert_.Run();
  insert_.ClearBindings();
  // The engine's last row id, narrowed to 32 bits.
  return static_cast<std::int32_t>(db_.LastInsertRowId());
}

std::int32_t InsertEvent(Database& db, const EventRow& event) { return EventInserter(db).Insert(event); }

// Remembers the previous size to restore later; when QueryInt gives nothing, the destructor leaves
// the size as set. In SQLite a negative cache_size is in KiB, so -32768 asks for 32 MiB.
LargerPageCache::LargerPageCache(Database& db) : db_(db), before_(db.QueryInt("PRAGMA cache_size")) {
  db_.Exec("PRAGMA cache_size = -32768");  // in KiB
}

// A destructor must not throw, so a failed restore is dropped.
LargerPageCache::~LargerPageCache() {
  try {
    if (before_) db_.Exec("PRAGMA cache_size = " + std::to_string(*before_));
  } catch (const std::exception&) {
    // The connection keeps the larger cache; nothing is lost.
  }
}

namespace {
// Writes row under its own `Event ID` into table; command is "INSERT" or "INSERT OR
// REPLACE". A subscription's events also carry its id in `Subscription ID`.
void InsertKeepingId(Database& db, const std::string& command, const std::string& table,
                     const EventRow& row, std::optional<std::int64_t> subscriptionId = {}) {
  // ?1 is `Event ID` and ?2 to ?31 the 30 written fields, so `Subscription ID` takes ?32.
  const int last = kFieldCount + 2;
  std::string columns = "\"Event ID\", " + FieldList();
  std::string values = "?1, " + Placeholders(2, kFieldCount);
  if (subscriptionId) {
    columns += ", \"Subscription ID\"";
    values += ", ?" + std::to_string(last);
  }
  // With "INSERT" a row whose `Event ID` already exists makes the run fail; "INSERT OR REPLACE"
  // deletes that row first and writes this one.
  Statement insert = db.Prepare(command + " INTO " + QuoteName(table) + " (" + columns +
                                ") VALUES (" + values + ")");
  insert.Bind(1, row.EventId);
  BindFields(insert, row, 2);
  if (subscriptionId) insert.Bind(last, *subscriptionId);
  insert.Run();
}
}  // namespace

void InsertSubscribedEvent(Database& db, const EventRow& event, std::int64_t subscriptionId) {
  InsertKeepingId(db, "INSERT", kSubscribedEventsTable, event, subscriptionId);
}

void InsertOccurrence(Database& db, const EventRow& occurrence) {
  InsertKeepingId(db, "INSERT", TableName(EventTable::EventsTemp), occurrence);
}

void PutEvent(Database& db, const EventRow& event) {
  InsertKeepingId(db, "INSERT OR REPLACE", TableName(EventTable::Events), event);
}

// ?1 to ?30 set the fields and ?31 in the WHERE clause takes the id.
bool UpdateEvent(Database& db, const EventRow& event) {
  std::string assignments;
  int index = 1;
  for (const EventField& field : WrittenFields()) {
    if (index > 1) assignments += ", ";
    assignments += QuoteName(field.name) + " = ?" + std::to_string(index);
    ++index;
  }
  Statement update = db.Prepare("UPDATE \"events\" SET " + assignments +
                                " WHERE \"Event ID\" = ?" + std::to_string(index));
  BindFields(update, event, 1);
  update.Bind(index, event.EventId);
  update.Run();
  // Changes counts the rows this UPDATE touched: 0 when no row has that id.
  return db.Changes() > 0;
}

bool DeleteEvent(Database& db, std::int32_t id) {
  Statement del = db.Prepare("DELETE FROM \"events\" WHERE \"Event ID\" = ?1");
  del.Bind(1, id).Run();
  return db.Changes() > 0;
}

std::int64_t CountEvents(Database& db, EventTable table) {
  // 0 when the count query yields no value.
  return db.QueryInt("SELECT count(*) FROM " + QuoteName(TableName(table))).value_or(0);
}

std::vector<RecurrenceException> ReadExceptions(Database& db, std::int32_t eventId,
                                                ExceptionTable table) {
  Statement query = db.Prepare("SELECT * FROM " + QuoteName(TableName(table)) +
                               " WHERE \"event id\" = ?1 ORDER BY \"start date\"");
  query.Bind(1, eventId);
  std::vector<RecurrenceException> rows;
  while (query.Step()) rows.push_back(ReadException(query));
  return rows;
}

std::map<std::int32_t, std::vector<RecurrenceException>> ReadAllExceptions(Database& db,
                                                                          ExceptionTable table) {
  Statement query = db.Prepare("SELECT * FROM " + QuoteName(TableName(table)) +
                               " ORDER BY \"event id\", \"start date\"");
  std::map<std::int32_t, std::vector<RecurrenceException>> groups;
  // The query sorts by event id, then start date, so each group's rows arrive already in
  // start-date order.
  while (query.Step()) {
    RecurrenceException row = ReadException(query);
    groups[row.EventId].push_back(row);
  }
  return groups;
}

void AddException(Database& db, const RecurrenceException& exception, ExceptionTable table) {
  Statement insert = db.Prepare("INSERT INTO " + QuoteName(TableName(table)) +
                                " (\"event id\", \"start date\", \"is range\", "
                                "\"End Date\") VALUES (?1, ?2, ?3, ?4)");
  // Dates are written as whole days, and End Date is written even when IsRange is false.
  insert.Bind(1, exception.EventId).Bind(2, exception.StartDate).BindBool(3, exception.IsRange);
  insert.Bind(4, exception.EndDate).Run();
}

void ReplaceExceptions(Database& db, std::int32_t eventId,
                       const std::vector<RecurrenceException>& exceptions) {
  // Commit runs only after the delete and every insert succeeded.
  Transaction transaction(db);
  Statement del = db.Prepare("DELETE FROM \"Event Recur Exceptions\" WHERE \"event id\" = ?1");
  del.Bind(1, eventId).Run();
  // Each row is a copy so its EventId can be set to eventId; AddException's default table means
  // only `Event Recur Exceptions` is changed.
  for (RecurrenceException row : exceptions) {
    row.EventId = eventId;
    AddException(db, row);
  }
  transaction.Commit();
}

}  // namespace qc
