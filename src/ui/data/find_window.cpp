/*
 * Holds the state behind the find window: the search text cut to a limit, an optional range of
 * first dates, the rows found and the indexes of the chosen rows. Search rebuilds rows_ from the
 * project database and clears the selection, so Select has to be called again after each search.
 * Open and Delete act on selection_, which Select keeps to indexes that are valid in rows_. Delete
 * drops rows and renumbers the selection so that it still points at the same kept rows.
 */
#include "ui/data/find_window.h"

#include <algorithm>

#include "core/activity_log.h"
#include "core/host.h"
#include "core/text.h"
#include "core/utf8_text.h"
#include "project/context.h"
#include "project/database.h"
#include "project/event_store.h"
#include "ui/common/event_history.h"

namespace qc {

// The end is one day before the first of the next month, so any day of a month gives that month's
// first day to its last day.
FindWindow::FindWindow(Context& context, OleDay displayedMonth) : context_(context) {
  const OleDay first = FirstOfMonth(displayedMonth);
  start_ = first;
  end_ = AddMonths(first, 1) - 1;
}

void FindWindow::SetText(const std::string& text) {
  text_ = std::string(Utf8Prefix(text, kFindTextLimit));
}

bool FindWindow::canSearch() const { return !Trim(text_).empty(); }

FindWindow::Focus FindWindow::Search() {
  // Clearing first means that a refused range also leaves an empty list and no selection.
  rows_.clear();
  selection_.clear();
  Host& host = context_.host();
  std::optional<DayRange> range;
  if (rangeOn_) {
    if (!start_) {
      host.Message(kStartDateInvalid, "", Icon::Warning);
      return Focus::StartDate;
    }
    if (!end_) {
      host.Message(kEndDateInvalid, "", Icon::Warning);
      return Focus::EndDate;
    }
    // A start equal to the end is refused, as is a start after the end.
    if (*start_ >= *end_) {
      host.Message(kEndNotAfterStart, "", Icon::Warning);
      return Focus::EndDate;
    }
    range = DayRange{*start_, *end_};
  }
  try {
    // The text is trimmed again here, so spaces kept in text_ never reach FindEvents; rows keep
    // the order FindEvents returns.
    for (FoundEvent& event : FindEvents(context_.ProjectDatabase, Trim(text_), range)) {
      std::string date = FormatDate(event.whenDate, context_.UserSettings.ShortDateFormat);
      rows_.push_back({std::move(event), std::move(date)});
    }
  } catch (const DatabaseError& e) {
    // A database failure is logged and shown rather than thrown, and Focus::None is still
    // answered.
    const std::string message = "Error in Search Now: " + DescribeFailure(e);
    context_.log.WriteLog(message, kLevelErrorsOnly);
    host.Message(message, "", Icon::Warning);
  }
  return Focus::None;
}

void FindWindow::Select(const std::vector<int>& rows) {
  selection_.clear();
  for (const int row : rows)
    if (row >= 0 && static_cast<std::size_t>(row) < rows_.size()) selection_.push_back(row);
}

void FindWindow::Open(const std::function<void(int, int)>& displayMonth,
                      const EventOpener& openEvent) {
  if (selection_.empty()) return;
  // Only the first chosen row is opened; canOpen asks for exactly one row, but Open itself does
  // not.
  const Row& row = rows_[static_cast<std::size_t>(selection_.front())];
  const Ymd day = SplitDay(row.event.whenDate);
  // Either callback may be empty and is then skipped; the month is shown before the editor opens.
  if (displayMonth) displayMonth(day.month, day.year);
  if (openEvent) openEvent(row.event.eventId, row.event.whenDate);
}

bool FindWindow::Delete() {
  if (selection_.empty()) return false;
  Host& host = context_.host();
  // Any answer but Yes returns false with nothing changed.
  if (host.Ask(kDeleteSelectedQuestion, "", Buttons::YesNo, Icon::Question) != Answer::Yes)
    return false;
  Database& db = context_.ProjectDatabase;
  std::vector<int> removed;
  std::vector<std::int32_t> chosen;
  // The ids of all chosen rows go to RecordStep before any row is deleted.
  for (const int row : selection_) chosen.push_back(rows_[static_cast<std::size_t>(row)].event.eventId);
  try {
    db.PrepareToWrite();
    RecordStep(history_, db, chosen, "Delete", [&] {
      // Walking the selection backwards only affects the order of the recurring-event questions;
      // rows_ is not changed inside this loop.
      for (auto it = selection_.rbegin(); it != selection_.rend(); ++it) {
        const Row& row = rows_[static_cast<std::size_t>(*it)];
        const std::optional<EventRow> event = ReadEvent(db, row.event.eventId);
        // A No to the recurring question skips only that row, which stays in the list and in the
        // selection.
        if (event && event->RecurValue != 0 &&
            host.Ask("'" + row.event.calName +
                         "' is a recurring event, if you delete this event you will also delete "
                         "all occurrences of this event\n\nDo you still want to delete this "
                         "recurring event?",
                     "", Buttons::YesNo, Icon::Question) != Answer::Yes)
          continue;
        // A row whose event can no longer be read counts as removed without a delete call.
        if (event) DeleteEventWithExceptions(db, row.event.eventId);
        removed.push_back(*it);
      }
    });
  } catch (const DatabaseError& e) {
    // After a failure, rows already in removed still leave the list below, and true is still
    // returned.
    const std::string message = "Error in Delete: " + DescribeFailure(e);
    context_.log.WriteLog(message, kLevelErrorsOnly);
    host.Message(message, "", Icon::Warning);
  }
  // What stays chosen are the kept rows, at their new places.
  std::vector<int> kept;
  for (const int row : selection_)
    if (std::find(removed.begin(), removed.end(), row) == removed.end()) kept.push_back(row);
  // Erasing from the highest index down keeps each index that is still to be erased valid.
  std::sort(removed.begin(), removed.end(), std::greater<>());
  for (const int row : removed) rows_.erase(rows_.begin() + row);
  selection_.clear();
  // Example: rows 1 and 4 chosen and row 1 removed; one removed index lies below 4, so the kept
  // row becomes 3.
  for (const int row : kept)
    selection_.push_back(row - static_cast<int>(std::count_if(
                                   removed.begin(), removed.end(), [row](int r) { return r < row; })));
  // True whenever the first question was answered Yes, even if every row was then skipped.
  return true;
}

}  // namespace qc
