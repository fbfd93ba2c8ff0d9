// The month view's project with the event commands on top: dialogs answered from a
// script, the editor driven by a function the test gives, and readers of what was stored.
#pragma once

#include <deque>
#include <functional>

#include "month_view_fixture.h"
#include "ui/event_editor/event_editor.h"
#include "ui/month/month_operations.h"

namespace qc::test {

class ScriptedDialogs : public EventDialogs {
 public:
  // Each call records what was asked, then takes the front of its queue. An empty queue answers
  // Cancelled.
  DetachChoice AskDetach(DetachUse use) override {
    detachUses.push_back(use);
    return Next(detachChoices, DetachChoice::Cancelled);
  }
  std::optional<OleDay> PickDate(const std::string& caption, OleDay start) override {
    pickCaptions.push_back(caption);
    pickStarts.push_back(start);
    // An empty queue means that no date was picked.
    return Next(pickedDates, std::optional<OleDay>());
  }
  DetailsNoticeAnswer AskDetailsMissing() override {
    ++noticesShown;
    // Without a queued answer, the notice gets the fixed answer {true, false}.
    return Next(noticeAnswers, DetailsNoticeAnswer{true, false});
  }
  std::optional<std::int32_t> OpenEditor(const EditorRequest& request) override {
    editorRequests.push_back(request);
    // With no editor function set, every editor request returns nullopt.
    return editor ? editor(request) : std::nullopt;
  }

  std::deque<DetachChoice> detachChoices;
  std::deque<std::optional<OleDay>> pickedDates;
  std::deque<DetailsNoticeAnswer> noticeAnswers;
  std::function<std::optional<std::int32_t>(const EditorRequest&)> editor;

  std::vector<DetachUse> detachUses;
  std::vector<std::string> pickCaptions;
  std::vector<OleDay> pickStarts;
  std::vector<EditorRequest> editorRequests;
  int noticesShown = 0;

 private:
  template <typename T>
  static T Next(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
  }
};

// The cell (0..41) that shows a day of the displayed month.
inline int CellShowing(const MonthWindow& view, const std::string& day) {
  // Only visible cells are checked, and the first one whose date matches wins.
  for (int k = 0; k < kDayCells; ++k)
    if (view.model().cells[static_cast<std::size_t>(k)].visible &&
        view.model().cells[static_cast<std::size_t>(k)].date == Day(day))
      return k;
  // Records a failure without stopping the test, and returns cell 0 so the caller still gets a
  // valid index.
  ADD_FAILURE() << "no cell shows " << day;
  return 0;
}

class EventTest : public MonthViewTest {
 protected:
  void SetUp() override {
    MonthViewTest::SetUp();
    // Points the app at the fixture's project file inside the temporary home.
    ctx.app.ProjectPath = home_ / "club.qlf";
    ctx.CalendarPreferences.DefEventTextColor = 0x00FF00;
    // The details warning is switched off here, so these tests do not have to answer that notice.
    ctx.UserSettings.EventDetailsWarning = false;
  }

  int CellOf(const std::string& day) const { return CellShowing(view, day); }
  // A left press on line (1 = first) of the cell of day.
  PressResponse PressLine(const std::string& day, int row) {
    return ops.Press({CellOf(day), row, MouseButton::Left, false, false, false});
  }
  EventRow Stored(std::int32_t id) {
    const auto row = ReadEvent(ctx.ProjectDatabase, id);
    // EXPECT rather than ASSERT: a missing event fails the test, but a default row comes back so
    // the remaining checks still run.
    EXPECT_TRUE(row.has_value()) << "event " << id << " is gone";
    return row.value_or(EventRow{});
  }
  std::vector<RecurrenceException> Exceptions(std::int32_t id) {
    return ReadExceptions(ctx.ProjectDatabase, id);
  }
  std::int32_t AddWeekly(const std::string& start, const std::string& days,
                         const std::string& name) {
    // Builds the repeating rule with RuleBuilder using the given start and days, then stores it
    // under name like any other recurring event.
    return AddRecurring(RuleBuilder(5, start, 1, 0, 0, days).row, name);
  }

  ScriptedDialogs dialogs;
  EventClipboard clipboard;
  // Members are built in declaration order, so dialogs and clipboard exist before ops takes
  // references to them.
  MonthOperations ops{ctx, view, dialogs, clipboard};
};

}  // namespace qc::test
