// What the person does with the events of the month view's day cells: pressing a cell or
// line, the Event menu and its pop-up (add, open, cut, copy, paste, delete, rename, copy
// to, move to) and dragging events between cells. Each command finds its event by the id
// of the pressed line and changes the project directly, then takes the line out of its
// cell or shows the month again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/dates.h"
#include "project/event_row.h"
#include "ui/event_editor/event_dialogs.h"

namespace qc {

class Context;
class EventHistory;
class MonthWindow;

// The copy of one event that Copy and Cut keep for Paste: everything but its date and
// recurrence. It lives as long as the program, across projects.
struct EventClipboard {
  // The copied event's details (its key, date and recurrence are not carried).
  EventRow event;
  bool HoldsEvent() const { return !event.FullName.empty(); }
};

struct EventMenuState {
  bool enabled = false;  // the whole menu
  bool addNew = false, open = false, cut = false, copy = false, paste = false,
       remove = false, rename = false, copyTo = false, moveTo = false;
};

enum class MouseButton { Left, Right, Middle };

// A mouse press in a cell: row 0 is the day row, -1 below the last line.
struct CellPress {
  int cell = 0;  // 0..41
  int row = -1;
  MouseButton button = MouseButton::Left;
  bool shift = false, ctrl = false, alt = false;
};

// What the cell must do after a press.
struct PressResponse {
  bool takeFocus = false;       // the cell takes the keyboard focus
  bool clearSelection = false;  // every line unselected
  int selectRow = 0;            // the line to select; 0: none
  bool startDrag = false;       // the press becomes a drag (the cell's own handling ends)
  bool popupMenu = false;       // the Event menu pops up at the mouse
};

enum class RenameCheck { Accept, KeepEditing };

class MonthOperations {
 public:
  MonthOperations(Context& context, MonthWindow& view, EventDialogs& dialogs,
                  EventClipboard& clipboard);

  // Where each change made here is recorded for undo (none: not recorded).
  void SetHistory(EventHistory* history) { history_ = history; }

  PressResponse Press(const CellPress& press);
  const EventMenuState& menu() const { return menu_; }
  // After every redisplay and every removed or moved line: nothing is selectable.
  void DisableMenu() { menu_.enabled = false; }

  // "Add New Event..."
  void AddNew();
  // Opens the editor for the event of a line, or for a new event on row 0 or -1.
  void Open(int cell, int row);
  void OpenPressed() { Open(activeCell_, pressedRow_); }
  bool Copy();
  void Cut();
  void Paste();
  void Delete();
  // In-place rename. BeginRename fixes the event of the pressed line as the one renamed
  // and answers the text editing starts with (nothing when no event line is pressed); later
  // presses and month changes do not change which event an accepted name goes to.
  std::optional<std::string> BeginRename();
  // Whether text may be stored as the name; CheckRename says why not when it is too long.
  bool RenameValid(const std::string& text) const;
  RenameCheck CheckRename(const std::string& text) const;
  // Stores an accepted text on the event being renamed and shows it in the month's line;
  // CancelRename drops the rename. Both end it.
  void Rename(const std::string& text);
  void CancelRename() { renaming_.reset(); }
  bool Renaming() const { return renaming_.has_value(); }
  // "Copy To..." (move false) and "Move To...".
  void CopyTo(bool move);

  // Drag and drop. A drag carries this text; a drop is taken only when it carries it.
  std::string DragText() const;
  void DragOver(int cell, bool shift, bool ctrl);
  void DragLeave() { dropTarget_ = -1; }
  void Drop(int cell, const std::string& text);
  // Whether the end of the drag beeps: dropped outside every cell, or a move back onto
  // its own cell.
  bool DragEndBeeps(int targetCell) const;
  int dropTarget() const { return dropTarget_; }

  int activeCell() const { return activeCell_; }
  int pressedRow() const { return pressedRow_; }
  OleDay activeDate() const { return activeDate_; }
  std::int32_t dragEventId() const { return dragEventId_; }
  bool dragIsMove() const { return dragIsMove_; }
  // The line the last command wants selected (cell and row), once.
  std::optional<std::pair<int, int>> TakeSelection();

 private:
  std::int32_t PressedEventId() const;
  std::optional<EventRow> Read(std::int32_t id) const;
  OleDay CellDate(int cell) const;
  void SelectEvent(int cell, std::int32_t id);
  void Redisplay();
  void RemovePressedLine();
  bool ConfirmRecurringMoveOrCopy(const EventRow& event) const;
  // Moves the event to day, or copies it there; false when nothing happened.
  bool MoveOrCopy(std::int32_t id, OleDay day, bool move, bool* recurred);
  void Unexpected(const char* where, const std::exception& e);

  Context& context_;
  MonthWindow& view_;
  EventDialogs& dialogs_;
  EventClipboard& clipboard_;
  EventHistory* history_ = nullptr;
  EventMenuState menu_;
  int activeCell_ = 0;
  int pressedRow_ = -1;
  OleDay activeDate_ = 0;
  std::int32_t dragEventId_ = -1;
  int dragSource_ = -1;
  bool dragIsMove_ = true;
  int dropTarget_ = -1;
  std::optional<std::pair<int, int>> selection_;
  struct RenameTarget {
    std::int32_t eventId = 0;
    int cell = 0, row = 0;
    OleDay month = 0;  // the month shown when the rename began
  };
  std::optional<RenameTarget> renaming_;
};

}  // namespace qc
