/*
 * Builds the Qt dialog over an EventEditor held in Parts and keeps the two in step. ShowState
 * copies the editor's state into the widgets while the loading flag is raised. ReadInputs copies
 * every widget back. ApplyEnabling rereads the inputs and then applies the editor's enabling
 * rules. Every button goes through Command, which reads the inputs before calling the editor and,
 * when the editor holds a pointer after the command, moves focus to the control it names.
 */
#include "ui/event_editor/event_editor_view.h"

#include <QColorDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/paths.h"
#include "core/text.h"
#include "ui/common/qt_controls.h"
#include "ui/event_editor/event_editor_aids.h"
#include "ui/event_editor/qt_event_editor_parts.h"
#include "ui/common/help_topics.h"
#include "ui/common/qt_open_document.h"

namespace qc {
namespace {

// Changes only the Window role of a copy of the label's palette and applies it, leaving the
// label's other colours as they were.
void SetSwatch(QLabel* swatch, std::int32_t color) {
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  swatch->setPalette(palette);
}

}  // namespace

EventEditorView::EventEditorView(Context& context, EventDialogs& dialogs, MonthWindow* view,
                                     const EditorRequest& request, QWidget* parent)
    : QDialog(parent), p_(new Parts(context, dialogs, view, request)) {
  setObjectName("EventEditor");
  // CustomizeWindowHint with only the title hint asks for a title bar without the default window
  // buttons, so the dialog is closed through its own buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // The order is needed: Build creates the widgets, Open fills the editor's state, and only then
  // can ShowState copy that state into the widgets.
  Build();
  p_->editor.Open();
  ShowState();
  // Typing starts in the full name; Enter in a one-line box is OK (Escape is Cancel).
  p_->fullName->setFocus();
  p_->ok->setDefault(true);
}

EventEditorView::~EventEditorView() = default;

EventEditor& EventEditorView::editor() { return p_->editor; }

std::optional<std::int32_t> EventEditorView::savedEventId() const {
  // An id is reported only after a successful OK closed the dialog; after Cancel the result is
  // nothing, whatever the editor holds.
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
    // A tab change made by ShowState is ignored. A change made by the person previews only on
    // reaching the graphic tab while its check box is on.
    if (p_->loading) return;
    if (tab == kEventGraphicTab && p_->displayGraphic->isChecked()) PreviewGraphic();
  });

  // Each button carries the index Command switches on: 0 New, 1 Copy To, 2 OK, 3 Cancel, 4 Help.
  // Auto-default is off so that only OK, made default in the constructor, answers Enter.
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
  p.readOnlyNote = new QLabel;
  p.readOnlyNote->setObjectName("readOnlyNote");
  p.readOnlyNote->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(p.readOnlyNote);
  layout->addWidget(p.tabs);
  layout->addLayout(buttons);

  // The setting is read once while building, so tooltips are either set for the window's whole
  // life or not at all.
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

bool EventEditorView::eventFilter(QObject* watched, QEvent* event) {
  // Focusing or clicking a control listed in choosers checks its paired button, so typing in an
  // option's field selects that option. This is skipped while loading so that ShowState cannot
  // change the choices it is restoring. The event always continues to the base filter.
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
  // Raised before any setter, so the signals these setters fire do not make ApplyEnabling or the
  // tab handler read half-filled widgets.
  p.loading = true;
  setWindowTitle(Q(e.caption()));
  p.fullName->setText(Q(d.fullName));
  p.calName->setText(Q(d.calName));
  p.url->setText(Q(d.url));
  p.defaultName->setChecked(d.useDefaultNameColor);
  p.defaultText->setChecked(d.useDefaultTextColor);
  SetSwatch(p.nameSwatch, d.nameColor);
  SetSwatch(p.textSwatch, d.textColor);
  // Replaces the text only when it differs, because setPlainText clears the box's undo history and
  // cursor.
  if (S(p.description->toPlainText()) != d.description) p.description->setPlainText(Q(d.description));
  // When the date is nothing, the date box keeps the date it already shows.
  if (d.eventDate) p.eventDate->setDate(ToQDate(*d.eventDate));
  p.useStart->setChecked(d.useStartTime);
  p.useEnd->setChecked(d.useEndTime);
  const Hms start = SplitTime(d.startTime), end = SplitTime(d.endTime);
  // Taking the hour modulo 24 keeps it inside QTime's 0..23 range.
  p.startTime->setTime(QTime(start.hours % 24, start.minutes));
  p.endTime->setTime(QTime(end.hours % 24, end.minutes));
  auto fill = [](QComboBox* box, const std::vector<std::string>& entries, const std::string& text) {
    box->clear();
    for (const std::string& entry : entries) box->addItem(Q(entry));
    // The edit text is set after the items are added, so the box shows the event's value rather
    // than the first list entry.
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
  // RecurPattern starts at 1, so pattern 1 checks the first radio button and shows panel 0.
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
  // The state holds months as 1..12, while the combo boxes use indices 0..11.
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
  // Cleared before ApplyEnabling, which returns at once while loading. ApplyEnabling then reads
  // back what was just shown.
  p.loading = false;
  ApplyEnabling();
}

// Clearing the list empties its selection, so enabling is reapplied for Remove. When called from
// ShowState this does nothing, because loading is still raised.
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
  // Remembering the current tab means a later ShowState returns to the same tab.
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
  // Seconds are stored as 0; the boxes edit only hours and minutes.
  d.startTime = TimeSerial(p.startTime->time().hour(), p.startTime->time().minute(), 0);
  d.endTime = TimeSerial(p.endTime->time().hour(), p.endTime->time().minute(), 0);
  d.location = S(p.location->currentText());
  d.timeZone = S(p.timeZone->currentText());
  d.isPrivate = p.privateCheck->isChecked();
  d.useGraphic = p.displayGraphic->isChecked();
  d.graphic = S(p.graphicFile->text());
  // max turns currentIndex -1 (no selection) into the first entry; the same guard is used for the
  // range below.
  d.graphicAlignment = std::max(0, p.alignment->currentIndex());
  d.graphicUrl = S(p.graphicUrl->text());
  d.graphicText = S(p.graphicPopup->text());
  d.graphicOnScroll = p.scrolling->isChecked();

  r.recurring = p.isRecur->isChecked();
  // The last checked button wins; if none is checked, the pattern already in the state stays.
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
  // The rules read the editor's state, not the widgets, so the inputs are copied back first. This
  // also overwrites the state with whatever the widgets hold, which is why it must not run while
  // loading.
  ReadInputs();
  const EventEditor& e = p.editor;
  const RecurrenceTab& r = e.recurrence;
  p.useEnd->setEnabled(e.EndTimeCheckEnabled());
  p.endTime->setEnabled(e.EndTimeEnabled());
  p.timeZone->setEnabled(e.TimeZoneEnabled());
  p.timeZoneLabel->setEnabled(e.TimeZoneEnabled());
  p.namePicker->setEnabled(e.NamePickerEnabled());
  p.textPicker->setEnabled(e.TextPickerEnabled());
  for (QWidget* w : p.graphicControls) w->setEnabled(e.GraphicControlsEnabled());
  p.clear->setEnabled(e.ClearEnabled());

  const bool recurring = e.RecurrenceControlsEnabled();
  p.copyTo->setEnabled(e.CopyToEnabled());
  // An event of a subscribed feed is shown as it is: nothing in it can be changed here.
  const bool editable = e.readOnlyNote().empty();
  p.readOnlyNote->setText(QString::fromStdString(e.readOnlyNote()));
  p.readOnlyNote->setVisible(!editable);
  p.newButton->setEnabled(editable);
  // A read-only event disables every tab's page and New. Copy To follows only its own rule, and OK
  // and Cancel stay enabled.
  for (int i = 0; i < p.tabs->count(); ++i) p.tabs->widget(i)->setEnabled(editable);
  p.recurringNote->setVisible(e.RecurringNoteVisible());
  for (QRadioButton* b : p.patterns) b->setEnabled(recurring);
  // The pattern panels are hidden, not just disabled, while the event does not recur.
  p.panels->setVisible(recurring);
  p.range->setEnabled(recurring);
  for (QGroupBox* frame : {p.patternFrame, p.rangeFrame, p.exceptFrame}) frame->setEnabled(recurring);
  p.recurDate->setEnabled(recurring);
  p.recurTimes->setVisible(r.RecurTimesShown());
  p.occurences->setVisible(r.RecurTimesShown());
  p.recurEnd->setVisible(r.RecurEndShown());
  p.exceptEnd->setEnabled(r.ExceptEndEnabled());
  p.exceptEndLabel->setEnabled(r.ExceptEndEnabled());
  // Remove also depends on whether a row of the exception list is selected.
  p.exceptRemove->setEnabled(r.RemoveEnabled(!p.exceptList->selectedItems().isEmpty()));
}

void EventEditorView::PointAtRefusal() {
  Parts& p = *p_;
  const auto& pointer = p.editor.pointer();
  // Nothing happens when the editor holds no pointer.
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
      // A recurrence pointer that names no recurrence control falls back to the day-interval box.
      switch (pointer->recurrence.value_or(RecurrenceControl::DayEvery)) {
        case RecurrenceControl::DayEvery: target = p.dayEvery; break;
        case RecurrenceControl::WeeklyEvery: target = p.weeklyEvery; break;
        // The weekday pointer always lands on the first box, index 0.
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

void EventEditorView::PickColour(bool name) {
  // Inputs are read first, because the ShowState after the choice would otherwise undo edits in
  // other controls. A cancelled dialog returns an invalid colour, which leaves the swatch
  // unchanged.
  ReadInputs();
  EventDetails& d = p_->editor.details;
  std::int32_t& colour = name ? d.nameColor : d.textColor;
  const QColor chosen = QColorDialog::getColor(ToQColor(colour), this);
  if (!chosen.isValid()) return;
  colour = static_cast<std::int32_t>(FromQColor(chosen));
  ShowState();
}

void EventEditorView::ImportDescription() {
  Parts& p = *p_;
  FileChoice choice;
  choice.filter = kImportFilter;
  // The chooser starts in the program's folder. Cancelling, or an empty path, changes nothing.
  choice.initialFolder = p.context.app.AppFolder;
  choice.mustExist = true;
  const std::optional<std::string> path = p.context.host().ChooseFile(choice);
  if (!path || path->empty()) return;
  // Works on the box's current text and writes the result straight back into the box. The editor
  // receives it at the next ReadInputs; on failure, the helper has already shown its message and
  // the text stays as it was.
  if (const auto text = qc::ImportDescription(S(p.description->toPlainText()), *path, p.context.host()))
    p.description->setPlainText(Q(*text));
}

void EventEditorView::Command(int which) {
  Parts& p = *p_;
  switch (which) {
    case 0:  // New
      // Every editor command is preceded by ReadInputs, so its checks see what the person typed.
      ReadInputs();
      p.editor.New();
      // New changes the editor's state, so the widgets are refreshed from it. Copy To does no
      // refresh and leaves the widgets as they are.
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
        // Set before accept, because savedEventId reports an id only when this flag is on.
        p.closedByOk = true;
        accept();
      } else {
        PointAtRefusal();
      }
      break;
    case 3:
      // Cancel reads no inputs, so nothing typed reaches the editor.
      reject();
      break;
    default:
      // Index 4, and any other index, opens the window's help topic.
      OpenHelpTopic(p.context.app, p.context.host(), EventEditor::kHelpTopic, &OpenDocument);
      break;
  }
}

}  // namespace qc
