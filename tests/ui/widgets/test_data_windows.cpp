// The import, find and log windows on screen (offscreen platform), opened from the main
// window's menus and tool bar: a comma-delimited file linked and imported with the month
// showing its events, an event found and deleted, and today's log read in the viewer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "importexport/demo_project.h"
#include "project/event_store.h"
#include "demo_window_test.h"
#include "project/project_fixture.h"
#include "ui/month/month_window.h"
#include "ui/data/csv_link_view.h"
#include "ui/data/qt_event_grid.h"
#include "ui/data/find_view.h"
#include "ui/data/log_viewer_view.h"
#include "ui/month/main_view.h"
#include "ui/common/qt_host.h"

namespace qc::test {
namespace {

// Saves a picture of window as name in QC_SCREENSHOT_DIR when that is set.
void Picture(QWidget* window, const std::string& name) {
  // Only saves when the variable is set, as the file name inside that folder.
  if (const char* folder = std::getenv("QC_SCREENSHOT_DIR"))
    window->grab().save(QString::fromStdString(std::string(folder) + "/" + name));
}

template <typename Window>
Window* ShownWindow() {
  // Returns the first visible top-level window of that type, or nullptr.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) return window;
  return nullptr;
}

// Acts on the window of type Window once it is on screen (inside its modal loop); a window
// that never comes fails the test.
template <typename Window>
void WhenShown(std::function<void(Window*)> act, int tries = 200) {
  // Checks every 10 ms, up to 200 more times. It must be set up before the action that opens the
  // window, because that action blocks in the window's modal loop until the window closes.
  QTimer::singleShot(10, [act = std::move(act), tries] {
    if (Window* window = ShownWindow<Window>()) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
      act(window);
      // Closing the window ends its modal loop, so the test goes on after a failed check.
      if (window->isVisible()) window->close();  // a failed check must not leave it open
    } else if (tries > 0) {
      // Arms the next check with one try fewer.
      WhenShown<Window>(act, tries - 1);
    } else {
      ADD_FAILURE() << "the window did not open";
    }
  });
}

class DataWindowsTest : public DemoWindowTest {
 protected:
  int EventsThisMonth() const { return window_->monthView().model().eventCount; }

};

TEST_F(DataWindowsTest, ACommaDelimitedFileLinkedAndImportedShowsInTheMonth) {
  // The two rows use different date forms, 3/21/2024 and 2024-03-22. The import takes both.
  WriteFile(home_ / "season.csv",
            "Day,Event,Where\n3/21/2024,Novice regatta,Boathouse\n2024-03-22,Crew social,Bar\n");
  const int before = EventsThisMonth();
  // The file chooser is answered with this file, before the menu item opens the link window.
  host_.ScriptFiles({home_ / "season.csv"});
  WhenShown<CsvLinkView>([](CsvLinkView* dialog) {
    EXPECT_FALSE(dialog->importButton()->isEnabled());
    EXPECT_FALSE(dialog->unlinkButton()->isEnabled());
    QTest::mouseClick(dialog->linkButton(), Qt::LeftButton);  // Day <-> When Date
    dialog->fieldList()->setCurrentRow(1);                     // Full Name
    QTest::mouseClick(dialog->linkButton(), Qt::LeftButton);  // Event <-> Full Name
    dialog->fieldList()->setCurrentRow(2);                     // Location
    QTest::mouseClick(dialog->linkButton(), Qt::LeftButton);
    // All three columns are linked. No column is left, so Link is off and Import is on.
    EXPECT_EQ(dialog->linkList()->count(), 3);
    EXPECT_EQ(dialog->linkList()->item(1)->text(), "Full Name   <->   Event");
    EXPECT_EQ(dialog->columnList()->count(), 0);
    EXPECT_FALSE(dialog->linkButton()->isEnabled());
    EXPECT_TRUE(dialog->importButton()->isEnabled());
    // Unlinking and linking again leaves the same links.
    dialog->linkList()->setCurrentRow(2);
    // Unlinking returns "Where" to the column list. Location is found again by name and linked
    // back.
    QTest::mouseClick(dialog->unlinkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->columnList()->item(0)->text(), "Where");
    dialog->fieldList()->setCurrentRow(dialog->fieldList()->row(
        dialog->fieldList()->findItems("Location", Qt::MatchExactly).front()));
    QTest::mouseClick(dialog->linkButton(), Qt::LeftButton);
    Picture(dialog, "import-link.png");
    QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
  });
  // trigger returns only after the link window has closed and the import has run.
  Child<QAction>("mnuImportExternal")->trigger();
  EXPECT_EQ(host_.MessageTexts(),
            (std::vector<std::string>{
                "2 events were imported. See log file for additional details"}));
  EXPECT_EQ(EventsThisMonth(), before + 2);
  // The status panel shows the new count with a leading space.
  EXPECT_EQ(Child<QLabel>("StatusPanel")->text().toStdString(),
            " " + std::to_string(before + 2) + " Events This Month");
}

TEST_F(DataWindowsTest, FindShowsAnEventAndDeletesIt) {
  EventRow event;
  event.WhenDate = DateSerial(2024, 3, 27);
  event.CalName = "Zephyr";
  event.FullName = "Zephyr clinic for beginners";
  event.Changed = true;
  const std::int32_t id = InsertEvent(ctx.ProjectDatabase, event);
  // The event was inserted directly, so the month is displayed again for the count to include it.
  window_->DisplayMonth(3, 2024);
  const int before = EventsThisMonth();
  // Answers Yes to the delete question that the find window asks.
  host_.ScriptAnswers({Answer::Yes});
  WhenShown<FindView>([](FindView* dialog) {
    // The dates default to the shown month, the start date is locked, and Search stays off until
    // text is typed.
    EXPECT_EQ(dialog->startDate()->date(), QDate(2024, 3, 1));
    EXPECT_EQ(dialog->endDate()->date(), QDate(2024, 3, 31));
    EXPECT_FALSE(dialog->startDate()->isEnabled());
    EXPECT_FALSE(dialog->searchButton()->isEnabled());
    // The pattern is typed in capitals and still matches "Zephyr".
    QTest::keyClicks(dialog->textBox(), "ZEPH*");
    EXPECT_TRUE(dialog->searchButton()->isEnabled());
    QTest::mouseClick(dialog->searchButton(), Qt::LeftButton);
    EventGrid* grid = dialog->table();
    const QAbstractItemModel* results = grid->model();
    ASSERT_EQ(results->rowCount(), 1);
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(results->index(0, 1).data().toString(), "3/27/2024");
    EXPECT_EQ(results->index(0, 2).data().toString(), "Zephyr");
    EXPECT_EQ(results->index(0, 3).data().toString(), "Zephyr clinic for beginners");
    // Open and Delete stay off until a row is selected.
    EXPECT_FALSE(dialog->openButton()->isEnabled());
    EXPECT_FALSE(dialog->deleteButton()->isEnabled());
    grid->selectRow(0);
    EXPECT_TRUE(dialog->openButton()->isEnabled());
    EXPECT_TRUE(dialog->deleteButton()->isEnabled());
    Picture(dialog, "find.png");
    // The row goes from the results, and Delete turns off again.
    QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(results->rowCount(), 0);
    EXPECT_FALSE(dialog->deleteButton()->isEnabled());
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
  });
  // The tool button opens the find window. The question text is checked after the window has
  // closed.
  QTest::mouseClick(Child<QToolButton>("SSRibbon1_7"), Qt::LeftButton);
  EXPECT_EQ(host_.QuestionTexts(),
            (std::vector<std::string>{
                "Are you sure you want to permanently delete all the selected event?"}));
  EXPECT_FALSE(ReadEvent(ctx.ProjectDatabase, id).has_value());
  EXPECT_EQ(EventsThisMonth(), before - 1);
}

TEST_F(DataWindowsTest, TheLogViewerShowsTodaysLog) {
  // Points the log at today's file, the one the viewer lists as 03-13-2024.
  ComputeLogFilePath(ctx.app, today_);
  // 300 lines make the text taller than the viewer, so it has something to scroll.
  for (int line = 0; line < 300; ++line) ctx.log.WriteLog("An older line", kLevelTerse);
  ctx.log.WriteLog("A line the viewer must show", kLevelTerse);
  WhenShown<LogListView>([](LogListView* list) {
    EXPECT_EQ(list->windowTitle().toStdString().rfind("Calendar logs available: ", 0), 0u);
    EXPECT_FALSE(list->viewButton()->isEnabled());
    const auto today = list->list()->findItems("03-13-2024", Qt::MatchExactly);
    ASSERT_EQ(today.size(), 1);
    list->list()->setCurrentItem(today.front());
    EXPECT_TRUE(list->viewButton()->isEnabled());
    // Set up before View is clicked, because that click blocks in the text window's modal loop.
    WhenShown<LogTextView>([](LogTextView* text) {
      EXPECT_EQ(text->windowTitle(), "Calendar log for: 03-13-2024");
      EXPECT_TRUE(text->text()->isReadOnly());
      EXPECT_TRUE(text->text()->toPlainText().contains("A line the viewer must show"));
      EXPECT_TRUE(text->text()->toPlainText().endsWith("****\nEnd of log..."));
      const QScrollBar* scroll = text->text()->verticalScrollBar();
      EXPECT_GT(scroll->maximum(), 0);
      EXPECT_EQ(scroll->value(), scroll->maximum()) << "it opens at the newest lines";
      Picture(text, "log-viewer.png");
      text->accept();
    });
    QTest::mouseClick(list->viewButton(), Qt::LeftButton);
    QTest::mouseClick(list->closeButton(), Qt::LeftButton);
  });
  QTest::mouseClick(Child<QToolButton>("SSRibbon1_6"), Qt::LeftButton);
  // After Close, no log list window is left visible.
  EXPECT_EQ(ShownWindow<LogListView>(), nullptr);
}

}  // namespace
}  // namespace qc::test
