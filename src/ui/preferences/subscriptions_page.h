// The Subscriptions page of the calendar preferences: the calendar's subscribed iCalendar
// feeds, to add, name, show or hide, remove, and fetch now. Its commands change the project
// at once (a fetch must store what it got); the window's OK and Cancel do not touch them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qc {

class Context;

class SubscriptionsPage {
 public:
  struct Row {
    std::int64_t id = 0;
    std::string name;
    std::string address;  // without a login or a query
    bool shown = true;
    std::int64_t events = 0;
    std::string lastFetch;  // "2024-03-13 12:00:05: Fetched: 3 events." or "Never fetched."
  };

  explicit SubscriptionsPage(Context& context);

  const std::vector<Row>& rows() const { return rows_; }
  // What the last command came to, for the line under the list.
  const std::string& status() const { return status_; }

  // Adds a shown subscription (name empty: the feed's host); false after a warning saying
  // why not.
  bool Add(const std::string& address, const std::string& name);
  // An empty name is refused (the row keeps its name).
  void Rename(std::size_t row, const std::string& name);
  void SetShown(std::size_t row, bool shown);
  // Asks first; true when the subscription and its events were removed.
  bool Remove(std::size_t row);
  // Fetches the feed now, whether shown or not; its result goes to status(). Does nothing
  // while a fetch of the page runs (the host is pumped meanwhile, so a click can come).
  void FetchNow(std::size_t row);
  bool CanFetchNow() const { return !fetching_; }

  static constexpr const char* kTitle = "Subscriptions";
  static constexpr const char* kHelpTopic = "subscriptions";

 private:
  void Reload();
  // Runs change on the project; a failure is reported and logged.
  template <typename Change>
  bool Apply(const char* what, Change change);

  Context& context_;
  std::vector<Row> rows_;
  std::string status_;
  bool fetching_ = false;
};

}  // namespace qc
