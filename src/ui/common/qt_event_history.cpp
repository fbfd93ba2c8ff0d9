#include "ui/common/qt_event_history.h"

#include <QTimer>
#include <QUndoCommand>
#include <exception>

#include "core/activity_log.h"
#include "core/host.h"
#include "project/context.h"
#include "ui/event_editor/event_dialogs.h"

namespace qc {

class EventStepCommand : public QUndoCommand {
 public:
  EventStepCommand(QtEventHistory& history, EventStep step)
      : QUndoCommand(MenuText(step.name())), history_(history), step_(std::move(step)) {}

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
    : context_(context), applied_(std::move(applied)) {}

void QtEventHistory::Done(EventStep step) {
  stack_.push(new EventStepCommand(*this, std::move(step)));
}

void QtEventHistory::Apply(const EventStep& step, bool undo) {
  try {
    if (undo)
      step.Undo(context_.ProjectDatabase);
    else
      step.Redo(context_.ProjectDatabase);
  } catch (const std::exception& e) {
    const std::string text = std::string("Error in ") + (undo ? "Undo" : "Redo") + ": " + e.what();
    context_.log.WriteLog(text, kLevelErrorsOnly);
    context_.host().Message(text, kProgramTitle, Icon::Warning);
    // The stack has already moved past the step; what it holds no longer matches the file.
    QTimer::singleShot(0, &stack_, &QUndoStack::clear);
    return;
  }
  if (applied_) applied_();
}

}  // namespace qc
