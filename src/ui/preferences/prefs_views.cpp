/*
 * Builds the Qt windows for the preferences: the tabbed calendar preferences window, the small
 * windows it opens, the FTP advanced window, the new-template prompt and the user options window.
 * Each window pairs its widgets with a logic object that holds the editable values. The widgets
 * are filled from that object when built and written back to it in accept(), and the logic's Ok
 * decides whether the window closes or which control gets the focus. The small calendar windows
 * edit the working copy held by the main window's logic, so the main window refreshes its previews
 * and labels after each one returns. Controls are found by object name, both through the
 * name-keyed maps in Parts and through FocusNamed, so an object name is also the key the logic
 * outcomes use for the focus.
 */
#include "ui/preferences/prefs_views.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/paths.h"
#include "project/context.h"
#include "ui/preferences/calendar_prefs_window.h"
#include "ui/preferences/calendar_prefs_subwindows.h"
#include "ui/preferences/ftp_prefs.h"
#include "ui/common/help_topics.h"
#include "ui/preferences/template_window.h"
#include "ui/preferences/user_prefs_window.h"
#include "ui/common/qt_controls.h"
#include "ui/common/qt_open_document.h"

namespace qc {
namespace {

// Conversions between std::string and QString; both directions use UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// The object name is what FocusNamed and the Parts maps look the box up by; maxLength limits
// typing to that many QString characters.
QLineEdit* Edit(QWidget* parent, const char* name, const std::string& text, int maxLength) {
  auto* edit = new QLineEdit(Q(text), parent);
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  return edit;
}

// A check box with an object name and an initial state.
QCheckBox* Check(QWidget* parent, const char* name, const char* text, bool checked) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setChecked(checked);
  return box;
}

// A combo box filled with items, starting at index.
QComboBox* List(QWidget* parent, const char* name, const QStringList& items, int index) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItems(items);
  combo->setCurrentIndex(index);
  return combo;
}

// A push button with an object name.
QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

// OK and Cancel at the bottom right of a window, and Help when it has a help topic (the
// calendar preferences window it was opened from shows the page).
QDialogButtonBox* OkCancel(QDialog* dialog, const char* helpTopic = nullptr,
                           const char* cancelText = "&Cancel") {
  auto* box = new QDialogButtonBox(dialog);
  // The Ok role emits accepted, which reaches the dialog's accept() override, so each window's own
  // validation runs when OK is pressed.
  box->addButton(QDialogButtonBox::Ok)->setObjectName("Command1");
  auto* cancel = box->addButton(cancelText, QDialogButtonBox::RejectRole);
  cancel->setObjectName("Command2");
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  if (helpTopic) {
    QPushButton* help = box->addButton("Help", QDialogButtonBox::HelpRole);
    help->setObjectName("SSCommand13");
    // helpTopic is captured as a raw pointer and read on each click, so callers pass string
    // literals. The click does nothing unless the dialog's parent is a CalendarPrefsWindow.
    QObject::connect(help, &QPushButton::clicked, dialog, [dialog, helpTopic] {
      if (auto* prefs = qobject_cast<CalendarPrefsWindow*>(dialog->parentWidget()))
        prefs->OpenHelp(helpTopic);
    });
  }
  return box;
}

// Focuses the named child of window, selecting its text when asked.
void FocusNamed(QWidget* window, const std::string& name, bool select = true) {
  // findChild searches every descendant; when no child has the name, nothing is focused.
  if (auto* widget = window->findChild<QWidget*>(Q(name))) {
    widget->setFocus();
    // Only line edits get their text selected; other widgets are just focused.
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && select) edit->selectAll();
  }
}

// A colour sample that opens the colour chooser when clicked.
class Swatch : public QPushButton {
 public:
  // A fixed 36 by 20 button whose colour comes from its style sheet.
  Swatch(QWidget* parent, const char* name) : QPushButton(parent) {
    setObjectName(name);
    setFixedSize(36, 20);
  }
  // Replaces the whole style sheet on each call, so the border is restated every time.
  void SetColour(std::int32_t colour) {
    setStyleSheet(QString("background-color: %1; border: 1px solid #444;")
                      .arg(ToQColor(colour).name()));
  }
};

// A small picture of one page kind in the calendar's colours; a click on an element selects
// its colour object.
class PreviewPane : public QWidget {
 public:
  // Which page kind this pane draws.
  enum class Kind { Monthly, Scrolling, Daily };
  // prefs must outlive the pane. Each paint reads the working copy again, so colour edits appear
  // after update() is called.
  PreviewPane(QWidget* parent, Kind kind, const CalendarPrefsDialog& prefs,
              std::function<void(PreviewElement)> clicked)
      : QWidget(parent), kind_(kind), prefs_(prefs), clicked_(std::move(clicked)) {
    setMinimumSize(200, 165);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Hit areas are rebuilt on every paint because their rectangles depend on the current width
    // and height; clicks use the areas from the last paint.
    areas_.clear();
    QPainter painter(this);
    const CalendarPreferences& p = prefs_.copy().prefs;
    painter.fillRect(rect(), ToQColor(p.BodyBackgroundColor));
    // Maps the kind to graphic element 0, 1 or 2 for GraphicShown. An empty name or a file that
    // does not load leaves just the background colour.
    const QString picture = Q(prefs_.GraphicShown(kind_ == Kind::Monthly   ? 0
                                                  : kind_ == Kind::Scrolling ? 1
                                                                             : 2));
    if (!picture.isEmpty()) {
      const QPixmap tile(picture);
      if (!tile.isNull()) painter.drawTiledPixmap(rect(), tile);
    }
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setPointSize(8);
    painter.setFont(font);
    Text(painter, QRect(6, 4, width() - 12, 16), "Calendar Title", p.CalendarTitleColor,
         PreviewElement::Title, true);
    if (kind_ == Kind::Monthly) {
      // With the minimum size 200 by 165: cellW = (200 - 12) / 7 = 26 and cellH = (165 - 24 - 14 -
      // 20) / 2 = 53.
      const int columns = 7, cellW = (width() - 12) / columns, top = 24, headerH = 14,
                cellH = (height() - top - headerH - 20) / 2;
      // Any value other than 2 starts the week on weekday 1.
      const int firstDay = p.FirstDayOfWeek == 2 ? 2 : 1;
      for (int c = 0; c < columns; ++c) {
        // Worked example: firstDay 2 and column 6 give (1 + 6) % 7 + 1 = 1, so the last column is
        // weekday 1 and is drawn as a weekend.
        const int weekday = (firstDay - 1 + c) % 7 + 1;
        const bool weekend = weekday == 1 || weekday == 7;
        const QRect header(6 + c * cellW, top, cellW, headerH);
        Cell(painter, header, weekend ? p.WeekendHeaderBackColor : p.WeekdayHeaderBackColor,
             weekend ? p.WeekendHeaderBackTransparent : p.WeekdayHeaderBackTransparent);
        // The header shows the first three characters of the calendar's own weekday text.
        Text(painter, header, Q(p.WeekdayText[static_cast<std::size_t>(weekday)]).left(3),
             weekend ? p.WeekendHeaderColor : p.WeekdayHeaderColor,
             weekend ? PreviewElement::WeekendHeader : PreviewElement::WeekdayHeader, true);
        for (int r = 0; r < 2; ++r) {
          const QRect cell(6 + c * cellW, top + headerH + r * cellH, cellW, cellH);
          Cell(painter, cell, weekend ? p.WeekendDateBackColor : p.WeekdayDateBackColor,
               weekend ? p.WeekendDateBackTransparent : p.WeekdayDateBackTransparent);
          // The cell's area is added before the texts drawn inside it, so mousePressEvent, which
          // scans backwards, finds those texts first.
          areas_.push_back({cell, weekend ? PreviewElement::WeekendDay : PreviewElement::WeekdayDay});
          // Day numbers run from 1 to 14 in column order, whatever the first day of the week.
          const int day = r * 7 + c + 1;
          Text(painter, cell.adjusted(2, 1, -2, -cellH / 2), QString::number(day),
               weekend ? p.WeekendDateColor : p.WeekdayDateColor,
               weekend ? PreviewElement::WeekendDay : PreviewElement::WeekdayDay, false,
               p.CalendarDayRight ? Qt::AlignRight : Qt::AlignLeft);
          // Day 3 always carries the sample event name in the lower half of its cell.
          if (day == 3)
            Text(painter, cell.adjusted(2, cellH / 2, -2, 0), "Race", p.DefEventNameColor,
                 PreviewElement::EventName, false, Qt::AlignLeft);
        }
      }
      Text(painter, QRect(6, height() - 18, width() - 12, 14), "Date texts", p.DateTextsColor,
           PreviewElement::DateTexts, false);
    } else {
      // Scrolling draws two sample entries 50 pixels apart; Daily breaks after the first.
      int y = 24;
      for (int i = 0; i < 2; ++i) {
        Text(painter, QRect(6, y, width() - 12, 14), "Monday, 4 March", p.DateTextsColor,
             PreviewElement::DateTexts, true, Qt::AlignLeft);
        Text(painter, QRect(12, y + 16, width() - 18, 14), "Regatta", p.DefEventNameColor,
             PreviewElement::EventName, true, Qt::AlignLeft);
        Text(painter, QRect(12, y + 32, width() - 18, 14), "Details of the event",
             p.DefEventTextColor, PreviewElement::EventText, false, Qt::AlignLeft);
        y += 50;
        if (kind_ == Kind::Daily) break;
      }
      // The link sample is drawn with clickable false, so clicking it selects nothing.
      Text(painter, QRect(6, height() - 18, width() - 12, 14), "Link", p.BodyLinkColor,
           PreviewElement::EventText, false, Qt::AlignLeft, false);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The last drawn element on top wins.
    for (auto it = areas_.rbegin(); it != areas_.rend(); ++it)
      if (it->first.contains(event->position().toPoint())) {
        clicked_(it->second);
        return;
      }
  }

 private:
  // A transparent cell skips the fill but still gets its light border.
  void Cell(QPainter& painter, const QRect& r, std::int32_t colour, bool transparent) {
    if (!transparent) painter.fillRect(r, ToQColor(colour));
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
  // The hit area recorded is the drawn text's bounding rectangle, not the whole rectangle r, so
  // clicks beside the text fall through to an earlier area.
  void Text(QPainter& painter, const QRect& r, const QString& text, std::int32_t colour,
            PreviewElement element, bool bold, int align = Qt::AlignHCenter, bool clickable = true) {
    QFont font = painter.font();
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(ToQColor(colour));
    painter.drawText(r, align | Qt::AlignVCenter, text);
    if (clickable) areas_.push_back({painter.boundingRect(r, align | Qt::AlignVCenter, text), element});
  }
  // Which page kind this pane draws.
  Kind kind_;
  // The preferences logic whose working copy and graphics each paint reads.
  const CalendarPrefsDialog& prefs_;
  // Called with the clicked element; the main window uses it to choose the colour object.
  std::function<void(PreviewElement)> clicked_;
  // Hit areas from the last paint, in drawing order.
  std::vector<std::pair<QRect, PreviewElement>> areas_;
};

// ---- the small windows -------------------------------------------------------------------

class AdvancedHtmlWindow : public QDialog {
 public:
  // Advanced HTML options with every control laid out by hand. The boolean settings map to list
  // indexes 0 and 1, and the include-file area swaps the header and footer through one set of
  // widgets.
  AdvancedHtmlWindow(QWidget* parent, Context& context, PrefsWorkingCopy& copy)
      : QDialog(parent), context_(context), copy_(copy), logic_(copy) {
    setObjectName("prefHTML");
    setWindowTitle("Advanced HTML Preferences");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    characters_ = Edit(this, "Text1", logic_.charactersText, 4);
    scrolling_ = Edit(this, "Text2", logic_.scrollingWidthText, 6);
    view_ = Edit(this, "Text3", logic_.viewWidthText, 6);
    const auto row = [&](int r, const char* before, QLineEdit* edit, const char* after) {
      form->addWidget(new QLabel(before, this), r, 0);
      edit->setMaximumWidth(60);
      form->addWidget(edit, r, 1);
      form->addWidget(new QLabel(after, this), r, 2);
    };
    row(0, "Display", characters_, "characters per event description on scrolling month pages.");
    row(1, "Daily and scrolling month pages should be", scrolling_, "pixels wide.");
    row(2, "Monthly calendar view pages should be", view_, "pixels wide.");
    form->addWidget(new QLabel("A setting of '0' will cause the width to be 100%", this), 3, 0, 1, 3);
    layout->addLayout(form);
    graphic_ = Check(this, "Check1",
                     "Display event graphics on scrolling month page, as well as on event page.",
                     logic_.eventGraphicCheck);
    prevNext_ = Check(this, "Check2", "Display 'Previous / Next' links on event pages.",
                      logic_.prevNextCheck);
    layout->addWidget(graphic_);
    layout->addWidget(prevNext_);
    auto* lists = new QFormLayout;
    // Index 1 means Right, which accept() stores as datesRight.
    align_ = List(this, "Combo3", {"Left", "Right"}, logic_.datesRight ? 1 : 0);
    font_ = List(this, "Combo2",
                 {"Arial (Helvetica, Sans Serif, etc.)", "Times (Times New Roman, Serif, etc.)"},
                 logic_.timesFont ? 1 : 0);
    lists->addRow("Align monthly calendar dates", align_);
    lists->addRow("Generate Calendar Pages Using This Font:", font_);
    layout->addLayout(lists);
    auto* days = new QGroupBox(" Calendar Day Options ", this);
    auto* daysLayout = new QFormLayout(days);
    saturday_ = Check(days, "SSCheck1", "Include Saturday on calendar HTML pages.", logic_.saturdayCheck);
    sunday_ = Check(days, "SSCheck2", "Include Sunday on calendar HTML pages.", logic_.sundayCheck);
    // Index 1 selects WeekdayText[2] and is stored as mondayFirst.
    first_ = List(days, "Combo4", {Q(copy.prefs.WeekdayText[1]), Q(copy.prefs.WeekdayText[2])},
                  logic_.mondayFirst ? 1 : 0);
    daysLayout->addRow(saturday_);
    daysLayout->addRow(sunday_);
    daysLayout->addRow("First Day of Week", first_);
    layout->addWidget(days);
    auto* include = new QGroupBox(" Include HTML Options ", this);
    auto* includeLayout = new QGridLayout(include);
    element_ = List(include, "Combo1", {"Included Header", "Included Footer"}, 0);
    file_ = Edit(include, "IncludeFile", "", 255);
    file_->setReadOnly(true);
    auto* browse = Button(include, "SSCommand1", "&Browse...");
    clear_ = Button(include, "SSCommand2", "C&lear");
    monthly_ = Check(include, "IncludeMonthlyCheck", "Monthly Calendar Pages.", false);
    scrollingPages_ = Check(include, "IncludeScrollingCheck", "Monthly Scrolling Pages", false);
    daily_ = Check(include, "IncludeDailyCheck", "Daily Event Pages", false);
    includeLayout->addWidget(new QLabel("Include Element:", include), 0, 0);
    includeLayout->addWidget(element_, 0, 1, 1, 2);
    includeLayout->addWidget(new QLabel("Included File (HTML, ASP, etc..):", include), 1, 0);
    includeLayout->addWidget(file_, 1, 1, 1, 2);
    includeLayout->addWidget(browse, 2, 1);
    includeLayout->addWidget(clear_, 2, 2);
    includeLayout->addWidget(new QLabel("Include on:", include), 3, 0);
    includeLayout->addWidget(monthly_, 3, 1);
    includeLayout->addWidget(scrollingPages_, 4, 1);
    includeLayout->addWidget(daily_, 5, 1);
    layout->addWidget(include);
    layout->addWidget(OkCancel(this, "3001"));
    // The first fill runs before the signals are connected, so it does not trigger Take.
    ShowElement();
    connect(element_, &QComboBox::currentIndexChanged, this, [this](int index) {
      // Take before the switch keeps the edits to the element being left; ShowElement would
      // otherwise overwrite them.
      Take();
      logic_.ShowElement(index == 1);
      ShowElement();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
      // Taking first keeps the checks ticked before browsing from being reset by the refresh.
      Take();
      logic_.Browse(context_.host(), context_.app.AppFolder);
      ShowElement();
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
      // Clear works on the logic object; ShowElement then refreshes the file box and the Clear
      // button.
      logic_.Clear();
      ShowElement();
    });
  }
  void accept() override {
    // Every control is copied into the logic object before Ok, because Ok checks only the logic
    // object's values.
    Take();
    logic_.charactersText = S(characters_->text());
    logic_.scrollingWidthText = S(scrolling_->text());
    logic_.viewWidthText = S(view_->text());
    logic_.eventGraphicCheck = graphic_->isChecked();
    logic_.prevNextCheck = prevNext_->isChecked();
    logic_.datesRight = align_->currentIndex() == 1;
    logic_.timesFont = font_->currentIndex() == 1;
    logic_.saturdayCheck = saturday_->isChecked();
    logic_.sundayCheck = sunday_->isChecked();
    logic_.mondayFirst = first_->currentIndex() == 1;
    const DialogOutcome outcome = logic_.Ok(context_.host(), copy_);
    if (!outcome.closed) {
      // The include area is shown again before the focus moves, in case the refusal concerns the
      // include element.
      ShowElement();
      // The outcome names the control to focus by object name.
      FocusNamed(this, outcome.focus);
      return;
    }
    QDialog::accept();
  }

 private:
  // Copies the include area from the widgets into the logic object; it is the reverse of
  // ShowElement.
  void Take() {
    logic_.includeFile = S(file_->text());
    logic_.monthlyCheck = monthly_->isChecked();
    logic_.scrollingCheck = scrollingPages_->isChecked();
    logic_.dailyCheck = daily_->isChecked();
  }
  void ShowElement() {
    // Blocks currentIndexChanged so setting the index does not rerun the switch handler, which
    // would call Take and ShowElement again.
    const QSignalBlocker block(element_);
    element_->setCurrentIndex(logic_.showingFooter() ? 1 : 0);
    file_->setText(Q(logic_.includeFile));
    clear_->setEnabled(logic_.clearEnabled());
    monthly_->setChecked(logic_.monthlyCheck);
    scrollingPages_->setChecked(logic_.scrollingCheck);
    daily_->setChecked(logic_.dailyCheck);
  }
  Context& context_;
  PrefsWorkingCopy& copy_;
  AdvancedHtmlDialog logic_;
  QLineEdit *characters_, *scrolling_, *view_, *file_;
  QCheckBox *graphic_, *prevNext_, *saturday_, *sunday_, *monthly_, *scrollingPages_, *daily_;
  QComboBox *align_, *font_, *first_, *element_;
  QPushButton* clear_;
};

class MetaTagWindow : public QDialog {
 public:
  // Two plain-text boxes for the page description and keywords, filled from the logic object.
  MetaTagWindow(QWidget* parent, PrefsWorkingCopy& copy) : QDialog(parent), copy_(copy), logic_(copy) {
    setObjectName("prefMETA");
    setWindowTitle("Meta Tag");
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Meta Tag Information", this);
    auto* inner = new QVBoxLayout(frame);
    description_ = new QPlainTextEdit(Q(logic_.description), frame);
    description_->setObjectName("Text10");
    keywords_ = new QPlainTextEdit(Q(logic_.keywords), frame);
    keywords_->setObjectName("Text11");
    inner->addWidget(new QLabel("Description (1000 character max):", frame));
    inner->addWidget(description_);
    inner->addWidget(new QLabel("Keywords (separate each with a comma - 1000 character max.):", frame));
    inner->addWidget(keywords_);
    layout->addWidget(frame);
    layout->addWidget(OkCancel(this, "2000"));
    resize(460, 360);
  }
  void accept() override {
    // Both texts are cut to 1000 QString characters, the limit the labels state, before they reach
    // the logic object.
    logic_.description = S(description_->toPlainText().left(1000));
    logic_.keywords = S(keywords_->toPlainText().left(1000));
    // The result of Ok is not inspected, so OK always closes this window.
    logic_.Ok(copy_);
    QDialog::accept();
  }

 private:
  PrefsWorkingCopy& copy_;
  MetaTagDialog logic_;
  QPlainTextEdit *description_, *keywords_;
};

// Slot 0 is empty so month numbers 1 to 12 index directly. These English names only label the
// rows; the editable texts stand beside them.
const char* const kMonthNames[] = {"",     "January", "February",  "March",   "April",
                                   "May",  "June",    "July",      "August",  "September",
                                   "October", "November", "December"};
// Slot 0 is empty so day numbers 1 to 7 index directly; index 1 is Sunday.
const char* const kDayNames[] = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                 "Friday", "Saturday"};

class InternationalWindow : public QDialog {
 public:
  // Twelve rows of long and short month names, seven day names and four element texts, each box
  // filled from the logic object.
  InternationalWindow(QWidget* parent, Context& context, PrefsWorkingCopy& copy)
      : QDialog(parent), context_(context), copy_(copy), logic_(copy) {
    setObjectName("PrefInternational");
    setWindowTitle(" International Language Preferences");
    auto* layout = new QHBoxLayout(this);
    auto* months = new QGroupBox("Month Name Text (Long & Short)", this);
    auto* monthGrid = new QGridLayout(months);
    // The arrays are indexed by month number; slot 0 stays null.
    for (int m = 1; m <= 12; ++m) {
      monthGrid->addWidget(new QLabel(QString(kMonthNames[m]) + " :", months), m, 0);
      long_[m] = Edit(months, ("MonthLong" + std::to_string(m)).c_str(), logic_.monthLong[m], 25);
      short_[m] = Edit(months, ("MonthShort" + std::to_string(m)).c_str(), logic_.monthShort[m], 12);
      monthGrid->addWidget(long_[m], m, 1);
      monthGrid->addWidget(short_[m], m, 2);
    }
    layout->addWidget(months);
    auto* right = new QVBoxLayout;
    auto* days = new QGroupBox("Day Name Text", this);
    auto* dayForm = new QFormLayout(days);
    for (int d = 1; d <= 7; ++d) {
      day_[d] = Edit(days, ("DayText" + std::to_string(d)).c_str(), logic_.dayText[d], 25);
      dayForm->addRow(QString(kDayNames[d]) + " :", day_[d]);
    }
    right->addWidget(days);
    auto* misc = new QGroupBox("Misc. Calendar Element Text", this);
    auto* miscForm = new QFormLayout(misc);
    time_ = Edit(misc, "TimeText", logic_.timeText, 25);
    location_ = Edit(misc, "LocationText", logic_.locationText, 25);
    additional_ = Edit(misc, "AdditionalText", logic_.additionalText, 45);
    more_ = Edit(misc, "MoreDetails", logic_.moreDetails, 45);
    miscForm->addRow("Time :", time_);
    miscForm->addRow("Location :", location_);
    miscForm->addRow("Additional Events :", additional_);
    miscForm->addRow("More Details :", more_);
    right->addWidget(misc);
    right->addStretch();
    right->addWidget(OkCancel(this, "3002"));
    layout->addLayout(right);
  }
  void accept() override {
    // Every box is copied into the logic object before Ok checks it.
    for (int m = 1; m <= 12; ++m) {
      logic_.monthLong[m] = S(long_[m]->text());
      logic_.monthShort[m] = S(short_[m]->text());
    }
    for (int d = 1; d <= 7; ++d) logic_.dayText[d] = S(day_[d]->text());
    logic_.timeText = S(time_->text());
    logic_.locationText = S(location_->text());
    logic_.additionalText = S(additional_->text());
    logic_.moreDetails = S(more_->text());
    const DialogOutcome outcome = logic_.Ok(context_.host(), copy_);
    // A refusal keeps the window open and focuses the control the outcome names.
    if (!outcome.closed) return FocusNamed(this, outcome.focus);
    QDialog::accept();
  }

 private:
  Context& context_;
  PrefsWorkingCopy& copy_;
  InternationalDialog logic_;
  QLineEdit* long_[13]{};
  QLineEdit* short_[13]{};
  QLineEdit* day_[8]{};
  QLineEdit *time_, *location_, *additional_, *more_;
};

class CalendarLogoWindow : public QDialog {
 public:
  // The logo logic object also receives the host at construction.
  CalendarLogoWindow(QWidget* parent, Context& context, PrefsWorkingCopy& copy)
      : QDialog(parent), context_(context), copy_(copy), logic_(copy, context.host()) {
    setObjectName("CalLogo");
    setWindowTitle(" Calendar Logo");
    auto* layout = new QVBoxLayout(this);
    use_ = Check(this, "CalLogoCheck", "Use Calendar Logo On Calendar Pages", logic_.useLogo);
    layout->addWidget(use_);
    auto* form = new QGridLayout;
    file_ = Edit(this, "Text1", logic_.fileName, 255);
    file_->setReadOnly(true);
    browse_ = Button(this, "BrowseButton", "&Browse");
    url_ = Edit(this, "Text2", logic_.url, 100);
    text_ = Edit(this, "Text3", logic_.text, 100);
    align_ = List(this, "Combo1", {"Top Left", "Top Center", "Top Right"}, logic_.alignment);
    form->addWidget(new QLabel("File Name:", this), 0, 0);
    form->addWidget(file_, 0, 1);
    form->addWidget(browse_, 0, 2);
    form->addWidget(new QLabel("When Clicked Go To This URL (optional):", this), 1, 0);
    form->addWidget(url_, 1, 1, 1, 2);
    form->addWidget(new QLabel("Mouse Over Pop-up Text (optional):", this), 2, 0);
    form->addWidget(text_, 2, 1, 1, 2);
    form->addWidget(new QLabel("Alignment:", this), 3, 0);
    form->addWidget(align_, 3, 1);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this, "2000"));
    // The first Enable runs before the toggle is connected, so the fields start out matching the
    // stored useLogo.
    Enable();
    connect(use_, &QCheckBox::toggled, this, [this](bool on) {
      // The new state goes into the logic object before Enable asks fieldsEnabled.
      logic_.useLogo = on;
      Enable();
    });
    connect(browse_, &QPushButton::clicked, this, [this] {
      // The file box is read-only, so Browse is the only way the file name changes; the box is
      // then refreshed from the logic object.
      logic_.Browse(context_.host(), context_.app.AppFolder);
      file_->setText(Q(logic_.fileName));
    });
    resize(560, sizeHint().height());
  }
  void accept() override {
    // useLogo is read again here even though the toggle handler already keeps it current.
    logic_.useLogo = use_->isChecked();
    logic_.url = S(url_->text());
    logic_.text = S(text_->text());
    // The index follows the list order: 0 Top Left, 1 Top Center, 2 Top Right.
    logic_.alignment = align_->currentIndex();
    const DialogOutcome outcome = logic_.Ok(context_.host(), copy_);
    if (!outcome.closed) return FocusNamed(this, outcome.focus);
    QDialog::accept();
  }

 private:
  void Enable() {
    for (QWidget* w : std::initializer_list<QWidget*>{file_, browse_, url_, text_, align_})
      w->setEnabled(logic_.fieldsEnabled());
  }
  Context& context_;
  PrefsWorkingCopy& copy_;
  CalendarLogoDialog logic_;
  QCheckBox* use_;
  QLineEdit *file_, *url_, *text_;
  QPushButton* browse_;
  QComboBox* align_;
};

class FtpAdvancedWindow : public QDialog {
 public:
  // Edits the FtpValues it is given through its own logic object; the calendar window passes its
  // working copy's FTP values.
  FtpAdvancedWindow(QWidget* parent, Context& context, FtpValues& values)
      : QDialog(parent), context_(context), values_(values), logic_(values) {
    setObjectName("PrefFTP");
    setWindowTitle(logic_.caption());
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Remote Publishing Advanced Settings", this);
    auto* grid = new QGridLayout(frame);
    retry_ = Edit(frame, "FTPRetry", logic_.retryText, 2);
    wait_ = Edit(frame, "FTPRetryWait", logic_.retryWaitText, 2);
    timeout_ = Edit(frame, "FTPTimeout", logic_.timeoutText, 2);
    port_ = Edit(frame, "FTPPort", logic_.portText, 4);
    // The four number boxes are kept narrow; their max lengths of 2 or 4 limit what can be typed.
    for (QLineEdit* e : {retry_, wait_, timeout_, port_}) e->setMaximumWidth(50);
    auto* retryRow = new QHBoxLayout;
    retryRow->addWidget(new QLabel("Retry to connect ", frame));
    retryRow->addWidget(retry_);
    retryRow->addWidget(new QLabel("times and wait", frame));
    retryRow->addWidget(wait_);
    retryRow->addWidget(new QLabel("seconds between retry attempts", frame));
    retryRow->addStretch();
    grid->addLayout(retryRow, 0, 0, 1, 2);
    auto* timeoutRow = new QHBoxLayout;
    timeoutRow->addWidget(new QLabel("Timeout in", frame));
    timeoutRow->addWidget(timeout_);
    timeoutRow->addWidget(new QLabel("seconds", frame));
    timeoutRow->addStretch();
    timeoutRow->addWidget(new QLabel("Remote server port:", frame));
    timeoutRow->addWidget(port_);
    grid->addLayout(timeoutRow, 1, 0, 1, 2);
    passive_ = Check(frame, "PassiveCheck", "Use Passive Transfer Mode", logic_.passiveCheck);
    grid->addWidget(passive_, 2, 0);
    layout->addWidget(frame);
    auto* updating = new QGroupBox(" Updating Options ", this);
    auto* up = new QVBoxLayout(updating);
    // Index 1 means calendar files only, and the delete caption depends on that choice.
    files_ = List(updating, "Combo3", {FtpAdvancedDialog::kAllFiles, FtpAdvancedDialog::kCalendarFiles},
                  logic_.calendarFilesOnly ? 1 : 0);
    delete_ = Check(updating, "DeleteCheck", logic_.deleteCaption(), logic_.deleteCheck);
    update_ = Check(updating, "UpdateCheck", "Update remote files only if local version has changed",
                    logic_.updateCheck);
    criteria_ = List(updating, "Combo1", {FtpAdvancedDialog::kSizeOnly, FtpAdvancedDialog::kSizeAndDate},
                     logic_.sizeOnly ? 0 : 1);
    offset_ = Edit(updating, "FTPRemoteOffset", logic_.offsetText, 3);
    offset_->setMaximumWidth(40);
    // Index 0 means the remote zone is later.
    direction_ = List(updating, "Combo5", {"later", "earlier"}, logic_.offsetLater ? 0 : 1);
    up->addWidget(files_);
    up->addWidget(delete_);
    up->addWidget(update_);
    up->addWidget(criteria_);
    auto* offsetRow = new QHBoxLayout;
    labels_[0] = new QLabel("Remote timezone is ", updating);
    labels_[1] = new QLabel("hours", updating);
    labels_[2] = new QLabel("than my system.", updating);
    offsetRow->addWidget(labels_[0]);
    offsetRow->addWidget(offset_);
    offsetRow->addWidget(labels_[1]);
    offsetRow->addWidget(direction_);
    offsetRow->addWidget(labels_[2]);
    offsetRow->addStretch();
    up->addLayout(offsetRow);
    layout->addWidget(updating);
    auto* security = new QGroupBox(" Server Checks and Key File ", this);
    auto* sGrid = new QGridLayout(security);
    skip_ = Check(security, "SkipVerifyCheck", FtpAdvancedDialog::kSkipCaption,
                  logic_.skipVerificationCheck);
    keyFile_ = Edit(security, "KeyFileText", logic_.keyFileText, 255);
    auto* browse = Button(security, "KeyBrowseButton", "&Browse...");
    sGrid->addWidget(skip_, 0, 0, 1, 3);
    sGrid->addWidget(new QLabel(FtpAdvancedDialog::kKeyFileCaption, security), 1, 0);
    sGrid->addWidget(keyFile_, 1, 1);
    sGrid->addWidget(browse, 1, 2);
    sGrid->setColumnStretch(1, 1);
    layout->addWidget(security);
    connect(browse, &QPushButton::clicked, this, [this] {
      // The current text goes into the logic object first so BrowseKeyFile starts from it; the
      // chooser is given the user's home folder.
      logic_.keyFileText = S(keyFile_->text());
      logic_.BrowseKeyFile(context_.host(), S(QDir::homePath()));
      keyFile_->setText(Q(logic_.keyFileText));
    });
    auto* buttons = OkCancel(this, "6000");
    // The OK button's text is replaced so it gets a mnemonic.
    buttons->button(QDialogButtonBox::Ok)->setText("&OK");
    layout->addWidget(buttons);
    // The first Enable runs before the toggle is connected, so the criteria controls start out
    // matching the stored updateCheck.
    Enable();
    connect(files_, &QComboBox::currentIndexChanged, this, [this](int index) {
      // Stores the choice before asking deleteCaption, so the caption matches the selection at
      // once.
      logic_.calendarFilesOnly = index == 1;
      delete_->setText(logic_.deleteCaption());
    });
    connect(update_, &QCheckBox::toggled, this, [this](bool on) {
      logic_.updateCheck = on;
      Enable();
    });
  }
  void accept() override {
    // Every control is copied into the logic object before Ok.
    logic_.retryText = S(retry_->text());
    logic_.retryWaitText = S(wait_->text());
    logic_.timeoutText = S(timeout_->text());
    logic_.portText = S(port_->text());
    logic_.passiveCheck = passive_->isChecked();
    logic_.calendarFilesOnly = files_->currentIndex() == 1;
    logic_.deleteCheck = delete_->isChecked();
    logic_.updateCheck = update_->isChecked();
    logic_.sizeOnly = criteria_->currentIndex() == 0;
    logic_.offsetText = S(offset_->text());
    logic_.offsetLater = direction_->currentIndex() == 0;
    logic_.skipVerificationCheck = skip_->isChecked();
    logic_.keyFileText = S(keyFile_->text());
    // The result of Ok is not inspected, so OK always closes this window.
    logic_.Ok(values_);
    QDialog::accept();
  }

 private:
  // The comparison criteria, the time offset and its three labels all follow criteriaEnabled,
  // which the update check box feeds.
  void Enable() {
    for (QWidget* w : std::initializer_list<QWidget*>{criteria_, offset_, direction_, labels_[0],
                                                      labels_[1], labels_[2]})
      w->setEnabled(logic_.criteriaEnabled());
  }
  Context& context_;
  FtpValues& values_;
  FtpAdvancedDialog logic_;
  QLineEdit *retry_, *wait_, *timeout_, *port_, *offset_, *keyFile_;
  QCheckBox *passive_, *delete_, *update_, *skip_;
  QComboBox *files_, *criteria_, *direction_;
  QLabel* labels_[3]{};
};

class NewTemplateWindow : public QDialog {
 public:
  // Asks for a name for a template built from the current settings; prefs is the calendar window's
  // logic object, which Ok receives.
  NewTemplateWindow(QWidget* parent, Context& context, CalendarPrefsDialog& prefs)
      : QDialog(parent), context_(context), prefs_(prefs) {
    setObjectName("frmGenTemplate");
    setWindowTitle(logic_.caption());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(logic_.prompt(), this));
    name_ = Edit(this, "Text1", "", 25);
    layout->addWidget(name_);
    auto* buttons = OkCancel(this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    // OK starts disabled and is enabled only by okEnabled after each edit.
    ok_->setEnabled(false);
    ok_->setDefault(true);  // Enter in the name box is OK
    layout->addWidget(buttons);
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
      logic_.SetText(S(text));
      // When the logic object keeps no text although something was typed, the box is cleared so
      // the widget and the logic agree.
      if (logic_.text.empty() && !text.isEmpty()) name_->clear();
      ok_->setEnabled(logic_.okEnabled());
    });
    resize(380, sizeHint().height());
  }
  void accept() override {
    // accept() can be reached without the button, so okEnabled is checked again here.
    if (!logic_.okEnabled()) return;
    // When Ok refuses, the window stays open with the name selected for retyping.
    if (!logic_.Ok(context_, prefs_)) {
      name_->setFocus();
      name_->selectAll();
      return;
    }
    QDialog::accept();
  }

 private:
  Context& context_;
  CalendarPrefsDialog& prefs_;
  NewTemplateDialog logic_;
  QLineEdit* name_;
  QPushButton* ok_;
};

// The notice shown when a template brings monthly graphics; answers "do not show again".
bool MonthGraphicNotice(QWidget* parent) {
  // Built and run on the stack; the check box starts unticked each time.
  QDialog notice(parent);
  notice.setObjectName("MonthGraphicNotice");
  notice.setWindowTitle(" Displaying Monthly Graphics");
  auto* layout = new QVBoxLayout(&notice);
  layout->addWidget(new QLabel("This template has one or more 'Monthly Graphics' defined.", &notice));
  auto* second = new QLabel(
      "In order to display these on your calendar pages, please select the 'Display Optional "
      "Monthly Graphics' option on the 'Graphics Setting' screen.",
      &notice);
  second->setWordWrap(true);
  layout->addWidget(second);
  auto* never = Check(&notice, "NeverCheck", "In the future do not show me this warning", false);
  layout->addWidget(never);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, &notice);
  QObject::connect(box, &QDialogButtonBox::accepted, &notice, &QDialog::accept);
  layout->addWidget(box);
  // Beeps before the notice opens.
  Beep();
  notice.exec();
  // Read after exec() returns; true means the notice should not be shown again.
  return never->isChecked();
}

}  // namespace

// Returns a chooser that opens the colour dialog over parent. A cancelled dialog gives an invalid
// colour and so nullopt, which callers treat as leaving the colour unchanged. parent is captured
// as a raw pointer, so the chooser must not outlive it.
ColourChooser QtColourChooser(QWidget* parent) {
  return [parent](std::int32_t start) -> std::optional<std::int32_t> {
    const QColor chosen = QColorDialog::getColor(ToQColor(start), parent);
    if (!chosen.isValid()) return std::nullopt;
    return static_cast<std::int32_t>(FromQColor(chosen));
  };
}

// ---- the calendar preferences window ------------------------------------------------------

struct CalendarPrefsWindow::Parts {
  // The logic object is built from the same context the window keeps.
  Parts(Context& c) : context(c), logic(c) {}
  Context& context;
  CalendarPrefsDialog logic;
  // The colour dialog by default; SetColourChooser can replace it.
  ColourChooser chooseColour;
  // Set only by a successful accept() and read through repaintBackground().
  bool repaint = false;
  QTabWidget* tabs = nullptr;
  // Widgets registered by the edit, check and list helpers, keyed by object name. operator[] on a
  // name that was never registered inserts and returns a null pointer, so every lookup must spell
  // the name exactly.
  std::map<std::string, QLineEdit*> edits;
  std::map<std::string, QCheckBox*> checks;
  std::map<std::string, QComboBox*> combos;
  QDateEdit* startDate = nullptr;
  Swatch* todayColour = nullptr;
  // One swatch for each body colour index 0 to kBodyColours - 1.
  Swatch* bodySwatches[kBodyColours]{};
  Swatch* textSwatch = nullptr;
  Swatch* backSwatch = nullptr;
  QPushButton* backButton = nullptr;
  QCheckBox* transparent = nullptr;
  QComboBox* templates = nullptr;
  QStackedWidget* panels = nullptr;
  // The three preview panes, repainted whenever a colour, graphic or day text may have changed.
  std::vector<PreviewPane*> previews;
  QListWidget* graphics = nullptr;
  QLineEdit* graphicText = nullptr;
  QLineEdit* popUpText = nullptr;
  QPushButton* clearGraphic = nullptr;
  QLabel* graphicPreview = nullptr;
  QCheckBox* monthlyGraphic = nullptr;
  QLabel* ftpNote = nullptr;
  QComboBox* protocol = nullptr;
  QLabel* passwordLabel = nullptr;
  // The controls that follow loginEnabled on the publishing tab.
  std::vector<QWidget*> loginControls;
};

CalendarPrefsWindow::CalendarPrefsWindow(Context& context, QWidget* parent)
    : QDialog(parent), parts_(std::make_unique<Parts>(context)) {
  Parts& p = *parts_;
  CalendarPrefsDialog& d = p.logic;
  // The default chooser parents the colour dialog on this window.
  p.chooseColour = QtColourChooser(this);
  setObjectName("frmPref");
  setWindowTitle(d.caption());
  auto* layout = new QVBoxLayout(this);
  p.tabs = new QTabWidget(this);
  p.tabs->setObjectName("SSTab1");
  layout->addWidget(p.tabs);
  // Each helper builds the widget and registers it in the matching map under its object name,
  // which later code uses to find it again.
  const auto edit = [&p](QWidget* owner, const char* name, const std::string& text, int max) {
    return p.edits[name] = Edit(owner, name, text, max);
  };
  const auto check = [&p](QWidget* owner, const char* name, const char* text, bool on) {
    return p.checks[name] = Check(owner, name, text, on);
  };
  const auto list = [&p](QWidget* owner, const char* name, const QStringList& items, int index) {
    return p.combos[name] = List(owner, name, items, index);
  };

  // General
  auto* general = new QWidget;
  auto* gForm = new QFormLayout(general);
  gForm->addRow("Calendar Title:", edit(general, "TitleText", d.titleText, 250));
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(edit(general, "PathText", d.pathText, 250));
  // Read-only, so the path changes only through Browse.
  p.edits["PathText"]->setReadOnly(true);
  auto* browsePath = Button(general, "Command3", "&Browse");
  pathRow->addWidget(browsePath);
  gForm->addRow("Path & Filename of Initial Calendar Page:", pathRow);
  auto* prefix = edit(general, "PrefixText", d.prefixText, 2);
  prefix->setMaximumWidth(50);
  gForm->addRow("Prefix fo additional Calendar Pages:", prefix);
  auto* prefixNote = new QLabel("Date text will be appended to this prefix to make up the full "
                                "filename of additional calendar pages.", general);
  prefixNote->setWordWrap(true);
  gForm->addRow("", prefixNote);
  gForm->addRow("'Return To Hompage' URL:", edit(general, "ReturnURLText", d.returnUrlText, 250));
  gForm->addRow("'Return To Hompage' Target:",
                list(general, "ReturnTarget", {"Same Frame", "Whole Page", "New Window", "Parent Frame"},
                     d.returnTarget));
  gForm->addRow("Default Event Time Zone:", edit(general, "DefaultTimeText", d.timeZoneText, 250));
  gForm->addRow("Default Event Location:", edit(general, "DefaultLocation", d.locationText, 100));
  auto* logoButton = Button(general, "SSCommand15", "&Calendar Logo");
  auto* metaButton = Button(general, "SSCommand3", "Meta Tags...");
  auto* generalButtons = new QHBoxLayout;
  generalButtons->addWidget(logoButton);
  generalButtons->addStretch();
  generalButtons->addWidget(new QLabel("Meta Tags (Keywords & Description)", general));
  generalButtons->addWidget(metaButton);
  gForm->addRow(generalButtons);
  p.tabs->addTab(general, "&General");

  // Preferences
  auto* prefsTab = new QWidget;
  auto* pForm = new QFormLayout(prefsTab);
  auto* startRow = new QHBoxLayout;
  startRow->addWidget(list(prefsTab, "Combo5", {"Current Month/Year", "Specific Month/Year"},
                           d.specificStart ? 1 : 0));
  p.startDate = new QDateEdit(prefsTab);
  p.startDate->setObjectName("TDBDate1");
  p.startDate->setCalendarPopup(true);
  {
    // The start date is stored as a day serial; SplitDay gives the year, month and day the date
    // box needs.
    const Ymd ymd = SplitDay(d.startDate);
    p.startDate->setDate(QDate(ymd.year, ymd.month, ymd.day));
  }
  // The date box uses the user's short date format.
  ApplyShortDateFormat(p.startDate, context.UserSettings.ShortDateFormat);
  startRow->addWidget(p.startDate);
  pForm->addRow("Date of Initial Calendar Page:", startRow);
  pForm->addRow("For Initial Calendar Page, Use:",
                list(prefsTab, "Combo6", {"Monthly Calendar", "Monthly Scrolling Page"},
                     d.startWithScrolling ? 1 : 0));
  pForm->addRow(check(prefsTab, "ScrollingPageCheck",
                      "Don't generate scrolling month pages - generate only monthly calendar && "
                      "daily pages.",
                      d.noScrollingPage));
  auto* eventsRow = new QHBoxLayout;
  eventsRow->addWidget(new QLabel("Display", prefsTab));
  eventsRow->addWidget(edit(prefsTab, "DisplayEvents", d.displayEventsText, 2));
  eventsRow->addWidget(new QLabel("Events Per Day On Calendar View Pages.", prefsTab));
  eventsRow->addStretch();
  pForm->addRow(eventsRow);
  auto* monthsRow = new QHBoxLayout;
  monthsRow->addWidget(new QLabel("Generate Calendar Pages For", prefsTab));
  monthsRow->addWidget(edit(prefsTab, "PastText", d.pastText, 2));
  monthsRow->addWidget(new QLabel("Past Month(s), and ", prefsTab));
  monthsRow->addWidget(edit(prefsTab, "FutureText", d.futureText, 2));
  monthsRow->addWidget(new QLabel("Future Months.", prefsTab));
  monthsRow->addStretch();
  pForm->addRow(monthsRow);
  // Narrow boxes for the one- or two-digit counts.
  for (const char* name : {"DisplayEvents", "PastText", "FutureText"}) p.edits[name]->setMaximumWidth(36);
  pForm->addRow(check(prefsTab, "SpawnCheck",
                      "Spawn new browser window for links in event and calendar descriptions.",
                      d.spawnCheck));
  pForm->addRow(check(prefsTab, "PopupCheck", "Display event pages in a 'Pop-Up' browser window.",
                      d.popupCheck));
  auto* todayRow = new QHBoxLayout;
  todayRow->addWidget(check(prefsTab, "ColorDayCheck", "Use a", d.colorDayCheck));
  todayRow->addWidget(list(prefsTab, "Combo7", {"Colored Square", "Colored Frame"}, d.colorFrame ? 1 : 0));
  todayRow->addWidget(new QLabel("to highlight today on Monthly Calendar, using this color:", prefsTab));
  p.todayColour = new Swatch(prefsTab, "TodayColor");
  p.todayColour->SetColour(d.todayColor);
  todayRow->addWidget(p.todayColour);
  todayRow->addStretch();
  pForm->addRow(todayRow);
  pForm->addRow(check(prefsTab, "DayJumpCheck", "Include 'Jump To Today' link on daily pages.",
                      d.dayJumpCheck));
  pForm->addRow("", new QLabel("Select these only if generating pages daily.", prefsTab));
  pForm->addRow(check(prefsTab, "MonthJumpCheck", "Include 'Jump To Today' link on monthly pages.",
                      d.monthJumpCheck));
  pForm->addRow("", new QLabel("Select this only if generating pages monthly (recommended).", prefsTab));
  pForm->addRow(check(prefsTab, "FeedCheck",
                      "Write a subscription feed (iCalendar .ics file) beside the pages.",
                      d.feedCheck));
  pForm->addRow(check(prefsTab, "StructuredDataCheck",
                      "Describe the events to search engines (schema.org data on daily pages).",
                      d.structuredDataCheck));
  pForm->addRow(check(prefsTab, "AddToCalendarCheck",
                      "Offer 'Add to calendar' links (an .ics file per event, and Google Calendar).",
                      d.addToCalendarCheck));
  pForm->addRow(check(prefsTab, "UpcomingFeedCheck", "Write an RSS feed of upcoming events.",
                      d.upcomingFeedCheck));
  pForm->addRow(check(prefsTab, "UpcomingBoxCheck",
                      "Write an upcoming-events box for other pages to embed.", d.upcomingBoxCheck));
  auto* addressEdit = edit(prefsTab, "PublicAddress", d.publicAddressText, 250);
  addressEdit->setPlaceholderText("https://club.example.org/calendar/calendar.htm");
  addressEdit->setAccessibleName("Public address of the start page");
  pForm->addRow("Public address of the start page:", addressEdit);
  auto* htmlButton = Button(prefsTab, "SSCommand4", "Advanced HTML...");
  auto* intlButton = Button(prefsTab, "SSCommand8", "International...");
  pForm->addRow("Advanced HTML Options", htmlButton);
  pForm->addRow("Language && International Settings", intlButton);
  p.tabs->addTab(prefsTab, "&Preferences");

  // Appearance
  auto* look = new QWidget;
  auto* lookLayout = new QVBoxLayout(look);
  auto* templateFrame = new QGroupBox("Calendar Template", look);
  auto* tRow = new QHBoxLayout(templateFrame);
  p.templates = new QComboBox(templateFrame);
  p.templates->setObjectName("Combo2");
  p.templates->setToolTip("Click To Select A Template For This Calendar");
  auto* graphicOption = new QRadioButton("Graphic Settings", templateFrame);
  graphicOption->setObjectName("SSOption1_0");
  auto* colourOption = new QRadioButton("Color Settings", templateFrame);
  colourOption->setObjectName("SSOption1_1");
  // The colour option starts checked, matching the colour panel that is set current further down.
  colourOption->setChecked(true);
  auto* newTemplate = Button(templateFrame, "NewTemplateButton", "Create New Template");
  newTemplate->setToolTip("Create New Template Based On Current Settings");
  auto* restore = Button(templateFrame, "SSCommand5", "Restore Defaults");
  restore->setToolTip("Restore Current Settings To Selected Template Defaults");
  tRow->addWidget(p.templates);
  auto* options = new QVBoxLayout;
  options->addWidget(graphicOption);
  options->addWidget(colourOption);
  options->addWidget(new QLabel("Select template properties group to modify.", templateFrame));
  tRow->addLayout(options);
  tRow->addWidget(newTemplate);
  tRow->addWidget(restore);
  lookLayout->addWidget(templateFrame);
  p.panels = new QStackedWidget(look);
  lookLayout->addWidget(p.panels);

  auto* graphicPanel = new QWidget;
  graphicPanel->setObjectName("GraphicPanel");
  auto* gGrid = new QGridLayout(graphicPanel);
  p.graphics = new QListWidget(graphicPanel);
  p.graphics->setObjectName("GraphicList");
  // List row e is graphic element e, the index every graphic call below receives.
  for (int e = 0; e < kGraphicElements; ++e) {
    auto* item = new QListWidgetItem(GraphicListText(e), p.graphics);
    item->setToolTip(GraphicShortName(e));
  }
  gGrid->addWidget(new QLabel("Graphic Element:", graphicPanel), 0, 0);
  gGrid->addWidget(p.graphics, 1, 0, 5, 1);
  gGrid->addWidget(new QLabel("Graphic Preview:", graphicPanel), 0, 1);
  p.graphicPreview = new QLabel(graphicPanel);
  p.graphicPreview->setObjectName("GraphicPreview");
  p.graphicPreview->setMinimumSize(160, 90);
  p.graphicPreview->setAlignment(Qt::AlignCenter);
  p.graphicPreview->setFrameShape(QFrame::StyledPanel);
  gGrid->addWidget(p.graphicPreview, 1, 1, 1, 3);
  gGrid->addWidget(new QLabel("Pop-up text:", graphicPanel), 2, 1);
  p.popUpText = Edit(graphicPanel, "PopUpText", "", 255);
  gGrid->addWidget(p.popUpText, 2, 2, 1, 2);
  gGrid->addWidget(new QLabel("Graphic File Name:", graphicPanel), 3, 1);
  p.graphicText = Edit(graphicPanel, "GraphicText", "", 255);
  p.graphicText->setReadOnly(true);
  gGrid->addWidget(p.graphicText, 3, 2, 1, 2);
  auto* browseGraphic = Button(graphicPanel, "Command4", "&Browse...");
  p.clearGraphic = Button(graphicPanel, "SSCommand2", "C&lear");
  gGrid->addWidget(browseGraphic, 4, 2);
  gGrid->addWidget(p.clearGraphic, 4, 3);
  // Starts from the working copy; toggling writes UseMonthlyGraphic straight back to it.
  p.monthlyGraphic = Check(graphicPanel, "MonthlyGraphicCheck", "Display Optional Monthly Graphics",
                           d.copy().prefs.UseMonthlyGraphic);
  gGrid->addWidget(p.monthlyGraphic, 5, 1, 1, 3);

  auto* colourPanel = new QWidget;
  colourPanel->setObjectName("ColorPanel");
  auto* cLayout = new QVBoxLayout(colourPanel);
  auto* bodyRow = new QHBoxLayout;
  for (int b = 0; b < kBodyColours; ++b) {
    const std::string name = "Shape" + std::to_string(b + 1);
    p.bodySwatches[b] = new Swatch(colourPanel, name.c_str());
    p.bodySwatches[b]->setToolTip(BodyColourName(b));
    bodyRow->addWidget(new QLabel(BodyColourName(b), colourPanel));
    bodyRow->addWidget(p.bodySwatches[b]);
    // b is captured by value for each swatch. BodyColour returns a reference into the working
    // copy, so the chosen colour is stored directly; a cancelled chooser leaves it as it was, and
    // the previews repaint either way.
    connect(p.bodySwatches[b], &QPushButton::clicked, this, [this, b] {
      Parts& q = *parts_;
      std::int32_t& colour = BodyColour(q.logic.copy().prefs, b);
      if (const auto chosen = q.chooseColour(colour)) colour = *chosen;
      q.bodySwatches[b]->SetColour(colour);
      for (PreviewPane* pane : q.previews) pane->update();
    });
  }
  bodyRow->addStretch();
  cLayout->addLayout(bodyRow);
  auto* previewRow = new QHBoxLayout;
  const std::pair<const char*, PreviewPane::Kind> kinds[] = {
      {"Monthly Calendar Preview:", PreviewPane::Kind::Monthly},
      {"Scrolling Monthly Preview:", PreviewPane::Kind::Scrolling},
      {"Daily Page Preview:", PreviewPane::Kind::Daily}};
  for (const auto& [caption, kind] : kinds) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(caption, colourPanel));
    // A click on an element selects its colour object in Combo3. That list's currentIndexChanged
    // is connected to showColours, so the swatches follow. Combo3 is looked up at click time,
    // after the list has been registered below.
    auto* pane = new PreviewPane(colourPanel, kind, d, [this](PreviewElement element) {
      parts_->combos["Combo3"]->setCurrentIndex(ColourObjectOf(element));
    });
    pane->setObjectName(kind == PreviewPane::Kind::Monthly     ? "MonthlyPreview"
                        : kind == PreviewPane::Kind::Scrolling ? "ScrollingPreview"
                                                               : "DailyPreview");
    p.previews.push_back(pane);
    column->addWidget(pane);
    previewRow->addLayout(column);
  }
  cLayout->addLayout(previewRow);
  cLayout->addWidget(new QLabel("Click any calendar Element to select & changes it's color.  "
                                "Color settings above are calendar page defaults.",
                                colourPanel));
  auto* objectRow = new QHBoxLayout;
  QStringList objectNames;
  for (int o = 0; o < kColourObjects; ++o) objectNames << ColourObjectName(o);
  objectRow->addWidget(new QLabel("Color Object:", colourPanel));
  // The list of colour objects; its index o is what TextColour, BackColour and Transparent
  // receive.
  objectRow->addWidget(list(colourPanel, "Combo3", objectNames, 0));
  objectRow->addWidget(new QLabel("Text Color:", colourPanel));
  p.textSwatch = new Swatch(colourPanel, "Shape6");
  objectRow->addWidget(p.textSwatch);
  objectRow->addWidget(new QLabel("Background Color", colourPanel));
  p.backSwatch = new Swatch(colourPanel, "Shape7");
  objectRow->addWidget(p.backSwatch);
  p.transparent = Check(colourPanel, "TransparentCheck", "Transparent Background", false);
  objectRow->addWidget(p.transparent);
  objectRow->addStretch();
  cLayout->addLayout(objectRow);
  // The stack's index 0 is the graphic panel and index 1 the colour panel; the graphic option's
  // handler relies on that order.
  p.panels->addWidget(graphicPanel);
  p.panels->addWidget(colourPanel);
  p.panels->setCurrentWidget(colourPanel);
  p.tabs->addTab(look, "App&earance");

  // Administration
  auto* admin = new QWidget;
  auto* aLayout = new QVBoxLayout(admin);
  auto* adminFrame = new QGroupBox("Calendar Administrator ", admin);
  auto* aForm = new QFormLayout(adminFrame);
  aForm->addRow("Name:", edit(adminFrame, "AdminName", d.adminName, 75));
  aForm->addRow("Email:", edit(adminFrame, "AdminEmail", d.adminEmail, 75));
  aForm->addRow("'For Information On This Calendar Contact' Text:",
                edit(adminFrame, "AdminInfo", d.adminInfo, 255));
  auto* adminNote = new QLabel("These optional settings will append a tag line to the lower left "
                               "corner of your calendar.", adminFrame);
  adminNote->setWordWrap(true);
  aForm->addRow(adminNote);
  aLayout->addWidget(adminFrame);
  auto* cleanUp = new QGroupBox("Calendar Clean-Up", admin);
  auto* cGrid = new QGridLayout(cleanUp);
  cGrid->addWidget(check(cleanUp, "PageDeleteCheck", "Delete Calendar Pages Older Than", d.pageDeleteCheck), 0, 0);
  cGrid->addWidget(edit(cleanUp, "Text5", d.pageMonthsText, 4), 0, 1);
  cGrid->addWidget(new QLabel("Months.", cleanUp), 0, 2);
  cGrid->addWidget(check(cleanUp, "DataDeleteCheck", "Delete Calendar Data", d.dataDeleteCheck), 1, 0);
  cGrid->addWidget(edit(cleanUp, "Text4", d.dataMonthsText, 4), 1, 1);
  cGrid->addWidget(new QLabel("Months Older Than Calendar Start Date.", cleanUp), 1, 2);
  cGrid->setColumnStretch(3, 1);
  for (const char* name : {"Text5", "Text4"}) p.edits[name]->setMaximumWidth(50);
  aLayout->addWidget(cleanUp);
  aLayout->addStretch();
  p.tabs->addTab(admin, "&Administration");

  // Publishing
  auto* ftp = new QWidget;
  auto* fLayout = new QVBoxLayout(ftp);
  fLayout->addWidget(new QLabel("Remote Server Address (ftp.yourserver.com)", ftp));
  QStringList protocols;
  for (const char* choice : kProtocolChoices) protocols << choice;
  // The list's order must follow TransferProtocol, since the index and the enum convert directly.
  p.protocol = list(ftp, "ProtocolCombo", protocols, static_cast<int>(d.protocol));
  p.protocol->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* serverRow = new QHBoxLayout;
  serverRow->addWidget(p.protocol);
  serverRow->addWidget(edit(ftp, "ServerText", d.serverText, 75), 1);
  fLayout->addLayout(serverRow);
  auto* fForm = new QFormLayout;
  auto* password = edit(ftp, "PasswordText", d.passwordText, 40);
  // The password is hidden while typed.
  password->setEchoMode(QLineEdit::Password);
  auto* loginLabel = new QLabel("Login Name:", ftp);
  p.passwordLabel = new QLabel(d.passwordLabel(), ftp);
  p.passwordLabel->setObjectName("PasswordLabel");
  auto* passwordLabel = p.passwordLabel;
  for (QWidget* w : std::initializer_list<QWidget*>{passwordLabel, password})
    w->setToolTip(CalendarPrefsDialog::kPasswordTip);
  fForm->addRow(loginLabel, edit(ftp, "LoginText", d.loginText, 40));
  fForm->addRow(passwordLabel, password);
  fLayout->addLayout(fForm);
  auto* dirLabel = new QLabel("Full path to directory on remote server to place calendar pages:", ftp);
  fLayout->addWidget(dirLabel);
  fLayout->addWidget(edit(ftp, "RemoteDirText", d.remoteDirText, 255));
  auto* advanced = Button(ftp, "SSCommand1", "Advanced...");
  p.ftpNote = new QLabel(ftp);
  p.ftpNote->setObjectName("FtpNote");
  auto* noteRow = new QHBoxLayout;
  noteRow->addWidget(p.ftpNote);
  noteRow->addStretch();
  noteRow->addWidget(advanced);
  fLayout->addLayout(noteRow);
  fLayout->addStretch();
  // Everything in this list is enabled or disabled together by enable().
  p.loginControls = {loginLabel, passwordLabel, dirLabel, p.edits["LoginText"], password,
                     p.edits["RemoteDirText"], advanced};
  p.tabs->addTab(ftp, "Publishing && FTP Config");

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QDialogButtonBox::Ok)->setObjectName("Command1");
  buttons->addButton("C&ancel", QDialogButtonBox::RejectRole)->setObjectName("Command2");
  QPushButton* help = buttons->addButton("Help", QDialogButtonBox::HelpRole);
  help->setObjectName("SSCommand13");
  // OK runs this window's accept() override.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Each tab has its help topic: 2000 for the first, then every thousand.
  connect(help, &QPushButton::clicked, this,
          [this] { OpenHelp(std::to_string(2000 + 1000 * parts_->tabs->currentIndex())); });
  layout->addWidget(buttons);

  // What the controls' states follow.
  const auto enable = [this] {
    // Re-derives every dependent enabled state from the current controls; cheap enough to run on
    // any change.
    Parts& q = *parts_;
    q.startDate->setEnabled(q.combos["Combo5"]->currentIndex() == 1);
    q.combos["Combo6"]->setEnabled(!q.checks["ScrollingPageCheck"]->isChecked());
    const bool today = q.checks["ColorDayCheck"]->isChecked();
    q.combos["Combo7"]->setEnabled(today);
    q.todayColour->setEnabled(today);
    q.edits["Text5"]->setEnabled(q.checks["PageDeleteCheck"]->isChecked());
    q.edits["Text4"]->setEnabled(q.checks["DataDeleteCheck"]->isChecked());
    // The server text is copied into the logic object first because loginEnabled and
    // publishingNote are asked right after, while the box is being edited.
    q.logic.serverText = S(q.edits["ServerText"]->text());
    for (QWidget* w : q.loginControls) w->setEnabled(q.logic.loginEnabled());
    q.ftpNote->setText(q.logic.publishingNote());
  };
  // Run once so the states match the initial values, then on each of the changes connected below.
  enable();
  connect(p.combos["Combo5"], &QComboBox::currentIndexChanged, this, enable);
  connect(p.checks["ColorDayCheck"], &QCheckBox::toggled, this, enable);
  connect(p.checks["PageDeleteCheck"], &QCheckBox::toggled, this, enable);
  connect(p.checks["DataDeleteCheck"], &QCheckBox::toggled, this, enable);
  connect(p.edits["ServerText"], &QLineEdit::textChanged, this, enable);
  // Connected to clicked, which only a user click emits. The start choice goes into the logic
  // object first, so SetNoScrollingPage sees it and may change both values, which are then shown
  // back. enable() is called here because this check box is not connected to it otherwise.
  connect(p.checks["ScrollingPageCheck"], &QCheckBox::clicked, this, [this, enable](bool on) {
    Parts& q = *parts_;
    q.logic.startWithScrolling = q.combos["Combo6"]->currentIndex() == 1;
    q.logic.SetNoScrollingPage(on);
    // Keeps setChecked from emitting signals while the logic's value is shown back.
    const QSignalBlocker block(q.checks["ScrollingPageCheck"]);
    q.checks["ScrollingPageCheck"]->setChecked(q.logic.noScrollingPage);
    q.combos["Combo6"]->setCurrentIndex(q.logic.startWithScrolling ? 1 : 0);
    enable();
  });
  connect(p.todayColour, &QPushButton::clicked, this, [this] {
    Parts& q = *parts_;
    // A cancelled chooser keeps the colour; the swatch is refreshed either way.
    if (const auto chosen = q.chooseColour(q.logic.todayColor)) q.logic.todayColor = *chosen;
    q.todayColour->SetColour(q.logic.todayColor);
  });
  connect(browsePath, &QPushButton::clicked, this, [this] {
    Parts& q = *parts_;
    // The box is read-only, but its text is copied back before browsing so the logic object starts
    // from what is shown.
    q.logic.pathText = S(q.edits["PathText"]->text());
    if (!q.logic.StartPageFolderExists()) Beep();  // the dialog starts elsewhere
    // The chosen path is shown back in the box.
    q.logic.BrowseStartPage();
    q.edits["PathText"]->setText(Q(q.logic.pathText));
  });

  // Appearance behaviour.
  const auto showColours = [this] {
    // Refreshes every swatch and the previews from the logic object for the colour object chosen
    // in Combo3.
    Parts& q = *parts_;
    for (int b = 0; b < kBodyColours; ++b) q.bodySwatches[b]->SetColour(BodyColour(q.logic.copy().prefs, b));
    const int o = q.combos["Combo3"]->currentIndex();
    q.textSwatch->SetColour(q.logic.TextColour(o));
    const bool back = ColourObjectHasBackground(o);
    // An object without a background shows the body background colour in a disabled swatch, and
    // its transparency check box is disabled.
    q.backSwatch->SetColour(back ? q.logic.BackColour(o) : q.logic.copy().prefs.BodyBackgroundColor);
    q.backSwatch->setEnabled(back);
    q.transparent->setEnabled(back);
    // Without the blocker, setChecked would fire the transparency handler, which calls
    // SetTransparent and showColours again.
    const QSignalBlocker block(q.transparent);
    q.transparent->setChecked(q.logic.Transparent(o));
    for (PreviewPane* pane : q.previews) pane->update();
  };
  const auto showGraphic = [this] {
    Parts& q = *parts_;
    // currentRow is -1 while nothing is selected; that case falls back to element 0.
    const int e = std::max(0, q.graphics->currentRow());
    const std::string shown = q.logic.GraphicShown(e);
    q.graphicText->setText(Q(shown));
    q.clearGraphic->setEnabled(!shown.empty());
    {
      const QSignalBlocker block(q.popUpText);
      q.popUpText->setText(Q(q.logic.LinkText(e)));
    }
    // Only elements that take link text have an editable pop-up text.
    q.popUpText->setEnabled(GraphicHasLinkText(e));
    q.monthlyGraphic->setEnabled(q.logic.monthlyGraphicEnabled());
    QPixmap picture;
    // The preview is scaled into the label with its aspect ratio kept. An empty name or a file
    // that does not load leaves the label cleared.
    if (!shown.empty() && picture.load(Q(shown))) {
      q.graphicPreview->setPixmap(
          picture.scaled(q.graphicPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
      q.graphicPreview->clear();
      // The warning is shown only while the graphic panel is current and the window is on screen,
      // so the call during construction and the refreshes from the colour panel never show it.
      if (!shown.empty() && q.panels->currentIndex() == 0 && isVisible())
        q.context.host().Message(q.logic.UnableToDisplay(e), "", Icon::Warning);
    }
  };
  const auto fillTemplates = [this] {
    Parts& q = *parts_;
    // The blocker keeps clearing and refilling the list from emitting its signals.
    const QSignalBlocker block(q.templates);
    q.templates->clear();
    for (const std::string& name : q.logic.templateNames()) q.templates->addItem(Q(name));
    // Selects the logic's current template by its text.
    q.templates->setCurrentText(Q(q.logic.selectedTemplate()));
  };
  // These first fills run before the connections below, so setCurrentRow(0) does not reach
  // showGraphic and it is called explicitly.
  fillTemplates();
  p.graphics->setCurrentRow(0);
  showColours();
  showGraphic();
  // After a template is chosen or the defaults restored, every colour and graphic is shown again.
  // notice is the logic's answer on whether to show the monthly-graphics notice, and the notice's
  // "do not show again" choice is passed back.
  const auto afterDesign = [this, showColours, showGraphic](bool notice) {
    showColours();
    showGraphic();
    if (notice) parts_->logic.DismissMonthGraphicNotice(MonthGraphicNotice(this));
  };
  // textActivated fires only on a user choice, never when fillTemplates repopulates the list, so
  // refilling never applies a template.
  connect(p.templates, &QComboBox::textActivated, this, [this, afterDesign](const QString& name) {
    afterDesign(parts_->logic.ChooseTemplate(S(name)));
  });
  connect(restore, &QPushButton::clicked, this, [this, afterDesign] {
    afterDesign(parts_->logic.RestoreDefaults());
  });
  connect(newTemplate, &QPushButton::clicked, this, [this, fillTemplates] {
    // The list is refilled after the prompt closes so a newly created template appears in it.
    NewTemplateWindow window(this, parts_->context, parts_->logic);
    window.exec();
    fillTemplates();
  });
  connect(graphicOption, &QRadioButton::toggled, this, [this, showGraphic](bool graphicsShown) {
    // Checked graphics select stack index 0. The radio buttons are exclusive, so this handler runs
    // on every switch between the two panels.
    parts_->panels->setCurrentIndex(graphicsShown ? 0 : 1);
    if (graphicsShown) showGraphic();
  });
  connect(p.combos["Combo3"], &QComboBox::currentIndexChanged, this, showColours);
  connect(p.textSwatch, &QPushButton::clicked, this, [this, showColours] {
    Parts& q = *parts_;
    const int o = q.combos["Combo3"]->currentIndex();
    // A cancelled chooser keeps the colour; the swatches refresh either way.
    if (const auto chosen = q.chooseColour(q.logic.TextColour(o))) q.logic.SetTextColour(o, *chosen);
    showColours();
  });
  connect(p.backSwatch, &QPushButton::clicked, this, [this, showColours] {
    Parts& q = *parts_;
    const int o = q.combos["Combo3"]->currentIndex();
    if (const auto chosen = q.chooseColour(q.logic.BackColour(o))) q.logic.SetBackColour(o, *chosen);
    showColours();
  });
  connect(p.transparent, &QCheckBox::toggled, this, [this, showColours](bool on) {
    // The box is blocked whenever showColours sets it, so this runs only for a user click.
    parts_->logic.SetTransparent(parts_->combos["Combo3"]->currentIndex(), on);
    showColours();
  });
  connect(p.graphics, &QListWidget::currentRowChanged, this, showGraphic);
  // textEdited is not emitted by setText, so showing an element's text does not write it back.
  connect(p.popUpText, &QLineEdit::textEdited, this, [this](const QString& text) {
    parts_->logic.SetLinkText(parts_->graphics->currentRow(), S(text));
  });
  // showColours also runs because the preview panes tile the page graphics.
  connect(browseGraphic, &QPushButton::clicked, this, [this, showGraphic, showColours] {
    parts_->logic.BrowseGraphic(parts_->graphics->currentRow());
    showGraphic();
    showColours();
  });
  connect(p.clearGraphic, &QPushButton::clicked, this, [this, showGraphic, showColours] {
    parts_->logic.SetGraphic(parts_->graphics->currentRow(), "");
    showGraphic();
    showColours();
  });
  connect(p.monthlyGraphic, &QCheckBox::toggled, this,
          [this](bool on) { parts_->logic.copy().prefs.UseMonthlyGraphic = on; });

  // The small windows.
  connect(logoButton, &QPushButton::clicked, this, [this] {
    // The small windows edit the working copy held by this window's logic object directly.
    CalendarLogoWindow(this, parts_->context, parts_->logic.copy()).exec();
  });
  connect(metaButton, &QPushButton::clicked, this,
          [this] { MetaTagWindow(this, parts_->logic.copy()).exec(); });
  connect(htmlButton, &QPushButton::clicked, this, [this, showColours] {
    AdvancedHtmlWindow(this, parts_->context, parts_->logic.copy()).exec();
    // The previews are refreshed afterwards because they draw the first day of the week and the
    // date alignment, which the Advanced HTML window edits.
    showColours();
  });
  connect(intlButton, &QPushButton::clicked, this, [this] {
    InternationalWindow(this, parts_->context, parts_->logic.copy()).exec();
    // The previews show the weekday texts, which the International window edits.
    for (PreviewPane* pane : parts_->previews) pane->update();
  });
  connect(advanced, &QPushButton::clicked, this, [this] {
    FtpAdvancedWindow(this, parts_->context, parts_->logic.copy().ftp).exec();
    // The password label is asked for again because the advanced FTP settings just edited may
    // change it.
    parts_->passwordLabel->setText(parts_->logic.passwordLabel());
  });
  connect(p.protocol, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The list index converts straight to TransferProtocol, following the order of
    // kProtocolChoices.
    parts_->logic.ChooseProtocol(static_cast<TransferProtocol>(index));
    parts_->passwordLabel->setText(parts_->logic.passwordLabel());
  });
  resize(760, 560);
}

void CalendarPrefsWindow::OpenHelp(const std::string& topic) {
  // Topics are opened through the application, the host and OpenDocument.
  OpenHelpTopic(parts_->context.app, parts_->context.host(), topic, &OpenDocument);
}

CalendarPrefsWindow::~CalendarPrefsWindow() = default;

CalendarPrefsDialog& CalendarPrefsWindow::logic() { return parts_->logic; }
void CalendarPrefsWindow::SetColourChooser(ColourChooser chooser) { parts_->chooseColour = std::move(chooser); }
// True only after an accepted commit that asked for the background to be repainted.
bool CalendarPrefsWindow::repaintBackground() const { return parts_->repaint; }

void CalendarPrefsWindow::accept() {
  Parts& p = *parts_;
  CalendarPrefsDialog& d = p.logic;
  // Lookups by object name through the Parts maps; see the rule on misspelt names there.
  const auto text = [&p](const char* name) { return S(p.edits[name]->text()); };
  const auto checked = [&p](const char* name) { return p.checks[name]->isChecked(); };
  // Every tab's controls are copied into the logic object, because Ok checks only its own values.
  d.titleText = text("TitleText");
  d.pathText = text("PathText");
  d.prefixText = text("PrefixText");
  d.returnUrlText = text("ReturnURLText");
  d.returnTarget = p.combos["ReturnTarget"]->currentIndex();
  d.timeZoneText = text("DefaultTimeText");
  d.locationText = text("DefaultLocation");
  d.specificStart = p.combos["Combo5"]->currentIndex() == 1;
  const QDate date = p.startDate->date();
  // The date box's date is turned back into a day serial.
  d.startDate = DateSerial(date.year(), date.month(), date.day());
  d.startWithScrolling = p.combos["Combo6"]->currentIndex() == 1;
  d.noScrollingPage = checked("ScrollingPageCheck");
  d.displayEventsText = text("DisplayEvents");
  d.pastText = text("PastText");
  d.futureText = text("FutureText");
  d.spawnCheck = checked("SpawnCheck");
  d.popupCheck = checked("PopupCheck");
  d.colorDayCheck = checked("ColorDayCheck");
  d.colorFrame = p.combos["Combo7"]->currentIndex() == 1;
  d.dayJumpCheck = checked("DayJumpCheck");
  d.monthJumpCheck = checked("MonthJumpCheck");
  d.feedCheck = checked("FeedCheck");
  d.structuredDataCheck = checked("StructuredDataCheck");
  d.addToCalendarCheck = checked("AddToCalendarCheck");
  d.upcomingFeedCheck = checked("UpcomingFeedCheck");
  d.upcomingBoxCheck = checked("UpcomingBoxCheck");
  d.publicAddressText = text("PublicAddress");
  d.adminName = text("AdminName");
  d.adminEmail = text("AdminEmail");
  d.adminInfo = text("AdminInfo");
  d.pageDeleteCheck = checked("PageDeleteCheck");
  d.pageMonthsText = text("Text5");
  d.dataDeleteCheck = checked("DataDeleteCheck");
  d.dataMonthsText = text("Text4");
  d.serverText = text("ServerText");
  d.loginText = text("LoginText");
  d.passwordText = text("PasswordText");
  d.remoteDirText = text("RemoteDirText");
  // The outcome says whether to close and, if not, which tab to show and which control to focus.
  const CalendarPrefsDialog::OkOutcome outcome = d.Ok();
  if (!outcome.closed) {
    // A scheme typed into the server box has been taken apart.
    {
      // The blocker keeps the protocol handler, and so ChooseProtocol, from running while the
      // logic's protocol is shown back.
      const QSignalBlocker block(p.protocol);
      p.protocol->setCurrentIndex(static_cast<int>(d.protocol));
    }
    p.edits["ServerText"]->setText(Q(d.serverText));
    p.passwordLabel->setText(d.passwordLabel());
    // The tab is switched before the focus moves, so the control named in the outcome is visible
    // when focused.
    p.tabs->setCurrentIndex(static_cast<int>(outcome.tab));
    FocusNamed(this, outcome.focus, outcome.selectText);
    return;
  }
  // Recorded only on a successful commit.
  p.repaint = outcome.repaintBackground;
  QDialog::accept();
}

void CalendarPrefsWindow::reject() {
  // The logic object is told first, then the window closes.
  parts_->logic.Cancel();
  QDialog::reject();
}

// Runs the user options window modally. It returns whether OK closed it, and sets repaint only
// when it did and the commit asked for a repaint.
bool RunUserPrefsWindow(Context& context, QWidget* parent, bool& repaint) {
  UserPrefsDialog logic(context);
  QDialog window(parent);
  window.setObjectName("frmOptions");
  window.setWindowTitle(logic.caption());
  auto* layout = new QVBoxLayout(&window);
  auto* logging = new QGroupBox("Logging Options", &window);
  auto* lLayout = new QGridLayout(logging);
  auto* level = List(logging, "Combo1", {"Errors Only", "Terse", "Verbose"}, 0);
  // The level is chosen by text; a stored level that matches no item leaves the list at index 0.
  level->setCurrentText(Q(logic.loggingLevel));
  lLayout->addWidget(new QLabel("Level of logging activity:", logging), 0, 0);
  lLayout->addWidget(level, 0, 1, 1, 2);
  auto* prune = Check(logging, "Check1", "Delete old log files", logic.pruneCheck);
  lLayout->addWidget(prune, 1, 0, 1, 3);
  auto* keep = new QLabel("Keep only the last", logging);
  auto* days = Edit(logging, "Text4", logic.daysText, 3);
  days->setMaximumWidth(40);
  auto* daysLabel = new QLabel("days of log files.", logging);
  lLayout->addWidget(keep, 2, 0);
  lLayout->addWidget(days, 2, 1);
  lLayout->addWidget(daysLabel, 2, 2);
  layout->addWidget(logging);
  auto* general = new QGroupBox("General Options", &window);
  auto* gLayout = new QVBoxLayout(general);
  auto* tips = Check(general, "Check2", "Display tool tip (pop-up) help.", logic.toolTipsCheck);
  auto* icon = Check(general, "SSCheck1", "Show the Quillion Creator logo on generated calendar pages.",
                     logic.calIconCheck);
  auto* bar = Check(general, "SSCheck2", "Transparent main form top Tool Bar", logic.transparentToolBar);
  auto* status = Check(general, "SSCheck3", "Transparent main form bottom Status Bar",
                       logic.transparentStatusBar);
  auto* tile = Check(general, "SSCheck4",
                     "Display monthly calendar background (graphic && color) on main form.",
                     logic.tileMainForm);
  for (QWidget* w : std::initializer_list<QWidget*>{tips, icon, bar, status, tile}) gLayout->addWidget(w);
  layout->addWidget(general);
  auto* box = new QDialogButtonBox(&window);
  box->addButton(QDialogButtonBox::Ok)->setObjectName("Command1");
  box->addButton("&Cancel", QDialogButtonBox::RejectRole)->setObjectName("Command2");
  // Only Cancel is connected straight to the window; OK goes through the handler below, which may
  // keep the window open.
  QObject::connect(box, &QDialogButtonBox::rejected, &window, &QDialog::reject);
  layout->addWidget(box);
  // Captures the widget pointers by value; the keep-days row is enabled only while pruning is
  // ticked.
  const auto enable = [=] {
    for (QWidget* w : std::initializer_list<QWidget*>{keep, days, daysLabel}) w->setEnabled(prune->isChecked());
  };
  enable();
  QObject::connect(prune, &QCheckBox::toggled, &window, enable);
  // Declared before the handler, which captures it by reference and fills it on each OK press;
  // read after exec() returns.
  UserPrefsDialog::OkOutcome outcome;
  QObject::connect(box, &QDialogButtonBox::accepted, &window, [&] {
    logic.loggingLevel = S(level->currentText());
    logic.pruneCheck = prune->isChecked();
    logic.daysText = S(days->text());
    logic.toolTipsCheck = tips->isChecked();
    logic.calIconCheck = icon->isChecked();
    logic.transparentToolBar = bar->isChecked();
    logic.transparentStatusBar = status->isChecked();
    logic.tileMainForm = tile->isChecked();
    outcome = logic.Ok(context);
    if (outcome.closed) {
      window.accept();
    } else {
      // When the commit refuses, the days box is focused and selected.
      days->setFocus();
      days->selectAll();
    }
  });
  const bool ok = window.exec() == QDialog::Accepted;
  // repaint stays false when the window was cancelled, whatever an earlier refused OK left in
  // outcome.
  repaint = ok && outcome.repaintBackground;
  return ok;
}

}  // namespace qc
