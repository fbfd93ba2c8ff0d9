// The desktop program's undo history: each recorded event step becomes a command on a
// QUndoStack, which the Edit menu's Undo and Redo take.
#pragma once

#include <QUndoStack>
#include <functional>

#include "ui/common/event_history.h"

namespace qc {

class Context;

class QtEventHistory : public EventHistory {
 public:
  // applied runs after each undo and redo that was written (the month on display is drawn
  // again).
  QtEventHistory(Context& context, std::function<void()> applied);

  void Done(EventStep step) override;
  QUndoStack& stack() { return stack_; }
  // A new project: nothing to undo or redo.
  void Clear() { stack_.clear(); }

 private:
  friend class EventStepCommand;
  // Undoes or redoes step on the open project. When it cannot be written, nothing
  // changes: the failure is shown and logged, and the history is dropped.
  void Apply(const EventStep& step, bool undo);

  Context& context_;
  std::function<void()> applied_;
  QUndoStack stack_;
};

}  // namespace qc
