// Tools > Find / Browse Events: the search text and optional range of first dates with
// their checks, the list of events found, and Open and Delete on the chosen rows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dates.h"
#include "search/event_search.h"

namespace qc {

class Context;
class EventHistory;

inline constexpr const char* kFindCaption = " Search For Events";
inline constexpr const char* kFindHint =
    "Search for events containing text - wildcards (?,#,*) are allowed but not required.";
inline constexpr const char* kFindAllHint =
    "To veiw all events, enter an asterik '*' in the search field.";
inline constexpr const char* kStartDateInvalid =
    "The start search date is invalid, please specify a complete date!";
inline constexpr const char* kEndDateInvalid =
    "The end search date is invalid, please specify a complete date!";
inline constexpr const char* kDeleteSelectedQuestion =
    "Are you sure you want to permanently delete all the selected event?";
inline constexpr int kFindTextLimit = 50;

class FindWindow {
 public:
  struct Row {
    FoundEvent event;
    std::string date;  // When Date in the user's short form
  };
  // The date input a refused range points the person at.
  enum class Focus { None, StartDate, EndDate };

  // The range starts as the month on display (its first day, in it).
  FindWindow(Context& context, OleDay displayedMonth);
  // Where each Delete is recorded for undo (none: not recorded).
  void SetHistory(EventHistory* history) { history_ = history; }

  const std::string& text() const { return text_; }
  // Keeps the first kFindTextLimit characters.
  void SetText(const std::string& text);
  bool canSearch() const;

  bool rangeOn() const { return rangeOn_; }
  void SetRangeOn(bool on) { rangeOn_ = on; }
  // Nothing stands for a date that is not complete.
  const std::optional<OleDay>& startDate() const { return start_; }
  const std::optional<OleDay>& endDate() const { return end_; }
  void SetStartDate(std::optional<OleDay> day) { start_ = day; }
  void SetEndDate(std::optional<OleDay> day) { end_ = day; }

  // Search Now: the rows of the events found, by first date. A refused range is shown as a
  // warning and answers the input to focus.
  Focus Search();
  const std::vector<Row>& rows() const { return rows_; }

  // The chosen rows, in the order they were chosen; indexes out of range are dropped.
  void Select(const std::vector<int>& rows);
  const std::vector<int>& selection() const { return selection_; }
  bool canOpen() const { return selection_.size() == 1; }
  bool canDelete() const { return !selection_.empty(); }

  // Open: shows the month of the first chosen event through displayMonth (month 1..12,
  // year), then opens it in the event editor through openEvent (its id and date).
  // Nothing happens without a chosen row.
  using EventOpener = std::function<void(std::int32_t eventId, OleDay date)>;
  void Open(const std::function<void(int month, int year)>& displayMonth,
            const EventOpener& openEvent);

  // Delete: asks once for all, then once more for each recurring event; deleted events
  // leave the list (so do events that are gone already). Answers whether the person went
  // ahead (the month on display must then be drawn again).
  bool Delete();

 private:
  Context& context_;
  EventHistory* history_ = nullptr;
  std::string text_;
  bool rangeOn_ = false;
  std::optional<OleDay> start_, end_;
  std::vector<Row> rows_;
  std::vector<int> selection_;
};

}  // namespace qc
