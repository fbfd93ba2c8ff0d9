#include "ui/preferences/calendar_prefs_view.h"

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
#include "ui/preferences/ftp_advanced_view.h"
#include "ui/preferences/prefs_subwindow_views.h"
#include "ui/preferences/preview_pane_view.h"
#include "ui/preferences/qt_prefs_controls.h"
#include "ui/preferences/template_view.h"

namespace qc {
namespace {
// The notice shown when a template brings monthly graphics; answers "do not show again".
bool MonthGraphicNotice(QWidget* parent) {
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
  Beep();
  notice.exec();
  return never->isChecked();
}

}  // namespace

ColourChooser QtColourChooser(QWidget* parent) {
  return [parent](std::int32_t start) -> std::optional<std::int32_t> {
    const QColor chosen = QColorDialog::getColor(ToQColor(start), parent);
    if (!chosen.isValid()) return std::nullopt;
    return static_cast<std::int32_t>(FromQColor(chosen));
  };
}

// ---- the calendar preferences window ------------------------------------------------------

struct CalendarPrefsView::Parts {
  Parts(Context& c) : context(c), logic(c) {}
  Context& context;
  CalendarPrefsWindow logic;
  ColourChooser chooseColour;
  bool repaint = false;
  QTabWidget* tabs = nullptr;
  std::map<std::string, QLineEdit*> edits;
  std::map<std::string, QCheckBox*> checks;
  std::map<std::string, QComboBox*> combos;
  QDateEdit* startDate = nullptr;
  Swatch* todayColour = nullptr;
  Swatch* bodySwatches[kBodyColours]{};
  Swatch* textSwatch = nullptr;
  Swatch* backSwatch = nullptr;
  QPushButton* backButton = nullptr;
  QCheckBox* transparent = nullptr;
  QComboBox* templates = nullptr;
  QStackedWidget* panels = nullptr;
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
  std::vector<QWidget*> loginControls;
};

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
    const Ymd ymd = SplitDay(d.startDate);
    p.startDate->setDate(QDate(ymd.year, ymd.month, ymd.day));
  }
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
  p.protocol = list(ftp, "ProtocolCombo", protocols, static_cast<int>(d.protocol));
  p.protocol->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* serverRow = new QHBoxLayout;
  serverRow->addWidget(p.protocol);
  serverRow->addWidget(edit(ftp, "ServerText", d.serverText, 75), 1);
  fLayout->addLayout(serverRow);
  auto* fForm = new QFormLayout;
  auto* password = edit(ftp, "PasswordText", d.passwordText, 40);
  password->setEchoMode(QLineEdit::Password);
  auto* loginLabel = new QLabel("Login Name:", ftp);
  p.passwordLabel = new QLabel(d.passwordLabel(), ftp);
  p.passwordLabel->setObjectName("PasswordLabel");
  auto* passwordLabel = p.passwordLabel;
  for (QWidget* w : std::initializer_list<QWidget*>{passwordLabel, password})
    w->setToolTip(CalendarPrefsWindow::kPasswordTip);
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
  p.loginControls = {loginLabel, passwordLabel, dirLabel, p.edits["LoginText"], password,
                     p.edits["RemoteDirText"], advanced};
  p.tabs->addTab(ftp, "Publishing && FTP Config");

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QDialogButtonBox::Ok)->setObjectName("Command1");
  buttons->addButton("C&ancel", QDialogButtonBox::RejectRole)->setObjectName("Command2");
  QPushButton* help = buttons->addButton("Help", QDialogButtonBox::HelpRole);
  help->setObjectName("SSCommand13");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Each tab has its help topic: 2000 for the first, then every thousand.
  connect(help, &QPushButton::clicked, this,
          [this] { OpenHelp(CalendarPrefsWindow::HelpTopic(parts_->tabs->currentIndex())); });
  layout->addWidget(buttons);

  // What the controls' states follow.
  const auto enable = [this] {
    Parts& q = *parts_;
    CalendarPrefsWindow& d = q.logic;
    d.specificStart = q.combos["Combo5"]->currentIndex() == 1;
    d.noScrollingPage = q.checks["ScrollingPageCheck"]->isChecked();
    d.colorDayCheck = q.checks["ColorDayCheck"]->isChecked();
    d.pageDeleteCheck = q.checks["PageDeleteCheck"]->isChecked();
    d.dataDeleteCheck = q.checks["DataDeleteCheck"]->isChecked();
    d.serverText = S(q.edits["ServerText"]->text());
    q.startDate->setEnabled(d.startDateEnabled());
    q.combos["Combo6"]->setEnabled(d.startPageEnabled());
    q.combos["Combo7"]->setEnabled(d.todayStyleEnabled());
    q.todayColour->setEnabled(d.todayStyleEnabled());
    q.edits["Text5"]->setEnabled(d.pageMonthsEnabled());
    q.edits["Text4"]->setEnabled(d.dataMonthsEnabled());
    for (QWidget* w : q.loginControls) w->setEnabled(q.logic.loginEnabled());
    q.ftpNote->setText(q.logic.publishingNote());
  };
  enable();
  connect(p.combos["Combo5"], &QComboBox::currentIndexChanged, this, enable);
  connect(p.checks["ColorDayCheck"], &QCheckBox::toggled, this, enable);
  connect(p.checks["PageDeleteCheck"], &QCheckBox::toggled, this, enable);
  connect(p.checks["DataDeleteCheck"], &QCheckBox::toggled, this, enable);
  connect(p.edits["ServerText"], &QLineEdit::textChanged, this, enable);
  connect(p.checks["ScrollingPageCheck"], &QCheckBox::clicked, this, [this, enable](bool on) {
    Parts& q = *parts_;
    q.logic.startWithScrolling = q.combos["Combo6"]->currentIndex() == 1;
    q.logic.SetNoScrollingPage(on);
    const QSignalBlocker block(q.checks["ScrollingPageCheck"]);
    q.checks["ScrollingPageCheck"]->setChecked(q.logic.noScrollingPage);
    q.combos["Combo6"]->setCurrentIndex(q.logic.startWithScrolling ? 1 : 0);
    enable();
  });
  connect(p.todayColour, &QPushButton::clicked, this, [this] {
    Parts& q = *parts_;
    if (const auto chosen = q.chooseColour(q.logic.todayColor)) q.logic.todayColor = *chosen;
    q.todayColour->SetColour(q.logic.todayColor);
  });
  connect(browsePath, &QPushButton::clicked, this, [this] {
    Parts& q = *parts_;
    q.logic.pathText = S(q.edits["PathText"]->text());
    if (!q.logic.StartPageFolderExists()) Beep();  // the dialog starts elsewhere
    q.logic.BrowseStartPage();
    q.edits["PathText"]->setText(Q(q.logic.pathText));
  });

  // Appearance behaviour.
  const auto showColours = [this] {
    Parts& q = *parts_;
    for (int b = 0; b < kBodyColours; ++b) q.bodySwatches[b]->SetColour(BodyColour(q.logic.copy().prefs, b));
    const int o = q.combos["Combo3"]->currentIndex();
    q.textSwatch->SetColour(q.logic.TextColour(o));
    const bool back = ColourObjectHasBackground(o);
    q.backSwatch->SetColour(back ? q.logic.BackColour(o) : q.logic.copy().prefs.BodyBackgroundColor);
    q.backSwatch->setEnabled(back);
    q.transparent->setEnabled(back);
    const QSignalBlocker block(q.transparent);
    q.transparent->setChecked(q.logic.Transparent(o));
    for (PreviewPane* pane : q.previews) pane->update();
  };
  const auto showGraphic = [this] {
    Parts& q = *parts_;
    const int e = std::max(0, q.graphics->currentRow());
    const std::string shown = q.logic.GraphicShown(e);
    q.graphicText->setText(Q(shown));
    q.clearGraphic->setEnabled(!shown.empty());
    {
      const QSignalBlocker block(q.popUpText);
      q.popUpText->setText(Q(q.logic.LinkText(e)));
    }
    q.popUpText->setEnabled(GraphicHasLinkText(e));
    q.monthlyGraphic->setEnabled(q.logic.monthlyGraphicEnabled());
    QPixmap picture;
    if (!shown.empty() && picture.load(Q(shown))) {
      q.graphicPreview->setPixmap(
          picture.scaled(q.graphicPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
      q.graphicPreview->clear();
      if (!shown.empty() && q.panels->currentIndex() == 0 && isVisible())
        q.context.host().Message(q.logic.UnableToDisplay(e), "", Icon::Warning);
    }
  };
  const auto fillTemplates = [this] {
    Parts& q = *parts_;
    const QSignalBlocker block(q.templates);
    q.templates->clear();
    for (const std::string& name : q.logic.templateNames()) q.templates->addItem(Q(name));
    q.templates->setCurrentText(Q(q.logic.selectedTemplate()));
  };
  fillTemplates();
  p.graphics->setCurrentRow(0);
  showColours();
  showGraphic();
  const auto afterDesign = [this, showColours, showGraphic](bool notice) {
    showColours();
    showGraphic();
    if (notice) parts_->logic.DismissMonthGraphicNotice(MonthGraphicNotice(this));
  };
  connect(p.templates, &QComboBox::textActivated, this, [this, afterDesign](const QString& name) {
    afterDesign(parts_->logic.ChooseTemplate(S(name)));
  });
  connect(restore, &QPushButton::clicked, this, [this, afterDesign] {
    afterDesign(parts_->logic.RestoreDefaults());
  });
  connect(newTemplate, &QPushButton::clicked, this, [this, fillTemplates] {
    RunNewTemplateView(this, parts_->context, parts_->logic);
    fillTemplates();
  });
  connect(graphicOption, &QRadioButton::toggled, this, [this, showGraphic](bool graphicsShown) {
    parts_->panels->setCurrentIndex(graphicsShown ? 0 : 1);
    if (graphicsShown) showGraphic();
  });
  connect(p.combos["Combo3"], &QComboBox::currentIndexChanged, this, showColours);
  connect(p.textSwatch, &QPushButton::clicked, this, [this, showColours] {
    Parts& q = *parts_;
    const int o = q.combos["Combo3"]->currentIndex();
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
    parts_->logic.SetTransparent(parts_->combos["Combo3"]->currentIndex(), on);
    showColours();
  });
  connect(p.graphics, &QListWidget::currentRowChanged, this, showGraphic);
  connect(p.popUpText, &QLineEdit::textEdited, this, [this](const QString& text) {
    parts_->logic.SetLinkText(parts_->graphics->currentRow(), S(text));
  });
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
    RunCalendarLogoView(this, parts_->context, parts_->logic.copy());
  });
  connect(metaButton, &QPushButton::clicked, this,
          [this] { RunMetaTagView(this, parts_->logic.copy()); });
  connect(htmlButton, &QPushButton::clicked, this, [this, showColours] {
    RunAdvancedHtmlView(this, parts_->context, parts_->logic.copy());
    showColours();
  });
  connect(intlButton, &QPushButton::clicked, this, [this] {
    RunInternationalView(this, parts_->context, parts_->logic.copy());
    for (PreviewPane* pane : parts_->previews) pane->update();
  });
  connect(advanced, &QPushButton::clicked, this, [this] {
    RunFtpAdvancedView(this, parts_->context, parts_->logic.copy().ftp);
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
  const auto text = [&p](const char* name) { return S(p.edits[name]->text()); };
  const auto checked = [&p](const char* name) { return p.checks[name]->isChecked(); };
  d.titleText = text("TitleText");
  d.pathText = text("PathText");
  d.prefixText = text("PrefixText");
  d.returnUrlText = text("ReturnURLText");
  d.returnTarget = p.combos["ReturnTarget"]->currentIndex();
  d.timeZoneText = text("DefaultTimeText");
  d.locationText = text("DefaultLocation");
  d.specificStart = p.combos["Combo5"]->currentIndex() == 1;
  const QDate date = p.startDate->date();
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
  const CalendarPrefsWindow::OkOutcome outcome = d.Ok();
  if (!outcome.closed) {
    // A scheme typed into the server box has been taken apart.
    {
      const QSignalBlocker block(p.protocol);
      p.protocol->setCurrentIndex(static_cast<int>(d.protocol));
    }
    p.edits["ServerText"]->setText(Q(d.serverText));
    p.passwordLabel->setText(d.passwordLabel());
    p.tabs->setCurrentIndex(static_cast<int>(outcome.tab));
    FocusNamed(this, outcome.focus, outcome.selectText);
    return;
  }
  p.repaint = outcome.repaintBackground;
  QDialog::accept();
}

void CalendarPrefsView::reject() {
  parts_->logic.Cancel();
  QDialog::reject();
}

}  // namespace qc
