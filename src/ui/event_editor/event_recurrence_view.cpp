// The event editor's Event Recurrence tab: the pattern panels, the range and the exception list.
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/paths.h"
#include "core/text.h"
#include "ui/common/qt_controls.h"
#include "ui/event_editor/event_editor_aids.h"
#include "ui/event_editor/qt_event_editor_parts.h"

namespace qc {

// Creates the recurrence tab's widgets, stores pointers to them in Parts and connects their
// signals. The order of the combo entries and of the panels is the order of positions that the
// recurrence state converts.
QWidget* EventEditorView::BuildRecurrenceTab() {
  Parts& p = *p_;
  const CalendarPreferences& prefs = p.context.CalendarPreferences;
  const std::string& format = p.context.UserSettings.ShortDateFormat;
  // Uses the long month name from the preferences when it is set, and otherwise the English name;
  // MonthLong is indexed by the month number 1..12 itself.
  auto monthName = [&](int m) {
    const std::string& name = prefs.MonthLong[static_cast<std::size_t>(m)];
    return name.empty() ? QString(EnglishMonthName(m)) : Q(name);
  };
  // Same fallback for weekday names, indexed by the 1-based weekday.
  auto dayName = [&](int w) {
    const std::string& name = prefs.WeekdayText[static_cast<std::size_t>(w)];
    return name.empty() ? QString(EnglishDayName(w)) : Q(name);
  };
  auto months = [&](const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (int m = 1; m <= 12; ++m) box->addItem(monthName(m));
    return box;
  };
  auto ordinals = [](const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const char* text : kOrdinalTexts) box->addItem(text);
    return box;
  };
  // Three general kinds fill positions 0..2 and the weekday names positions 3..9, so weekday w
  // sits at w + 2; DayKindValue, DayKindIndex and SetDefaults all rely on this layout.
  auto dayKinds = [&](const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const char* text : {"Day", "Weekday", "Weekend Day"}) box->addItem(text);
    for (int w = 1; w <= 7; ++w) box->addItem(dayName(w));
    return box;
  };
  // Makes a LineBox limited to length characters and capped at 40 pixels wide.
  auto number = [](const char* name, int length) {
    QLineEdit* box = LineBox(name, length);
    box->setMaximumWidth(40);
    return box;
  };

  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);
  auto* top = new QHBoxLayout;
  p.isRecur = new QCheckBox("Make a recurring event, starting on:");
  p.isRecur->setObjectName("IsRecurCheck");
  p.recurDate = DateBox(format);
  p.recurDate->setObjectName("RecurEventDate");
  top->addWidget(p.isRecur);
  top->addWidget(p.recurDate);
  top->addStretch();
  layout->addLayout(top);
  // The two date boxes mirror each other. The exchange ends because setting a QDateEdit to the
  // date it already shows emits no further dateChanged.
  connect(p.eventDate, &QDateEdit::dateChanged, p.recurDate, &QDateEdit::setDate);
  connect(p.recurDate, &QDateEdit::dateChanged, p.eventDate, &QDateEdit::setDate);
  // Ignored while loading is set, so filling the checkbox from stored state does not reach the
  // editor. Otherwise ReadInputs runs before SetRecurring, and ShowState runs after it.
  connect(p.isRecur, &QCheckBox::toggled, this, [this](bool on) {
    if (p_->loading) return;
    ReadInputs();
    p_->editor.SetRecurring(on);
    ShowState();
  });

  p.patternFrame = new QGroupBox("  Recurrence Pattern");
  auto* patternRow = new QHBoxLayout(p.patternFrame);
  auto* choices = new QVBoxLayout;
  const char* patternNames[] = {"Daily", "Weekly", "Monthly", "Yearly"};
  p.panels = new QStackedWidget;
  // Radio button k shows page k of panels, so the pages below must be added in the same order:
  // Daily, Weekly, Monthly, Yearly. Their object names run RecurType1..RecurType4.
  for (int k = 0; k < 4; ++k) {
    p.patterns[static_cast<std::size_t>(k)] = new QRadioButton(patternNames[k]);
    p.patterns[static_cast<std::size_t>(k)]->setObjectName(QString("RecurType%1").arg(k + 1));
    choices->addWidget(p.patterns[static_cast<std::size_t>(k)]);
    connect(p.patterns[static_cast<std::size_t>(k)], &QRadioButton::toggled, this,
            [this, k](bool on) { if (on) p_->panels->setCurrentIndex(k); });
  }
  patternRow->addLayout(choices);
  patternRow->addWidget(p.panels, 1);

  auto line = [](std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch();
    return row;
  };
  {  // Daily
    auto* panel = new QWidget;
    auto* v = new QVBoxLayout(panel);
    p.dayEveryOption = new QRadioButton("Every");
    p.dayEvery = number("DayEvery", 3);
    p.dayWeekdayOption = new QRadioButton("Every Weekday");
    v->addLayout(line({p.dayEveryOption, p.dayEvery, new QLabel("days")}));
    v->addLayout(line({p.dayWeekdayOption}));
    v->addStretch();
    // Records which option this input belongs to; each key of choosers later gets this view as its
    // event filter.
    p.choosers[p.dayEvery] = p.dayEveryOption;
    p.panels->addWidget(panel);
  }
  {  // Weekly
    auto* panel = new QWidget;
    auto* v = new QVBoxLayout(panel);
    p.weeklyEvery = number("Text2", 3);
    v->addLayout(line({new QLabel("Recur every"), p.weeklyEvery, new QLabel("week(s) on:")}));
    auto* days = new QGridLayout;
    for (int w = 1; w <= 7; ++w) {
      auto* box = new QCheckBox(dayName(w));
      box->setObjectName(QString("WeeklyDay%1").arg(w));
      // Checkbox w - 1 pairs with weekdays[w - 1] in the state, Sunday first.
      p.weekdays[static_cast<std::size_t>(w - 1)] = box;
      // Four checkboxes per row: days 1..4 fill row 0 and days 5..7 fill row 1, so day 6 lands at
      // row 1, column 1.
      days->addWidget(box, (w - 1) / 4, (w - 1) % 4);
    }
    v->addLayout(days);
    v->addStretch();
    p.panels->addWidget(panel);
  }
  {  // Monthly
    auto* panel = new QWidget;
    auto* v = new QVBoxLayout(panel);
    p.monthDayOption = new QRadioButton("Day");
    p.monthDay = number("Text3", 2);
    p.monthEvery = number("Text4", 2);
    p.monthTheOption = new QRadioButton("The");
    p.monthOrdinal = ordinals("Combo4");
    p.monthDayKind = dayKinds("Combo5");
    p.monthTheEvery = number("Text5", 2);
    v->addLayout(line({p.monthDayOption, p.monthDay, new QLabel("of every"), p.monthEvery,
                       new QLabel("month(s)")}));
    v->addLayout(line({p.monthTheOption, p.monthOrdinal, p.monthDayKind, new QLabel("of every"),
                       p.monthTheEvery, new QLabel("month(s)")}));
    v->addStretch();
    // The day-form inputs belong to the Day option and the position inputs to The.
    for (QWidget* w : {p.monthDay, p.monthEvery}) p.choosers[w] = p.monthDayOption;
    for (QWidget* w : std::initializer_list<QWidget*>{p.monthOrdinal, p.monthDayKind, p.monthTheEvery})
      p.choosers[w] = p.monthTheOption;
    p.panels->addWidget(panel);
  }
  {  // Yearly
    auto* panel = new QWidget;
    auto* v = new QVBoxLayout(panel);
    p.yearEveryOption = new QRadioButton("Every");
    p.yearMonth1 = months("YearMonth1");
    p.yearDay = number("Text7", 2);
    p.yearTheOption = new QRadioButton("The");
    p.yearOrdinal = ordinals("Combo7");
    p.yearDayKind = dayKinds("YearWeekday");
    p.yearMonth2 = months("YearMonth2");
    v->addLayout(line({p.yearEveryOption, p.yearMonth1, p.yearDay}));
    v->addLayout(line({p.yearTheOption, p.yearOrdinal, p.yearDayKind, new QLabel("of"), p.yearMonth2}));
    v->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{p.yearMonth1, p.yearDay}) p.choosers[w] = p.yearEveryOption;
    for (QWidget* w : std::initializer_list<QWidget*>{p.yearOrdinal, p.yearDayKind, p.yearMonth2})
      p.choosers[w] = p.yearTheOption;
    p.panels->addWidget(panel);
  }
  // Runs after all four panels are built, so every input entered in choosers above gets the
  // filter.
  for (const auto& [input, option] : p.choosers) input->installEventFilter(this);
  layout->addWidget(p.patternFrame);

  p.rangeFrame = new QGroupBox(" Range of Recurrence  ");
  auto* rangeRow = new QHBoxLayout(p.rangeFrame);
  p.range = new QComboBox;
  p.range->setObjectName("Combo3");
  // Entries follow kRangeTexts, whose positions 0..2 line up with RangeChoice's values Never,
  // AfterCount and AfterDate.
  for (const char* text : kRangeTexts) p.range->addItem(text);
  p.recurTimes = number("RecurTimes", 3);
  p.occurences = new QLabel("Occurences");
  p.recurEnd = DateBox(format);
  p.recurEnd->setObjectName("RecurEnd");
  rangeRow->addWidget(new QLabel("This recurring event ends..."));
  rangeRow->addWidget(p.range);
  rangeRow->addWidget(p.recurTimes);
  rangeRow->addWidget(p.occurences);
  rangeRow->addWidget(p.recurEnd);
  rangeRow->addStretch();
  connect(p.range, &QComboBox::currentIndexChanged, this, [this] { ApplyEnabling(); });
  layout->addWidget(p.rangeFrame);

  p.exceptFrame = new QGroupBox(" Exceptions to Recurrence     ");
  auto* exceptGrid = new QGridLayout(p.exceptFrame);
  auto* note = new QLabel("An exception is a date this recurring event should NOT appear on.\n"
                          "A single date or 'range' of dates can be defined as an exception.");
  note->setStyleSheet("color: blue");
  // The note spans all three columns of row 0, above the dates, the buttons and the list.
  exceptGrid->addWidget(note, 0, 0, 1, 3);
  p.exceptStart = DateBox(format);
  p.exceptStart->setObjectName("ExceptStart");
  p.rangeCheck = new QCheckBox("Create 'Range' Exception:");
  p.rangeCheck->setObjectName("RangeCheck");
  p.exceptEnd = DateBox(format);
  p.exceptEnd->setObjectName("ExceptEnd");
  p.exceptEndLabel = new QLabel("Exception end date:");
  auto* dates = new QFormLayout;
  dates->addRow("Exception date:", p.exceptStart);
  dates->addRow(p.rangeCheck);
  dates->addRow(p.exceptEndLabel, p.exceptEnd);
  exceptGrid->addLayout(dates, 1, 0);
  auto* buttons = new QVBoxLayout;
  p.exceptAdd = new QPushButton("Add >>>");
  p.exceptAdd->setObjectName("ExceptAdd");
  p.exceptRemove = new QPushButton("<<< Remove");
  p.exceptRemove->setObjectName("ExceptRemove");
  for (QPushButton* b : {p.exceptAdd, p.exceptRemove}) {
    // Without autoDefault, these buttons do not become the dialog's default button when they take
    // focus.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  exceptGrid->addLayout(buttons, 1, 1);
  p.exceptList = new QListWidget;
  p.exceptList->setObjectName("ExceptList");
  // Several rows can be selected, so Remove can pass many positions at once.
  p.exceptList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  p.exceptList->setMinimumHeight(80);
  exceptGrid->addWidget(p.exceptList, 1, 2);
  // Only the list column takes extra width, and the frame below takes the tab's spare height.
  exceptGrid->setColumnStretch(2, 1);
  layout->addWidget(p.exceptFrame, 1);
  // Toggling the range checkbox or changing the selection reruns ApplyEnabling.
  connect(p.rangeCheck, &QCheckBox::toggled, this, [this] { ApplyEnabling(); });
  connect(p.exceptList, &QListWidget::itemSelectionChanged, this, [this] { ApplyEnabling(); });
  // ReadInputs runs first, then the add is tried against the Event Details date. A refusal puts
  // focus on the end box only for ExceptEnd and on the start box otherwise; ShowExceptions runs
  // either way.
  connect(p.exceptAdd, &QPushButton::clicked, this, [this] {
    ReadInputs();
    EventEditor& e = p_->editor;
    if (const auto control = e.recurrence.AddException(e.details.eventDate, p_->context.host()))
      (*control == RecurrenceControl::ExceptEnd ? p_->exceptEnd : p_->exceptStart)->setFocus();
    ShowExceptions();
  });
  // Collects the row number of each selected item, in whatever order selectedItems gives, as
  // positions in recurrence.exceptions; RemoveExceptions sorts and de-duplicates them before
  // erasing.
  connect(p.exceptRemove, &QPushButton::clicked, this, [this] {
    std::vector<int> rows;
    for (QListWidgetItem* item : p_->exceptList->selectedItems()) rows.push_back(p_->exceptList->row(item));
    p_->editor.recurrence.RemoveExceptions(rows);
    ShowExceptions();
  });
  return tab;
}

}  // namespace qc
