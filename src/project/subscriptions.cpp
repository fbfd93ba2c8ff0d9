/*
 * Keeps the project's feed subscriptions and the events read from them in the database, through
 * prepared statements with bound values. Reads go through Select, which gets each subscription's
 * event count in the same query. StoreRefresh checks that the subscription still exists, then
 * writes the feed copy, the new events and the fetch record in one transaction.
 * ReplaceSubscribedEvents matches incoming events to stored ones by EventKey so unchanged events
 * keep their ids. DeleteEventsOf clears a subscription's events and exceptions before they are
 * rewritten or removed.
 */
#include "project/subscriptions.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <type_traits>
#include <variant>

#include "project/event_fields.h"
#include "project/event_store.h"
#include "project/schema.h"

namespace qc {
namespace {

// The correlated subquery counts each subscription's rows in "subscribed events" and returns the
// count as qc_count, the column ReadRow reads as eventCount.
constexpr const char* kSelectSubscriptions =
    "SELECT s.*, (SELECT count(*) FROM \"subscribed events\" AS e WHERE e.\"Subscription ID\" = "
    "s.\"Subscription ID\") AS qc_count FROM \"subscriptions\" AS s";

Subscription ReadRow(const Statement& row) {
  Subscription s;
  s.id = row.Int("Subscription ID");
  s.address = row.Text("Address");
  s.name = row.Text("Name");
  s.shown = row.Bool("Shown");
  s.feed = row.Text("Feed");
  s.etag = row.Text("ETag");
  s.lastModified = row.Text("Last Modified");
  s.lastFetch = row.OptReal("Last Fetch");
  s.lastResult = row.Text("Last Result");
  s.eventCount = row.Int("qc_count");
  return s;
}

// The WHERE is appended before ORDER BY, and ?1 is bound only when id is given; without an id
// every subscription comes back.
std::vector<Subscription> Select(Database& db, std::optional<std::int64_t> id) {
  Statement query = db.Prepare(std::string(kSelectSubscriptions) +
                               (id ? " WHERE s.\"Subscription ID\" = ?1" : "") +
                               " ORDER BY s.\"Subscription ID\"");
  if (id) query.Bind(1, *id);
  std::vector<Subscription> rows;
  while (query.Step()) rows.push_back(ReadRow(query));
  return rows;
}

// Everything an event shows and repeats by, except its id: two events with the same key
// look the same on every page.
std::string EventKey(const EventRow& e, const std::vector<RecurrenceException>& exceptions) {
  std::string key;
  // Appends one value and then the byte 0x1F, so neighbouring values cannot run together: "ab","c"
  // and "a","bc" give different keys.
  const auto add = [&](const auto& value) {
    using V = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<V, std::string>) {
      key += value;
    } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
      // A present optional is "+" followed by its value and an absent one is "-", so an empty
      // string and no value give different keys.
      key += value ? "+" + *value : "-";
    } else if constexpr (std::is_same_v<V, std::optional<int>>) {
      key += value ? "+" + std::to_string(*value) : "-";
    } else if constexpr (std::is_same_v<V, double>) {
      char buffer[32];
      // %.17g prints enough digits to tell any two doubles apart, so a changed time changes the
      // key.
      std::snprintf(buffer, sizeof buffer, "%.17g", value);
      key += buffer;
    } else {
      key += std::to_string(value);
    }
    key += '\x1f';
  };
  for (const EventField& field : kEventFields) {
    if (field.kind == EventFieldKind::Key) continue;
    std::visit([&](auto member) { add(e.*member); }, field.member);
  }
  for (const RecurrenceException& x : exceptions) {
    add(x.StartDate);
    // A single-day exception repeats its start as its end, so it keys the same as a range that
    // ends on its start day.
    add(x.IsRange ? x.EndDate : x.StartDate);
  }
  return key;
}

// Exceptions are deleted first because they are found through the subscription's event rows; once
// those rows are gone this subquery matches nothing.
void DeleteEventsOf(Database& db, std::int64_t id) {
  db.Prepare(
        "DELETE FROM \"subscribed exceptions\" WHERE \"event id\" IN (SELECT \"Event ID\" FROM "
        "\"subscribed events\" WHERE \"Subscription ID\" = ?1)")
      .Bind(1, id)
      .Run();
  db.Prepare("DELETE FROM \"subscribed events\" WHERE \"Subscription ID\" = ?1").Bind(1, id).Run();
}

}  // namespace

std::vector<Subscription> ReadSubscriptions(Database& db) {
  return Select(db, std::nullopt);
}

std::optional<Subscription> ReadSubscription(Database& db, std::int64_t id) {
  auto rows = Select(db, id);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::vector<std::pair<std::int64_t, std::string>> SubscriptionAddresses(Database& db) {
  Statement query = db.Prepare(
      "SELECT \"Subscription ID\", \"Address\" FROM \"subscriptions\" ORDER BY \"Subscription ID\"");
  std::vector<std::pair<std::int64_t, std::string>> rows;
  while (query.Step()) rows.emplace_back(query.Int(0), query.Text(1));
  return rows;
}

// Only Address, Name and Shown (as -1) are given; every other column takes its table default.
std::int64_t AddSubscription(Database& db, const std::string& address, const std::string& name) {
  db.Prepare("INSERT INTO \"subscriptions\" (\"Address\", \"Name\", \"Shown\") VALUES (?1, ?2, -1)")
      .Bind(1, address)
      .Bind(2, name)
      .Run();
  return db.LastInsertRowId();
}

bool RemoveSubscription(Database& db, std::int64_t id) {
  Transaction transaction(db);
  DeleteEventsOf(db, id);
  db.Prepare("DELETE FROM \"subscriptions\" WHERE \"Subscription ID\" = ?1").Bind(1, id).Run();
  // Changes() counts the rows of the last statement, which is the subscriptions DELETE, so an
  // unknown id gives 0 even though the event deletes ran.
  const bool removed = db.Changes() > 0;
  transaction.Commit();
  return removed;
}

void SetSubscriptionName(Database& db, std::int64_t id, const std::string& name) {
  db.Prepare("UPDATE \"subscriptions\" SET \"Name\" = ?1 WHERE \"Subscription ID\" = ?2")
      .Bind(1, name)
      .Bind(2, id)
      .Run();
}

void SetSubscriptionShown(Database& db, std::int64_t id, bool shown) {
  db.Prepare("UPDATE \"subscriptions\" SET \"Shown\" = ?1 WHERE \"Subscription ID\" = ?2")
      .BindBool(1, shown)
      .Bind(2, id)
      .Run();
}

void KeepFeedCopy(Database& db, std::int64_t id, const std::string& feed, const std::string& etag,
                  const std::string& lastModified) {
  db.Prepare(
        "UPDATE \"subscriptions\" SET \"Feed\" = ?1, \"ETag\" = ?2, \"Last Modified\" = ?3 "
        "WHERE \"Subscription ID\" = ?4")
      .Bind(1, feed)
      .Bind(2, etag)
      .Bind(3, lastModified)
      .Bind(4, id)
      .Run();
}

void RecordFetch(Database& db, std::int64_t id, double when, const std::string& result) {
  db.Prepare(
        "UPDATE \"subscriptions\" SET \"Last Fetch\" = ?1, \"Last Result\" = ?2 "
        "WHERE \"Subscription ID\" = ?3")
      .Bind(1, when)
      .Bind(2, result)
      .Bind(3, id)
      .Run();
}

bool ReplaceSubscribedEvents(Database& db, std::int64_t id,
                             const std::vector<SubscribedEvent>& events) {
  // The stored events of the subscription, by key, and the lowest id any holds.
  std::multimap<std::string, std::int32_t> stored;
  // Starting at -1 keeps every new id below -1, the range IsSubscribedEventId gives to
  // subscription events.
  std::int64_t lowest = -1;
  {
    const auto exceptions = ReadAllExceptions(db, ExceptionTable::Subscribed);
    Statement query = db.Prepare("SELECT * FROM \"subscribed events\" WHERE \"Subscription ID\" = ?1");
    query.Bind(1, id);
    const EventColumns columns(query);
    while (query.Step()) {
      const EventRow row = ReadEventRow(query, columns);
      const auto own = exceptions.find(row.EventId);
      stored.emplace(EventKey(row, own == exceptions.end() ? std::vector<RecurrenceException>{}
                                                          : own->second),
                     row.EventId);
    }
    // The minimum spans every subscription's events, so new ids never meet another subscription's.
    // With an overall minimum of -7, new events get -8, -9 and so on; with no rows at all they
    // start at -2.
    lowest = std::min<std::int64_t>(
        lowest, db.QueryInt("SELECT min(\"Event ID\") FROM \"subscribed events\"").value_or(-1));
  }

  std::vector<std::int32_t> ids;
  std::size_t kept = 0;
  for (const SubscribedEvent& event : events) {
    // erase consumes the match, so two identical new events take the ids of two identical stored
    // ones, and a third gets a new id.
    const auto same = stored.find(EventKey(event.row, event.exceptions));
    if (same != stored.end()) {
      ids.push_back(same->second);
      stored.erase(same);
      ++kept;
    } else {
      ids.push_back(static_cast<std::int32_t>(--lowest));
    }
  }
  // Every new event matched and no stored event is left over, so the stored events already equal
  // these, even when they are listed in another order.
  if (kept == events.size() && stored.empty()) return false;

  Transaction transaction(db);
  DeleteEventsOf(db, id);
  for (std::size_t i = 0; i < events.size(); ++i) {
    EventRow row = events[i].row;
    row.EventId = ids[i];
    InsertSubscribedEvent(db, row, id);
    for (RecurrenceException x : events[i].exceptions) {
      x.EventId = ids[i];
      AddException(db, x, ExceptionTable::Subscribed);
    }
  }
  transaction.Commit();
  return true;
}

bool StoreRefresh(Database& db, std::int64_t id, const RefreshRecord& record) {
  Transaction transaction(db);
  // The check runs inside the transaction, so nothing is written for a subscription removed before
  // this point; the early return skips Commit.
  if (!db.Prepare("SELECT 1 FROM \"subscriptions\" WHERE \"Subscription ID\" = ?1").Bind(1, id).Step())
    return false;
  if (record.copy) KeepFeedCopy(db, id, record.copy->feed, record.copy->etag, record.copy->lastModified);
  // Its false answer (nothing changed) is ignored; the fetch is recorded either way.
  if (record.events) ReplaceSubscribedEvents(db, id, *record.events);
  RecordFetch(db, id, record.when, record.result);
  transaction.Commit();
  return true;
}

std::optional<SubscribedEventOrigin> ReadSubscribedEvent(Database& db, std::int64_t id) {
  // Only ids below -1 can be subscription events, and a project file without the subscribed-events
  // table holds none, so both cases answer nothing before any query runs.
  if (!IsSubscribedEventId(id) || !db.TableExists(kSubscribedEventsTable)) return std::nullopt;
  Statement query = db.Prepare(
      "SELECT e.*, s.\"Name\" AS qc_name FROM \"subscribed events\" AS e JOIN \"subscriptions\" AS s "
      "ON s.\"Subscription ID\" = e.\"Subscription ID\" WHERE e.\"Event ID\" = ?1");
  query.Bind(1, id);
  if (!query.Step()) return std::nullopt;
  return SubscribedEventOrigin{ReadEventRow(query), query.Text("qc_name")};
}

}  // namespace qc
