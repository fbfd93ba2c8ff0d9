// The event editor's first two tabs: the event's details and its graphic with a preview.
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <filesystem>

#include "core/paths.h"
#include "core/text.h"
#include "ui/common/qt_controls.h"
#include "ui/event_editor/event_editor_aids.h"
#include "ui/event_editor/qt_event_editor_parts.h"

namespace qc {
namespace {

// A time box whose arrows step as the program's time boxes always have (TimeSpin).
class SpinTimeEdit : public QTimeEdit {
 public:
  using QTimeEdit::QTimeEdit;
  // Only the sign of steps reaches TimeSpin, so a page step moves as far as one arrow press. The
  // section under the cursor picks the part, and any section other than hour or AM/PM counts as
  // minute.
  void stepBy(int steps) override {
    const Section section = currentSection();
    const TimePart part = section == HourSection     ? TimePart::Hour
                          : section == AmPmSection ? TimePart::AmPm
                                                   : TimePart::Minute;
    const QTime now = time();
    const SpunTime t = TimeSpin(now.hour(), now.minute(), part, steps > 0 ? 1 : -1);
    // Seconds are dropped: the new time is built from TimeSpin's hour and minute alone.
    setTime(QTime(t.hour, t.minute));
    // The section is selected again so repeated presses keep stepping the same part; with no
    // section current the minute is selected, matching the part TimeSpin was given.
    setSelectedSection(section == NoSection ? MinuteSection : section);
  }

 protected:
  // Both arrows are always enabled, so the widget's own limits never block a step at either end of
  // the day; the result is whatever TimeSpin returns.
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

}  // namespace

// The date box accepts years 100 through 9999 and shows the user's short date format. It is
// created without a parent, so it belongs to whichever layout or widget the caller adds it to.
QDateEdit* DateBox(const std::string& format) {
  auto* box = new QDateEdit;
  box->setCalendarPopup(true);
  box->setMinimumDate(QDate(100, 1, 1));
  box->setMaximumDate(QDate(9999, 12, 31));
  ApplyShortDateFormat(box, format);
  return box;
}

// The object name lets the box be found by name; maxLength caps how many characters can be typed.
QLineEdit* LineBox(const char* name, int maxLength) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  box->setMaxLength(maxLength);
  return box;
}

// Builds the details tab into the fields of p_. Most boxes are read back later, but the colour and
// start-time checkboxes call the editor at once, because its setters change other fields as well.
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

  // The name flag picks which of the editor's two default-colour setters, and which colour for
  // PickColour, this row controls. The widget pointers are references, so each call fills its own
  // fields in Parts.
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
      // loading stops the handler while the form is being filled. Otherwise the boxes are read
      // into the editor first, then the setter runs (ticking resets the colour to the preference
      // default), then ShowState puts that colour on screen.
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
  // A ClockHours value of 24 gives a 24-hour display; any other value gives 12-hour with an am/pm
  // marker.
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
  // This goes through the editor because SetUseStartTime also clears useEndTime when start is
  // turned off, and ShowState shows that cleared box.
  connect(p.useStart, &QCheckBox::toggled, this, [this](bool on) {
    if (p_->loading) return;
    ReadInputs();
    p_->editor.SetUseStartTime(on);
    ShowState();
    if (on) p_->startTime->setFocus();
  });
  // The end checkbox changes no other field, so only the enabling is refreshed; its value is read
  // with the other inputs later.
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
  // Row 9, the description, takes any extra height the tab gets.
  grid->setRowStretch(9, 1);
  return tab;
}

// Builds the graphic tab. The checkbox and the Clear button act at once, refreshing the preview
// and the enabling; the other boxes are read later.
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
  // The list holds the tab's controls except the Display Graphic checkbox and the Clear button.
  p.graphicControls = {fileLabel, p.graphicFile, p.browse, alignLabel, p.alignment, urlLabel,
                       p.graphicUrl, popupLabel, p.graphicPopup, p.scrolling, p.preview};
  connect(p.displayGraphic, &QCheckBox::toggled, this, [this](bool on) {
    if (p_->loading) return;
    ApplyEnabling();
    PreviewGraphic();
    (void)on;
  });
  connect(p.browse, &QPushButton::clicked, this, [this] { BrowseGraphic(); });
  // Clear empties only the text box; the editor's stored graphic path is not touched here.
  connect(p.clear, &QPushButton::clicked, this, [this] {
    p_->graphicFile->clear();
    PreviewGraphic();
    ApplyEnabling();
  });
  return tab;
}

// A running movie is stopped and deleted later rather than at once, since the label may still be
// using it while this handler runs.
void EventEditorView::PreviewGraphic() {
  Parts& p = *p_;
  if (p.movie) {
    p.movie->stop();
    p.movie->deleteLater();
    p.movie = nullptr;
  }
  p.preview->clear();
  // With the checkbox off, the preview stays empty.
  if (!p.displayGraphic->isChecked()) return;
  const std::string path = S(p.graphicFile->text());
  if (path.empty() || !CheckGraphicForPreview(path, p.context.host())) return;
  // The target area is held between 1 and 4000 pixels on each side, so scaling never aims at a
  // zero or huge size.
  const QSize area = p.preview->contentsRect().size().boundedTo(QSize(4000, 4000)).expandedTo(QSize(1, 1));
  // The file is treated as a GIF by its extension alone, in any case, and played as an animation;
  // any other file is loaded as a still picture.
  if (QFileInfo(Q(path)).suffix().compare("gif", Qt::CaseInsensitive) == 0) {
    auto* movie = new QMovie(Q(path), QByteArray(), this);
    // Jumping to frame 0 makes the first image available, so its size can be measured before the
    // movie starts.
    if (!movie->isValid() || !movie->jumpToFrame(0)) {
      delete movie;
      ReportUnreadablePreview(path, p.context.host());
      return;
    }
    const QSize size = movie->currentImage().size();
    // Only pictures larger than the area are shrunk, keeping their shape; smaller ones show at
    // their own size. An 800×600 image in a 240×160 area becomes 213×160.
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

// The inputs are read first so the editor's browse starts from the path now shown. The text box is
// updated only when a file was picked.
void EventEditorView::BrowseGraphic() {
  ReadInputs();
  if (!p_->editor.BrowseGraphic()) return;
  p_->graphicFile->setText(Q(p_->editor.details.graphic));
  PreviewGraphic();
  ApplyEnabling();
}

}  // namespace qc
