/*
 * Carries out the month view's commands on the event lines of its day cells. Press records which
 * cell, date and line were pressed and sets the Event menu's state. Later commands read that state
 * through PressedEventId, look the event up in the project database, and change it through
 * RecordStep so the change can be undone. Afterwards they either drop the pressed line from the
 * view or rebuild the whole month. A rename fixes its target when it begins, the drag state set in
 * Press is used by DragOver and Drop, and the line a command wants selected waits in selection_
 * until TakeSelection collects it.
 */
#include "ui/month/month_operations.h"

#include <exception>

#include "core/activity_log.h"
#include "core/host.h"
#include "core/text.h"
#include "core/utf8_text.h"
#include "project/context.h"
#include "project/event_fields.h"
#include "project/event_store.h"
#include "project/subscriptions.h"
#include "ui/common/event_history.h"
#include "ui/month/month_window.h"

namespace qc {
namespace {

constexpr const char* kBullet = "\xE2\x80\xA2";

// An event without a RecurValue counts as a single event, the same as a stored 0.
bool Recurs(const EventRow& event) { return event.RecurValue.value_or(0) != 0; }

// Strips every copy of kBullet at the front of the text. erase(0, 3) relies on kBullet being three
// bytes long.
std::string WithoutLeadingBullets(std::string text) {
  while (text.rfind(kBullet, 0) == 0) text.erase(0, 3);
  return text;
}

}  // namespace

MonthOperations::MonthOperations(Context& context, MonthWindow& view, EventDialogs& dialogs,
                                 EventClipboard& clipboard)
    : context_(context), view_(view), dialogs_(dialogs), clipboard_(clipboard) {}

void MonthOperations::Unexpected(const char* where, const std::exception& e) {
  // The same text is logged at errors-only level and shown to the person, naming the command and
  // the exception's message.
  const std::string text = std::string("Error in ") + where + ": " + e.what();
  context_.log.WriteLog(text, kLevelErrorsOnly);
  context_.host().Message(text, kProgramTitle, Icon::Warning);
}

OleDay MonthOperations::CellDate(int cell) const {
  // A cell outside 0..41 falls back to the first day of the month shown.
  if (cell < 0 || cell >= kDayCells) return view_.model().displayedMonth;
  return view_.model().cells[static_cast<std::size_t>(cell)].date;
}

std::int32_t MonthOperations::PressedEventId() const {
  // 0 means no event line: the cell is out of range, or the row is the day row (0), below the last
  // line (-1), or past the end. Rows are 1-based, so row k is lines[k - 1].
  if (activeCell_ < 0 || activeCell_ >= kDayCells) return 0;
  const auto& lines = view_.model().cells[static_cast<std::size_t>(activeCell_)].lines;
  if (pressedRow_ < 1 || pressedRow_ > static_cast<int>(lines.size())) return 0;
  return lines[static_cast<std::size_t>(pressedRow_ - 1)].eventId;
}

std::optional<EventRow> MonthOperations::Read(std::int32_t id) const {
  // Ids of 0 or below are never looked up, so callers can pass PressedEventId's 0 straight in and
  // get nothing back.
  if (id <= 0) return std::nullopt;
  return ReadEvent(context_.ProjectDatabase, id);
}

void MonthOperations::SelectEvent(int cell, std::int32_t id) {
  if (cell < 0 || cell >= kDayCells) return;
  const auto& lines = view_.model().cells[static_cast<std::size_t>(cell)].lines;
  // The first line with the id wins, and the selection row is 1-based. If no line matches,
  // selection_ is left as it was.
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].eventId == id) {
      selection_ = std::make_pair(cell, static_cast<int>(k) + 1);
      return;
    }
}

std::optional<std::pair<int, int>> MonthOperations::TakeSelection() {
  // The selection is handed out once; later calls return nothing until a command sets it again.
  auto taken = selection_;
  selection_.reset();
  return taken;
}

void MonthOperations::Redisplay() {
  // A rebuilt month invalidates every stored line index, so the menu stays off until the next
  // press.
  view_.Redisplay();
  DisableMenu();
}

void MonthOperations::RemovePressedLine() {
  view_.RemoveLine(activeCell_, pressedRow_);
  DisableMenu();
}

PressResponse MonthOperations::Press(const CellPress& press) {
  PressResponse response;
  try {
    // The pressed cell, date and row are stored before anything else, because every later command
    // reads them.
    activeCell_ = press.cell;
    activeDate_ = CellDate(press.cell);
    pressedRow_ = press.row;
    const bool onLine = PressedEventId() != 0;
    const bool modified = press.shift || press.ctrl || press.alt;
    // Any modifier key, or any button other than left, takes the focus and clears the selection. A
    // plain left press on the day row or on empty space only clears it.
    if (modified || press.button != MouseButton::Left) {
      response.takeFocus = true;
      response.clearSelection = true;
    } else if (!onLine) {
      response.clearSelection = true;
    }
    if (onLine) response.selectRow = press.row;
    menu_.addNew = !onLine;
    // An event of a subscribed feed opens read-only and is changed at its source only.
    const bool own = onLine && !IsSubscribedEventId(PressedEventId());
    menu_.open = onLine;
    // Changing commands need the person's own event, while Open also works for a subscribed one.
    menu_.cut = menu_.copy = menu_.remove = menu_.rename = menu_.copyTo = menu_.moveTo = own;
    menu_.paste = clipboard_.HoldsEvent();
    menu_.enabled = true;
    // The drag id is reset on every press, so a drop after a press that did not start a drag finds
    // no event to move.
    dragEventId_ = -1;
    // Example: Shift+left starts a move, Shift+Ctrl+left starts a copy, and any press with Alt
    // starts no drag.
    if (own && press.button == MouseButton::Left && press.shift && !press.alt) {
      dragEventId_ = PressedEventId();
      dragSource_ = press.cell;
      dragIsMove_ = !press.ctrl;
      response.startDrag = true;
    }
    // The pop-up menu appears only for a right press without modifiers.
    response.popupMenu = press.button == MouseButton::Right && !modified;
  } catch (const std::exception& e) {
    context_.log.WriteLog(std::string("Error in DayBox 'Before Mouse Down': ") + e.what(),
                          kLevelErrorsOnly);
  }
  return response;
}

void MonthOperations::AddNew() {
  // With no day pressed in the month shown, the new event goes on today when the month
  // holds it, else on the month's first day.
  const OleDay month = view_.model().displayedMonth;
  // An active date inside the shown month is kept. Otherwise activeCell_ moves to the visible cell
  // holding the chosen date; the visibility check keeps cells outside the month from matching.
  if (FirstOfMonth(activeDate_) != month) {
    const OleDay today = context_.clock.Today();
    activeDate_ = FirstOfMonth(today) == month ? today : month;
    for (int cell = 0; cell < kDayCells; ++cell)
      if (CellDate(cell) == activeDate_ && view_.model().cells[static_cast<std::size_t>(cell)].visible)
        activeCell_ = cell;
  }
  EditorRequest request;
  request.activeDate = activeDate_;
  // A saved id selects the event's line in activeCell_ once the view shows it.
  if (const auto saved = dialogs_.OpenEditor(request)) SelectEvent(activeCell_, *saved);
}

void MonthOperations::Open(int cell, int row) {
  EditorRequest request;
  // A cell out of range reads cell 0's lines instead. A row out of range leaves the request
  // without an event id, which opens the editor for a new event on the active date.
  const auto& lines = view_.model().cells[static_cast<std::size_t>(cell < 0 || cell >= kDayCells ? 0 : cell)].lines;
  if (row < 1 || row > static_cast<int>(lines.size())) {
    request.activeDate = activeDate_;
  } else {
    request.editEventId = lines[static_cast<std::size_t>(row - 1)].eventId;
    activeDate_ = CellDate(cell);
    request.activeDate = activeDate_;
    std::optional<EventRow> event;
    try {
      event = Read(request.editEventId);
    } catch (const std::exception& e) {
      Unexpected("Open", e);
      return;
    }
    // A recurring event pressed on a day other than its stored date is one occurrence of the
    // series. Choosing Series leaves the request editing the series itself, while Cancelled opens
    // nothing.
    if (event && Recurs(*event) && event->WhenDate != activeDate_) {
      const DetachChoice choice = dialogs_.AskDetach(DetachUse::Open);
      if (choice == DetachChoice::Cancelled) return;
      if (choice == DetachChoice::Occurrence) {
        request.detachOccurrence = true;
        request.detachSeriesId = request.editEventId;
        request.detachDate = activeDate_;
      }
    }
  }
  if (const auto saved = dialogs_.OpenEditor(request)) SelectEvent(activeCell_, *saved);
}

bool MonthOperations::Copy() {
  std::optional<EventRow> event;
  try {
    // A failed read is reported, and Copy returns false so that Cut stops as well.
    event = Read(PressedEventId());
  } catch (const std::exception& e) {
    Unexpected("Copy", e);
    return false;
  }
  if (!event) return false;
  // A recurring event needs a Yes first, since the pasted copy carries no recurrence.
  if (Recurs(*event) &&
      context_.host().Ask(
          "This is a recurring event, you can 'Copy' or 'Cut' recurring events, however, once "
          "pasted you will have to reapply the recurrence settings.\r\n\r\nDo you wish to "
          "continue with this operation?",
          kProgramTitle, Buttons::YesNo, Icon::Question) != Answer::Yes)
    return false;
  // The clipboard is reset first, so no field from an earlier copy survives CopyEventDetails.
  clipboard_ = EventClipboard{};
  CopyEventDetails(*event, clipboard_.event);
  // Paste becomes available at once, without waiting for the next press.
  menu_.paste = clipboard_.HoldsEvent();
  return true;
}

void MonthOperations::Cut() {
  // The id is taken here so the delete below removes the same event Copy copied.
  const std::int32_t id = PressedEventId();
  // Nothing is deleted unless Copy succeeded; declining the recurring warning counts as failing.
  if (!Copy()) return;
  try {
    const std::optional<EventRow> event = Read(id);
    const bool recurred = event && Recurs(*event);
    RecordStep(history_, context_.ProjectDatabase, {id}, "Cut",
               [&] { DeleteEvent(context_.ProjectDatabase, id); });
    RemovePressedLine();
    // A recurring event also had lines on other days, so the month is rebuilt after the pressed
    // line is removed.
    if (recurred) Redisplay();
  } catch (const std::exception& e) {
    Unexpected("Cut", e);
  }
}

void MonthOperations::Paste() {
  if (!clipboard_.HoldsEvent()) return;
  EventRow row;
  CopyEventDetails(clipboard_.event, row);
  // The pasted event lands on the active cell's date as a single event, whatever the copied event
  // was.
  row.WhenDate = CellDate(activeCell_);
  row.RecurValue = 0;
  row.RecurDays = "";
  try {
    // RecordStep passes on InsertEvent's new id, which is selected after the month is rebuilt.
    const std::int32_t id = RecordStep(history_, context_.ProjectDatabase, {}, "Paste",
                                       [&] { return InsertEvent(context_.ProjectDatabase, row); });
    Redisplay();
    SelectEvent(activeCell_, id);
  } catch (const std::exception& e) {
    Unexpected("Paste", e);
  }
}

void MonthOperations::Delete() {
  const std::int32_t id = PressedEventId();
  try {
    const std::optional<EventRow> event = Read(id);
    if (!event) return;
    // A single event needs a confirmation and loses only the pressed line.
    if (!Recurs(*event)) {
      if (context_.host().Ask("Are you sure you want to delete this event?", kProgramTitle,
                              Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
      RecordStep(history_, context_.ProjectDatabase, {id}, "Delete",
                 [&] { DeleteEvent(context_.ProjectDatabase, id); });
      RemovePressedLine();
      return;
    }
    // Occurrence keeps the series and adds an exception for the pressed cell's date, so only that
    // line goes. Series deletes the whole event and rebuilds the month, because its other days
    // lose their lines too.
    switch (dialogs_.AskDetach(DetachUse::Delete)) {
      case DetachChoice::Cancelled:
        return;
      case DetachChoice::Occurrence:
        RecordStep(history_, context_.ProjectDatabase, {id}, "Remove Occurrence of", [&] {
          AddException(context_.ProjectDatabase, {id, CellDate(activeCell_), false, 0});
        });
        RemovePressedLine();
        return;
      case DetachChoice::Series:
        RecordStep(history_, context_.ProjectDatabase, {id}, "Delete",
                   [&] { DeleteEvent(context_.ProjectDatabase, id); });
        Redisplay();
        return;
    }
  } catch (const std::exception& e) {
    Unexpected("Delete", e);
  }
}

std::optional<std::string> MonthOperations::BeginRename() {
  // Any earlier rename is dropped first, even when this call then returns nothing.
  renaming_.reset();
  const std::int32_t id = PressedEventId();
  // Neither a press without a line nor a subscribed event can be renamed.
  if (id == 0 || IsSubscribedEventId(id)) return std::nullopt;
  // The month is saved so that Rename can tell whether the month shown has changed since.
  renaming_ = RenameTarget{id, activeCell_, pressedRow_, view_.model().displayedMonth};
  // Editing starts from the line's shown name, with the prefix MakeDayLine put in front of it.
  return view_.model().cells[static_cast<std::size_t>(activeCell_)]
      .lines[static_cast<std::size_t>(pressedRow_ - 1)]
      .name;
}

bool MonthOperations::RenameValid(const std::string& text) const {
  const std::string t = Trim(text);
  // The length is counted in UTF-8 characters after trimming, up to 50. Text made only of bullets
  // and spaces is rejected as empty.
  return Utf8Length(t) <= 50 && !Trim(ReplaceText(t, kBullet, "")).empty();
}

RenameCheck MonthOperations::CheckRename(const std::string& text) const {
  const std::size_t length = Utf8Length(Trim(text));
  // Only the too-long case gets a message; an empty name just keeps editing.
  if (length > 50) {
    context_.host().Message("Calendar Names are limited to 50 characters, you have entered " +
                                std::to_string(length) + ".",
                            kProgramTitle, Icon::Warning);
    return RenameCheck::KeepEditing;
  }
  return RenameValid(text) ? RenameCheck::Accept : RenameCheck::KeepEditing;
}

void MonthOperations::Rename(const std::string& text) {
  if (!renaming_) return;
  const RenameTarget target = *renaming_;
  // The target is copied and cleared before any work, so a failure also ends the rename.
  renaming_.reset();
  try {
    std::optional<EventRow> event = Read(target.eventId);
    if (!event) return;
    // Leading bullets are stripped, so the prefix shown in the line is never stored as part of the
    // name.
    event->CalName = WithoutLeadingBullets(Trim(text));
    RecordStep(history_, context_.ProjectDatabase, {target.eventId}, "Rename",
               [&] { UpdateEvent(context_.ProjectDatabase, *event); });
    // A recurring event shows its name on other days too, so the month is rebuilt. A single
    // event's line is patched in place, with the typed text, only when the same month is still
    // shown.
    if (Recurs(*event)) {
      Redisplay();
    } else if (target.month == view_.model().displayedMonth) {
      view_.RenameLine(target.cell, target.row, target.eventId, text);
      selection_ = std::make_pair(target.cell, target.row);
    }
  } catch (const std::exception& e) {
    Unexpected("Rename", e);
  }
}

bool MonthOperations::ConfirmRecurringMoveOrCopy(const EventRow& event) const {
  // A single event passes without any question.
  return !Recurs(event) ||
         context_.host().Ask(
             "This event is a recurring event, you can move or copy this event, but you will "
             "have to reapply the recurrence settings.\r\n\r\nDo you wish to continue?",
             kProgramTitle, Buttons::YesNo, Icon::Question) == Answer::Yes;
}

bool MonthOperations::MoveOrCopy(std::int32_t id, OleDay day, bool move, bool* recurred) {
  std::optional<EventRow> event = Read(id);
  if (!event || !ConfirmRecurringMoveOrCopy(*event)) return false;
  *recurred = Recurs(*event);
  event->WhenDate = day;
  // The result is always a single event on day. A move updates the original event, while a copy
  // inserts a new one.
  event->RecurValue = 0;
  RecordStep(history_, context_.ProjectDatabase, {id}, move ? "Move" : "Copy", [&] {
    if (move)
      UpdateEvent(context_.ProjectDatabase, *event);
    else
      InsertEvent(context_.ProjectDatabase, *event);
  });
  return true;
}

void MonthOperations::CopyTo(bool move) {
  const std::int32_t id = PressedEventId();
  const std::optional<OleDay> day =
      dialogs_.PickDate(move ? kMoveToCaption : kCopyToCaption, activeDate_);
  if (!day) return;
  try {
    bool recurred = false;
    if (!MoveOrCopy(id, *day, move, &recurred)) return;
    // The month is rebuilt when the target day is in the shown month or the event had other
    // occurrences. A move out of the month only drops the pressed line, and a copy out of the
    // month changes nothing visible.
    if (recurred || FirstOfMonth(*day) == view_.model().displayedMonth)
      Redisplay();
    else if (move)
      RemovePressedLine();
    DisableMenu();
  } catch (const std::exception& e) {
    Unexpected(move ? "Move To" : "Copy To", e);
  }
}

// The project path is the drag text, so Drop accepts only drags that started in this same
// calendar.
std::string MonthOperations::DragText() const { return context_.app.ProjectPath; }

void MonthOperations::DragOver(int cell, bool shift, bool ctrl) {
  dropTarget_ = cell;
  // Ctrl switches between copy and move only while Shift is held; without Shift, the mode set at
  // Press stays.
  if (shift) dragIsMove_ = !ctrl;
}

void MonthOperations::Drop(int cell, const std::string& text) {
  dropTarget_ = cell;
  if (text != context_.app.ProjectPath) {
    context_.host().Message("Drag and drop is currently only supported within a calendar.",
                            kProgramTitle, Icon::Warning);
    return;
  }
  try {
    bool recurred = false;
    // When no drag started, dragEventId_ is -1, Read returns nothing and no change is made.
    if (!MoveOrCopy(dragEventId_, CellDate(cell), dragIsMove_, &recurred)) return;
    Redisplay();
  } catch (const std::exception& e) {
    Unexpected("drag and drop", e);
  }
}

bool MonthOperations::DragEndBeeps(int targetCell) const {
  // Example: a drop with target -1 beeps, and so does a move back onto its source cell; a copy
  // onto its own cell does not.
  return targetCell < 0 || (dragIsMove_ && targetCell == dragSource_);
}

}  // namespace qc
