// Undo and redo of changes to events. A change is recorded as one step: the rows of every
// event it touched (its `events` row and its exception rows) as they were before and as
// they are after. Undoing writes the before-rows back, redoing the after-rows, each in one
// transaction, so the same Event IDs come back and later steps still apply to them. A step
// applies only over the rows it expects (the after-rows to undo, the before-rows to redo):
// what another program changed meanwhile is never written over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "project/event_row.h"

namespace qc {

class Database;

// One event's rows at one moment; no row: the event did not exist then.
struct EventImage {
  std::int32_t eventId = 0;
  std::optional<EventRow> row;
  std::vector<RecurrenceException> exceptions;
};

class EventStep {
 public:
  EventStep(std::string name, std::vector<EventImage> before, std::vector<EventImage> after)
      : name_(std::move(name)), before_(std::move(before)), after_(std::move(after)) {}

  // What the Edit menu names it by: "Delete 'Regatta'", "Import of 120 events".
  const std::string& name() const { return name_; }
  // Write the rows back as they were before / after the change. Throw StepConflict when
  // the rows are not those the change left / found, DatabaseError when the project cannot
  // be written; either way nothing changes.
  void Undo(Database& db) const { Apply(db, after_, before_); }
  void Redo(Database& db) const { Apply(db, before_, after_); }

  const std::vector<EventImage>& before() const { return before_; }
  const std::vector<EventImage>& after() const { return after_; }

 private:
  static void Apply(Database& db, const std::vector<EventImage>& expected,
                    const std::vector<EventImage>& images);

  std::string name_;
  std::vector<EventImage> before_, after_;
};

// A step refused because an event's rows are no longer those it expects.
class StepConflict : public std::runtime_error {
 public:
  explicit StepConflict(std::string eventName)
      : std::runtime_error("The event '" + eventName + "' was changed by another program."),
        eventName_(std::move(eventName)) {}
  // Its short name, else its full name, as the step or the file last showed it.
  const std::string& eventName() const { return eventName_; }

 private:
  std::string eventName_;
};

// Of steps (the first `done` of them done, the rest undone), the last one that touches an
// event whose rows in db are not those the history expects there now: the after-rows of
// the last done step that touches it, else the before-rows of the first undone one.
// Nothing when every event the steps touch is as expected.
std::optional<std::size_t> LastStepChangedElsewhere(Database& db,
                                                    const std::vector<const EventStep*>& steps,
                                                    std::size_t done);

// Names every event of the project as touched: for a change that may alter any of them
// (an import also fills in the empty texts of the events already there).
struct AllEvents {};

// Records the step of one change: made before the change with the events it may touch
// (events it adds are found afterwards), finished after it.
class EventStepRecorder {
 public:
  EventStepRecorder(Database& db, std::vector<std::int32_t> touched);
  EventStepRecorder(Database& db, AllEvents);

  // The step, or nothing when every row is as it was (the change was cancelled or
  // failed). Its name is verb + " '" + the event's short name when it added one event (or
  // added none and changed one event's `events` row), else verb + " of " + the count of
  // events added (else changed) + " events".
  std::optional<EventStep> Finish(const std::string& verb);

 private:
  Database& db_;
  bool all_ = false;
  std::vector<std::int32_t> touched_;  // sorted; unused when all_
  std::vector<EventImage> before_;     // by id
  std::int64_t highestId_ = 0;
};

// Where the steps the person takes are kept: the main window's undo stack.
class EventHistory {
 public:
  virtual ~EventHistory() = default;
  // Takes a step that has just been done.
  virtual void Done(EventStep step) = 0;
};

namespace detail {
template <typename Change, typename Finish>
decltype(auto) RunThenFinishOnThrow(Change& change, Finish& finish) {
  try {
    return change();
  } catch (...) {
    finish();
    throw;
  }
}

template <typename Touched, typename Change>
auto Record(EventHistory* history, Database& db, Touched&& touched, const std::string& verb,
            Change& change) {
  if (!history) return change();
  EventStepRecorder recorder(db, std::forward<Touched>(touched));
  const auto finish = [&] {
    if (auto step = recorder.Finish(verb)) history->Done(std::move(*step));
  };
  if constexpr (std::is_void_v<decltype(change())>) {
    RunThenFinishOnThrow(change, finish);
    finish();
  } else {
    auto result = RunThenFinishOnThrow(change, finish);
    finish();
    return result;
  }
}
}  // namespace detail

// Runs change and hands its step, if anything changed, to history (none: just runs it).
// touched names the events change may alter or delete; those it adds need no naming.
// Returns what change returned; a change that throws is recorded as far as it got.
template <typename Change>
auto RecordStep(EventHistory* history, Database& db, std::vector<std::int32_t> touched,
                const std::string& verb, Change&& change) {
  return detail::Record(history, db, std::move(touched), verb, change);
}
// The same for a change that may touch any event.
template <typename Change>
auto RecordStepOverAllEvents(EventHistory* history, Database& db, const std::string& verb,
                             Change&& change) {
  return detail::Record(history, db, AllEvents{}, verb, change);
}

}  // namespace qc
