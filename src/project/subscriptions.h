// The calendar's subscribed iCalendar feeds as stored in the project: each feed's address,
// name and switch, the last good copy of the feed with what the server said about it, and
// the events read from that copy. The events live apart from `events` under negative
// `Event ID`s (below -1, the id of no event), so they never meet the project's own events
// and nothing written to those touches them. All functions throw DatabaseError when the
// engine fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "project/database.h"
#include "project/event_row.h"

namespace qc {

struct Subscription {
  std::int64_t id = 0;
  std::string address;  // as stored: normalised when it was added (older ones as given)
  std::string name;
  bool shown = true;
  std::string feed;  // the last good copy, empty before the first
  // What the server said of the answer that gave feed, for the next conditional request.
  std::string etag;
  std::string lastModified;
  std::optional<double> lastFetch;  // OLE day and fraction, local time
  std::string lastResult;           // one line: what the last fetch came to
  std::int64_t eventCount = 0;      // events stored from feed
};

// Whether id belongs to an event of a subscription rather than to the project's own.
inline bool IsSubscribedEventId(std::int64_t id) { return id < -1; }

// Every subscription, in the order they were added.
std::vector<Subscription> ReadSubscriptions(Database& db);
std::optional<Subscription> ReadSubscription(Database& db, std::int64_t id);
// The id and the stored address of every subscription, in the order they were added,
// without the rest (a feed's copy may be large).
std::vector<std::pair<std::int64_t, std::string>> SubscriptionAddresses(Database& db);

// Adds a shown subscription without a copy of its feed yet; returns its id.
std::int64_t AddSubscription(Database& db, const std::string& address, const std::string& name);
// Removes the subscription and its events; false when there was none.
bool RemoveSubscription(Database& db, std::int64_t id);
void SetSubscriptionName(Database& db, std::int64_t id, const std::string& name);
void SetSubscriptionShown(Database& db, std::int64_t id, bool shown);

// Keeps feed as the subscription's last good copy, with the validators of its answer.
void KeepFeedCopy(Database& db, std::int64_t id, const std::string& feed, const std::string& etag,
                  const std::string& lastModified);
// Notes when the subscription was last fetched and what came of it.
void RecordFetch(Database& db, std::int64_t id, double when, const std::string& result);

struct SubscribedEvent {
  EventRow row;  // its EventId is given by ReplaceSubscribedEvents
  std::vector<RecurrenceException> exceptions;
};

// Makes the stored events of subscription id equal to events, in one transaction. An event
// equal in every field and exception date to one stored keeps that one's `Event ID` (its
// pages stay as they are); the others get ids no event holds. Writes nothing and answers
// false when nothing changed.
bool ReplaceSubscribedEvents(Database& db, std::int64_t id, const std::vector<SubscribedEvent>& events);

// What one refresh of a subscription came to.
struct RefreshRecord {
  struct Copy {
    std::string feed;
    std::string etag;
    std::string lastModified;
  };
  std::optional<Copy> copy;                            // a new last good copy
  std::optional<std::vector<SubscribedEvent>> events;  // to show now; nothing: those stored stay
  double when = 0;                                     // as RecordFetch takes it
  std::string result;
};
// Stores record for subscription id in one transaction while the subscription exists;
// answers false, with nothing written, when it was removed meanwhile (an id is never given
// again, so a subscription added anew is another).
bool StoreRefresh(Database& db, std::int64_t id, const RefreshRecord& record);

// The event with id (IsSubscribedEventId) and the name of its subscription, or nothing.
struct SubscribedEventOrigin {
  EventRow row;
  std::string subscriptionName;
};
std::optional<SubscribedEventOrigin> ReadSubscribedEvent(Database& db, std::int64_t id);

}  // namespace qc
