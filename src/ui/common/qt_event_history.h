// The desktop program's undo history: each recorded event step becomes a command on a
// QUndoStack, which the Edit menu's Undo and Redo take. It keeps the last kUndoLimit steps.
#pragma once

#include <QUndoStack>
#include <functional>

#include "ui/common/event_history.h"

namespace qc {

class Context;

inline constexpr int kUndoLimit = 1000;

class QtEventHistory : public EventHistory {
 public:
  // applied runs after each undo and redo that was written, or refused over another
  // program's change (the month on display is drawn again).
  QtEventHistory(Context& context, std::function<void()> applied);

  void Done(EventStep step) override;
  QUndoStack& stack() { return stack_; }
  // A new project: nothing to undo or redo.
  void Clear() { stack_.clear(); }
  // After another program changed the project: drops every step that touches an event it
  // changed, and every step before such a step; later steps stay as they were.
  void DropStepsChangedElsewhere();

 private:
  friend class EventStepCommand;
  // Undoes or redoes step on the open project. When it cannot be written, or another
  // program changed its events, nothing changes: the person is told (and the log), and the
  // history is dropped. Does nothing while the stack is being rebuilt.
  void Apply(const EventStep& step, bool undo);
  const EventStep& StepAt(int index) const;

  Context& context_;
  std::function<void()> applied_;
  QUndoStack stack_;
  bool rebuilding_ = false;  // the stack moves over steps without writing them
};

}  // namespace qc
