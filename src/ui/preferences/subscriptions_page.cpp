/*
 * Holds the Subscriptions page's list as rows read from the project database and carries out its
 * commands. Each command that reaches the database goes through Apply, Subscribe or
 * RefreshSubscription and then calls Reload, so rows_ matches what is stored and a row index taken
 * before the command may point to another subscription afterwards. Outcomes land in status_,
 * failures also in the activity log, and failed changes and refused adds also show a warning box.
 */
#include "ui/preferences/subscriptions_page.h"

#include "core/activity_log.h"
#include "core/host.h"
#include "core/text.h"
#include "importexport/feed_address.h"
#include "importexport/subscription_refresh.h"
#include "project/context.h"
#include "project/subscriptions.h"

namespace qc {
namespace {

// Text of the Last fetch column. A subscription with no lastFetch value reads as never fetched;
// otherwise the cast to OleDay gives the fetch day, and subtracting it leaves the time within that
// day for FormatHhMmSs, followed by the stored result.
std::string LastFetchText(const Subscription& s) {
  if (!s.lastFetch) return "Never fetched.";
  const auto day = static_cast<OleDay>(*s.lastFetch);
  return FormatIsoDate(day) + " " + FormatHhMmSs(*s.lastFetch - day) + ": " + s.lastResult;
}

}  // namespace

SubscriptionsPage::SubscriptionsPage(Context& context) : context_(context) { Reload(); }

// Rebuilds rows_ from scratch; when the read fails, the failure becomes the status line and is
// logged.
void SubscriptionsPage::Reload() {
  rows_.clear();
  try {
    for (const Subscription& s : ReadSubscriptions(context_.ProjectDatabase)) {
      rows_.push_back({s.id, s.name, ShownFeedAddress(s.address), s.shown, s.eventCount,
                       LastFetchText(s)});
    }
  } catch (const DatabaseError& e) {
    status_ = "The subscriptions could not be read: " + DescribeFailure(e) + ".";
    context_.log.WriteLog(status_, kLevelErrorsOnly);
  }
}

// Shared path for commands that change one stored subscription. On a database failure the message
// goes to the status, the log and a warning box. The rows are read again either way, so the table
// shows what the database holds.
template <typename Change>
bool SubscriptionsPage::Apply(const char* what, Change change) {
  try {
    change(context_.ProjectDatabase);
  } catch (const DatabaseError& e) {
    status_ = std::string("Unable to ") + what + ": " + DescribeFailure(e) + ".";
    context_.log.WriteLog(status_, kLevelErrorsOnly);
    context_.host().Message(status_, kTitle, Icon::Warning);
    Reload();
    return false;
  }
  Reload();
  return true;
}

// Subscribe does the checking and storing. Its message becomes the status whether it succeeded or
// not; only a failure also shows a warning.
bool SubscriptionsPage::Add(const std::string& address, const std::string& name) {
  const SubscribeResult result = Subscribe(context_, address, Trim(name));
  status_ = result.message;
  if (!result.ok) context_.host().Message(result.message, kTitle, Icon::Warning);
  Reload();
  return result.ok;
}

void SubscriptionsPage::Rename(std::size_t row, const std::string& name) {
  if (row >= rows_.size()) return;
  const std::string trimmed = Trim(name);
  // A name that trims to nothing or equals the current one changes nothing, so no write and no
  // reload happen.
  if (trimmed.empty() || trimmed == rows_[row].name) return;
  const std::int64_t id = rows_[row].id;
  if (Apply("rename the subscription", [&](Database& db) { SetSubscriptionName(db, id, trimmed); }))
    status_.clear();
}

void SubscriptionsPage::SetShown(std::size_t row, bool shown) {
  // Setting the state the row already has does nothing.
  if (row >= rows_.size() || rows_[row].shown == shown) return;
  const std::int64_t id = rows_[row].id;
  if (Apply("change the subscription", [&](Database& db) { SetSubscriptionShown(db, id, shown); }))
    status_ = "\"" + rows_[row].name + "\" is " +
              (shown ? "shown from the next generation on." : "no longer shown.");
}

bool SubscriptionsPage::Remove(std::size_t row) {
  if (row >= rows_.size()) return false;
  // Copied because Apply's Reload rebuilds rows_, while the name, address and id are still needed
  // afterwards for the status and the log.
  const Row removed = rows_[row];
  // Any answer but Yes leaves the subscription alone. The count picks singular or plural: 1 event,
  // 2 events.
  if (context_.host().Ask("Remove the subscription \"" + removed.name + "\" and its " +
                              std::to_string(removed.events) +
                              (removed.events == 1 ? " event" : " events") + " from this calendar?",
                          kTitle, Buttons::YesNo, Icon::Question) != Answer::Yes)
    return false;
  if (!Apply("remove the subscription", [&](Database& db) { RemoveSubscription(db, removed.id); }))
    return false;
  status_ = "\"" + removed.name + "\" was removed.";
  // Control characters in the name are escaped before it goes to the log.
  context_.log.WriteLog("The subscription \"" + EscapeControlCharacters(removed.name) + "\" (" +
                            removed.address + ") was removed.",
                        kLevelTerse);
  return true;
}

// fetching_ keeps a second fetch from starting while RefreshSubscription runs, since the host may
// handle clicks meanwhile. The row is copied because Reload replaces rows_ before the status uses
// its name.
void SubscriptionsPage::FetchNow(std::size_t row) {
  if (row >= rows_.size() || fetching_) return;
  const Row fetched = rows_[row];
  fetching_ = true;
  const std::string result = RefreshSubscription(context_, fetched.id);
  fetching_ = false;
  Reload();
  status_ = "\"" + fetched.name + "\": " + result;
}

}  // namespace qc
