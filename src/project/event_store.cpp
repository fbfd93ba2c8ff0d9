#include "project/event_store.h"

#include <cmath>
#include <string>

#include "project/schema.h"

namespace qc {
namespace {

// The fields written from an EventRow, in the order BindFields binds them.
const char* const kWrittenFields[] = {
    "Full Name",        "Cal Name",        "Description",
    "URL",              "Location",        "Time Zone",
    "When Date",        "Use Start Time",  "Start Time",
    "Use End Time",     "End Time",        "Private",
    "Use Default Event Name Color",        "Event Name Color",
    "Use Default Event Text Color",        "Event Text Color",
    "Use Graphic",      "Graphic",         "Graphic Alignment",
    "Graphic URL",      "Graphic Text",    "Graphic On Scroll",
    "RecurValue",       "Recur0",          "Recur1",
    "Recur2",           "RecurDays",       "RecurTimes",
    "RecurEnd",         "changed"};

std::string FieldList() {
  std::string list;
  for (const char* field : kWrittenFields) list += (list.empty() ? "" : ", ") + QuoteName(field);
  return list;
}

std::string Placeholders(int first, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i ? ", ?" : "?") + std::to_string(first + i);
  return list;
}

constexpr int kFieldCount = static_cast<int>(std::size(kWrittenFields));

// Binds values to consecutive parameters.
struct Binder {
  Statement& s;
  int next;
  template <typename T>
  Binder& operator()(const T& value) {
    s.Bind(next++, value);
    return *this;
  }
  Binder& Flag(bool value) {
    s.BindBool(next++, value);
    return *this;
  }
};

// Binds the fields of kWrittenFields to parameters first .. first + kFieldCount - 1.
void BindFields(Statement& s, const EventRow& e, int first) {
  Binder bind{s, first};
  bind(e.FullName)(e.CalName)(e.Description)(e.URL)(e.Location)(e.TimeZone);
  bind(e.WhenDate).Flag(e.UseStartTime)(e.StartTime).Flag(e.UseEndTime)(e.EndTime);
  bind.Flag(e.Private).Flag(e.UseDefaultEventNameColor)(e.EventNameColor);
  bind.Flag(e.UseDefaultEventTextColor)(e.EventTextColor);
  bind.Flag(e.UseGraphic)(e.Graphic)(e.GraphicAlignment)(e.GraphicURL)(e.GraphicText);
  bind.Flag(e.GraphicOnScroll)(e.RecurValue)(e.Recur0)(e.Recur1)(e.Recur2)(e.RecurDays);
  bind(e.RecurTimes)(e.RecurEnd).Flag(e.Changed);
}

// Whole days: a stored date may carry a time part; the day is its integer part.
OleDay Day(double value) { return static_cast<OleDay>(std::floor(value)); }

std::optional<int> OptSmall(const Statement& row, const char* field) {
  const auto value = row.OptInt(field);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

const char* TableName(EventTable table) {
  return table == EventTable::Events ? kEventsTable : kEventsTempTable;
}

RecurrenceException ReadException(const Statement& row) {
  RecurrenceException e;
  e.EventId = static_cast<std::int32_t>(row.Int("event id"));
  e.StartDate = Day(row.Real("start date"));
  e.IsRange = row.Bool("is range");
  e.EndDate = Day(row.Real("End Date"));
  return e;
}

}  // namespace

EventRow ReadEventRow(const Statement& row) {
  EventRow e;
  e.EventId = static_cast<std::int32_t>(row.Int("Event ID"));
  e.FullName = row.Text("Full Name");
  e.CalName = row.Text("Cal Name");
  e.Description = row.Text("Description");
  e.URL = row.Text("URL");
  e.Location = row.Text("Location");
  e.TimeZone = row.Text("Time Zone");
  e.WhenDate = Day(row.Real("When Date"));
  e.UseStartTime = row.Bool("Use Start Time");
  e.StartTime = row.Real("Start Time");
  e.UseEndTime = row.Bool("Use End Time");
  e.EndTime = row.Real("End Time");
  e.Private = row.Bool("Private");
  e.UseDefaultEventNameColor = row.Bool("Use Default Event Name Color");
  e.EventNameColor = static_cast<std::int32_t>(row.Int("Event Name Color"));
  e.UseDefaultEventTextColor = row.Bool("Use Default Event Text Color");
  e.EventTextColor = static_cast<std::int32_t>(row.Int("Event Text Color"));
  e.UseGraphic = row.Bool("Use Graphic");
  e.Graphic = row.Text("Graphic");
  e.GraphicAlignment = static_cast<int>(row.Int("Graphic Alignment"));
  e.GraphicURL = row.Text("Graphic URL");
  e.GraphicText = row.Text("Graphic Text");
  e.GraphicOnScroll = row.Bool("Graphic On Scroll");
  e.RecurValue = OptSmall(row, "RecurValue");
  e.Recur0 = OptSmall(row, "Recur0");
  e.Recur1 = OptSmall(row, "Recur1");
  e.Recur2 = OptSmall(row, "Recur2");
  e.RecurDays = row.OptText("RecurDays");
  e.RecurTimes = OptSmall(row, "RecurTimes");
  if (const auto end = row.OptReal("RecurEnd")) e.RecurEnd = Day(*end); else e.RecurEnd.reset();
  e.Changed = row.Bool("changed");
  return e;
}

std::vector<EventRow> ReadAllEvents(Database& db, EventTable table) {
  const std::string order =
      table == EventTable::Events ? "\"Event ID\"" : "\"When Date\", \"Event ID\"";
  Statement query = db.Prepare("SELECT * FROM " + QuoteName(TableName(table)) + " ORDER BY " + order);
  std::vector<EventRow> events;
  while (query.Step()) events.push_back(ReadEventRow(query));
  return events;
}

std::optional<EventRow> ReadEvent(Database& db, std::int32_t id) {
  Statement query = db.Prepare("SELECT * FROM \"events\" WHERE \"Event ID\" = ?1");
  query.Bind(1, id);
  if (!query.Step()) return std::nullopt;
  return ReadEventRow(query);
}

std::int32_t InsertEvent(Database& db, const EventRow& event) {
  Statement insert = db.Prepare("INSERT INTO \"events\" (" + FieldList() + ") VALUES (" +
                                Placeholders(1, kFieldCount) + ")");
  BindFields(insert, event, 1);
  insert.Run();
  return static_cast<std::int32_t>(db.LastInsertRowId());
}

void InsertOccurrence(Database& db, const EventRow& occurrence) {
  Statement insert = db.Prepare("INSERT INTO \"EventsTemp\" (\"Event ID\", " + FieldList() +
                                ") VALUES (?1, " + Placeholders(2, kFieldCount) + ")");
  insert.Bind(1, occurrence.EventId);
  BindFields(insert, occurrence, 2);
  insert.Run();
}

bool UpdateEvent(Database& db, const EventRow& event) {
  std::string assignments;
  int index = 1;
  for (const char* field : kWrittenFields) {
    if (index > 1) assignments += ", ";
    assignments += QuoteName(field) + " = ?" + std::to_string(index);
    ++index;
  }
  Statement update = db.Prepare("UPDATE \"events\" SET " + assignments +
                                " WHERE \"Event ID\" = ?" + std::to_string(index));
  BindFields(update, event, 1);
  update.Bind(index, event.EventId);
  update.Run();
  return db.Changes() > 0;
}

bool DeleteEvent(Database& db, std::int32_t id) {
  Statement del = db.Prepare("DELETE FROM \"events\" WHERE \"Event ID\" = ?1");
  del.Bind(1, id).Run();
  return db.Changes() > 0;
}

std::int64_t CountEvents(Database& db, EventTable table) {
  return db.QueryInt("SELECT count(*) FROM " + QuoteName(TableName(table))).value_or(0);
}

std::vector<RecurrenceException> ReadExceptions(Database& db, std::int32_t eventId) {
  Statement query = db.Prepare(
      "SELECT * FROM \"Event Recur Exceptions\" WHERE \"event id\" = ?1 ORDER BY \"start date\"");
  query.Bind(1, eventId);
  std::vector<RecurrenceException> rows;
  while (query.Step()) rows.push_back(ReadException(query));
  return rows;
}

std::map<std::int32_t, std::vector<RecurrenceException>> ReadAllExceptions(Database& db) {
  Statement query = db.Prepare(
      "SELECT * FROM \"Event Recur Exceptions\" ORDER BY \"event id\", \"start date\"");
  std::map<std::int32_t, std::vector<RecurrenceException>> groups;
  while (query.Step()) {
    RecurrenceException row = ReadException(query);
    groups[row.EventId].push_back(row);
  }
  return groups;
}

void AddException(Database& db, const RecurrenceException& exception) {
  Statement insert = db.Prepare(
      "INSERT INTO \"Event Recur Exceptions\" (\"event id\", \"start date\", \"is range\", "
      "\"End Date\") VALUES (?1, ?2, ?3, ?4)");
  insert.Bind(1, exception.EventId).Bind(2, exception.StartDate).BindBool(3, exception.IsRange);
  insert.Bind(4, exception.EndDate).Run();
}

void ReplaceExceptions(Database& db, std::int32_t eventId,
                       const std::vector<RecurrenceException>& exceptions) {
  Transaction transaction(db);
  Statement del = db.Prepare("DELETE FROM \"Event Recur Exceptions\" WHERE \"event id\" = ?1");
  del.Bind(1, eventId).Run();
  for (RecurrenceException row : exceptions) {
    row.EventId = eventId;
    AddException(db, row);
  }
  transaction.Commit();
}

}  // namespace qc
