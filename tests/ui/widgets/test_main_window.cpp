// The real main window on the offscreen platform, on the demo project: moving between
// months by menu, tool bar (with Shift and Ctrl), keys and selectors; the cells and the
// status line; the smallest window; and the settings written when it closes.
#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "core/user_settings.h"
#include "project/event_store.h"
#include "importexport/demo_project.h"
#include "demo_window_test.h"
#include "project/project_fixture.h"
#include "ui/month/month_window.h"
#include "ui/common/qt_controls.h"
#include "ui/month/day_cell_view.h"
#include "ui/month/main_view.h"
#include "ui/common/qt_host.h"

namespace qc::test {
namespace {

class MainWindowTest : public DemoWindowTest {
 protected:
  QToolButton* Button(int number) const {
    return Child<QToolButton>(QString("SSRibbon1_%1").arg(number));
  }
  // "M/yyyy" of the month on display as the selectors show it.
  std::string Shown() const {
    return std::to_string(Child<QComboBox>("MonthCombo")->currentIndex() + 1) + "/" +
           Child<QComboBox>("YearCombo")->currentText().toStdString();
  }

  // The cell that shows day (1..31) of the month on display.
  DayCellView* CellShowing(int day) const {
    const MonthModel& model = window_->monthView().model();
    for (int k = 0; k < kDayCells; ++k)
      if (model.cells[static_cast<std::size_t>(k)].dayRow == std::to_string(day) + " ")
        return Child<DayCellView>(QString("DayBox%1").arg(k + 1));
    ADD_FAILURE() << "no cell shows day " << day;
    return nullptr;
  }
  static void ClickLine(DayCellView* cell, int row) {
    QTest::mouseClick(cell->viewport(), Qt::LeftButton, {},
                      cell->visualRect(cell->model()->index(row, kNameColumn)).center());
  }
  // The rename boxes on screen, and the one of them being typed in.
  int RenameBoxes() const {
    int shown = 0;
    for (QLineEdit* box : window_->findChildren<QLineEdit*>("RenameBox")) shown += box->isVisible();
    return shown;
  }
  QLineEdit* RenameBox() const {
    for (QLineEdit* box : window_->findChildren<QLineEdit*>("RenameBox"))
      if (box->isVisible()) return box;
    return nullptr;
  }
  std::string CalName(std::int32_t id) {
    const auto row = ReadEvent(ctx.ProjectDatabase, id);
    return row ? row->CalName : "<gone>";
  }
  std::int32_t AddEvent(const char* day, const char* name) {
    EventRow e;
    e.FullName = e.CalName = name;
    e.WhenDate = *ParseIsoDate(day);
    return InsertEvent(ctx.ProjectDatabase, e);
  }
};

TEST_F(MainWindowTest, CellsAndStatusLineShowTheMonthsEvents) {
  EXPECT_EQ(window_->windowTitle().toStdString(), "Quillion Creator: " + path_);
  EXPECT_EQ(Shown(), "3/2024");
  const MonthModel& model = window_->monthView().model();
  int lines = 0;
  for (int k = 1; k <= kDayCells; ++k) {
    auto* cell = Child<DayCellView>(QString("DayBox%1").arg(k));
    const DayCell& shown = model.cells[static_cast<std::size_t>(k - 1)];
    ASSERT_EQ(cell->isVisible(), shown.visible) << k;
    if (!shown.visible) continue;
    EXPECT_EQ(cell->item(0, kNameColumn)->text().toStdString(), shown.dayRow);
    EXPECT_TRUE(cell->isColumnHidden(kEventIdColumn));
    EXPECT_TRUE(cell->isColumnHidden(kDetailColumn));
    for (int row = 1; row < cell->rowCount(); ++row) {
      const DayLine& line = shown.lines[static_cast<std::size_t>(row - 1)];
      EXPECT_EQ(cell->item(row, kNameColumn)->text().toStdString(), line.name);
      EXPECT_EQ(cell->item(row, kEventIdColumn)->text().toInt(), line.eventId);
      EXPECT_EQ(cell->item(row, kNameColumn)->font().underline(), line.underline);
    }
    lines += cell->rowCount() - 1;
  }
  EXPECT_GT(lines, 1);  // the demo's season has events around its day
  EXPECT_EQ(Child<QLabel>("StatusPanel")->text().toStdString(),
            " " + std::to_string(lines) + " Events This Month");
  EXPECT_FALSE(Child<QMenu>("mnuEvent")->isEnabled());
  EXPECT_EQ(Button(14)->toolTip().toStdString().rfind(" Jump To Start Date: ", 0), 0u);
}

TEST_F(MainWindowTest, NavigatesByMenuToolBarKeysAndSelectors) {
  Child<QAction>("mnuEditNextMonth")->trigger();
  EXPECT_EQ(Shown(), "4/2024");
  Child<QAction>("mnuEditNextYear")->trigger();
  EXPECT_EQ(Shown(), "4/2025");
  Child<QAction>("mnuEditPreviousYear")->trigger();
  Child<QAction>("mnuEditPreviousMonth")->trigger();
  EXPECT_EQ(Shown(), "3/2024");

  struct Click {
    int button;
    Qt::KeyboardModifiers modifiers;
    const char* shown;
  } clicks[] = {
      {15, Qt::NoModifier, "4/2024"},     {15, Qt::ShiftModifier, "4/2025"},
      {13, Qt::NoModifier, "3/2025"},     {13, Qt::ShiftModifier, "3/2024"},
      {13, Qt::ControlModifier, "3/2023"},  // any modifier counts
      {14, Qt::ShiftModifier, "3/2024"},  // the current month
  };
  for (const Click& c : clicks) {
    QTest::mouseClick(Button(c.button), Qt::LeftButton, c.modifiers);
    EXPECT_EQ(Shown(), c.shown) << "button " << c.button;
  }
  EXPECT_FALSE(Button(15)->isDown());

  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(window_.get(), Qt::Key_PageDown);
  EXPECT_EQ(Shown(), "4/2024");
  QTest::keyClick(window_.get(), Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(Shown(), "4/2023");

  auto* month = Child<QComboBox>("MonthCombo");
  auto* year = Child<QComboBox>("YearCombo");
  month->setCurrentIndex(6);
  EXPECT_EQ(Shown(), "7/2023");
  year->setCurrentIndex(year->findText("2030"));
  EXPECT_EQ(Shown(), "7/2030");
  EXPECT_EQ(year->itemText(0), "100");
  EXPECT_EQ(year->itemText(year->count() - 1), "9999");
  // The 1st of July 2030 (a Monday) in the cell after the first day of week's column.
  const MonthModel& model = window_->monthView().model();
  for (int k = 1; k <= kDayCells; ++k) {
    auto* cell = Child<DayCellView>(QString("DayBox%1").arg(k));
    if (!cell->isVisible()) continue;
    EXPECT_EQ(cell->item(0, kNameColumn)->text(), "1 ");
    EXPECT_EQ(model.cells[static_cast<std::size_t>(k - 1)].date, *ParseIsoDate("2030-07-01"));
    break;
  }
}

TEST_F(MainWindowTest, SnapsBackToTheSmallestSizeAndLaysOutTheColumns) {
  window_->resize(480, 300);
  QTest::qWait(20);
  EXPECT_EQ(window_->width(), 600);
  EXPECT_EQ(window_->height(), 400);
  auto* first = Child<QLabel>("WeekdayBox1");
  auto* second = Child<QLabel>("WeekdayBox2");
  EXPECT_EQ(first->x(), 8);
  EXPECT_EQ(second->x(), first->x() + first->width() - 2);  // headers overlap by two pixels
  for (int k = 1; k <= kDayCells; ++k) {
    auto* cell = Child<DayCellView>(QString("DayBox%1").arg(k));
    EXPECT_EQ(cell->width(), first->width() - 2);
    EXPECT_LE(cell->geometry().bottom(), cell->parentWidget()->height()) << k;
  }
  window_->resize(900, 700);
  QTest::qWait(20);
  EXPECT_EQ(window_->width(), 900);
}

TEST_F(MainWindowTest, ICalendarExportAndImportFromTheFileMenu) {
  const std::string file = home_ / "club.ics";
  const std::string before = Child<QLabel>("StatusPanel")->text().toStdString();
  host_.ScriptFiles({file});
  Child<QAction>("mnuExportICalendar")->trigger();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(host_.fileRequests.back().mode, FileChoice::Mode::Save);

  // Importing the calendar's own events again doubles what the month shows.
  host_.ScriptFiles({file});
  Child<QAction>("mnuImportICalendar")->trigger();
  const int shown = std::stoi(before.substr(1));
  EXPECT_EQ(Child<QLabel>("StatusPanel")->text().toStdString(),
            " " + std::to_string(2 * shown) + " Events This Month");
}

TEST_F(MainWindowTest, ABackgroundPictureThatDoesNotDecodeIsReported) {
  WriteFile(home_ / "broken.gif", "not a picture");
  ctx.UserSettings.TileMainForm = true;
  ctx.CalendarPreferences.MainBackgroundPicture = home_ / "broken.gif";
  window_->ShowOpenProject();
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  EXPECT_EQ(host_.MessageTexts()[0].rfind("Error displaying form background image for (" +
                                              (home_ / "broken.gif") + ").",
                                          0),
            0u);
  EXPECT_NE(host_.MessageTexts()[0].find("GIF 89A"), std::string::npos);
}

TEST_F(MainWindowTest, ClosingWritesTheMonthThePlacementAndTheProject) {
  window_->resize(800, 560);
  Child<QAction>("mnuEditNextYear")->trigger();
  const int width = window_->width();
  window_->close();
  const UserSettings saved = GetUserSettings(ctx.app.SettingsFile, today_);
  EXPECT_EQ(saved.DisplayDate, *ParseIsoDate("2025-03-01"));
  EXPECT_EQ(saved.LastOpenFile, path_);
  EXPECT_EQ(saved.FormWidth, PixelsToTwipsX(width));
  EXPECT_FALSE(saved.FormMaximized);
  EXPECT_TRUE(LogHas("Quillion Creator stopped at "));
}

// The scheduler's genpub or another window changed the project while this window was in the
// background: activated again, it shows the file as it is now.
TEST_F(MainWindowTest, ShowsWhatAnotherProgramChangedWhenActivatedAgain) {
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  {
    Database other = OpenFile(path_);
    other.PrepareToWrite();
    EventRow added;
    added.FullName = added.CalName = "Added Elsewhere";
    added.WhenDate = today_;
    InsertEvent(other, added);
  }
  auto shown = [this] {
    for (const DayCell& cell : window_->monthView().model().cells)
      for (const DayLine& line : cell.lines)
        if (line.name.find("Added Elsewhere") != std::string::npos) return true;
    return false;
  };
  EXPECT_FALSE(shown());
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_TRUE(shown());
}

// A rename ends as a person expects: Escape cancels, leaving the box or the month ends it
// (a valid name is kept), and the name goes to the event whose line is being renamed.
TEST_F(MainWindowTest, RenameEndsWhenThePersonLeavesItAndNamesTheRightEvent) {
  const std::int32_t alpha = AddEvent("2024-03-05", "Alpha");
  const std::int32_t beta = AddEvent("2024-03-28", "Beta");
  AddEvent("2024-04-09", "April");
  window_->DisplayMonth(3, 2024);
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  const auto lineOf = [](DayCellView* cell, const char* name) {
    for (int row = 1; row < cell->rowCount(); ++row)
      if (cell->item(row, kNameColumn)->text().endsWith(name)) return row;
    return -1;
  };
  const auto rename = [&](const char* name) {
    DayCellView* cell = CellShowing(5);
    ClickLine(cell, lineOf(cell, name));
    QTest::keyClick(window_.get(), Qt::Key_F2);
    QLineEdit* box = RenameBox();
    EXPECT_TRUE(box && box->hasFocus());
    return box;
  };

  QLineEdit* box = rename("Alpha");
  QTest::keyClick(box, Qt::Key_F2);
  EXPECT_EQ(RenameBoxes(), 1) << "a second F2 leaves no box behind";
  box = RenameBox();
  ASSERT_NE(box, nullptr);
  QTest::keyClicks(box, " One");
  QTest::keyClick(box, Qt::Key_Escape);
  QTest::qWait(10);
  EXPECT_EQ(RenameBoxes(), 0);
  EXPECT_EQ(CalName(alpha), "Alpha");

  box = rename("Alpha");
  QTest::keyClicks(box, " Two");
  ClickLine(CellShowing(28), 1);  // another cell's line, pressed while the box is open
  QTest::qWait(10);
  EXPECT_EQ(RenameBoxes(), 0);
  EXPECT_EQ(CalName(alpha), "Alpha Two");
  EXPECT_EQ(CalName(beta), "Beta");
  EXPECT_EQ(CellShowing(5)->item(lineOf(CellShowing(5), "Two"), kNameColumn)->text(),
            QString::fromUtf8("\u2022Alpha Two"));

  box = rename("Two");
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(RenameBoxes(), 1) << "an empty name is refused";
  QTest::keyClick(box, Qt::Key_Escape);
  QTest::qWait(10);
  EXPECT_EQ(RenameBoxes(), 0);
  EXPECT_EQ(CalName(alpha), "Alpha Two");

  box = rename("Two");
  QTest::keyClicks(box, "!");
  QTest::keyClick(window_.get(), Qt::Key_PageDown);
  QTest::qWait(10);
  EXPECT_EQ(RenameBoxes(), 0);
  EXPECT_EQ(CalName(alpha), "Alpha Two!");
  EXPECT_EQ(CalName(beta), "Beta");
}

// Undo from the menu while a rename is open ends the rename first, as a step of its own.
TEST_F(MainWindowTest, UndoWhileRenamingTakesBackTheRename) {
  const std::int32_t alpha = AddEvent("2024-03-05", "Alpha");
  window_->DisplayMonth(3, 2024);
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  const auto rename = [&](const char* added) {
    ClickLine(CellShowing(5), 1);
    QTest::keyClick(window_.get(), Qt::Key_F2);
    QLineEdit* box = RenameBox();
    EXPECT_NE(box, nullptr);
    if (box) QTest::keyClicks(box, added);
    return box;
  };
  QTest::keyClick(rename(" One"), Qt::Key_Return);
  rename(" Two");
  auto* undo = window_->findChild<QAction*>("mnuEditUndo");
  auto* redo = window_->findChild<QAction*>("mnuEditRedo");
  ASSERT_TRUE(undo->isEnabled());
  undo->trigger();
  QTest::qWait(10);
  EXPECT_EQ(RenameBoxes(), 0);
  EXPECT_EQ(CalName(alpha), "Alpha One");
  EXPECT_EQ(redo->text().toStdString(), "&Redo Rename 'Alpha One Two'");
  redo->trigger();
  EXPECT_EQ(CalName(alpha), "Alpha One Two");
  EXPECT_EQ(CellShowing(5)->item(1, kNameColumn)->text(), QString::fromUtf8("\u2022Alpha One Two"));
}

TEST_F(MainWindowTest, TheUsualKeysOpenSaveAsAndExit) {
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  host_.ScriptFiles({std::nullopt, std::nullopt});  // both dialogs cancelled
  QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(host_.fileRequests.size(), 2u);
  EXPECT_TRUE(host_.fileRequests[0].mustExist);
  EXPECT_EQ(host_.fileRequests[1].mode, FileChoice::Mode::Save);
  QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(LogHas("Quillion Creator stopped at "));
}

TEST_F(MainWindowTest, ToolTipsFollowTheCalendarPropertiesJustClosed) {
  ctx.UserSettings.ShowToolTips = true;
  window_->SetToolTips(true);
  QTimer::singleShot(50, [this] {
    // What the dialog leaves stored and loaded: another start date.
    ctx.ProjectDatabase.Exec("UPDATE [pref general] SET [use current start date] = 0, "
                             "[start date] = " + std::to_string(DateSerial(2031, 5, 6)));
    ctx.CalendarPreferences.UseCurrentStartDate = false;
    ctx.CalendarPreferences.StartDate = DateSerial(2031, 5, 6);
    if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
  });
  Child<QAction>("mnuEditCalendarProperties")->trigger();
  EXPECT_EQ(Button(14)->toolTip().toStdString(), " Jump To Start Date: 5/6/2031 (+Shift=3/13/2024) ");
}

}  // namespace
}  // namespace qc::test
