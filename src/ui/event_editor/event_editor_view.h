// The event editor window: three tabs over the editor's logic (event_editor.h). It
// shows the logic's state, copies the person's input back before each command, and
// points at the input a refused command names.
#pragma once

#include <QDialog>
#include <memory>

#include "ui/event_editor/event_dialogs.h"

class QAbstractButton;

namespace qc {

class Context;
class MonthWindow;
class EventEditor;

class EventEditorView : public QDialog {
  Q_OBJECT

 public:
  EventEditorView(Context& context, EventDialogs& dialogs, MonthWindow* view,
                    const EditorRequest& request, QWidget* parent = nullptr);
  ~EventEditorView() override;

  EventEditor& editor();
  // The id OK saved, once the window closed by OK.
  std::optional<std::int32_t> savedEventId() const;

  // Puts every control into the logic's state; reads them all back.
  void ShowState();
  void ReadInputs();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  QWidget* BuildDetailsTab();
  QWidget* BuildGraphicTab();
  QWidget* BuildRecurrenceTab();
  void ApplyEnabling();
  void ShowExceptions();
  void PointAtRefusal();
  void PreviewGraphic();
  void PickColour(bool name);
  void BrowseGraphic();
  void ImportDescription();
  void Command(int which);

  struct Parts;
  std::unique_ptr<Parts> p_;
};

}  // namespace qc
