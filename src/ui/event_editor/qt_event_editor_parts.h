// What the event editor's widget files share: the window's controls and the small
// conversions between them and the editor's state.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <array>
#include <map>
#include <vector>

#include "project/context.h"
#include "ui/event_editor/event_editor.h"
#include "ui/event_editor/event_editor_view.h"
#include "ui/common/qt_controls.h"

namespace qc {

// A date box in the user's short form; a one-line box with its object name and length.
QDateEdit* DateBox(const std::string& format);
QLineEdit* LineBox(const char* name, int maxLength);

// State shared by the editor's widget-building files: the editor model plus a pointer to each
// control, each starting null until a tab builder creates it.
struct EventEditorView::Parts {
  // The EventEditor is built from the same context along with the dialogs, month window and
  // request; members initialise in declaration order, so context is bound before editor.
  Parts(Context& c, EventDialogs& d, MonthWindow* v, const EditorRequest& r)
      : context(c), editor(c, d, v, r) {}
  Context& context;
  EventEditor editor;
  // Set while controls are filled from state; the recurrence checkbox's toggle handler returns at
  // once while it is set.
  bool loading = false;
  bool closedByOk = false;
  QTabWidget* tabs = nullptr;
  // Event Details
  QLineEdit *fullName = nullptr, *calName = nullptr, *url = nullptr;
  QCheckBox *defaultName = nullptr, *defaultText = nullptr;
  QLabel *nameSwatch = nullptr, *textSwatch = nullptr;
  QToolButton *namePicker = nullptr, *textPicker = nullptr;
  QPlainTextEdit* description = nullptr;
  QPushButton* importDescription = nullptr;
  QDateEdit* eventDate = nullptr;
  QCheckBox *useStart = nullptr, *useEnd = nullptr;
  QTimeEdit *startTime = nullptr, *endTime = nullptr;
  QComboBox *location = nullptr, *timeZone = nullptr;
  QLabel* timeZoneLabel = nullptr;
  QCheckBox* privateCheck = nullptr;
  QLabel* recurringNote = nullptr;
  QLabel* readOnlyNote = nullptr;  // over the tabs, for an event of a subscribed feed
  // Event Graphic
  QCheckBox* displayGraphic = nullptr;
  QLineEdit *graphicFile = nullptr, *graphicUrl = nullptr, *graphicPopup = nullptr;
  QPushButton *browse = nullptr, *clear = nullptr;
  QComboBox* alignment = nullptr;
  QCheckBox* scrolling = nullptr;
  QLabel* preview = nullptr;
  QMovie* movie = nullptr;
  std::vector<QWidget*> graphicControls;
  // Event Recurrence
  QCheckBox* isRecur = nullptr;
  // Mirrors eventDate in both directions through the connections made when the recurrence tab is
  // built.
  QDateEdit* recurDate = nullptr;
  // Daily, Weekly, Monthly and Yearly, in the same order as the pages of panels.
  std::array<QRadioButton*, 4> patterns{};
  QStackedWidget* panels = nullptr;
  QGroupBox *patternFrame = nullptr, *rangeFrame = nullptr, *exceptFrame = nullptr;
  QRadioButton *dayEveryOption = nullptr, *dayWeekdayOption = nullptr;
  QLineEdit* dayEvery = nullptr;
  QLineEdit* weeklyEvery = nullptr;
  // Sunday first, matching RecurrenceTab::weekdays.
  std::array<QCheckBox*, 7> weekdays{};
  QRadioButton *monthDayOption = nullptr, *monthTheOption = nullptr;
  QLineEdit *monthDay = nullptr, *monthEvery = nullptr, *monthTheEvery = nullptr;
  QComboBox *monthOrdinal = nullptr, *monthDayKind = nullptr;
  QRadioButton *yearEveryOption = nullptr, *yearTheOption = nullptr;
  QComboBox *yearMonth1 = nullptr, *yearOrdinal = nullptr, *yearDayKind = nullptr,
            *yearMonth2 = nullptr;
  QLineEdit* yearDay = nullptr;
  QComboBox* range = nullptr;
  QLineEdit* recurTimes = nullptr;
  QLabel* occurences = nullptr;
  QDateEdit* recurEnd = nullptr;
  QDateEdit *exceptStart = nullptr, *exceptEnd = nullptr;
  QLabel* exceptEndLabel = nullptr;
  QCheckBox* rangeCheck = nullptr;
  QPushButton *exceptAdd = nullptr, *exceptRemove = nullptr;
  // Multi-select list whose row numbers are passed as exception positions.
  QListWidget* exceptList = nullptr;
  // Buttons
  QPushButton *newButton = nullptr, *copyTo = nullptr, *ok = nullptr, *cancel = nullptr,
              *help = nullptr;
  // Inputs that choose their pattern line when clicked into.
  std::map<QObject*, QRadioButton*> choosers;
};

}  // namespace qc
