#include "ui/event_editor/event_editor_view.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
#include <QVBoxLayout>
#include <array>
#include <filesystem>
#include <map>

#include "core/paths.h"
#include "core/text.h"
#include "project/context.h"
#include "ui/event_editor/event_editor.h"
#include "ui/event_editor/event_editor_aids.h"
#include "ui/common/help_topics.h"
#include "ui/common/qt_controls.h"
#include "ui/common/qt_open_document.h"

namespace qc {
namespace {

const QDate kDayZero(1899, 12, 30);
QDate ToQDate(OleDay day) { return kDayZero.addDays(day); }
OleDay FromQDate(const QDate& date) { return static_cast<OleDay>(kDayZero.daysTo(date)); }
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// A time box whose arrows step as the program's time boxes always have (TimeSpin).
class SpinTimeEdit : public QTimeEdit {
 public:
  using QTimeEdit::QTimeEdit;
  void stepBy(int steps) override {
    const Section section = currentSection();
    const TimePart part = section == HourSection     ? TimePart::Hour
                          : section == AmPmSection ? TimePart::AmPm
                                                   : TimePart::Minute;
    const QTime now = time();
    const SpunTime t = TimeSpin(now.hour(), now.minute(), part, steps > 0 ? 1 : -1);
    setTime(QTime(t.hour, t.minute));
    setSelectedSection(section == NoSection ? MinuteSection : section);
  }

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

QDateEdit* DateBox(const std::string& format) {
  auto* box = new QDateEdit;
  box->setCalendarPopup(true);
  box->setMinimumDate(QDate(100, 1, 1));
  box->setMaximumDate(QDate(9999, 12, 31));
  ApplyShortDateFormat(box, format);
  return box;
}

QLineEdit* LineBox(const char* name, int maxLength) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  box->setMaxLength(maxLength);
  return box;
}

void SetSwatch(QLabel* swatch, std::int32_t color) {
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  swatch->setPalette(palette);
}

}  // namespace

struct EventEditorView::Parts {
  Parts(Context& c, EventDialogs& d, MonthWindow* v, const EditorRequest& r)
      : context(c), editor(c, d, v, r) {}
  Context& context;
  EventEditor editor;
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
  QDateEdit* recurDate = nullptr;
  std::array<QRadioButton*, 4> patterns{};
  QStackedWidget* panels = nullptr;
  QGroupBox *patternFrame = nullptr, *rangeFrame = nullptr, *exceptFrame = nullptr;
  QRadioButton *dayEveryOption = nullptr, *dayWeekdayOption = nullptr;
  QLineEdit* dayEvery = nullptr;
  QLineEdit* weeklyEvery = nullptr;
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
  QListWidget* exceptList = nullptr;
  // Buttons
  QPushButton *newButton = nullptr, *copyTo = nullptr, *ok = nullptr, *cancel = nullptr,
              *help = nullptr;
  // Inputs that choose their pattern line when clicked into.
  std::map<QObject*, QRadioButton*> choosers;
};

EventEditorView::EventEditorView(Context& context, EventDialogs& dialogs, MonthWindow* view,
                                     const EditorRequest& request, QWidget* parent)
    : QDialog(parent), p_(new Parts(context, dialogs, view, request)) {
  setObjectName("EventEditor");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Build();
  p_->editor.Open();
  ShowState();
}

EventEditorView::~EventEditorView() = default;

EventEditor& EventEditorView::editor() { return p_->editor; }

std::optional<std::int32_t> EventEditorView::savedEventId() const {
  return p_->closedByOk ? p_->editor.savedEventId() : std::nullopt;
}

void EventEditorView::Build() {
  Parts& p = *p_;
  p.tabs = new QTabWidget;
  p.tabs->setObjectName("SSTab1");
  p.tabs->addTab(BuildDetailsTab(), " Event Details ");
  p.tabs->addTab(BuildGraphicTab(), " Event Graphic ");
  p.tabs->addTab(BuildRecurrenceTab(), " Event Recurrence ");
  connect(p.tabs, &QTabWidget::currentChanged, this, [this](int tab) {
    if (p_->loading) return;
    if (tab == kEventGraphicTab && p_->displayGraphic->isChecked()) PreviewGraphic();
  });

  auto button = [this](const char* name, const char* text, int which) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, which] { Command(which); });
    return b;
  };
  p.newButton = button("Command3", "&New", 0);
  p.copyTo = button("Command4", "&Copy To...", 1);
  p.ok = button("Command1", "&OK", 2);
  p.cancel = button("Command2", "C&ancel", 3);
  p.help = button("SSCommand13", " Help", 4);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(p.help);
  buttons->addStretch();
  for (QPushButton* b : {p.newButton, p.copyTo, p.ok, p.cancel}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(p.tabs);
  layout->addLayout(buttons);

  if (p.context.UserSettings.ShowToolTips) {
    const std::pair<QWidget*, const char*> tips[] = {
        {p.namePicker, " Click to edit the color for this events Title "},
        {p.textPicker, " Click to edit the color for this events Description "},
        {p.useStart, " Check to display event start time on calendar HTML pages "},
        {p.useEnd, " Check to display event end time on calendar HTML pages "},
        {p.timeZone, " Time zone of event displayed on calendar HTML pages - leave blank for none "},
        {p.privateCheck, " Check to prevent event from appearing on calendar HTML "},
        {p.importDescription, " Click to import a text or html file into this events description area "},
        {p.calName, " Short name that appears on the calendar page "},
        {p.fullName, " Full event name that appears on daily pages and scrolling monthly pages "},
        {p.url, " Optional web address that this event will link to "},
        {p.description, " Event description displayed on daily and scrolling calendar pages "},
        {p.displayGraphic, " Check to display a specify and display a graphic for this event on calendar pages "},
        {p.isRecur, " Check to make this event recur at intervals based on specifications on this screen "},
        {p.eventDate, " Date of this event "},
        {p.recurDate, " Date of this event "},
    };
    for (const auto& [widget, tip] : tips) widget->setToolTip(tip);
  }
}

QWidget* EventEditorView::BuildDetailsTab() {
  Parts& p = *p_;
  const std::string& format = p.context.UserSettings.ShortDateFormat;
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  p.fullName = LineBox("FullNameText", 100);
  p.calName = LineBox("CalNameText", 50);
  p.url = LineBox("URLText", 255);
  grid->addWidget(new QLabel("Full Event Name:"), 0, 0, 1, 2);
  grid->addWidget(p.fullName, 1, 0, 1, 2);
  grid->addWidget(new QLabel("Short Cal View Name:"), 2, 0, 1, 2);
  grid->addWidget(p.calName, 3, 0, 1, 2);
  grid->addWidget(new QLabel("Event URL (optional - links here when clicked):"), 4, 0, 1, 2);
  grid->addWidget(p.url, 5, 0, 1, 2);

  auto colourRow = [this](const char* check, const char* text, QCheckBox*& box, QLabel*& swatch,
                          QToolButton*& picker, const char* pickerName, bool name) {
    auto* row = new QHBoxLayout;
    box = new QCheckBox(text);
    box->setObjectName(check);
    swatch = new QLabel;
    swatch->setFixedSize(36, 18);
    swatch->setAutoFillBackground(true);
    swatch->setFrameShape(QFrame::Box);
    picker = new QToolButton;
    picker->setObjectName(pickerName);
    picker->setText("...");
    row->addWidget(box);
    row->addWidget(swatch);
    row->addWidget(picker);
    row->addStretch();
    connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
      if (p_->loading) return;
      ReadInputs();
      name ? p_->editor.SetUseDefaultNameColor(on) : p_->editor.SetUseDefaultTextColor(on);
      ShowState();
    });
    connect(picker, &QToolButton::clicked, this, [this, name] { PickColour(name); });
    return row;
  };
  grid->addLayout(colourRow("SSCheck1", "Use Default Name Color", p.defaultName, p.nameSwatch,
                            p.namePicker, "SSRibbon1", true), 6, 0, 1, 2);
  grid->addLayout(colourRow("SSCheck2", "Use Default Text Color", p.defaultText, p.textSwatch,
                            p.textPicker, "SSRibbon2", false), 7, 0, 1, 2);

  auto* descriptionLabels = new QHBoxLayout;
  descriptionLabels->addWidget(new QLabel("Event Description:"));
  auto* linkNote = new QLabel("Web addresses become clickable links in event descriptions");
  linkNote->setStyleSheet("color: blue");
  descriptionLabels->addWidget(linkNote);
  descriptionLabels->addStretch();
  p.importDescription = new QPushButton("Import Event Desc. >>>");
  p.importDescription->setObjectName("SSCommand1");
  p.importDescription->setAutoDefault(false);
  descriptionLabels->addWidget(p.importDescription);
  connect(p.importDescription, &QPushButton::clicked, this, [this] { ImportDescription(); });
  grid->addLayout(descriptionLabels, 8, 0, 1, 2);
  p.description = new QPlainTextEdit;
  p.description->setObjectName("Description");
  p.description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  p.description->setMinimumHeight(90);
  grid->addWidget(p.description, 9, 0, 1, 2);

  auto* when = new QFormLayout;
  p.eventDate = DateBox(format);
  p.eventDate->setObjectName("EventDate");
  when->addRow("Event Date:", p.eventDate);
  const QString timeFormat = p.context.UserSettings.ClockHours == 24 ? "hh:mm" : "hh:mm ap";
  p.useStart = new QCheckBox("Show Start Time:");
  p.useStart->setObjectName("UseStartTime");
  p.startTime = new SpinTimeEdit;
  p.startTime->setObjectName("StartTime");
  p.startTime->setDisplayFormat(timeFormat);
  when->addRow(p.useStart, p.startTime);
  p.useEnd = new QCheckBox("Show End Time:");
  p.useEnd->setObjectName("UseEndTime");
  p.endTime = new SpinTimeEdit;
  p.endTime->setObjectName("EndTime");
  p.endTime->setDisplayFormat(timeFormat);
  when->addRow(p.useEnd, p.endTime);
  connect(p.useStart, &QCheckBox::toggled, this, [this](bool on) {
    if (p_->loading) return;
    ReadInputs();
    p_->editor.SetUseStartTime(on);
    ShowState();
    if (on) p_->startTime->setFocus();
  });
  connect(p.useEnd, &QCheckBox::toggled, this, [this](bool on) {
    if (p_->loading) return;
    ApplyEnabling();
    if (on) p_->endTime->setFocus();
  });
  auto* places = new QFormLayout;
  p.location = new QComboBox;
  p.location->setObjectName("Combo1");
  p.location->setEditable(true);
  p.timeZone = new QComboBox;
  p.timeZone->setObjectName("TimeZoneCombo");
  p.timeZone->setEditable(true);
  places->addRow("Location (optional):", p.location);
  p.timeZoneLabel = new QLabel("Time Zone:");
  places->addRow(p.timeZoneLabel, p.timeZone);
  grid->addLayout(when, 10, 0);
  grid->addLayout(places, 10, 1);
  p.privateCheck = new QCheckBox("Private Event  - Don't List This Event On Calendar HTML Pages");
  p.privateCheck->setObjectName("PrivateCheck");
  grid->addWidget(p.privateCheck, 11, 0, 1, 2);
  p.recurringNote = new QLabel("This is a recurring event - see 'Event Recurrence' tab for details.");
  p.recurringNote->setObjectName("RecurringNote");
  p.recurringNote->setStyleSheet("color: blue");
  grid->addWidget(p.recurringNote, 12, 0, 1, 2);
  grid->setRowStretch(9, 1);
  return tab;
}

QWidget* EventEditorView::BuildGraphicTab() {
  Parts& p = *p_;
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  p.displayGraphic = new QCheckBox("Display Graphic With Event");
  p.displayGraphic->setObjectName("DisplayGraphicCheck");
  grid->addWidget(p.displayGraphic, 0, 0, 1, 3);
  auto* fileLabel = new QLabel("File Name:");
  p.graphicFile = LineBox("GraphicFileText", 255);
  p.graphicFile->setReadOnly(true);
  p.graphicFile->setStyleSheet("background: #e0e0e0");
  p.browse = new QPushButton("Browse...");
  p.browse->setObjectName("GraphicFileBrowse");
  p.clear = new QPushButton("Clear");
  p.clear->setObjectName("ClearButton");
  grid->addWidget(fileLabel, 1, 0);
  grid->addWidget(p.graphicFile, 1, 1);
  auto* fileButtons = new QHBoxLayout;
  fileButtons->addWidget(p.browse);
  fileButtons->addWidget(p.clear);
  grid->addLayout(fileButtons, 1, 2);
  auto* alignLabel = new QLabel("Graphic Alignment:");
  p.alignment = new QComboBox;
  p.alignment->setObjectName("GraphicAlignment");
  for (const char* text : kGraphicAlignmentTexts) p.alignment->addItem(text);
  grid->addWidget(alignLabel, 2, 0);
  grid->addWidget(p.alignment, 2, 1);
  auto* urlLabel = new QLabel("When Clicked Go To This URL (optional):");
  p.graphicUrl = LineBox("GraphicURL", 255);
  grid->addWidget(urlLabel, 3, 0, 1, 3);
  grid->addWidget(p.graphicUrl, 4, 0, 1, 3);
  auto* popupLabel = new QLabel("Mouse Over 'Pop-Up' Text (optional):");
  p.graphicPopup = LineBox("GraphicPopup", 255);
  grid->addWidget(popupLabel, 5, 0, 1, 3);
  grid->addWidget(p.graphicPopup, 6, 0, 1, 3);
  p.scrolling = new QCheckBox("Display Graphic On Scrolling Month Page (as well as event page).");
  p.scrolling->setObjectName("ScrollingCheck");
  grid->addWidget(p.scrolling, 7, 0, 1, 3);
  p.preview = new QLabel;
  p.preview->setObjectName("EventLead");
  p.preview->setAlignment(Qt::AlignCenter);
  p.preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  p.preview->setMinimumSize(240, 160);
  grid->addWidget(p.preview, 8, 0, 1, 3);
  grid->setRowStretch(8, 1);
  grid->setColumnStretch(1, 1);
  p.graphicControls = {fileLabel, p.graphicFile, p.browse, alignLabel, p.alignment, urlLabel,
                       p.graphicUrl, popupLabel, p.graphicPopup, p.scrolling, p.preview};
  connect(p.displayGraphic, &QCheckBox::toggled, this, [this](bool on) {
    if (p_->loading) return;
    ApplyEnabling();
    PreviewGraphic();
    (void)on;
  });
  connect(p.browse, &QPushButton::clicked, this, [this] { BrowseGraphic(); });
  connect(p.clear, &QPushButton::clicked, this, [this] {
    p_->graphicFile->clear();
    PreviewGraphic();
    ApplyEnabling();
  });
  return tab;
}

QWidget* EventEditorView::BuildRecurrenceTab() {
  Parts& p = *p_;
  const CalendarPreferences& prefs = p.context.CalendarPreferences;
  const std::string& format = p.context.UserSettings.ShortDateFormat;
  auto monthName = [&](int m) {
    const std::string& name = prefs.MonthLong[static_cast<std::size_t>(m)];
    return name.empty() ? QString(EnglishMonthName(m)) : Q(name);
  };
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
  auto dayKinds = [&](const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const char* text : {"Day", "Weekday", "Weekend Day"}) box->addItem(text);
    for (int w = 1; w <= 7; ++w) box->addItem(dayName(w));
    return box;
  };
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
  connect(p.eventDate, &QDateEdit::dateChanged, p.recurDate, &QDateEdit::setDate);
  connect(p.recurDate, &QDateEdit::dateChanged, p.eventDate, &QDateEdit::setDate);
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
      p.weekdays[static_cast<std::size_t>(w - 1)] = box;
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
  for (const auto& [input, option] : p.choosers) input->installEventFilter(this);
  layout->addWidget(p.patternFrame);

  p.rangeFrame = new QGroupBox(" Range of Recurrence  ");
  auto* rangeRow = new QHBoxLayout(p.rangeFrame);
  p.range = new QComboBox;
  p.range->setObjectName("Combo3");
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
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  exceptGrid->addLayout(buttons, 1, 1);
  p.exceptList = new QListWidget;
  p.exceptList->setObjectName("ExceptList");
  p.exceptList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  p.exceptList->setMinimumHeight(80);
  exceptGrid->addWidget(p.exceptList, 1, 2);
  exceptGrid->setColumnStretch(2, 1);
  layout->addWidget(p.exceptFrame, 1);
  connect(p.rangeCheck, &QCheckBox::toggled, this, [this] { ApplyEnabling(); });
  connect(p.exceptList, &QListWidget::itemSelectionChanged, this, [this] { ApplyEnabling(); });
  connect(p.exceptAdd, &QPushButton::clicked, this, [this] {
    ReadInputs();
    EventEditor& e = p_->editor;
    if (const auto control = e.recurrence.AddException(e.details.eventDate, p_->context.host()))
      (*control == RecurrenceControl::ExceptEnd ? p_->exceptEnd : p_->exceptStart)->setFocus();
    ShowExceptions();
  });
  connect(p.exceptRemove, &QPushButton::clicked, this, [this] {
    std::vector<int> rows;
    for (QListWidgetItem* item : p_->exceptList->selectedItems()) rows.push_back(p_->exceptList->row(item));
    p_->editor.recurrence.RemoveExceptions(rows);
    ShowExceptions();
  });
  return tab;
}

bool EventEditorView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
    const auto it = p_->choosers.find(watched);
    if (it != p_->choosers.end() && !p_->loading) it->second->setChecked(true);
  }
  return QDialog::eventFilter(watched, event);
}

void EventEditorView::ShowState() {
  Parts& p = *p_;
  const EventEditor& e = p.editor;
  const EventDetails& d = e.details;
  const RecurrenceTab& r = e.recurrence;
  p.loading = true;
  setWindowTitle(Q(e.caption()));
  p.fullName->setText(Q(d.fullName));
  p.calName->setText(Q(d.calName));
  p.url->setText(Q(d.url));
  p.defaultName->setChecked(d.useDefaultNameColor);
  p.defaultText->setChecked(d.useDefaultTextColor);
  SetSwatch(p.nameSwatch, d.nameColor);
  SetSwatch(p.textSwatch, d.textColor);
  if (S(p.description->toPlainText()) != d.description) p.description->setPlainText(Q(d.description));
  if (d.eventDate) p.eventDate->setDate(ToQDate(*d.eventDate));
  p.useStart->setChecked(d.useStartTime);
  p.useEnd->setChecked(d.useEndTime);
  const Hms start = SplitTime(d.startTime), end = SplitTime(d.endTime);
  p.startTime->setTime(QTime(start.hours % 24, start.minutes));
  p.endTime->setTime(QTime(end.hours % 24, end.minutes));
  auto fill = [](QComboBox* box, const std::vector<std::string>& entries, const std::string& text) {
    box->clear();
    for (const std::string& entry : entries) box->addItem(Q(entry));
    box->setEditText(Q(text));
  };
  fill(p.location, e.locations, d.location);
  fill(p.timeZone, e.timeZones, d.timeZone);
  p.privateCheck->setChecked(d.isPrivate);
  p.displayGraphic->setChecked(d.useGraphic);
  p.graphicFile->setText(Q(d.graphic));
  p.alignment->setCurrentIndex(d.graphicAlignment);
  p.graphicUrl->setText(Q(d.graphicUrl));
  p.graphicPopup->setText(Q(d.graphicText));
  p.scrolling->setChecked(d.graphicOnScroll);

  p.isRecur->setChecked(r.recurring);
  p.patterns[static_cast<std::size_t>(static_cast<int>(r.pattern) - 1)]->setChecked(true);
  p.panels->setCurrentIndex(static_cast<int>(r.pattern) - 1);
  (r.everyWeekday ? p.dayWeekdayOption : p.dayEveryOption)->setChecked(true);
  p.dayEvery->setText(Q(r.dayEvery));
  p.weeklyEvery->setText(Q(r.weeklyEvery));
  for (int w = 0; w < 7; ++w) p.weekdays[static_cast<std::size_t>(w)]->setChecked(r.weekdays[static_cast<std::size_t>(w)]);
  (r.monthlyThe ? p.monthTheOption : p.monthDayOption)->setChecked(true);
  p.monthDay->setText(Q(r.monthDay));
  p.monthEvery->setText(Q(r.monthEvery));
  p.monthOrdinal->setCurrentIndex(r.monthOrdinal);
  p.monthDayKind->setCurrentIndex(r.monthDayKind);
  p.monthTheEvery->setText(Q(r.monthTheEvery));
  (r.yearlyThe ? p.yearTheOption : p.yearEveryOption)->setChecked(true);
  p.yearMonth1->setCurrentIndex(r.yearMonth1 - 1);
  p.yearDay->setText(Q(r.yearDay));
  p.yearOrdinal->setCurrentIndex(r.yearOrdinal);
  p.yearDayKind->setCurrentIndex(r.yearDayKind);
  p.yearMonth2->setCurrentIndex(r.yearMonth2 - 1);
  p.range->setCurrentIndex(static_cast<int>(r.range));
  p.recurTimes->setText(Q(r.recurTimes));
  if (r.recurEnd) p.recurEnd->setDate(ToQDate(*r.recurEnd));
  if (r.exceptStart) p.exceptStart->setDate(ToQDate(*r.exceptStart));
  if (r.exceptEnd) p.exceptEnd->setDate(ToQDate(*r.exceptEnd));
  p.rangeCheck->setChecked(r.rangeCheck);
  ShowExceptions();
  if (p.tabs->currentIndex() != e.tab) p.tabs->setCurrentIndex(e.tab);
  p.loading = false;
  ApplyEnabling();
}

void EventEditorView::ShowExceptions() {
  Parts& p = *p_;
  p.exceptList->clear();
  for (const ExceptionEntry& entry : p.editor.recurrence.exceptions)
    p.exceptList->addItem(Q(ExceptionEntryText(entry)));
  ApplyEnabling();
}

void EventEditorView::ReadInputs() {
  Parts& p = *p_;
  EventEditor& e = p.editor;
  EventDetails& d = e.details;
  RecurrenceTab& r = e.recurrence;
  e.tab = p.tabs->currentIndex();
  d.fullName = S(p.fullName->text());
  d.calName = S(p.calName->text());
  d.url = S(p.url->text());
  d.useDefaultNameColor = p.defaultName->isChecked();
  d.useDefaultTextColor = p.defaultText->isChecked();
  d.description = S(p.description->toPlainText());
  d.eventDate = FromQDate(p.eventDate->date());
  d.useStartTime = p.useStart->isChecked();
  d.useEndTime = p.useEnd->isChecked();
  d.startTime = TimeSerial(p.startTime->time().hour(), p.startTime->time().minute(), 0);
  d.endTime = TimeSerial(p.endTime->time().hour(), p.endTime->time().minute(), 0);
  d.location = S(p.location->currentText());
  d.timeZone = S(p.timeZone->currentText());
  d.isPrivate = p.privateCheck->isChecked();
  d.useGraphic = p.displayGraphic->isChecked();
  d.graphic = S(p.graphicFile->text());
  d.graphicAlignment = std::max(0, p.alignment->currentIndex());
  d.graphicUrl = S(p.graphicUrl->text());
  d.graphicText = S(p.graphicPopup->text());
  d.graphicOnScroll = p.scrolling->isChecked();

  r.recurring = p.isRecur->isChecked();
  for (int k = 0; k < 4; ++k)
    if (p.patterns[static_cast<std::size_t>(k)]->isChecked()) r.pattern = static_cast<RecurPattern>(k + 1);
  r.everyWeekday = p.dayWeekdayOption->isChecked();
  r.dayEvery = S(p.dayEvery->text());
  r.weeklyEvery = S(p.weeklyEvery->text());
  for (int w = 0; w < 7; ++w) r.weekdays[static_cast<std::size_t>(w)] = p.weekdays[static_cast<std::size_t>(w)]->isChecked();
  r.monthlyThe = p.monthTheOption->isChecked();
  r.monthDay = S(p.monthDay->text());
  r.monthEvery = S(p.monthEvery->text());
  r.monthOrdinal = p.monthOrdinal->currentIndex();
  r.monthDayKind = p.monthDayKind->currentIndex();
  r.monthTheEvery = S(p.monthTheEvery->text());
  r.yearlyThe = p.yearTheOption->isChecked();
  r.yearMonth1 = p.yearMonth1->currentIndex() + 1;
  r.yearDay = S(p.yearDay->text());
  r.yearOrdinal = p.yearOrdinal->currentIndex();
  r.yearDayKind = p.yearDayKind->currentIndex();
  r.yearMonth2 = p.yearMonth2->currentIndex() + 1;
  r.range = static_cast<RangeChoice>(std::max(0, p.range->currentIndex()));
  r.recurTimes = S(p.recurTimes->text());
  r.recurEnd = FromQDate(p.recurEnd->date());
  r.exceptStart = FromQDate(p.exceptStart->date());
  r.exceptEnd = FromQDate(p.exceptEnd->date());
  r.rangeCheck = p.rangeCheck->isChecked();
}

void EventEditorView::ApplyEnabling() {
  Parts& p = *p_;
  if (p.loading) return;
  const bool useStart = p.useStart->isChecked();
  p.useEnd->setEnabled(useStart);
  p.endTime->setEnabled(useStart && p.useEnd->isChecked());
  p.timeZone->setEnabled(useStart);
  p.timeZoneLabel->setEnabled(useStart);
  p.namePicker->setEnabled(!p.defaultName->isChecked());
  p.textPicker->setEnabled(!p.defaultText->isChecked());
  const bool graphic = p.displayGraphic->isChecked();
  for (QWidget* w : p.graphicControls) w->setEnabled(graphic);
  p.clear->setEnabled(graphic && !p.graphicFile->text().isEmpty());

  const bool recurring = p.isRecur->isChecked();
  p.copyTo->setEnabled(p.editor.CopyToEnabled());
  p.recurringNote->setVisible(recurring);
  for (QRadioButton* b : p.patterns) b->setEnabled(recurring);
  p.panels->setVisible(recurring);
  p.range->setEnabled(recurring);
  for (QGroupBox* frame : {p.patternFrame, p.rangeFrame, p.exceptFrame}) frame->setEnabled(recurring);
  p.recurDate->setEnabled(recurring);
  const int range = p.range->currentIndex();
  p.recurTimes->setVisible(range == static_cast<int>(RangeChoice::AfterCount));
  p.occurences->setVisible(range == static_cast<int>(RangeChoice::AfterCount));
  p.recurEnd->setVisible(range == static_cast<int>(RangeChoice::AfterDate));
  p.exceptEnd->setEnabled(recurring && p.rangeCheck->isChecked());
  p.exceptEndLabel->setEnabled(recurring && p.rangeCheck->isChecked());
  p.exceptRemove->setEnabled(recurring && !p.exceptList->selectedItems().isEmpty());
}

void EventEditorView::PointAtRefusal() {
  Parts& p = *p_;
  const auto& pointer = p.editor.pointer();
  if (!pointer) return;
  p.tabs->setCurrentIndex(pointer->tab);
  QWidget* target = nullptr;
  switch (pointer->control) {
    case EditorControl::EventDate: target = p.eventDate; break;
    case EditorControl::FullName: target = p.fullName; break;
    case EditorControl::CalName: target = p.calName; break;
    case EditorControl::Location: target = p.location; break;
    case EditorControl::TimeZone: target = p.timeZone; break;
    case EditorControl::EndTime: target = p.endTime; break;
    case EditorControl::GraphicBrowse: target = p.browse; break;
    case EditorControl::GraphicUrl: target = p.graphicUrl; break;
    case EditorControl::Recurrence:
      switch (pointer->recurrence.value_or(RecurrenceControl::DayEvery)) {
        case RecurrenceControl::DayEvery: target = p.dayEvery; break;
        case RecurrenceControl::WeeklyEvery: target = p.weeklyEvery; break;
        case RecurrenceControl::Sunday: target = p.weekdays[0]; break;
        case RecurrenceControl::MonthlyTheEvery: target = p.monthTheEvery; break;
        case RecurrenceControl::MonthlyDay: target = p.monthDay; break;
        case RecurrenceControl::MonthlyEvery: target = p.monthEvery; break;
        case RecurrenceControl::YearlyDay: target = p.yearDay; break;
        case RecurrenceControl::RecurTimes: target = p.recurTimes; break;
        case RecurrenceControl::RecurEnd: target = p.recurEnd; break;
        case RecurrenceControl::ExceptStart: target = p.exceptStart; break;
        case RecurrenceControl::ExceptEnd: target = p.exceptEnd; break;
      }
      break;
  }
  if (!target) return;
  if (pointer->highlight)
    HighlightControl(target, p.context.log);
  else
    target->setFocus();
}

void EventEditorView::PreviewGraphic() {
  Parts& p = *p_;
  if (p.movie) {
    p.movie->stop();
    p.movie->deleteLater();
    p.movie = nullptr;
  }
  p.preview->clear();
  if (!p.displayGraphic->isChecked()) return;
  const std::string path = S(p.graphicFile->text());
  if (path.empty() || !CheckGraphicForPreview(path, p.context.host())) return;
  const QSize area = p.preview->contentsRect().size().boundedTo(QSize(4000, 4000)).expandedTo(QSize(1, 1));
  if (QFileInfo(Q(path)).suffix().compare("gif", Qt::CaseInsensitive) == 0) {
    auto* movie = new QMovie(Q(path), QByteArray(), this);
    if (!movie->isValid() || !movie->jumpToFrame(0)) {
      delete movie;
      ReportUnreadablePreview(path, p.context.host());
      return;
    }
    const QSize size = movie->currentImage().size();
    if (size.width() > area.width() || size.height() > area.height())
      movie->setScaledSize(size.scaled(area, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    p.movie = movie;
    p.preview->setMovie(movie);
    movie->start();
    return;
  }
  QPixmap picture(Q(path));
  if (picture.isNull()) {
    ReportUnreadablePreview(path, p.context.host());
    return;
  }
  if (picture.width() > area.width() || picture.height() > area.height())
    picture = picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  p.preview->setPixmap(picture);
}

void EventEditorView::PickColour(bool name) {
  ReadInputs();
  EventDetails& d = p_->editor.details;
  std::int32_t& colour = name ? d.nameColor : d.textColor;
  const QColor chosen = QColorDialog::getColor(ToQColor(colour), this);
  if (!chosen.isValid()) return;
  colour = static_cast<std::int32_t>(FromQColor(chosen));
  ShowState();
}

void EventEditorView::BrowseGraphic() {
  Parts& p = *p_;
  Host& host = p.context.host();
  const std::string current = S(p.graphicFile->text());
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(current).parent_path();
  FileChoice choice;
  choice.filter = kGraphicFilter;
  choice.initialFolder = !current.empty() && std::filesystem::is_directory(folder, ec)
                             ? folder.string()
                             : p.context.app.AppFolder;
  choice.mustExist = true;
  for (;;) {
    const std::optional<std::string> path = host.ChooseFile(choice);
    if (!path || path->empty()) return;
    const std::uintmax_t bytes = std::filesystem::file_size(*path, ec);
    const std::string question = ec ? std::string() : GraphicSizeQuestion(bytes);
    if (!question.empty() &&
        host.Ask(question, kProgramTitle, Buttons::YesNo, Icon::Question) != Answer::Yes)
      continue;
    p.graphicFile->setText(Q(*path));
    PreviewGraphic();
    ApplyEnabling();
    return;
  }
}

void EventEditorView::ImportDescription() {
  Parts& p = *p_;
  FileChoice choice;
  choice.filter = kImportFilter;
  choice.initialFolder = p.context.app.AppFolder;
  choice.mustExist = true;
  const std::optional<std::string> path = p.context.host().ChooseFile(choice);
  if (!path || path->empty()) return;
  if (const auto text = qc::ImportDescription(S(p.description->toPlainText()), *path, p.context.host()))
    p.description->setPlainText(Q(*text));
}

void EventEditorView::Command(int which) {
  Parts& p = *p_;
  switch (which) {
    case 0:  // New
      ReadInputs();
      p.editor.New();
      ShowState();
      PointAtRefusal();
      break;
    case 1:  // Copy To
      ReadInputs();
      p.editor.CopyTo();
      PointAtRefusal();
      break;
    case 2:  // OK
      ReadInputs();
      if (p.editor.Ok()) {
        p.closedByOk = true;
        accept();
      } else {
        PointAtRefusal();
      }
      break;
    case 3:
      reject();
      break;
    default:
      OpenHelpTopic(p.context.app, p.context.host(), "7000", &OpenDocument);
      break;
  }
}

}  // namespace qc
