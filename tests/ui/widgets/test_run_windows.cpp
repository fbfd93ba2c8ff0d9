// The run windows on screen (offscreen platform): the demo calendar generated in the
// progress window and cancelled in it, Preview and Help handing the right addresses to
// the desktop, backup through its confirmation window, and publishing to a real FTP server
// on 127.0.0.1 with the publishing window's bars and list filled, or failing cleanly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ui/demo_project_test.h"
#include "project/backup.h"
#include "project/schema.h"
#include "publish/ftp_test_server.h"
#include "publish/publish_progress.h"
#include "ui/runs/backup_view.h"
#include "ui/runs/progress_view.h"
#include "ui/runs/publish_view.h"
#include "ui/common/qt_host.h"
#include "ui/runs/qt_run_commands.h"

namespace qc::test {

// Takes every address the program hands to the desktop, so no browser starts.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  // Registers this object as the handler for the file, http and https schemes, so
  // QDesktopServices::openUrl calls the Open slot, looked up by its name, instead of starting an
  // application.
  UrlCatcher() {
    for (const char* scheme : {"file", "http", "https"})
      QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  // Unregisters the same three schemes, so no scheme is left pointing at this object once it is
  // destroyed.
  ~UrlCatcher() override {
    for (const char* scheme : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
  }
  // Addresses are kept in the order they were opened, and the tests check them by index.
  std::vector<QUrl> urls;

 public slots:
  void Open(const QUrl& url) { urls.push_back(url); }
};

namespace {

namespace fs = std::filesystem;

// The desktop program's host with the message boxes and file dialogs scripted; pumping
// and progress are the real ones. Every pump moves the frozen clock on a quarter second
// (so waits end) and lets a test look at the windows.
class TestQtHost : public QtHost {
 public:
  // Keeps a reference to the context's clock, so the clock must outlive the host; the fixture
  // declares ctx before host_ for that reason.
  explicit TestQtHost(Clock& clock) : clock_(clock) {}

  void Message(const std::string& text, const std::string& title, Icon) override {
    messages.push_back(text);
    titles.push_back(title);
  }
  // Scripted answers are used first in, first out. Once answers is empty, every further question
  // gets Cancel. The question and its title are recorded either way.
  Answer Ask(const std::string& text, const std::string& title, Buttons, Icon) override {
    questions.push_back(text);
    titles.push_back(title);
    if (answers.empty()) return Answer::Cancel;
    const Answer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  // Works like Ask: an empty files list stands for a dismissed dialog and gives nullopt.
  std::optional<std::string> ChooseFile(const FileChoice&) override {
    if (files.empty()) return std::nullopt;
    const auto file = files.front();
    files.erase(files.begin());
    return file;
  }
  // The clock moves first, so any wait that reads it during this pump sees time pass. Time counts
  // in days here, so a quarter second is 0.25 / 86400, about 2.9e-6 of a day. onPump runs last,
  // after the events are processed.
  void Pump() override {
    LocalNow now = clock_.Now();
    now.time += 0.25 / 86400.0;
    clock_.Fix(now);
    QtHost::Pump();
    if (onPump) onPump();
  }

  // titles collects the titles of both Message and Ask in call order, so titles.back() comes from
  // whichever was called last.
  std::vector<std::string> messages, questions, titles;
  std::vector<Answer> answers;
  std::vector<std::optional<std::string>> files;
  // Runs after every pump when set. The tests use it to read or click the visible windows while a
  // run is still going.
  std::function<void()> onPump;

 private:
  Clock& clock_;
};

// Saves a picture of window as name in QC_SCREENSHOT_DIR when that is set (to look at the
// windows, and for the documentation).
void Picture(QWidget* window, const std::string& name) {
  // Nothing is saved when the variable is unset; the picture's format follows the extension of
  // name.
  if (const char* folder = std::getenv("QC_SCREENSHOT_DIR"))
    window->grab().save(QString::fromStdString(std::string(folder) + "/" + name));
}

// Returns the first visible top-level widget of type Window, or nullptr. A hidden window is
// skipped, so nullptr after a run means its window was closed or hidden.
template <typename Window>
Window* Open() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) return window;
  return nullptr;
}

class RunWindowsTest : public ::testing::Test {
 protected:
  // TZ is set before the project opens, so everything the run does afterwards sees UTC.
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);  // the server's listings are in UTC
    ::tzset();
    OpenDemoProject(ctx, home_);
  }
  // The project closes here, before the members are destroyed in reverse declaration order.
  void TearDown() override { CloseProject(ctx); }

  std::string StartPage() const { return home_ / "html/calendar.htm"; }
  std::vector<std::string> Pages() const { return FilesIn(home_.path() / "html"); }
  static bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  // Sets fields of the project's `pref ftp` row to text values.
  void SetFtp(const std::vector<std::pair<std::string, std::string>>& fields) {
    for (const auto& [field, value] : fields) {
      Statement update = ctx.ProjectDatabase.Prepare(
          "UPDATE " + QuoteName(kPrefFtpTable) + " SET " + QuoteName(field) + " = ?");
      update.Bind(1, value).Run();
    }
  }
  // Same as SetFtp but binds 64-bit integers, for the numeric columns.
  void SetFtpNumbers(const std::vector<std::pair<std::string, std::int64_t>>& fields) {
    for (const auto& [field, value] : fields) {
      Statement update = ctx.ProjectDatabase.Prepare(
          "UPDATE " + QuoteName(kPrefFtpTable) + " SET " + QuoteName(field) + " = ?");
      update.Bind(1, value).Run();
    }
  }
  // Starts a server on 127.0.0.1 and points the calendar at it with password.
  void StartServer(const std::string& password) {
    server_ = std::make_unique<FtpTestServer>(home_.path() / "ftproot");
    ASSERT_TRUE(server_->Start());
    SetFtp({{"ftp server", "127.0.0.1"}, {"ftp login", "alice"}, {"ftp password", password},
            {"ftp remote dir", "web"}});
    SetFtpNumbers({{"ftp remote port", server_->port()}, {"ftp retry", 0}, {"ftp timeout", 60},
                   {"ftp use passive", -1}, {"ftp update when necessary", -1}});
  }

  // Members are built in this order: ctx before host_, which takes ctx.clock, and host_ before
  // scoped_ and env_, which use it.
  TempHome home_;
  Context ctx;
  TestQtHost host_{ctx.clock};
  ScopedHost scoped_{ctx, host_};
  QWidget mainWindow_;
  RunWindowsEnv env_{ctx, host_, &mainWindow_};
  UrlCatcher urls_;
  std::unique_ptr<FtpTestServer> server_;
};

TEST_F(RunWindowsTest, GenerationRunsInTheProgressWindowWhichThenCloses) {
  std::vector<std::string> captions, labels;
  int barMaximum = 0;
  bool closeBox = true;
  QString cancelText;
  // Runs on every pump while the progress window is visible. barMaximum keeps the highest bar
  // value seen, and the other values keep the last one seen.
  host_.onPump = [&] {
    if (auto* window = Open<ProgressView>()) {
      captions.push_back(window->windowTitle().toStdString());
      labels.push_back(window->label()->text().toStdString());
      barMaximum = std::max(barMaximum, window->bar()->value());
      closeBox = window->windowFlags().testFlag(Qt::WindowCloseButtonHint);
      cancelText = window->cancelButton()->text();
      if (labels.back() == "Generating HTML web pages for July 2024")
        Picture(window, "progress-window.png");
    }
  };
  // StartGeneration returns only after the run ends, so the window must already be gone at the
  // next check.
  EXPECT_TRUE(StartGeneration(env_));
  EXPECT_EQ(Open<ProgressView>(), nullptr);
  EXPECT_TRUE(Has(Pages(), "calendar.htm"));
  EXPECT_TRUE(Has(Pages(), "ca012025.htm"));
  ASSERT_FALSE(captions.empty());
  EXPECT_EQ(captions.back(), " Generating Calendar HTML");
  EXPECT_TRUE(Has(labels, "Compiling Event Information"));
  EXPECT_EQ(labels.back(), "Generating HTML web pages for January 2025");
  EXPECT_EQ(barMaximum, 100);
  EXPECT_FALSE(closeBox);
  EXPECT_EQ(cancelText, "&Cancel");
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(RunWindowsTest, CancelInTheProgressWindowStopsTheRunAndKeepsThePagesWritten) {
  // The click lands on the first pump showing February. The January page is then already written,
  // and nothing from March onwards is written.
  host_.onPump = [&] {
    ProgressView* window = Open<ProgressView>();
    if (window && window->label()->text() == "Generating HTML web pages for February 2024")
      QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
  };
  EXPECT_FALSE(StartGeneration(env_));
  // The cancel flag stays set after the run returns.
  EXPECT_TRUE(ctx.flags.CancelRequested);
  EXPECT_EQ(Open<ProgressView>(), nullptr);
  const std::vector<std::string> pages = Pages();
  EXPECT_TRUE(Has(pages, "ca012024.htm"));
  EXPECT_FALSE(Has(pages, "calendar.htm"));  // March, the start month, never began
  EXPECT_FALSE(Has(pages, "ca042024.htm"));
  EXPECT_NE(ReadFile(ctx.app.LogFilePath)
                .find("User request to cancel HTML generation - HTML creation cancelled"),
            std::string::npos);
}

TEST_F(RunWindowsTest, PreviewGeneratesAMissingStartPageThenAsksBeforeTheNextPreview) {
  // With no start page yet, the first preview generates without asking. The second preview asks,
  // and the No answer skips generation, so the page's write time is unchanged.
  PreviewCalendar(env_);
  EXPECT_TRUE(host_.questions.empty());
  ASSERT_EQ(urls_.urls.size(), 1u);
  EXPECT_EQ(urls_.urls[0], QUrl::fromLocalFile(QString::fromStdString(StartPage())));

  const auto written = fs::last_write_time(StartPage());
  host_.answers = {Answer::No};
  PreviewCalendar(env_);
  EXPECT_EQ(host_.questions,
            std::vector<std::string>{"Would you like to generate HTML to ensure the calendar is "
                                     "up-to-date before previewing?"});
  EXPECT_EQ(host_.titles.back(), "Update Calendar");
  EXPECT_EQ(urls_.urls.size(), 2u);
  EXPECT_EQ(fs::last_write_time(StartPage()), written);
}

TEST_F(RunWindowsTest, HelpAndTheMakersPagesGoToTheDesktopByAddress) {
  // An unknown help topic falls back to help/index.html. An unknown web page opens nothing and
  // shows no message, so four calls give three addresses.
  OpenHelpTopic(env_, "publishing");
  OpenHelpTopic(env_, "no-such-topic");
  OpenWebPage(env_, "support");
  OpenWebPage(env_, "elsewhere");
  ASSERT_EQ(urls_.urls.size(), 3u);
  EXPECT_EQ(urls_.urls[0], QUrl::fromLocalFile(QString::fromStdString(home_ / "help/publishing.html")));
  EXPECT_EQ(urls_.urls[1], QUrl::fromLocalFile(QString::fromStdString(home_ / "help/index.html")));
  EXPECT_EQ(urls_.urls[2], QUrl("http://www.orvane.com/quillion/support/"));
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(RunWindowsTest, BackupGoesAheadThroughItsConfirmationWindowOrClosesWithoutDoingAnything) {
  std::string text;
  // BackupCommand shows a modal window and does not return until it closes. The click is therefore
  // queued with singleShot(0) before the call, and the timer fires inside the window's event loop.
  // A failed ASSERT ends only the lambda.
  const auto press = [&](bool goAhead) {
    // goAhead is captured by value because press returns before the timer fires. text is captured
    // by reference and outlives both.
    QTimer::singleShot(0, [&, goAhead] {
      BackupView* dialog = Open<BackupView>();
      ASSERT_NE(dialog, nullptr);
      text = dialog->text()->toPlainText().toStdString();
      EXPECT_TRUE(dialog->text()->isReadOnly());
      Picture(dialog, "backup-window.png");
      QTest::mouseClick(goAhead ? dialog->goAheadButton() : dialog->closeButton(), Qt::LeftButton);
    });
  };
  // Closing without going ahead asks for no file, which is why files is still empty here.
  press(false);
  EXPECT_TRUE(BackupCommand(env_));
  EXPECT_EQ(text, kBackupConfirmText);
  EXPECT_FALSE(fs::exists(home_ / "club.bcl"));

  // The save dialog is answered with club.bcl in the temporary home.
  host_.files = {home_ / "club.bcl"};
  press(true);
  EXPECT_TRUE(BackupCommand(env_));
  EXPECT_TRUE(fs::exists(home_ / "club.bcl"));
  EXPECT_TRUE(ctx.ProjectDatabase.IsOpen());
  EXPECT_EQ(Open<BackupView>(), nullptr);
  EXPECT_EQ(Open<ProgressView>(), nullptr);
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(RunWindowsTest, PublishingFillsTheWindowsBarsAndListAndUploadsTheCalendar) {
  StartServer("secret");
  int overall = 0, entries = 0;
  bool newestSelected = true, pictured = false;
  std::string caption, total;
  // newestSelected stays true only if, on every pump where the list has entries, the current row
  // is the last one. That is, the list keeps its newest entry selected.
  host_.onPump = [&] {
    PublishView* window = Open<PublishView>();
    if (!window) return;
    overall = std::max(overall, window->overallBar()->value());
    QListWidget* list = window->activityList();
    entries = std::max(entries, list->count());
    if (list->count() > 0) newestSelected &= list->currentRow() == list->count() - 1;
    caption = window->windowTitle().toStdString();
    if (window->totalLabel()->text().startsWith("Total Activity: Transfer"))
      total = window->totalLabel()->text().toStdString();
    // The picture is taken once, the first time the overall bar reaches 60.
    if (overall >= 60 && !pictured) {
      pictured = true;
      Picture(window, "publish-window.png");
    }
  };
  EXPECT_TRUE(PublishCalendarWindow(env_));
  EXPECT_EQ(Open<PublishView>(), nullptr);
  // Never generated: generated first, without a question.
  EXPECT_TRUE(host_.questions.empty());
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_TRUE(fs::exists(server_->root() / "home/alice/web/calendar.htm"));
  EXPECT_EQ(overall, 100);
  EXPECT_GT(entries, 5);
  EXPECT_TRUE(newestSelected);
  EXPECT_EQ(caption, " Publish Calendar: Connected to 127.0.0.1");
  EXPECT_EQ(total, "Total Activity: Transfer in progress.");
}

TEST_F(RunWindowsTest, APublishWithAWrongPasswordSaysSoAndLosesNothing) {
  // The pages are generated first, so publishing asks whether to regenerate. The scripted No
  // leaves the pages as they are.
  ASSERT_TRUE(StartGeneration(env_));
  const std::vector<std::string> pages = Pages();
  StartServer("not-the-password");
  host_.answers = {Answer::No};  // publish the pages as they are
  EXPECT_FALSE(PublishCalendarWindow(env_));
  EXPECT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(host_.messages,
            std::vector<std::string>{
                "Errors have occured during the publish process, please check the logs for "
                "details"});
  EXPECT_EQ(host_.titles.back(), "Error During Publish");
  EXPECT_EQ(Open<PublishView>(), nullptr);
  EXPECT_EQ(Pages(), pages);
  EXPECT_TRUE(ctx.ProjectDatabase.IsOpen());
  // The login fails, so the remote web folder is never created.
  EXPECT_FALSE(fs::exists(server_->root() / "home/alice/web"));
  const std::string log = ReadFile(ctx.app.LogFilePath);
  EXPECT_NE(log.find("1 Errors occurred, details follow:"), std::string::npos);
}

TEST(PublishBarTest, TheTextTurnsWhiteWhereTheStateSays) {
  QProgressBar bar;
  bar.setRange(0, 100);
  // The last case goes back down to 10 after the white case, to check that the text returns to
  // black.
  const std::tuple<int, bool, QColor> cases[] = {
      {20, false, Qt::black}, {60, true, Qt::white}, {10, false, Qt::black}};
  for (const auto& [percent, white, colour] : cases) {
    ShowBar(&bar, {percent, white});
    EXPECT_EQ(bar.value(), percent);
    EXPECT_EQ(bar.palette().color(QPalette::HighlightedText), colour) << percent;
  }
}

}  // namespace
}  // namespace qc::test

#include "test_run_windows.moc"
