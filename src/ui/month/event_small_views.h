// The small windows of the event commands (frmDetach, frmCopyTo, frmNoClickNotify) and the
// EventDialogs the desktop program asks through, which also opens the event editor.
#pragma once

#include <QDialog>
#include <optional>

#include "ui/event_editor/event_dialogs.h"

class QRadioButton;
class QDateEdit;
class QCheckBox;

namespace qc {

class Context;
class EventHistory;
class MonthWindow;

// Whole series or one occurrence; "&OK" with the first choice preselected, "&Cancel".
class DetachView : public QDialog {
  Q_OBJECT
 public:
  DetachView(DetachUse use, QWidget* parent);
  DetachChoice choice() const;

 private:
  QRadioButton* occurrence_;
};

// A date for Copy To / Move To.
class CopyToView : public QDialog {
  Q_OBJECT
 public:
  CopyToView(const std::string& caption, OleDay start, const std::string& shortDateFormat,
               QWidget* parent);
  OleDay date() const;

 private:
  QDateEdit* date_;
};

// The notice about an event without details; Yes goes on, No stops.
class NoClickNotifyView : public QDialog {
  Q_OBJECT
 public:
  explicit NoClickNotifyView(QWidget* parent);
  bool dontShowAgain() const;

 private:
  QCheckBox* dontShow_;
};

class QtEventDialogs : public EventDialogs {
 public:
  QtEventDialogs(Context& context, MonthWindow& view, QWidget* mainWindow)
      : context_(context), view_(view), mainWindow_(mainWindow) {}
  DetachChoice AskDetach(DetachUse use) override;
  std::optional<OleDay> PickDate(const std::string& caption, OleDay start) override;
  DetailsNoticeAnswer AskDetailsMissing() override;
  std::optional<std::int32_t> OpenEditor(const EditorRequest& request) override;
  // Where the editor records what it saves.
  void SetHistory(EventHistory* history) { history_ = history; }

 private:
  QWidget* Front() const;
  Context& context_;
  MonthWindow& view_;
  QWidget* mainWindow_;
  EventHistory* history_ = nullptr;
};

}  // namespace qc
