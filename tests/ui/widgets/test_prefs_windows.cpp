// The calendar preferences window on screen (offscreen platform), opened from the main
// window's tool bar: the weekend colour chosen by clicking a weekend day in the preview and
// Monday made the first weekday in the advanced HTML window; after OK the month on display
// and the next generated page show both. SFTP with a key file chosen in the advanced
// publishing window reaches the project.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "support/temp_home.h"
#include "core/text.h"
#include "generator/generation_run.h"
#include "importexport/demo_project.h"
#include "project/publish_security.h"
#include "project/subscriptions.h"
#include "publish/publish_settings.h"
#include "demo_window_test.h"
#include "project/project_fixture.h"
#include "ui/preferences/calendar_prefs_window.h"
#include "ui/month/month_window.h"
#include "ui/month/main_view.h"
#include "ui/preferences/calendar_prefs_view.h"
#include "ui/preferences/user_prefs_view.h"
#include "ui/common/qt_host.h"

// Takes the addresses the program hands to the desktop, so no browser starts.
class HelpUrlCatcher : public QObject {
  Q_OBJECT

 public:
  HelpUrlCatcher() { QDesktopServices::setUrlHandler("file", this, "Open"); }
  ~HelpUrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
  std::vector<QUrl> urls;

 public slots:
  void Open(const QUrl& url) { urls.push_back(url); }
};

namespace qc::test {
namespace {

constexpr std::int32_t kChosen = 0x563412;  // shown as 123456

class PrefsWindowTest : public DemoWindowTest {
 protected:
  void Prepare() override {
    // The built program's templates (in place of the fixture's small ones), fixed graphics
    // and help pages.
    for (const char* item : {"template", "clear.gif", "gray.gif", "se.dat", "help"})
      if (std::filesystem::exists(BuiltAppDir() / item))
        std::filesystem::copy(BuiltAppDir() / item, home_.path() / item,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
  }
  // Runs act on the modal window of type T once it is open.
  template <typename T>
  static void WhenOpen(std::function<void(T*)> act) {
    QTimer::singleShot(0, [act] {
      auto* open = qobject_cast<T*>(QApplication::activeModalWidget());
      ASSERT_NE(open, nullptr);
      act(open);
    });
  }
  static void ClickOk(QWidget* window) {
    QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  }
  // The start page (this month's calendar) as the last generation wrote it.
  std::string MonthlyPage() const { return ReadFile(page_); }
  // Where the weekday header text first appears in a page.
  std::size_t FirstOf(const std::string& page, const std::string& text) {
    return page.find(">" + text + "</FONT>");
  }

};

TEST_F(PrefsWindowTest, WeekendColourAndFirstWeekdayReachTheMonthAndThePages) {
  const CalendarPreferences& p = ctx.CalendarPreferences;
  // The week starts on the other day afterwards.
  const int firstBefore = window_->monthView().model().headers[0].weekday;
  const int firstAfter = firstBefore == 1 ? 2 : 1;
  host_.defaultAnswer = Answer::No;  // a picture the demo names is missing: go on quietly
  ASSERT_TRUE(GenerateCalendar(ctx).status == GenerationResult::Status::Completed);
  const std::string before = MonthlyPage();
  ASSERT_EQ(FindNoCase(before, "123456"), std::string::npos);
  ASSERT_LT(FirstOf(before, p.WeekdayText[static_cast<std::size_t>(firstBefore)]), FirstOf(before, p.WeekdayText[static_cast<std::size_t>(firstAfter)]));

  bool prefsSeen = false;
  WhenOpen<CalendarPrefsView>([&](CalendarPrefsView* prefs) {
    prefsSeen = true;
    prefs->SetColourChooser([](std::int32_t) { return std::optional<std::int32_t>(kChosen); });
    // The demo's prefix starts the page's name; any other will do.
    auto* prefix = prefs->findChild<QLineEdit*>("PrefixText");
    prefix->setText("rc");
    auto* tabs = prefs->findChild<QTabWidget*>("SSTab1");
    tabs->setCurrentIndex(2);
    // A weekend day of the monthly preview: its right-most column, whichever day starts the week.
    auto* preview = prefs->findChild<QWidget*>("MonthlyPreview");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(prefs));
    QApplication::processEvents();
    preview->repaint();  // its elements are where it last drew them
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(preview->width() - 12, preview->height() / 2));
    EXPECT_EQ(prefs->findChild<QComboBox*>("Combo3")->currentText(), "Weekend Date");
    QTest::mouseClick(prefs->findChild<QPushButton*>("Shape6"), Qt::LeftButton);
    tabs->setCurrentIndex(1);
    WhenOpen<QDialog>([firstAfter](QDialog* html) {
      EXPECT_EQ(html->objectName(), "prefHTML");
      html->findChild<QComboBox*>("Combo4")->setCurrentIndex(firstAfter - 1);
      ClickOk(html);
    });
    QTest::mouseClick(prefs->findChild<QPushButton*>("SSCommand4"), Qt::LeftButton);
    ClickOk(prefs);
  });
  window_->findChild<QToolButton*>("SSRibbon1_5")->click();
  ASSERT_TRUE(prefsSeen);

  EXPECT_EQ(p.WeekendDateColor, kChosen);
  EXPECT_EQ(p.FirstDayOfWeek, firstAfter);
  const MonthModel& model = window_->monthView().model();
  EXPECT_EQ(model.headers[0].weekday, firstAfter);
  EXPECT_EQ(model.headers[0].text, p.WeekdayText[static_cast<std::size_t>(firstAfter)]);
  for (const DayCell& cell : model.cells)
    if (cell.visible && Weekday(cell.date) == 7) {
      EXPECT_EQ(cell.textColor, kChosen);
    }

  ASSERT_TRUE(GenerateCalendar(ctx).status == GenerationResult::Status::Completed);
  const std::string after = MonthlyPage();
  EXPECT_NE(FindNoCase(after, "123456"), std::string::npos);
  EXPECT_LT(FirstOf(after, p.WeekdayText[static_cast<std::size_t>(firstAfter)]), FirstOf(after, p.WeekdayText[static_cast<std::size_t>(firstBefore)]));
}

TEST_F(PrefsWindowTest, SftpWithAKeyFileFromTheAdvancedWindowIsStored) {
  const std::string key = home_ / "id_club";
  WriteFile(key, "-----BEGIN OPENSSH PRIVATE KEY-----\n");
  host_.ScriptFiles({key});
  CalendarPrefsView prefs(ctx, window_.get());
  prefs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&prefs));
  auto* tabs = prefs.findChild<QTabWidget*>("SSTab1");
  tabs->setCurrentIndex(4);
  auto* protocol = prefs.findChild<QComboBox*>("ProtocolCombo");
  auto* server = prefs.findChild<QLineEdit*>("ServerText");
  auto* passwordLabel = prefs.findChild<QLabel*>("PasswordLabel");
  server->clear();
  QTest::keyClicks(server, "example.org");
  prefs.findChild<QLineEdit*>("LoginText")->setText("ann");
  prefs.findChild<QLineEdit*>("PasswordText")->clear();
  protocol->setCurrentIndex(2);  // SFTP
  EXPECT_EQ(passwordLabel->text(), "Password:");

  bool advancedSeen = false;
  WhenOpen<QDialog>([&](QDialog* advanced) {
    advancedSeen = true;
    EXPECT_EQ(advanced->objectName(), "PrefFTP");
    EXPECT_EQ(advanced->findChild<QLineEdit*>("FTPPort")->text(), "22");
    QTest::mouseClick(advanced->findChild<QPushButton*>("KeyBrowseButton"), Qt::LeftButton);
    EXPECT_EQ(advanced->findChild<QLineEdit*>("KeyFileText")->text().toStdString(), key);
    QTest::mouseClick(advanced->findChild<QCheckBox*>("SkipVerifyCheck"), Qt::LeftButton);
    ClickOk(advanced);
  });
  QTest::mouseClick(prefs.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
  ASSERT_TRUE(advancedSeen);
  EXPECT_EQ(passwordLabel->text(), "Key passphrase:");

  // A scheme typed into the box wins, and the key file is refused beside FTPS; the window
  // shows the server taken apart.
  server->setText("ftps://example.org");
  ClickOk(&prefs);
  ASSERT_TRUE(prefs.isVisible());
  EXPECT_EQ(protocol->currentIndex(), 1);
  EXPECT_EQ(server->text(), "example.org");
  EXPECT_EQ(tabs->currentIndex(), 4);
  EXPECT_EQ(prefs.focusWidget(), protocol);
  ASSERT_EQ(host_.entries.size(), 2u);  // the key file's choice, then the refusal
  EXPECT_EQ(host_.entries[1].text.rfind("A private key file is only used with SFTP.", 0), 0u);

  protocol->setCurrentIndex(2);
  ClickOk(&prefs);
  ASSERT_FALSE(prefs.isVisible());
  EXPECT_EQ(prefs.result(), QDialog::Accepted);
  const PublishSettings stored = ReadPublishSettings(ctx.ProjectDatabase);
  EXPECT_EQ(stored.server, "sftp://example.org");
  EXPECT_EQ(stored.login, "ann");
  EXPECT_EQ(stored.password, "");
  EXPECT_EQ(stored.port, 22);
  EXPECT_EQ(ReadPublishSecurity(ctx.ProjectDatabase), (PublishSecurity{true, key}));
}

// A small window's OK that refuses a value stays open with the focus in the box (or the
// button) that sets it.
TEST_F(PrefsWindowTest, ARefusedSmallWindowFocusesTheControlOfTheRefusedValue) {
  struct Case {
    const char* button;  // opens the small window from the preferences
    void (*spoil)(QDialog*);
    const char* focused;
  } cases[] = {
      {"SSCommand8", [](QDialog* d) { d->findChild<QLineEdit*>("MonthShort3")->clear(); },
       "MonthShort3"},
      {"SSCommand8", [](QDialog* d) { d->findChild<QLineEdit*>("DayText7")->setText(" "); },
       "DayText7"},
      {"SSCommand8", [](QDialog* d) { d->findChild<QLineEdit*>("MoreDetails")->clear(); },
       "MoreDetails"},
      {"SSCommand15",
       [](QDialog* d) { d->findChild<QCheckBox*>("CalLogoCheck")->setChecked(true); },
       "BrowseButton"},
      {"SSCommand4", [](QDialog* d) { d->findChild<QLineEdit*>("Text3")->setText("-1"); },
       "Text3"},
      {"SSCommand1", [](QDialog* d) { d->findChild<QLineEdit*>("FTPPort")->setText("0"); },
       "FTPPort"},
  };
  CalendarPrefsView prefs(ctx, window_.get());
  prefs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&prefs));
  prefs.findChild<QLineEdit*>("ServerText")->setText("example.org");  // enables Advanced...
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focused);
    host_.entries.clear();
    std::string focused;
    bool stayedOpen = false;
    WhenOpen<QDialog>([&](QDialog* open) {
      c.spoil(open);
      ClickOk(open);
      stayedOpen = open->isVisible();
      if (QWidget* focus = open->focusWidget()) focused = focus->objectName().toStdString();
      open->reject();
    });
    prefs.findChild<QPushButton*>(c.button)->click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(focused, c.focused);
    EXPECT_EQ(host_.entries.size(), 1u);  // the refusal's message
  }
}

// A number's box takes what can begin a value of its range, as long as the range's widest
// value; the prefix's box as long as a prefix may be.
TEST_F(PrefsWindowTest, NumberBoxesTakeOnlyWhatTheirRangesAllow) {
  CalendarPrefsView prefs(ctx, window_.get());
  prefs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&prefs));
  const struct {
    const char* box;
    const char* typed;
    const char* taken;
  } cases[] = {
      {"FutureText", "999", "99"}, {"FutureText", "120", "120"}, {"PastText", "-5", "5"},
      {"DisplayEvents", "100", "10"}, {"Text5", "12345", "1234"},
  };
  prefs.findChild<QCheckBox*>("PageDeleteCheck")->setChecked(true);  // enables Text5
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    auto* box = prefs.findChild<QLineEdit*>(c.box);
    ASSERT_NE(box, nullptr);
    box->clear();
    QTest::keyClicks(box, c.typed);
    EXPECT_EQ(box->text().toStdString(), c.taken);
  }
  EXPECT_EQ(prefs.findChild<QLineEdit*>("PrefixText")->maxLength(), 20);
  prefs.findChild<QLineEdit*>("ServerText")->setText("example.org");
  bool advancedSeen = false;
  WhenOpen<QDialog>([&](QDialog* advanced) {
    advancedSeen = true;
    auto* port = advanced->findChild<QLineEdit*>("FTPPort");
    port->clear();
    QTest::keyClicks(port, "70000");
    EXPECT_EQ(port->text(), "7000");
    auto* retry = advanced->findChild<QLineEdit*>("FTPRetry");
    retry->clear();
    QTest::keyClicks(retry, "100");
    EXPECT_EQ(retry->text(), "10");
    advanced->reject();
  });
  prefs.findChild<QPushButton*>("SSCommand1")->click();
  EXPECT_TRUE(advancedSeen);
  prefs.reject();
}

// With QC_SCREENSHOT_DIR set, saves a picture of each tab and small window there
// (prefs-*.png), to look at their layout.
TEST_F(PrefsWindowTest, HelpOpensThePreferencesPage) {
  HelpUrlCatcher catcher;
  CalendarPrefsView prefs(ctx, window_.get());
  prefs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&prefs));
  prefs.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(4);
  QTest::mouseClick(prefs.findChild<QPushButton*>("SSCommand13"), Qt::LeftButton);
  // The small windows opened from it have their Help too.
  WhenOpen<QDialog>([](QDialog* meta) {
    QTest::mouseClick(meta->findChild<QPushButton*>("SSCommand13"), Qt::LeftButton);
    meta->reject();
  });
  prefs.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(0);
  QTest::mouseClick(prefs.findChild<QPushButton*>("SSCommand3"), Qt::LeftButton);
  ASSERT_EQ(catcher.urls.size(), 2u);
  for (const QUrl& url : catcher.urls)
    EXPECT_EQ(url.toLocalFile().toStdString(), ctx.app.HelpFolder + "preferences.html");
  EXPECT_TRUE(host_.entries.empty());
}

TEST_F(PrefsWindowTest, ScreenshotsOfEveryTabAndSmallWindow) {
  const QString folder = qEnvironmentVariable("QC_SCREENSHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QC_SCREENSHOT_DIR is not set";
  const auto save = [&folder](QWidget* window, const QString& name) {
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(folder + "/prefs-" + name + ".png")) << name.toStdString();
  };
  // Two subscribed feeds, one fetched, one that failed last time.
  Database& db = ctx.ProjectDatabase;
  const std::int64_t league = AddSubscription(db, "https://league.example.org/fixtures/2024.ics", "League fixtures");
  SubscribedEvent fixture;
  fixture.row.FullName = fixture.row.CalName = "Cup final";
  ReplaceSubscribedEvents(db, league, std::vector<SubscribedEvent>(12, fixture));
  RecordFetch(db, league, DateSerial(2024, 3, 13) + 0.5, "Fetched: 12 events.");
  const std::int64_t holidays = AddSubscription(db, "webcal://council.example.org/holidays.ics", "Holidays");
  SetSubscriptionShown(db, holidays, false);
  RecordFetch(db, holidays, DateSerial(2024, 3, 13) + 0.5,
              "Failed: the server answered 404; there is no copy of it yet.");
  CalendarPrefsView prefs(ctx, window_.get());
  prefs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&prefs));
  // The publishing settings of an SFTP server logged into with a key.
  prefs.logic().copy().ftp.security.keyFile = "/home/ann/.ssh/id_ed25519";
  prefs.findChild<QComboBox*>("ProtocolCombo")->setCurrentIndex(2);
  prefs.findChild<QLineEdit*>("ServerText")->setText("example.org");
  prefs.findChild<QLineEdit*>("LoginText")->setText("ann");
  prefs.findChild<QLineEdit*>("RemoteDirText")->setText("/var/www/calendar");
  prefs.findChild<QTableWidget*>("SubscriptionList")->selectRow(0);
  auto* tabs = prefs.findChild<QTabWidget*>("SSTab1");
  const char* names[] = {"general",    "preferences",  "appearance",
                         "administration", "publishing", "subscriptions"};
  for (int t = 0; t < tabs->count(); ++t) {
    tabs->setCurrentIndex(t);
    save(&prefs, names[t]);
  }
  tabs->setCurrentIndex(2);
  prefs.findChild<QRadioButton*>("SSOption1_0")->setChecked(true);
  save(&prefs, "appearance-graphics");
  const std::pair<const char*, const char*> windows[] = {
      {"SSCommand15", "logo"}, {"SSCommand3", "meta"}, {"SSCommand4", "advanced-html"},
      {"SSCommand8", "international"}, {"SSCommand1", "advanced-ftp"},
      {"NewTemplateButton", "new-template"}};
  for (const auto& [button, name] : windows) {
    WhenOpen<QDialog>([&save, name = QString(name)](QDialog* open) {
      save(open, name);
      open->reject();
    });
    prefs.findChild<QPushButton*>(button)->click();
  }
  WhenOpen<QDialog>([&save](QDialog* open) {
    save(open, "user");
    open->reject();
  });
  bool repaint = false;
  RunUserPrefsWindow(ctx, window_.get(), repaint);
  prefs.reject();
}

}  // namespace
}  // namespace qc::test

#include "test_prefs_windows.moc"
