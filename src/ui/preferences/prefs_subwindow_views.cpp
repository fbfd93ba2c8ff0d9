/*
 * Builds the four modal windows of the calendar preferences as Qt dialogs. Each window pairs its
 * widgets with a logic object that holds the editable values and checks them against the shared
 * working copy. Most boxes come from a BoundControls helper, which makes each control from a
 * control description and, through ReadBack, copies it back into the logic object on OK. The
 * controls laid out by hand (the include-file area, the month and day names, the logo file and
 * alignment) are copied explicitly. On OK each window asks the logic to commit and, when the
 * outcome does not close, stays open with the focus on the box that shows the refused value.
 */
#include "ui/preferences/prefs_subwindow_views.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSpinBox>
#include <string>

#include "core/dates.h"
#include "project/context.h"
#include "ui/common/qt_controls.h"
#include "ui/preferences/calendar_prefs_subwindows.h"
#include "ui/preferences/qt_bound_controls.h"

namespace qc {
namespace {

// Advanced HTML options. The include-file area uses one file box and three check boxes for both
// the header and the footer element, so the view swaps the logic object's values in and out as the
// element changes.
class AdvancedHtmlView : public QDialog {
 public:
  AdvancedHtmlView(QWidget* parent, Context& context, PrefsWorkingCopy& copy)
      : QDialog(parent), context_(context), copy_(copy), logic_(copy) {
    setObjectName("prefHTML");
    setWindowTitle("Advanced HTML Preferences");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    // bound_ builds these boxes from the html_controls descriptions and remembers them, so the
    // later ReadBack and BoxShowing calls can find them again.
    characters_ = bound_.Box(this, html_controls::kCharacters);
    scrolling_ = bound_.Box(this, html_controls::kScrollingWidth);
    view_ = bound_.Box(this, html_controls::kViewWidth);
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
    graphic_ = bound_.CheckBox(
        this, html_controls::kEventGraphic,
        "Display event graphics on scrolling month page, as well as on event page.");
    prevNext_ = bound_.CheckBox(this, html_controls::kPrevNext,
                                "Display 'Previous / Next' links on event pages.");
    layout->addWidget(graphic_);
    layout->addWidget(prevNext_);
    auto* lists = new QFormLayout;
    align_ = bound_.ListBox(this, html_controls::kAlign);
    font_ = bound_.ListBox(this, html_controls::kFont);
    lists->addRow("Align monthly calendar dates", align_);
    lists->addRow("Generate Calendar Pages Using This Font:", font_);
    layout->addLayout(lists);
    auto* days = new QGroupBox(" Calendar Day Options ", this);
    auto* daysLayout = new QFormLayout(days);
    saturday_ = bound_.CheckBox(days, html_controls::kSaturday, "Include Saturday on calendar HTML pages.");
    sunday_ = bound_.CheckBox(days, html_controls::kSunday, "Include Sunday on calendar HTML pages.");
    // The first-day list offers only WeekdayText[1] and WeekdayText[2], so its index is 0 or 1.
    first_ = bound_.ListBox(days, html_controls::kFirstDay,
                            {Q(copy.prefs.WeekdayText[1]), Q(copy.prefs.WeekdayText[2])});
    daysLayout->addRow(saturday_);
    daysLayout->addRow(sunday_);
    daysLayout->addRow("First Day of Week", first_);
    layout->addWidget(days);
    auto* include = new QGroupBox(" Include HTML Options ", this);
    auto* includeLayout = new QGridLayout(include);
    // element_ starts at index 0, but ShowElement below resets it to whichever element the logic
    // object is showing.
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
    // Filling the include area before the signals are connected keeps this first fill from running
    // the switch handler.
    ShowElement();
    connect(element_, &QComboBox::currentIndexChanged, this, [this](int index) {
      // Take runs before the switch so the edits to the element being left reach the logic object;
      // without it ShowElement would overwrite them with the stored values.
      Take();
      logic_.ShowElement(index == 1);
      ShowElement();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
      // Taking first keeps the check boxes ticked before browsing from being reset when
      // ShowElement refreshes the area.
      Take();
      logic_.Browse(context_.host(), context_.app.AppFolder);
      ShowElement();
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
      // Clear works on the logic object alone; ShowElement then empties the file box and updates
      // the Clear button's enabled state.
      logic_.Clear();
      ShowElement();
    });
  }
  void accept() override {
    // Both copies must precede Ok: Take brings in the hand-laid include controls and ReadBack
    // brings in every bound control.
    Take();
    bound_.ReadBack();
    const DialogOutcome outcome = logic_.Ok(context_.host(), copy_);
    if (!outcome.closed) {
      // A refused value that a bound box shows gets the focus; any other refusal is treated as the
      // include file's, so the element is shown again and the file box is focused.
      if (QLineEdit* box = bound_.BoxShowing(outcome.refused)) return FocusControl(box);
      ShowElement();
      FocusControl(file_);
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
    // Without the blocker, setCurrentIndex would emit currentIndexChanged and the switch handler
    // would run Take and ShowElement again in the middle of this refresh.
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
  AdvancedHtmlWindow logic_;
  // bound_ is declared after logic_, so logic_ is already constructed when BoundControls receives
  // it; this member order must be kept.
  BoundControls<AdvancedHtmlWindow> bound_{logic_};
  QLineEdit *characters_, *scrolling_, *view_, *file_;
  QCheckBox *graphic_, *prevNext_, *saturday_, *sunday_, *monthly_, *scrollingPages_, *daily_;
  QComboBox *align_, *font_, *first_, *element_;
  QPushButton* clear_;
};

class MetaTagView : public QDialog {
 public:
  // Two plain-text boxes for the page description and keywords, filled from the logic object.
  MetaTagView(QWidget* parent, PrefsWorkingCopy& copy) : QDialog(parent), copy_(copy), logic_(copy) {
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
    logic_.description = S(description_->toPlainText());
    logic_.keywords = S(keywords_->toPlainText());
    // The result of Ok is not inspected, so OK always closes this window.
    logic_.Ok(copy_);
    QDialog::accept();
  }

 private:
  PrefsWorkingCopy& copy_;
  MetaTagWindow logic_;
  QPlainTextEdit *description_, *keywords_;
};

class InternationalView : public QDialog {
 public:
  InternationalView(QWidget* parent, Context& context, PrefsWorkingCopy& copy)
      : QDialog(parent), context_(context), copy_(copy), logic_(copy) {
    setObjectName("PrefInternational");
    setWindowTitle(" International Language Preferences");
    auto* layout = new QHBoxLayout(this);
    auto* months = new QGroupBox("Month Name Text (Long & Short)", this);
    auto* monthGrid = new QGridLayout(months);
    // Rows run from month 1 to 12 and the arrays are indexed by month number directly; slot 0
    // stays null.
    for (int m = 1; m <= 12; ++m) {
      monthGrid->addWidget(new QLabel(QString(EnglishMonthName(m)) + " :", months), m, 0);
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
      dayForm->addRow(QString(EnglishDayName(d)) + " :", day_[d]);
    }
    right->addWidget(days);
    auto* misc = new QGroupBox("Misc. Calendar Element Text", this);
    auto* miscForm = new QFormLayout(misc);
    time_ = bound_.Box(misc, international_controls::kTime);
    location_ = bound_.Box(misc, international_controls::kLocation);
    additional_ = bound_.Box(misc, international_controls::kAdditional);
    more_ = bound_.Box(misc, international_controls::kMore);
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
    // The month and day boxes are laid out by hand, so they are copied here; ReadBack then copies
    // the four bound boxes.
    for (int m = 1; m <= 12; ++m) {
      logic_.monthLong[m] = S(long_[m]->text());
      logic_.monthShort[m] = S(short_[m]->text());
    }
    for (int d = 1; d <= 7; ++d) logic_.dayText[d] = S(day_[d]->text());
    bound_.ReadBack();
    const DialogOutcome outcome = logic_.Ok(context_.host(), copy_);
    // BoxShowing turns the refused value's address into the box that shows it.
    if (!outcome.closed) return FocusControl(BoxShowing(outcome.refused));
    QDialog::accept();
  }

 private:
  // Finds the box by comparing addresses with the logic object's own strings, so outcome.refused
  // must point into logic_ and not into a copy. Month and day names are checked first, then the
  // bound boxes.
  QLineEdit* BoxShowing(const std::string* value) const {
    for (int m = 1; m <= 12; ++m) {
      if (value == &logic_.monthLong[m]) return long_[m];
      if (value == &logic_.monthShort[m]) return short_[m];
    }
    for (int d = 1; d <= 7; ++d)
      if (value == &logic_.dayText[d]) return day_[d];
    return bound_.BoxShowing(value);
  }

  Context& context_;
  PrefsWorkingCopy& copy_;
  InternationalWindow logic_;
  BoundControls<InternationalWindow> bound_{logic_};
  // Thirteen and eight slots, so that months 1 to 12 and days 1 to 7 index directly.
  QLineEdit* long_[13]{};
  QLineEdit* short_[13]{};
  QLineEdit* day_[8]{};
  QLineEdit *time_, *location_, *additional_, *more_;
};

class CalendarLogoView : public QDialog {
 public:
  CalendarLogoView(QWidget* parent, Context& context, PrefsWorkingCopy& copy)
      : QDialog(parent), context_(context), copy_(copy), logic_(copy, context.host()) {
    setObjectName("CalLogo");
    setWindowTitle(" Calendar Logo");
    auto* layout = new QVBoxLayout(this);
    use_ = bound_.CheckBox(this, logo_controls::kUse, "Use Calendar Logo On Calendar Pages");
    layout->addWidget(use_);
    auto* form = new QGridLayout;
    file_ = Edit(this, "Text1", logic_.fileName, 255);
    file_->setReadOnly(true);
    browse_ = Button(this, "BrowseButton", "&Browse");
    url_ = bound_.Box(this, logo_controls::kUrl);
    text_ = bound_.Box(this, logo_controls::kText);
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
      // The new state is stored in the logic object before Enable asks fieldsEnabled.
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
    bound_.ReadBack();
    // The index follows the list order: 0 Top Left, 1 Top Center, 2 Top Right.
    logic_.alignment = align_->currentIndex();
    const DialogOutcome outcome = logic_.Ok(context_.host(), copy_);
    // A refused file name focuses Browse because its box is read-only; every other refusal focuses
    // the URL box.
    if (!outcome.closed)
      return FocusControl(outcome.refused == &logic_.fileName ? static_cast<QWidget*>(browse_)
                                                              : url_);
    QDialog::accept();
  }

 private:
  void Enable() {
    for (QWidget* w : std::initializer_list<QWidget*>{file_, browse_, url_, text_, align_})
      w->setEnabled(logic_.fieldsEnabled());
  }
  Context& context_;
  PrefsWorkingCopy& copy_;
  CalendarLogoWindow logic_;
  BoundControls<CalendarLogoWindow> bound_{logic_};
  QCheckBox* use_;
  QLineEdit *file_, *url_, *text_;
  QPushButton* browse_;
  QComboBox* align_;
};

}  // namespace

// Each window lives on the stack for the modal exec() and is destroyed when it returns.
void RunAdvancedHtmlView(QWidget* parent, Context& context, PrefsWorkingCopy& copy) {
  AdvancedHtmlView(parent, context, copy).exec();
}
void RunMetaTagView(QWidget* parent, PrefsWorkingCopy& copy) { MetaTagView(parent, copy).exec(); }
void RunInternationalView(QWidget* parent, Context& context, PrefsWorkingCopy& copy) {
  InternationalView(parent, context, copy).exec();
}
void RunCalendarLogoView(QWidget* parent, Context& context, PrefsWorkingCopy& copy) {
  CalendarLogoView(parent, context, copy).exec();
}

}  // namespace qc
