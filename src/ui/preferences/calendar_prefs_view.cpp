/*
 * Qt dialog for the calendar preferences, over a CalendarPrefsWindow held in Parts. The
 * constructor builds the tabs; the controls described in calendar_prefs_fields are made through
 * Parts::Edit, Check and List, which fill them from the logic object and record them in maps keyed
 * by control. ReadBack uses those maps to copy every widget back into the logic. One enable lambda
 * recomputes the controls' states, and the small windows edit the logic's working copy. accept
 * reads back and runs the logic's Ok, staying open on the refused tab and control when Ok refuses;
 * reject cancels through the logic.
 */
#include "ui/preferences/calendar_prefs_view.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <string>

#include "core/dates.h"
#include "project/context.h"
#include "ui/common/help_topics.h"
#include "ui/common/qt_controls.h"
#include "ui/common/qt_open_document.h"
#include "ui/preferences/calendar_prefs_subwindows.h"
#include "ui/preferences/ftp_advanced_view.h"
#include "ui/preferences/ftp_prefs.h"
#include "ui/preferences/prefs_subwindow_views.h"
#include "ui/preferences/qt_calendar_prefs_parts.h"
#include "ui/preferences/subscriptions_page.h"
#include "ui/preferences/subscriptions_page_view.h"

namespace qc {
namespace {
using C = PrefsControl;
}  // namespace

ColourChooser QtColourChooser(QWidget* parent) {
  // A cancelled colour dialog returns an invalid QColor, which becomes nullopt, so callers keep
  // the old colour.
  return [parent](std::int32_t start) -> std::optional<std::int32_t> {
    const QColor chosen = QColorDialog::getColor(ToQColor(start), parent);
    if (!chosen.isValid()) return std::nullopt;
    return static_cast<std::int32_t>(FromQColor(chosen));
  };
}

// A number's box is built by NumberEdit, which is given the range from its rule; a text's box is
// limited to maxLength. Either way the box is recorded in edits for ReadBack.
QLineEdit* CalendarPrefsView::Parts::Edit(QWidget* owner, PrefsControl control) {
  const PrefsTextField& field = TextFieldOf(control);
  const std::string& text = logic.*field.value;
  if (const auto range = RangeOf(field))
    return edits[control] = NumberEdit(owner, ControlName(control), text, *range);
  return edits[control] = qc::Edit(owner, ControlName(control), text, field.maxLength);
}

QCheckBox* CalendarPrefsView::Parts::Check(QWidget* owner, PrefsControl control, const char* text) {
  return checks[control] = qc::Check(owner, ControlName(control), text, logic.*FlagFieldOf(control).value);
}

QComboBox* CalendarPrefsView::Parts::List(QWidget* owner, PrefsControl control) {
  const PrefsChoiceField& field = ChoiceFieldOf(control);
  QStringList entries;
  for (const char* entry : field.entries) entries << entry;
  // The starting position comes from ChoiceIndex, so a flag list opens on entry 1 when its flag is
  // true.
  return combos[control] = qc::List(owner, ControlName(control), entries, ChoiceIndex(field, logic));
}

void CalendarPrefsView::Parts::ReadBack() {
  for (const PrefsTextField& field : PrefsTextFields()) logic.*field.value = S(edits.at(field.control)->text());
  for (const PrefsFlagField& field : PrefsFlagFields()) logic.*field.value = checks.at(field.control)->isChecked();
  for (const PrefsChoiceField& field : PrefsChoiceFields())
    SetChoice(field, logic, combos.at(field.control)->currentIndex());
  // The start date is not in the tables, so it is read back here.
  logic.startDate = FromQDate(startDate->date());
}

CalendarPrefsView::CalendarPrefsView(Context& context, QWidget* parent)
    : QDialog(parent), parts_(std::make_unique<Parts>(context)) {
  Parts& p = *parts_;
  CalendarPrefsWindow& d = p.logic;
  p.chooseColour = QtColourChooser(this);
  setObjectName("frmPref");
  setWindowTitle(d.caption());
  auto* layout = new QVBoxLayout(this);
  p.tabs = new QTabWidget(this);
  p.tabs->setObjectName("SSTab1");
  layout->addWidget(p.tabs);
  const auto edit = [&p](QWidget* owner, PrefsControl control) { return p.Edit(owner, control); };
  const auto check = [&p](QWidget* owner, PrefsControl control, const char* text) {
    return p.Check(owner, control, text);
  };
  const auto list = [&p](QWidget* owner, PrefsControl control) { return p.List(owner, control); };

  // General
  auto* general = new QWidget;
  auto* gForm = new QFormLayout(general);
  gForm->addRow("Calendar Title:", edit(general, C::TitleText));
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(edit(general, C::PathText));
  p.edits[C::PathText]->setReadOnly(true);
  auto* browsePath = Button(general, "Command3", "&Browse");
  pathRow->addWidget(browsePath);
  gForm->addRow("Path & Filename of Initial Calendar Page:", pathRow);
  auto* prefix = edit(general, C::PrefixText);
  prefix->setMaximumWidth(50);
  gForm->addRow("Prefix fo additional Calendar Pages:", prefix);
  auto* prefixNote = new QLabel("Date text will be appended to this prefix to make up the full "
                                "filename of additional calendar pages.", general);
  prefixNote->setWordWrap(true);
  gForm->addRow("", prefixNote);
  gForm->addRow("'Return To Hompage' URL:", edit(general, C::ReturnUrlText));
  gForm->addRow("'Return To Hompage' Target:",
                list(general, C::ReturnTarget));
  gForm->addRow("Default Event Time Zone:", edit(general, C::DefaultTimeText));
  gForm->addRow("Default Event Location:", edit(general, C::DefaultLocation));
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
  startRow->addWidget(list(prefsTab, C::StartChoice));
  p.startDate = new QDateEdit(prefsTab);
  p.startDate->setObjectName("TDBDate1");
  p.startDate->setCalendarPopup(true);
  p.startDate->setDate(ToQDate(d.startDate));
  ApplyShortDateFormat(p.startDate, context.UserSettings.ShortDateFormat);
  startRow->addWidget(p.startDate);
  pForm->addRow("Date of Initial Calendar Page:", startRow);
  pForm->addRow("For Initial Calendar Page, Use:",
                list(prefsTab, C::StartPage));
  pForm->addRow(check(prefsTab, C::ScrollingPageCheck, "Don't generate scrolling month pages - generate only monthly calendar && "
                      "daily pages."));
  auto* eventsRow = new QHBoxLayout;
  eventsRow->addWidget(new QLabel("Display", prefsTab));
  eventsRow->addWidget(edit(prefsTab, C::DisplayEvents));
  eventsRow->addWidget(new QLabel("Events Per Day On Calendar View Pages.", prefsTab));
  eventsRow->addStretch();
  pForm->addRow(eventsRow);
  auto* monthsRow = new QHBoxLayout;
  monthsRow->addWidget(new QLabel("Generate Calendar Pages For", prefsTab));
  monthsRow->addWidget(edit(prefsTab, C::PastText));
  monthsRow->addWidget(new QLabel("Past Month(s), and ", prefsTab));
  monthsRow->addWidget(edit(prefsTab, C::FutureText));
  monthsRow->addWidget(new QLabel("Future Months.", prefsTab));
  monthsRow->addStretch();
  pForm->addRow(monthsRow);
  // These widths are set through the edits map, so the boxes must already have been built above.
  for (C control : {C::DisplayEvents, C::PastText, C::FutureText}) p.edits[control]->setMaximumWidth(36);
  pForm->addRow(check(prefsTab, C::SpawnCheck, "Spawn new browser window for links in event and calendar descriptions."));
  pForm->addRow(check(prefsTab, C::PopupCheck, "Display event pages in a 'Pop-Up' browser window."));
  auto* todayRow = new QHBoxLayout;
  todayRow->addWidget(check(prefsTab, C::ColorDayCheck, "Use a"));
  todayRow->addWidget(list(prefsTab, C::TodayStyle));
  todayRow->addWidget(new QLabel("to highlight today on Monthly Calendar, using this color:", prefsTab));
  p.todayColour = new Swatch(prefsTab, "TodayColor");
  p.todayColour->SetColour(d.todayColor);
  todayRow->addWidget(p.todayColour);
  todayRow->addStretch();
  pForm->addRow(todayRow);
  pForm->addRow(check(prefsTab, C::DayJumpCheck, "Include 'Jump To Today' link on daily pages."));
  pForm->addRow("", new QLabel("Select these only if generating pages daily.", prefsTab));
  pForm->addRow(check(prefsTab, C::MonthJumpCheck, "Include 'Jump To Today' link on monthly pages."));
  pForm->addRow("", new QLabel("Select this only if generating pages monthly (recommended).", prefsTab));
  pForm->addRow(check(prefsTab, C::FeedCheck, "Write a subscription feed (iCalendar .ics file) beside the pages."));
  pForm->addRow(check(prefsTab, C::StructuredDataCheck, "Describe the events to search engines (schema.org data on daily pages)."));
  pForm->addRow(check(prefsTab, C::AddToCalendarCheck, "Offer 'Add to calendar' links (an .ics file per event, and Google Calendar)."));
  pForm->addRow(check(prefsTab, C::UpcomingFeedCheck, "Write an RSS feed of upcoming events."));
  pForm->addRow(check(prefsTab, C::UpcomingBoxCheck, "Write an upcoming-events box for other pages to embed."));
  auto* addressEdit = edit(prefsTab, C::PublicAddress);
  addressEdit->setPlaceholderText("https://club.example.org/calendar/calendar.htm");
  addressEdit->setAccessibleName("Public address of the start page");
  pForm->addRow("Public address of the start page:", addressEdit);
  auto* htmlButton = Button(prefsTab, "SSCommand4", "Advanced HTML...");
  auto* intlButton = Button(prefsTab, "SSCommand8", "International...");
  pForm->addRow("Advanced HTML Options", htmlButton);
  pForm->addRow("Language && International Settings", intlButton);
  p.tabs->addTab(prefsTab, "&Preferences");

  p.tabs->addTab(BuildAppearanceTab(), "App&earance");

  // Administration
  auto* admin = new QWidget;
  auto* aLayout = new QVBoxLayout(admin);
  auto* adminFrame = new QGroupBox("Calendar Administrator ", admin);
  auto* aForm = new QFormLayout(adminFrame);
  aForm->addRow("Name:", edit(adminFrame, C::AdminName));
  aForm->addRow("Email:", edit(adminFrame, C::AdminEmail));
  aForm->addRow("'For Information On This Calendar Contact' Text:",
                edit(adminFrame, C::AdminInfo));
  auto* adminNote = new QLabel("These optional settings will append a tag line to the lower left "
                               "corner of your calendar.", adminFrame);
  adminNote->setWordWrap(true);
  aForm->addRow(adminNote);
  aLayout->addWidget(adminFrame);
  auto* cleanUp = new QGroupBox("Calendar Clean-Up", admin);
  auto* cGrid = new QGridLayout(cleanUp);
  cGrid->addWidget(check(cleanUp, C::PageDeleteCheck, "Delete Calendar Pages Older Than"), 0, 0);
  cGrid->addWidget(edit(cleanUp, C::PageMonths), 0, 1);
  cGrid->addWidget(new QLabel("Months.", cleanUp), 0, 2);
  cGrid->addWidget(check(cleanUp, C::DataDeleteCheck, "Delete Calendar Data"), 1, 0);
  cGrid->addWidget(edit(cleanUp, C::DataMonths), 1, 1);
  cGrid->addWidget(new QLabel("Months Older Than Calendar Start Date.", cleanUp), 1, 2);
  cGrid->setColumnStretch(3, 1);
  for (C control : {C::PageMonths, C::DataMonths}) p.edits[control]->setMaximumWidth(50);
  aLayout->addWidget(cleanUp);
  aLayout->addStretch();
  p.tabs->addTab(admin, "&Administration");

  // Publishing
  auto* ftp = new QWidget;
  auto* fLayout = new QVBoxLayout(ftp);
  fLayout->addWidget(new QLabel("Remote Server Address (ftp.yourserver.com)", ftp));
  QStringList protocols;
  for (const char* choice : kProtocolChoices) protocols << choice;
  p.protocol = List(ftp, ControlName(C::Protocol), protocols, static_cast<int>(d.protocol));
  p.protocol->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* serverRow = new QHBoxLayout;
  serverRow->addWidget(p.protocol);
  serverRow->addWidget(edit(ftp, C::ServerText), 1);
  fLayout->addLayout(serverRow);
  auto* fForm = new QFormLayout;
  auto* password = edit(ftp, C::PasswordText);
  password->setEchoMode(QLineEdit::Password);
  auto* loginLabel = new QLabel("Login Name:", ftp);
  p.passwordLabel = new QLabel(d.passwordLabel(), ftp);
  p.passwordLabel->setObjectName("PasswordLabel");
  auto* passwordLabel = p.passwordLabel;
  for (QWidget* w : std::initializer_list<QWidget*>{passwordLabel, password})
    w->setToolTip(CalendarPrefsWindow::kPasswordTip);
  fForm->addRow(loginLabel, edit(ftp, C::LoginText));
  fForm->addRow(passwordLabel, password);
  fLayout->addLayout(fForm);
  auto* dirLabel = new QLabel("Full path to directory on remote server to place calendar pages:", ftp);
  fLayout->addWidget(dirLabel);
  fLayout->addWidget(edit(ftp, C::RemoteDirText));
  auto* advanced = Button(ftp, ControlName(C::Advanced), "Advanced...");
  p.ftpNote = new QLabel(ftp);
  p.ftpNote->setObjectName("FtpNote");
  auto* noteRow = new QHBoxLayout;
  noteRow->addWidget(p.ftpNote);
  noteRow->addStretch();
  noteRow->addWidget(advanced);
  fLayout->addLayout(noteRow);
  fLayout->addStretch();
  // These are enabled and disabled together by loginEnabled in enable().
  p.loginControls = {loginLabel, passwordLabel, dirLabel, p.edits[C::LoginText], password,
                     p.edits[C::RemoteDirText], advanced};
  p.tabs->addTab(ftp, "Publishing && FTP Config");
  // The index is kept so that Help can tell the subscriptions tab from the tabs numbered by
  // HelpTopic.
  const int subscriptionsTab = p.tabs->addTab(new SubscriptionsPageView(context), "&Subscriptions");

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QDialogButtonBox::Ok)->setObjectName("Command1");
  buttons->addButton("C&ancel", QDialogButtonBox::RejectRole)->setObjectName("Command2");
  QPushButton* help = buttons->addButton("Help", QDialogButtonBox::HelpRole);
  help->setObjectName("SSCommand13");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Each tab has its help topic: 2000 for the first, then every thousand.
  connect(help, &QPushButton::clicked, this, [this, subscriptionsTab] {
    const int tab = parts_->tabs->currentIndex();
    OpenHelp(tab == subscriptionsTab ? SubscriptionsPage::kHelpTopic
                                     : CalendarPrefsWindow::HelpTopic(tab));
  });
  layout->addWidget(buttons);

  // What the controls' states follow.
  const auto enable = [this] {
    Parts& q = *parts_;
    const CalendarPrefsWindow& shown = q.logic;
    // Reads back every widget first, so the logic's tests see what is on screen now rather than
    // the values loaded at opening.
    q.ReadBack();
    q.startDate->setEnabled(shown.startDateEnabled());
    q.combos[C::StartPage]->setEnabled(shown.startPageEnabled());
    q.combos[C::TodayStyle]->setEnabled(shown.todayStyleEnabled());
    q.todayColour->setEnabled(shown.todayStyleEnabled());
    q.edits[C::PageMonths]->setEnabled(shown.pageMonthsEnabled());
    q.edits[C::DataMonths]->setEnabled(shown.dataMonthsEnabled());
    for (QWidget* w : q.loginControls) w->setEnabled(q.logic.loginEnabled());
    q.ftpNote->setText(q.logic.publishingNote());
  };
  // Run once now, after every control exists, so the first states match the loaded values.
  enable();
  connect(p.combos[C::StartChoice], &QComboBox::currentIndexChanged, this, enable);
  connect(p.checks[C::ColorDayCheck], &QCheckBox::toggled, this, enable);
  connect(p.checks[C::PageDeleteCheck], &QCheckBox::toggled, this, enable);
  connect(p.checks[C::DataDeleteCheck], &QCheckBox::toggled, this, enable);
  // A change to the server box can change loginEnabled and the publishing note.
  connect(p.edits[C::ServerText], &QLineEdit::textChanged, this, enable);
  // Connected to clicked, which fires only on user clicks. SetNoScrollingPage may adjust both the
  // check and the start page, so the widgets are set back from the logic.
  connect(p.checks[C::ScrollingPageCheck], &QCheckBox::clicked, this, [this, enable](bool on) {
    Parts& q = *parts_;
    // Refreshed from the list first, because no ReadBack has run yet and the logic would otherwise
    // see a stale choice.
    q.logic.startWithScrolling = q.combos[C::StartPage]->currentIndex() == 1;
    q.logic.SetNoScrollingPage(on);
    // Stops the corrected check state from emitting signals while it is set.
    const QSignalBlocker block(q.checks[C::ScrollingPageCheck]);
    q.checks[C::ScrollingPageCheck]->setChecked(q.logic.noScrollingPage);
    q.combos[C::StartPage]->setCurrentIndex(q.logic.startWithScrolling ? 1 : 0);
    enable();
  });
  connect(p.todayColour, &QPushButton::clicked, this, [this] {
    Parts& q = *parts_;
    // The swatch is repainted whether or not a colour was chosen.
    if (const auto chosen = q.chooseColour(q.logic.todayColor)) q.logic.todayColor = *chosen;
    q.todayColour->SetColour(q.logic.todayColor);
  });
  connect(browsePath, &QPushButton::clicked, this, [this] {
    Parts& q = *parts_;
    // Takes the shown path first, so the folder test and Browse start from what the box holds.
    q.logic.pathText = S(q.edits[C::PathText]->text());
    if (!q.logic.StartPageFolderExists()) Beep();  // the dialog starts elsewhere
    q.logic.BrowseStartPage();
    q.edits[C::PathText]->setText(Q(q.logic.pathText));
  });

  // The small windows.
  connect(logoButton, &QPushButton::clicked, this, [this] {
    // The small windows edit parts_->logic.copy() in place.
    RunCalendarLogoView(this, parts_->context, parts_->logic.copy());
  });
  connect(metaButton, &QPushButton::clicked, this,
          [this] { RunMetaTagView(this, parts_->logic.copy()); });
  connect(htmlButton, &QPushButton::clicked, this, [this] {
    RunAdvancedHtmlView(this, parts_->context, parts_->logic.copy());
    // The colours are redrawn after the advanced HTML window closes.
    ShowColours();
  });
  connect(intlButton, &QPushButton::clicked, this, [this] {
    RunInternationalView(this, parts_->context, parts_->logic.copy());
    // Every preview pane is repainted after the page texts may have changed.
    for (PreviewPane* pane : parts_->previews) pane->update();
  });
  connect(advanced, &QPushButton::clicked, this, [this] {
    RunFtpAdvancedView(this, parts_->context, parts_->logic.copy().ftp);
    // The password label is refreshed from the logic after the FTP settings may have changed.
    parts_->passwordLabel->setText(parts_->logic.passwordLabel());
  });
  connect(p.protocol, &QComboBox::currentIndexChanged, this, [this](int index) {
    parts_->logic.ChooseProtocol(static_cast<TransferProtocol>(index));
    parts_->passwordLabel->setText(parts_->logic.passwordLabel());
  });
  resize(760, 560);
}

void CalendarPrefsView::OpenHelp(const std::string& topic) {
  OpenHelpTopic(parts_->context.app, parts_->context.host(), topic, &OpenDocument);
}

CalendarPrefsView::~CalendarPrefsView() = default;

CalendarPrefsWindow& CalendarPrefsView::logic() { return parts_->logic; }
void CalendarPrefsView::SetColourChooser(ColourChooser chooser) { parts_->chooseColour = std::move(chooser); }
bool CalendarPrefsView::repaintBackground() const { return parts_->repaint; }

void CalendarPrefsView::accept() {
  Parts& p = *parts_;
  CalendarPrefsWindow& d = p.logic;
  // Ok judges the widgets' current values, so they are read back before it runs.
  p.ReadBack();
  const CalendarPrefsWindow::OkOutcome outcome = d.Ok();
  if (!outcome.closed) {
    // A scheme typed into the server box has been taken apart.
    {
      const QSignalBlocker block(p.protocol);
      p.protocol->setCurrentIndex(static_cast<int>(d.protocol));
    }
    p.edits[C::ServerText]->setText(Q(d.serverText));
    p.passwordLabel->setText(d.passwordLabel());
    // Shows the tab and control that Ok refused, so the dialog stays open there.
    p.tabs->setCurrentIndex(static_cast<int>(outcome.tab));
    FocusNamed(this, outcome.focus, outcome.selectText);
    return;
  }
  // Kept for repaintBackground(), which callers can read after the dialog closes.
  p.repaint = outcome.repaintBackground;
  QDialog::accept();
}

void CalendarPrefsView::reject() {
  // The logic's Cancel runs before the dialog closes.
  parts_->logic.Cancel();
  QDialog::reject();
}

}  // namespace qc
