// The event commands of the month view: presses and the Event menu, open with the detach
// question, the clipboard, delete, rename, copy / move to a date, and drag and drop.
#include <gtest/gtest.h>

#include "event_fixture.h"

namespace qc::test {
namespace {

// Each press, wherever it lands in the cell, makes that cell's date active. The case table then
// fixes which of the press response flags are set, and which Event menu items are enabled, for
// each press.
TEST_F(EventTest, PressSetsActiveDateLineSelectionMenuStatesAndDrags) {
  AddSingle("2024-03-05", "Regatta");
  view.DisplayMonth(3, 2024);
  // In each CellPress the fields are the cell, then the row, then the button, then Shift, then
  // Ctrl. The row is 0 for the day row, -1 for the space below the lines and 1 for the first event
  // line. onLine is the one flag that sets both the row the response selects and the line commands
  // of the menu.
  struct Case {
    const char* what;
    CellPress press;
    bool onLine, focus, clear, drag, dragMove, popup;
  };
  const int cell = CellOf("2024-03-05");
  // A plain left press on a line selects it without focus or clearing. A right press takes focus
  // and pops the menu up, but not when Ctrl is held. Shift starts a drag: a move drag, unless Ctrl
  // is also held, which makes it a copy drag. On the day row, Shift starts no drag at all.
  const Case cases[] = {
      {"day row", {cell, 0}, false, false, true, false, false, false},
      {"below the lines", {cell, -1}, false, false, true, false, false, false},
      {"event line", {cell, 1}, true, false, false, false, false, false},
      {"right on a line", {cell, 1, MouseButton::Right}, true, true, true, false, false, true},
      {"right with Ctrl", {cell, 1, MouseButton::Right, false, true}, true, true, true, false, false, false},
      {"Shift on a line", {cell, 1, MouseButton::Left, true}, true, true, true, true, true, false},
      {"Ctrl+Shift on a line", {cell, 1, MouseButton::Left, true, true}, true, true, true, true, false, false},
      {"Shift on the day row", {cell, 0, MouseButton::Left, true}, false, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PressResponse r = ops.Press(c.press);
    EXPECT_EQ(ops.activeDate(), Day("2024-03-05"));
    // Presses off a line, including the -1 press below the lines, select row 0.
    EXPECT_EQ(r.selectRow, c.onLine ? 1 : 0);
    EXPECT_EQ(r.takeFocus, c.focus);
    EXPECT_EQ(r.clearSelection, c.clear);
    EXPECT_EQ(r.startDrag, c.drag);
    // dragIsMove only means something once a drag has started, so it is checked only then.
    if (c.drag) { EXPECT_EQ(ops.dragIsMove(), c.dragMove); }
    EXPECT_EQ(r.popupMenu, c.popup);
    const EventMenuState& m = ops.menu();
    EXPECT_TRUE(m.enabled);
    // Add New is offered only off a line. The seven line commands are offered only on one. Paste
    // stays off because no event has been copied or cut in this test.
    EXPECT_EQ(m.addNew, !c.onLine);
    for (bool item : {m.open, m.cut, m.copy, m.remove, m.rename, m.copyTo, m.moveTo})
      EXPECT_EQ(item, c.onLine);
    EXPECT_FALSE(m.paste);
  }
}

// The active date comes from the cell of the month on display. The same cell index 10 therefore
// gives a different date once the view has moved on to April.
TEST_F(EventTest, ActiveDateFollowsTheMonthOnDisplay) {
  view.DisplayMonth(3, 2024);
  ops.Press({10, 0});
  const OleDay march = ops.activeDate();
  view.NextMonth();
  ops.Press({10, 0});
  EXPECT_EQ(ops.activeDate(), view.model().cells[10].date);
  EXPECT_NE(ops.activeDate(), march);
}

TEST_F(EventTest, OpenAsksToDetachOnlyAwayFromTheSeriesFirstDate) {
  const std::int32_t id = AddWeekly("2024-03-05", "3", "Rowing");  // Tuesdays
  view.DisplayMonth(3, 2024);
  // The stub editor returns no event id, so each Open here only records its request.
  dialogs.editor = [](const EditorRequest&) { return std::optional<std::int32_t>(); };

  ops.Open(CellOf("2024-03-05"), 1);  // its first date: the series, no question
  ASSERT_EQ(dialogs.editorRequests.size(), 1u);
  EXPECT_TRUE(dialogs.detachUses.empty());
  EXPECT_EQ(dialogs.editorRequests[0].editEventId, id);
  EXPECT_FALSE(dialogs.editorRequests[0].detachOccurrence);

  // The choices are used in order, one for each detach question. On 12 March, Cancelled opens
  // nothing and Occurrence opens a detach request for that date. On 19 March, Series opens the
  // whole series. The open on 5 March asked nothing, so detachUses ends with three entries.
  dialogs.detachChoices = {DetachChoice::Cancelled, DetachChoice::Occurrence, DetachChoice::Series};
  ops.Open(CellOf("2024-03-12"), 1);
  EXPECT_EQ(dialogs.editorRequests.size(), 1u) << "Cancel opens nothing";
  ops.Open(CellOf("2024-03-12"), 1);
  ASSERT_EQ(dialogs.editorRequests.size(), 2u);
  EXPECT_TRUE(dialogs.editorRequests[1].detachOccurrence);
  EXPECT_EQ(dialogs.editorRequests[1].detachSeriesId, id);
  EXPECT_EQ(dialogs.editorRequests[1].detachDate, Day("2024-03-12"));
  ops.Open(CellOf("2024-03-19"), 1);
  ASSERT_EQ(dialogs.editorRequests.size(), 3u);
  EXPECT_FALSE(dialogs.editorRequests[2].detachOccurrence);
  EXPECT_EQ(dialogs.detachUses, std::vector<DetachUse>(3, DetachUse::Open));

  // With row 0, Open starts a new event: editEventId is -1, and the active date is the day that
  // was pressed.
  ops.Open(CellOf("2024-03-19"), 0);  // the day row: a new event on that day
  EXPECT_EQ(dialogs.editorRequests[3].editEventId, -1);
  EXPECT_EQ(dialogs.editorRequests[3].activeDate, Day("2024-03-19"));
}

// The series is given a detail in every field, so that the paste can be checked field by field.
// The description mixes quotes, markup characters and SQL text, and it must come back unchanged.
TEST_F(EventTest, CopyOfARecurringEventPastesASingleEventWithEveryDetail) {
  EventRow series = RuleBuilder(5, "2024-03-05", 1, 0, 0, "3");
  series.Description = "Bring \"oars\" <b>&</b> '; DROP TABLE events; --";
  series.URL = "http://club.example/row";
  series.Location = "Kraków boathouse";
  series.TimeZone = "CET";
  series.UseStartTime = series.UseEndTime = true;
  series.StartTime = 0.25, series.EndTime = 0.5;
  series.UseDefaultEventNameColor = false, series.EventNameColor = 0x123456;
  series.UseGraphic = true, series.Graphic = "boat.gif", series.GraphicAlignment = 3;
  series.GraphicURL = "http://x.example", series.GraphicText = "pop", series.GraphicOnScroll = true;
  series.Private = true;
  const std::int32_t id = AddRecurring(series, "Rowing");
  // This exception row must not follow the paste (checked below).
  AddException(ctx.ProjectDatabase, {id, Day("2024-03-19"), false, 0});
  view.DisplayMonth(3, 2024);

  PressLine("2024-03-12", 1);
  // Answering No makes Copy return false and leaves the clipboard empty. Only the second answer,
  // Yes, copies.
  host_.ScriptAnswers({Answer::No, Answer::Yes});
  EXPECT_FALSE(ops.Copy());
  EXPECT_FALSE(clipboard.HoldsEvent());
  EXPECT_TRUE(ops.Copy());
  EXPECT_EQ(host_.QuestionTexts()[0],
            "This is a recurring event, you can 'Copy' or 'Cut' recurring events, however, once "
            "pasted you will have to reapply the recurrence settings.\r\n\r\nDo you wish to "
            "continue with this operation?");

  // A day-row press on the 21st is enough to enable Paste once the clipboard holds an event.
  ops.Press({CellOf("2024-03-21"), 0});
  EXPECT_TRUE(ops.menu().paste);
  ops.Paste();
  ops.Paste();  // the clipboard keeps its event
  // TakeSelection gives the cell of the last paste as its first member.
  const auto selected = ops.TakeSelection();
  ASSERT_TRUE(selected.has_value());
  EXPECT_EQ(selected->first, CellOf("2024-03-21"));
  // Three rows in all: the series first, then one row for each paste.
  const std::vector<EventRow> all = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(all.size(), 3u);
  for (const EventRow& pasted : {all[1], all[2]}) {
    EXPECT_EQ(pasted.WhenDate, Day("2024-03-21"));
    // A paste comes out single, with RecurDays emptied as well. Copy To (in CopyToAndMoveToADate)
    // keeps RecurDays.
    EXPECT_EQ(pasted.RecurValue, 0);
    EXPECT_EQ(pasted.RecurDays, "");
    EXPECT_TRUE(Exceptions(pasted.EventId).empty());
    EXPECT_EQ(pasted.FullName, "Rowing in full");
    EXPECT_EQ(pasted.Description, series.Description);
    EXPECT_EQ(pasted.Location, series.Location);
    EXPECT_EQ(pasted.URL, series.URL);
    EXPECT_EQ(pasted.TimeZone, "CET");
    EXPECT_EQ(pasted.GraphicURL, series.GraphicURL);
    EXPECT_EQ(pasted.GraphicText, "pop");
    EXPECT_EQ(pasted.EventNameColor, 0x123456);
    EXPECT_FALSE(pasted.UseDefaultEventNameColor);
    EXPECT_EQ(pasted.StartTime, 0.25);
    EXPECT_EQ(pasted.EndTime, 0.5);
    EXPECT_EQ(pasted.GraphicAlignment, 3);
    EXPECT_TRUE(pasted.GraphicOnScroll && pasted.Private && pasted.UseGraphic);
  }
  EXPECT_EQ(NamesOn(21), (std::vector<std::string>{Bullet("Rowing"), Bullet("Rowing")}));
}

// Lines sort by name, whatever order the events were added in. The status counts lines: Quiz,
// Zumba and the four Rowing Tuesdays (5, 12, 19 and 26 March) make 6.
TEST_F(EventTest, CutRemovesASingleLineOrTheWholeSeries) {
  const std::int32_t single = AddSingle("2024-03-05", "Quiz");
  AddSingle("2024-03-05", "Zumba");
  AddWeekly("2024-03-05", "3", "Rowing");
  view.DisplayMonth(3, 2024);
  ASSERT_EQ(NamesOn(5), (std::vector<std::string>{Bullet("Quiz"), Bullet("Rowing"), Bullet("Zumba")}));
  ASSERT_EQ(view.model().status, " 6 Events This Month");

  PressLine("2024-03-05", 1);
  ops.Cut();
  EXPECT_FALSE(ReadEvent(ctx.ProjectDatabase, single).has_value());
  EXPECT_EQ(NamesOn(5), (std::vector<std::string>{Bullet("Rowing"), Bullet("Zumba")}));
  EXPECT_EQ(view.model().status, " 5 Events This Month") << "the line taken out is counted";
  EXPECT_EQ(clipboard.event.CalName, "Quiz");
  // After the cut no line is selected, so the whole menu is disabled.
  EXPECT_FALSE(ops.menu().enabled);

  PressLine("2024-03-12", 1);
  // Cutting a series asks once, and Yes removes every occurrence, as the empty 12th shows.
  host_.ScriptAnswers({Answer::Yes});
  ops.Cut();
  EXPECT_EQ(NamesOn(5), std::vector<std::string>{Bullet("Zumba")});
  EXPECT_TRUE(NamesOn(12).empty());
  EXPECT_FALSE(ops.menu().enabled);
}

// Delete asks the same question each time: No keeps the event, Yes removes it. What is left are
// the four Rowing Tuesdays, so the status reads 4.
TEST_F(EventTest, DeleteASingleEventOneOccurrenceOrTheSeries) {
  AddSingle("2024-03-07", "Quiz");
  const std::int32_t series = AddWeekly("2024-03-05", "3", "Rowing");
  view.DisplayMonth(3, 2024);

  PressLine("2024-03-07", 1);
  host_.ScriptAnswers({Answer::No, Answer::Yes});
  ops.Delete();
  EXPECT_EQ(NamesOn(7), std::vector<std::string>{Bullet("Quiz")});
  ops.Delete();
  EXPECT_TRUE(NamesOn(7).empty());
  EXPECT_EQ(view.model().status, " 4 Events This Month");
  EXPECT_EQ(host_.QuestionTexts(),
            std::vector<std::string>(2, "Are you sure you want to delete this event?"));

  // On a series, Delete uses the detach choice instead. Cancelled adds no exception. Occurrence
  // adds a single-day exception for the pressed date. Series (at the 19th, below) removes the
  // event row.
  dialogs.detachChoices = {DetachChoice::Cancelled, DetachChoice::Occurrence, DetachChoice::Series};
  PressLine("2024-03-12", 1);
  ops.Delete();
  EXPECT_TRUE(Exceptions(series).empty());
  ops.Delete();
  const auto rows = Exceptions(series);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].StartDate, Day("2024-03-12"));
  EXPECT_FALSE(rows[0].IsRange);
  EXPECT_TRUE(NamesOn(12).empty());
  // The 12th stays empty after a full redisplay, so the hiding comes from the stored exception and
  // not only from the lines already shown.
  view.Redisplay();
  EXPECT_TRUE(NamesOn(12).empty());
  EXPECT_EQ(NamesOn(19), std::vector<std::string>{Bullet("Rowing")});
  // A later open is never taken for a detach.
  dialogs.editor = [](const EditorRequest&) { return std::optional<std::int32_t>(); };
  // Opened on the series' first date, the editor gets no detach flag, even though an occurrence
  // was detached before.
  ops.Open(CellOf("2024-03-05"), 1);
  EXPECT_FALSE(dialogs.editorRequests.back().detachOccurrence);

  PressLine("2024-03-19", 1);
  ops.Delete();
  EXPECT_FALSE(ReadEvent(ctx.ProjectDatabase, series).has_value());
  EXPECT_TRUE(NamesOn(26).empty());
  // Deleting the series leaves its exception row in the exceptions table.
  EXPECT_EQ(Exceptions(series).size(), 1u) << "the exception rows stay";
  EXPECT_EQ(dialogs.detachUses, std::vector<DetachUse>(3, DetachUse::Delete));
}

// The 50-character limit counts the bullet: a 50-character name typed with its bullet is 51 and is
// refused. A name of only spaces or bullets also keeps the edit open.
TEST_F(EventTest, RenameChecksItsLengthAndStoresTheNameWithoutBullets) {
  const std::int32_t id = AddSingle("2024-03-05", "Quiz");
  const std::int32_t series = AddWeekly("2024-03-05", "3", "Rowing");
  view.DisplayMonth(3, 2024);
  PressLine("2024-03-05", 1);
  EXPECT_EQ(ops.BeginRename(), Bullet("Quiz"));

  const std::string fifty(50, 'n');
  struct Case {
    std::string text;
    RenameCheck check;
  };
  const Case cases[] = {
      {Bullet(fifty), RenameCheck::KeepEditing},  // 51 with its bullet
      {fifty, RenameCheck::Accept},
      {"   ", RenameCheck::KeepEditing},
      {Bullet(Bullet(" ")), RenameCheck::KeepEditing},
      {Bullet("Quiz night"), RenameCheck::Accept},
  };
  // Only the too-long case shows a message; blank names are refused without one.
  for (const Case& c : cases) EXPECT_EQ(ops.CheckRename(c.text), c.check) << c.text;
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Calendar Names are limited to 50 characters, you have entered 51."});

  // Surrounding spaces and both bullets are stripped before the name is stored.
  ops.Rename("  " + Bullet(Bullet("Quiz night")) + " ");
  EXPECT_EQ(Stored(id).CalName, "Quiz night");

  // Renaming an occurrence renames the series row, so every later Tuesday shows the new name.
  PressLine("2024-03-12", 1);
  ASSERT_TRUE(ops.BeginRename());
  ops.Rename(Bullet("Sculling"));
  EXPECT_EQ(Stored(series).CalName, "Sculling");
  EXPECT_EQ(NamesOn(26), std::vector<std::string>{Bullet("Sculling")});
}

// The name goes to the event whose line was being renamed, whatever was pressed since,
// and the month's own line shows it; a cancelled or ended rename stores nothing more.
TEST_F(EventTest, RenameStoresOnTheEventBeingRenamed) {
  const std::int32_t quiz = AddSingle("2024-03-05", "Quiz");
  const std::int32_t zumba = AddSingle("2024-03-07", "Zumba");
  view.DisplayMonth(3, 2024);
  PressLine("2024-03-07", 0);
  // Row 0 is the day row, so there is no event name to edit.
  EXPECT_FALSE(ops.BeginRename()) << "no event line is pressed";

  PressLine("2024-03-05", 1);
  ASSERT_EQ(ops.BeginRename(), Bullet("Quiz"));
  // This press comes after BeginRename and does not redirect the rename to Zumba.
  PressLine("2024-03-07", 1);
  ops.Rename(Bullet("Quiz night"));
  EXPECT_EQ(Stored(quiz).CalName, "Quiz night");
  EXPECT_EQ(Stored(zumba).CalName, "Zumba");
  EXPECT_EQ(NamesOn(5), std::vector<std::string>{Bullet("Quiz night")});
  EXPECT_EQ(NamesOn(7), std::vector<std::string>{Bullet("Zumba")});

  ops.Rename(Bullet("Twice"));
  EXPECT_EQ(Stored(quiz).CalName, "Quiz night") << "the rename has ended";

  PressLine("2024-03-07", 1);
  ASSERT_TRUE(ops.BeginRename());
  // After CancelRename, a Rename call stores nothing.
  ops.CancelRename();
  ops.Rename(Bullet("Cancelled"));
  EXPECT_EQ(Stored(zumba).CalName, "Zumba");

  // Accepted after the month changed: stored, and the other month's lines stay as they are.
  PressLine("2024-03-07", 1);
  ASSERT_TRUE(ops.BeginRename());
  // The rename outlives the month change. The event is still stored, and March shows the new name
  // again once it is back on display.
  view.NextMonth();
  ops.Rename(Bullet("Zumba gold"));
  EXPECT_EQ(Stored(zumba).CalName, "Zumba gold");
  view.PreviousMonth();
  EXPECT_EQ(NamesOn(7), std::vector<std::string>{Bullet("Zumba gold")});
}

// With no day pressed in the month shown, a new event goes on today when the month holds it,
// else on the month's first day.
TEST_F(EventTest, AddNewWithoutAPressedDayTakesTodayOrTheFirstOfTheMonth) {
  // Returns the active date of the newest editor request, so each call opens Add New once.
  const auto addedOn = [this] {
    ops.AddNew();
    return dialogs.editorRequests.back().activeDate;
  };
  view.DisplayMonth(3, 2024);
  // Passing this needs the fixture's today to fall on 13 March 2024.
  EXPECT_EQ(addedOn(), Day("2024-03-13"));
  view.NextMonth();
  EXPECT_EQ(addedOn(), Day("2024-04-01"));
  // A pressed day in the shown month wins over both today and the first of the month.
  PressLine("2024-04-17", 0);
  EXPECT_EQ(addedOn(), Day("2024-04-17"));
  view.NextMonth();
  // The day pressed in April does not carry over; May falls back to its first day.
  EXPECT_EQ(addedOn(), Day("2024-05-01"));
  EXPECT_EQ(dialogs.editorRequests.back().editEventId, -1);
}

// Each pick consumes the next entry of pickedDates, and nullopt acts as Cancel. The picker opens
// on the event's own date with the Move To caption.
TEST_F(EventTest, CopyToAndMoveToADate) {
  const std::int32_t quiz = AddSingle("2024-03-05", "Quiz");
  const std::int32_t series = AddWeekly("2024-03-06", "4", "Rowing");
  view.DisplayMonth(3, 2024);

  // Move to another month: just the line goes.
  PressLine("2024-03-05", 1);
  dialogs.pickedDates = {std::nullopt, Day("2024-05-02")};
  ops.CopyTo(true);
  EXPECT_EQ(Stored(quiz).WhenDate, Day("2024-03-05")) << "Cancel changes nothing";
  ops.CopyTo(true);
  EXPECT_EQ(Stored(quiz).WhenDate, Day("2024-05-02"));
  // The date moved to is in May, so the line simply leaves March.
  EXPECT_TRUE(NamesOn(5).empty());
  EXPECT_EQ(dialogs.pickCaptions, (std::vector<std::string>{kMoveToCaption, kMoveToCaption}));
  EXPECT_EQ(dialogs.pickStarts[0], Day("2024-03-05"));
  // Once the line has gone, nothing is selected and the menu is disabled.
  EXPECT_FALSE(ops.menu().enabled);

  // Copy of a series, after its question, to a day of this month: a single event there.
  PressLine("2024-03-13", 1);
  // The 13th is a Wednesday occurrence of the series, which uses weekday digit 4. The copy lands
  // on the 16th, so the call refused by No used up the 15th.
  dialogs.pickedDates = {Day("2024-03-15"), Day("2024-03-16")};
  host_.ScriptAnswers({Answer::No, Answer::Yes});
  ops.CopyTo(false);
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 2);
  ops.CopyTo(false);
  ASSERT_EQ(CountEvents(ctx.ProjectDatabase), 3);
  const EventRow copy = ReadAllEvents(ctx.ProjectDatabase).back();
  EXPECT_EQ(copy.WhenDate, Day("2024-03-16"));
  // The copy is single but keeps RecurDays "4", while the series itself stays weekly (RecurValue
  // 5) and still shows on the 20th.
  EXPECT_EQ(copy.RecurValue, 0);
  EXPECT_EQ(copy.RecurDays, "4") << "the other recurrence fields stay as they were";
  EXPECT_EQ(NamesOn(16), std::vector<std::string>{Bullet("Rowing")});
  EXPECT_EQ(NamesOn(20), std::vector<std::string>{Bullet("Rowing")});
  EXPECT_EQ(Stored(series).RecurValue, 5);
  EXPECT_EQ(host_.QuestionTexts()[0],
            "This event is a recurring event, you can move or copy this event, but you will have "
            "to reapply the recurrence settings.\r\n\r\nDo you wish to continue?");
}

// Shift with Ctrl makes a copy drag. A drop whose text names another file only shows the message
// and adds nothing; the drag's own text is accepted.
TEST_F(EventTest, DropMovesOrCopiesWithinTheProjectOnly) {
  const std::int32_t quiz = AddSingle("2024-03-05", "Quiz");
  view.DisplayMonth(3, 2024);

  ops.Press({CellOf("2024-03-05"), 1, MouseButton::Left, true, true});  // copy drag
  ops.DragOver(CellOf("2024-03-08"), true, true);
  ops.Drop(CellOf("2024-03-08"), "/elsewhere/other.qlf");
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Drag and drop is currently only supported within a calendar."});
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 1);
  ops.Drop(CellOf("2024-03-08"), ops.DragText());
  EXPECT_EQ(NamesOn(5), std::vector<std::string>{Bullet("Quiz")});
  EXPECT_EQ(NamesOn(8), std::vector<std::string>{Bullet("Quiz")});
  // DragEndBeeps after a copy: a copy onto its own cell is quiet.
  EXPECT_FALSE(ops.DragEndBeeps(CellOf("2024-03-05"))) << "a copy onto its own cell is quiet";

  // Shift without Ctrl makes a move drag.
  ops.Press({CellOf("2024-03-05"), 1, MouseButton::Left, true});  // move drag
  ops.DragOver(CellOf("2024-03-09"), true, false);
  ops.Drop(CellOf("2024-03-09"), ops.DragText());
  EXPECT_EQ(Stored(quiz).WhenDate, Day("2024-03-09"));
  EXPECT_TRUE(NamesOn(5).empty());
  // After the move, ending the drag over no cell (-1) or over the cell it left beeps. Ending it
  // over the target cell is quiet.
  EXPECT_TRUE(ops.DragEndBeeps(-1));
  EXPECT_TRUE(ops.DragEndBeeps(CellOf("2024-03-05")));
  EXPECT_FALSE(ops.DragEndBeeps(CellOf("2024-03-09")));
}

// A Yes to the recurring question turns the moved occurrence into a single event on the 12th. The
// other Tuesdays vanish, and this drop beeps, unlike the copy onto its own cell.
TEST_F(EventTest, MovingARecurringEventOntoItsOwnCellMakesItSingle) {
  const std::int32_t series = AddWeekly("2024-03-05", "3", "Rowing");
  view.DisplayMonth(3, 2024);
  ops.Press({CellOf("2024-03-12"), 1, MouseButton::Left, true});
  host_.ScriptAnswers({Answer::Yes});
  ops.Drop(CellOf("2024-03-12"), ops.DragText());
  EXPECT_TRUE(ops.DragEndBeeps(CellOf("2024-03-12")));
  EXPECT_EQ(Stored(series).WhenDate, Day("2024-03-12"));
  EXPECT_EQ(Stored(series).RecurValue, 0);
  EXPECT_TRUE(NamesOn(5).empty());
  EXPECT_TRUE(NamesOn(19).empty());
}

}  // namespace
}  // namespace qc::test
