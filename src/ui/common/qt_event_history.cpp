#include "ui/common/qt_event_history.h"

#include <QTimer>
#include <QUndoCommand>
#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "core/activity_log.h"
#include "core/host.h"
#include "project/context.h"
#include "ui/event_editor/event_dialogs.h"

namespace qc {

class EventStepCommand : public QUndoCommand {
 public:
  EventStepCommand(QtEventHistory& history, EventStep step)
      : QUndoCommand(MenuText(step.name())), history_(history), step_(std::move(step)) {}

  const EventStep& step() const { return step_; }

  void undo() override { history_.Apply(step_, true); }
  // Pushing redoes a command; this one's change has just been made.
  void redo() override {
    if (done_) history_.Apply(step_, false);
    done_ = true;
  }

 private:
  // The name as a menu item shows it: "&" is no mnemonic, and a menu item has one line.
  static QString MenuText(const std::string& name) {
    QString text = QString::fromStdString(name);
    text.replace('&', "&&");
    for (const QChar c : {QChar('\r'), QChar('\n')}) text.replace(c, ' ');
    return text;
  }

  QtEventHistory& history_;
  EventStep step_;
  bool done_ = false;
};

QtEventHistory::QtEventHistory(Context& context, std::function<void()> applied)
    : context_(context), applied_(std::move(applied)) {
  stack_.setUndoLimit(kUndoLimit);
}

void QtEventHistory::Done(EventStep step) {
  stack_.push(new EventStepCommand(*this, std::move(step)));
}

const EventStep& QtEventHistory::StepAt(int index) const {
  // The stack holds no other commands.
  return static_cast<const EventStepCommand*>(stack_.command(index))->step();
}

void QtEventHistory::DropStepsChangedElsewhere() {
  if (stack_.count() == 0) return;
  std::vector<const EventStep*> steps;
  for (int k = 0; k < stack_.count(); ++k) steps.push_back(&StepAt(k));
  std::optional<std::size_t> last;
  try {
    last = LastStepChangedElsewhere(context_.ProjectDatabase, steps,
                                    static_cast<std::size_t>(stack_.index()));
  } catch (const std::exception&) {
    last = steps.size() - 1;  // unreadable now: no step can be trusted
  }
  if (!last) return;
  const int dropped = static_cast<int>(*last) + 1;
  std::vector<EventStep> kept;
  for (int k = dropped; k < stack_.count(); ++k) kept.push_back(StepAt(k));
  const int index = std::max(stack_.index() - dropped, 0);
  stack_.clear();
  // The kept steps go back as they stood: done up to index, undone after it.
  rebuilding_ = true;
  for (EventStep& step : kept) Done(std::move(step));
  stack_.setIndex(index);
  rebuilding_ = false;
}

void QtEventHistory::Apply(const EventStep& step, bool undo) {
  if (rebuilding_) return;
  const char* verb = undo ? "Undo" : "Redo";
  try {
    if (undo)
      step.Undo(context_.ProjectDatabase);
    else
      step.Redo(context_.ProjectDatabase);
  } catch (const std::exception& e) {
    const auto* conflict = dynamic_cast<const StepConflict*>(&e);
    const std::string text =
        conflict ? "The event '" + conflict->eventName() +
                       "' was changed by another program, so this step can not be " +
                       (undo ? "undone." : "redone.")
                 : std::string("Error in ") + verb + ": " + e.what();
    context_.log.WriteLog(conflict ? std::string(verb) + " refused: " + text : text,
                          kLevelErrorsOnly);
    context_.host().Message(text, kProgramTitle, Icon::Warning);
    // The stack has already moved past the step; what it holds no longer matches the file.
    QTimer::singleShot(0, &stack_, &QUndoStack::clear);
    if (!conflict) return;
  }
  if (applied_) applied_();
}

}  // namespace qc
