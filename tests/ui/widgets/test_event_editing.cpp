// Events made and moved by hand in the real main window on the offscreen platform: a
// weekly event with one exception date created through the editor lands on exactly its
// days of two months; an event dragged to another day moves (Shift) or is copied
// (Ctrl+Shift), and Edit > Undo and Redo take such changes back and make them again; the
// editor's three tabs are photographed when QC_SCREENSHOT_DIR is set.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QMenu>
#include <QTimeEdit>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "core/text.h"
#include "importexport/demo_project.h"
#include "ui/event_editor/event_editor.h"
#include "project/event_store.h"
#include "demo_window_test.h"
#include "project/project_fixture.h"
#include "ui/month/month_window.h"
#include "ui/month/day_cell_view.h"
#include "ui/event_editor/event_editor_view.h"
#include "ui/month/event_small_views.h"
#include "ui/month/main_view.h"
#include "ui/common/qt_event_history.h"
#include "ui/common/qt_host.h"

namespace qc::test {
namespace {

// Each test drives the demo main window that DemoWindowTest builds. The helpers find a day's cell
// in the shown month, read the names it draws, and hit a row with the mouse. A drag is replaced by
// a click on the source row followed by hand-made drop events on the target.
class EventEditingTest : public DemoWindowTest {
 protected:
  // Turns EventDetailsWarning off in the settings the window reads, so every test here runs with
  // it off.
  void Prepare() override { ctx.UserSettings.EventDetailsWarning = false; }

  // Scans all kDayCells cells of the month model for a visible one on that date. The widget is
  // named by its one-based index, so model cell 0 is DayBox1 and cell 13 is DayBox14. A cell
  // marked not visible is skipped even when its date matches.
  DayCellView* CellOf(OleDay day) const {
    const MonthModel& model = window_->monthView().model();
    for (int k = 0; k < kDayCells; ++k)
      if (model.cells[static_cast<std::size_t>(k)].visible &&
          model.cells[static_cast<std::size_t>(k)].date == day)
        return window_->findChild<DayCellView*>(QString("DayBox%1").arg(k + 1));
    // Records a non-fatal failure naming the date and returns null. The test carries on after
    // this.
    ADD_FAILURE() << "no cell shows " << FormatIsoDate(day);
    return nullptr;
  }
  // The names a cell shows, as drawn.
  static std::vector<std::string> Drawn(DayCellView* cell) {
    std::vector<std::string> names;
    // Row 0 is never read as a name; event lines start at row 1.
    for (int row = 1; row < cell->rowCount(); ++row)
      names.push_back(cell->item(row, kNameColumn)->text().toStdString());
    return names;
  }
  static bool Shows(DayCellView* cell, const std::string& name) {
    const auto names = Drawn(cell);
    // The drawn text is matched exactly, prefix included, so "Quiz" does not match a line drawn
    // for "Quizz".
    return std::find(names.begin(), names.end(), "\xE2\x80\xA2" + name) != names.end();
  }
  static int RowOf(DayCellView* cell, const std::string& name) {
    // Gives the first matching row, or -1 when none matches. Row 0 is never returned.
    for (int row = 1; row < cell->rowCount(); ++row)
      if (cell->item(row, kNameColumn)->text().toStdString() == "\xE2\x80\xA2" + name) return row;
    return -1;
  }
  static QPoint RowPoint(DayCellView* cell, int row) {
    // The centre of the name column's rectangle at that row, used as a point inside the line for
    // mouse events.
    return cell->visualRect(cell->model()->index(row, kNameColumn)).center();
  }
  // Runs action on the modal window that the next step opens.
  static void WhenModalOpens(std::function<void(QWidget*)> action) {
    // The zero-delay timer only fires once events are processed. The step that opens a modal
    // window blocks in that window's own loop, so the action runs there with the modal active. For
    // this to work it must be queued before that step.
    QTimer::singleShot(0, [action] {
      QWidget* modal = QApplication::activeModalWidget();
      // A failed ASSERT here only leaves the lambda; the step that opened the window still waits
      // for it to close.
      ASSERT_NE(modal, nullptr);
      action(modal);
    });
  }
  // Dereferences the parsed date, so the string must be a valid ISO date.
  DayCellView* Cell(const std::string& day) const { return CellOf(*ParseIsoDate(day)); }
  // A single event named name on 7 March, with March shown.
  void AddOnMarch7(const std::string& name) {
    EventRow event;
    event.FullName = event.CalName = name;
    event.WhenDate = *ParseIsoDate("2024-03-07");
    // Written straight into the database, so this insert leaves the undo history empty.
    InsertEvent(ctx.ProjectDatabase, event);
    // Redisplaying March makes the window read the new row and draw it.
    window_->DisplayMonth(3, 2024);
  }
  // Drags the line called name from one day's cell to another's with keys held.
  void Drag(const std::string& name, const std::string& from, const std::string& to,
            Qt::KeyboardModifiers keys) {
    DayCellView* cell = Cell(from);
    const int row = RowOf(cell, name);
    // Row 0 is excluded, so a name missing from the cell stops the test here.
    ASSERT_GT(row, 0) << name << " is not shown on " << from;
    // Press and release with the same keys held only select the line; no real drag begins.
    QTest::mousePress(cell->viewport(), Qt::LeftButton, keys, RowPoint(cell, row));
    QTest::mouseRelease(cell->viewport(), Qt::LeftButton, keys, RowPoint(cell, row));
    // The drop then goes to the target cell as if the drag had ended there.
    SendDrop(Cell(to), keys);
  }
  void SendDrop(DayCellView* target, Qt::KeyboardModifiers keys) {
    QMimeData data;
    // The payload holds only the project path as text.
    data.setText(QString::fromStdString(ctx.app.ProjectPath));
    const QPoint at = target->viewport()->rect().center();
    // Enter, move and drop are sent in that order to the viewport. All three allow both move and
    // copy and carry the same modifiers, so the held keys decide between moving and copying.
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::NoButton, keys);
    QApplication::sendEvent(target->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::NoButton, keys);
    QApplication::sendEvent(target->viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::NoButton, keys);
    QApplication::sendEvent(target->viewport(), &drop);
    // Lets work queued by the drop run before the caller checks the cells.
    QTest::qWait(20);
  }
};

TEST_F(EventEditingTest, AWeeklyEventWithAnExceptionMadeInTheEditorShowsOnExactlyItsDays) {
  const OleDay start = *ParseIsoDate("2024-03-05");  // a Tuesday
  DayCellView* cell = CellOf(start);
  ASSERT_NE(cell, nullptr);
  // Queued before the double click, which does not return until the editor closes.
  WhenModalOpens([](QWidget* editor) {
    // The title is compared literally, leading space included.
    EXPECT_EQ(editor->windowTitle().toStdString(), " Event Editor - New Event");
    auto* fullName = editor->findChild<QLineEdit*>("FullNameText");
    // The full name mixes quotes, angle brackets and a non-ASCII letter; the last checks show it
    // is stored exactly as entered.
    QTest::keyClicks(fullName, "Masters \"training\" <");
    fullName->insert("Kraków>");  // typed through an input method
    QTest::keyClicks(editor->findChild<QLineEdit*>("CalNameText"), "Masters");
    // Index 2 is the recurrence tab, third in the order the photograph test names them.
    editor->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
    QTest::mouseClick(editor->findChild<QCheckBox*>("IsRecurCheck"), Qt::LeftButton);
    // With RecurType2 chosen the series has to come out weekly, as the day lists below check.
    QTest::mouseClick(editor->findChild<QRadioButton*>("RecurType2"), Qt::LeftButton);
    EXPECT_TRUE(editor->findChild<QCheckBox*>("WeeklyDay3")->isChecked()) << "the date's Tuesday";
    // 19 March is the one exception, which is why it is missing from the March list below.
    editor->findChild<QDateEdit*>("ExceptStart")->setDate(QDate(2024, 3, 19));
    QTest::mouseClick(editor->findChild<QPushButton*>("ExceptAdd"), Qt::LeftButton);
    // Command1 is OK, which saves and closes the editor.
    QTest::mouseClick(editor->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  });
  // A person's double click: a click, then the second press that Qt reports as a double click.
  QTest::mouseClick(cell->viewport(), Qt::LeftButton, {}, RowPoint(cell, 0));
  // Row 0 of the Tuesday's cell is the point double-clicked to open a new event on that date.
  QTest::mouseDClick(cell->viewport(), Qt::LeftButton, {}, RowPoint(cell, 0));
  ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "the editor closed by OK";
  // The cell is looked up again after the save rather than reusing the earlier pointer.
  const QList<QTableWidgetItem*> selected = CellOf(start)->selectedItems();
  ASSERT_FALSE(selected.isEmpty());
  // The line shows the short name "Masters", not the full name.
  EXPECT_EQ(selected[0]->text().toStdString(), "\xE2\x80\xA2Masters") << "the saved event is selected";

  // Tuesdays from 5 March step by 7. That gives 12, then 19, which is dropped as the exception,
  // then 26. The series carries on into April as 2, 9, 16, 23 and 30.
  const std::vector<int> march = {5, 12, 26}, april = {2, 9, 16, 23, 30};
  for (auto [month, days] : {std::pair{3, march}, std::pair{4, april}}) {
    window_->DisplayMonth(month, 2024);
    // Every day of both months is checked both ways: the name must appear on the listed days and
    // nowhere else. value_or(0) leaves the loop empty if the month length is unknown.
    for (int day = 1; day <= DaysInMonth(month, 2024).value_or(0); ++day) {
      const bool expected = std::find(days.begin(), days.end(), day) != days.end();
      EXPECT_EQ(Shows(CellOf(DateSerial(2024, month, day)), "Masters"), expected)
          << month << "/" << day;
    }
  }
  // The last row ReadAllEvents returns is taken to be the event just saved.
  const std::vector<EventRow> all = ReadAllEvents(ctx.ProjectDatabase);
  EXPECT_EQ(all.back().FullName, "Masters \"training\" <Kraków>");
  EXPECT_EQ(ReadExceptions(ctx.ProjectDatabase, all.back().EventId).size(), 1u);
}

TEST_F(EventEditingTest, DraggingMovesWithShiftAndCopiesWithCtrlShift) {
  AddOnMarch7("Quizz");
  // Ctrl+Shift copies, so afterwards both 7 and 21 March show the event.
  Drag("Quizz", "2024-03-07", "2024-03-21", Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_TRUE(Shows(Cell("2024-03-21"), "Quizz"));
  EXPECT_TRUE(Shows(Cell("2024-03-07"), "Quizz")) << "a copy leaves the source";

  // Shift moves the line still on 7 March to the 22nd. The copy made on the 21st stays where it
  // is.
  Drag("Quizz", "2024-03-07", "2024-03-22", Qt::ShiftModifier);
  EXPECT_TRUE(Shows(Cell("2024-03-22"), "Quizz"));
  EXPECT_FALSE(Shows(Cell("2024-03-07"), "Quizz")) << "a move takes it away";
  EXPECT_TRUE(Shows(Cell("2024-03-21"), "Quizz"));
}

TEST_F(EventEditingTest, EditMenuUndoesAndRedoesByItsKeysAndNamesTheStep) {
  const std::string quiz = "Quiz & supper";
  AddOnMarch7(quiz);
  auto* undo = Child<QAction>("mnuEditUndo");
  auto* redo = Child<QAction>("mnuEditRedo");
  ASSERT_TRUE(undo && redo);
  // The insert made by AddOnMarch7 left no step, so both actions start disabled.
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  const auto copyQuiz = [&] { Drag(quiz, "2024-03-07", "2024-03-21", Qt::ShiftModifier | Qt::ControlModifier); };
  copyQuiz();
  ASSERT_TRUE(Shows(Cell("2024-03-21"), quiz));
  EXPECT_TRUE(undo->isEnabled());
  // The name's '&' is doubled so the menu does not read it as a shortcut mark. "Quiz & supper"
  // becomes "Quiz && supper".
  EXPECT_EQ(undo->text().toStdString(), "&Undo Copy 'Quiz && supper'");
  EXPECT_FALSE(redo->isEnabled());

  // Activates the window so the key presses reach its shortcuts.
  window_->activateWindow();
  QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(Shows(Cell("2024-03-21"), quiz)) << "the month is drawn again after an undo";
  // There was only one step, so undoing it leaves nothing more to undo.
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(redo->text().toStdString(), "&Redo Copy 'Quiz && supper'");
  // Ctrl+Shift+Z redoes the copy.
  QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(Shows(Cell("2024-03-21"), quiz));
  QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
  // Undo again, then Ctrl+Y, to show the second redo key.
  QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(Shows(Cell("2024-03-21"), quiz)) << "Ctrl+Y redoes too";

  QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
  // Doing a new step after an undo discards the step that could have been redone.
  copyQuiz();  // a new change after an undo drops what could be redone
  EXPECT_FALSE(redo->isEnabled());

  // Another project starts an empty history.
  const std::string other = MakeProject("other.qlf", ctx.app.VersionNumber);
  // Scripts the file chooser's answer, so Open picks the new project without a dialog.
  host_.ScriptFiles({other});
  Child<QAction>("mnuFileOpen")->trigger();
  ASSERT_EQ(ctx.app.ProjectPath, other);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
}

TEST_F(EventEditingTest, AnUndoThatCannotWriteChangesNothingAndDropsTheHistory) {
  AddOnMarch7("Quizz");
  Drag("Quizz", "2024-03-07", "2024-03-21", Qt::ShiftModifier | Qt::ControlModifier);
  // The count after the copy; the failed undo must leave it unchanged.
  const std::int64_t events = CountEvents(ctx.ProjectDatabase);
  auto* undo = Child<QAction>("mnuEditUndo");
  ASSERT_TRUE(undo->isEnabled());

  // path_ is the project file. An exclusive transaction on a second connection blocks every write
  // to it.
  Database other = OpenFile(path_);  // another program holds the file while the undo runs
  other.Exec("BEGIN EXCLUSIVE");
  // With a zero busy wait, the undo's write fails at once instead of waiting for the lock.
  ctx.ProjectDatabase.SetBusyWait({std::chrono::milliseconds(0), {}});  // no waiting for it
  undo->trigger();
  // The lock is released only after trigger returns, so the undo had no chance to succeed.
  other.Exec("ROLLBACK");
  QTest::qWait(20);
  // Exactly one message, and it starts with the Undo error prefix.
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  EXPECT_TRUE(host_.MessageTexts()[0].starts_with("Error in Undo: ")) << host_.MessageTexts()[0];
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), events);
  EXPECT_TRUE(Shows(Cell("2024-03-21"), "Quizz"));
  // A failed undo drops the whole history: neither undo nor redo stays available.
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(Child<QAction>("mnuEditRedo")->isEnabled());
}

// Another program changes the project between a step and its undo: a change to another
// event leaves undo and redo working; a change to the step's own event refuses the undo,
// keeps that change and drops the history.
TEST_F(EventEditingTest, AnUndoOverAnotherProgramsChangeToItsEventIsRefused) {
  AddOnMarch7("Quizz");
  AddOnMarch7("Supper");
  Drag("Quizz", "2024-03-07", "2024-03-21", Qt::ShiftModifier);
  auto* undo = Child<QAction>("mnuEditUndo");
  auto* redo = Child<QAction>("mnuEditRedo");
  // Opens a separate connection for each call. It closes when the lambda returns, before the next
  // undo runs.
  const auto elsewhere = [&](const std::string& sql) {
    Database other = OpenFile(path_);
    other.PrepareToWrite();
    other.Exec(sql);
  };
  // This changes Supper only, an event that the Quizz move does not touch.
  elsewhere("UPDATE events SET [Full Name] = 'Supper and tea' WHERE [Cal Name] = 'Supper'");
  undo->trigger();
  EXPECT_TRUE(Shows(Cell("2024-03-07"), "Quizz"));
  redo->trigger();
  EXPECT_TRUE(Shows(Cell("2024-03-21"), "Quizz"));
  // Undoing and redoing over that unrelated change shows no message.
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{});

  // This time the moved event itself is changed by the other program.
  elsewhere("UPDATE events SET [Full Name] = 'Quiz night' WHERE [Cal Name] = 'Quizz'");
  undo->trigger();
  // Lets the refusal's message arrive before the messages are checked.
  QTest::qWait(20);
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"The event 'Quizz' was changed by another program, so this "
                                     "step can not be undone."});
  EXPECT_TRUE(LogHas("Undo refused: The event 'Quizz' was changed by another program"));
  // The row keeps both the other program's full name and the moved date. The refused undo
  // overwrote nothing and did not move it back.
  Statement quiz = ctx.ProjectDatabase.Prepare(
      "SELECT [Full Name], [When Date] FROM events WHERE [Cal Name] = 'Quizz'");
  ASSERT_TRUE(quiz.Step());
  EXPECT_EQ(quiz.Text(0), "Quiz night");
  EXPECT_EQ(quiz.Int(1), *ParseIsoDate("2024-03-21"));
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
}

// Seen when the window is activated again, another program's change drops the steps that
// touch its events and all steps before them; the steps after them still undo.
TEST_F(EventEditingTest, AChangeSeenOnActivationDropsTheStepsOfItsEventsAndThoseBefore) {
  AddOnMarch7("Quizz");
  AddOnMarch7("Supper");
  Drag("Quizz", "2024-03-07", "2024-03-21", Qt::ShiftModifier);
  Drag("Supper", "2024-03-07", "2024-03-14", Qt::ShiftModifier);
  auto* undo = Child<QAction>("mnuEditUndo");
  // Another top-level window is activated first, so the main window loses focus. The change is
  // then written, and activating the main window again lets it notice the change.
  const auto changeElsewhereThenActivate = [&](const std::string& name) {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    {
      Database db = OpenFile(path_);
      db.PrepareToWrite();
      db.Prepare("UPDATE events SET [Description] = 'changed elsewhere' WHERE [Cal Name] = ?1")
          .Bind(1, name)
          .Run();
    }
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  };
  // The history holds Move Quizz and then Move Supper. Changing Quizz drops its step and any steps
  // before it, which leaves Move Supper as the only step to undo.
  changeElsewhereThenActivate("Quizz");
  ASSERT_TRUE(undo->isEnabled());
  EXPECT_EQ(undo->text().toStdString(), "&Undo Move 'Supper'");
  undo->trigger();
  EXPECT_TRUE(Shows(Cell("2024-03-07"), "Supper"));
  // Nothing older than the dropped Quizz step remains, so undo is disabled.
  EXPECT_FALSE(undo->isEnabled()) << "the step of Quizz is gone";
  // Dropping the step did not move the event back; it stays where the move left it.
  EXPECT_TRUE(Shows(Cell("2024-03-21"), "Quizz"));

  // An undone step whose event changes goes too.
  changeElsewhereThenActivate("Supper");
  EXPECT_FALSE(Child<QAction>("mnuEditRedo")->isEnabled());
  // Steps dropped on activation show no message.
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{});
}

TEST_F(EventEditingTest, TheHistoryKeepsItsLastThousandSteps) {
  // A history built on its own, with no window, just to count its steps.
  QtEventHistory history(ctx, {});
  // Pushes kUndoLimit + 5 steps, named Step 1 onwards.
  for (int k = 1; k <= kUndoLimit + 5; ++k) history.Done(EventStep("Step " + std::to_string(k), {}, {}));
  // Only kUndoLimit steps are kept. The newest stays on top, and index 0 is the oldest left, Step
  // 6, since Steps 1 to 5 were dropped.
  EXPECT_EQ(history.stack().count(), kUndoLimit);
  EXPECT_EQ(history.stack().undoText().toStdString(), "Step " + std::to_string(kUndoLimit + 5));
  EXPECT_EQ(history.stack().text(0).toStdString(), "Step 6");
}

// A window saves while the scheduler's run stores its occurrences: the save waits for it,
// the status line says why meanwhile, and both changes are kept.
TEST_F(EventEditingTest, ASaveWaitsForAnotherProgramAndSaysSoInTheStatusLine) {
  AddOnMarch7("Quizz");
  // held tells the main thread that the write lock is taken; waited lets the thread commit.
  std::promise<void> held, waited;
  std::atomic<bool> told{false};
  std::thread run([&] {
    Database db = OpenFile(path_);
    // BEGIN IMMEDIATE takes the write lock at once, so the drag's save finds the file busy.
    db.Exec("BEGIN IMMEDIATE");
    db.Exec("UPDATE [pref general] SET [title] = 'Stored by the run'");
    held.set_value();
    waited.get_future().wait();
    db.Exec("COMMIT");
  });
  // The main thread waits until the lock is held, so the save cannot slip in before it.
  held.get_future().wait();
  QtHost shown;  // as the desktop's host: the note in the main window's status line
  shown.SetMainWindow(window_.get());
  // On the first non-empty status, the test checks that the status bar shows the same text and
  // then releases the thread. The exchange on told makes sure the promise is set only once.
  host_.onStatus = [&](const std::string& text) {
    shown.Status(text);
    if (!text.empty() && !told.exchange(true)) {
      EXPECT_EQ(window_->statusBar()->currentMessage().toStdString(), text);
      waited.set_value();
    }
  };
  Drag("Quizz", "2024-03-07", "2024-03-21", Qt::ShiftModifier);
  // If no status arrived, the thread is released here so that join cannot hang.
  if (!told.exchange(true)) waited.set_value();
  run.join();
  // The waiting note and then an empty status that clears it; there is nothing else in between.
  EXPECT_EQ(host_.Statuses(), (std::vector<std::string>{
                                  "Waiting for another program to finish with the calendar\xE2\x80\xA6", ""}));
  EXPECT_EQ(window_->statusBar()->currentMessage().toStdString(), "");
  EXPECT_TRUE(Shows(Cell("2024-03-21"), "Quizz"));
  // The run's own change was committed and kept next to the move.
  EXPECT_EQ(ctx.ProjectDatabase.QueryInt(
                "SELECT count(*) FROM [pref general] WHERE [title] = 'Stored by the run'"),
            1);
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{});

  // A worker's connection waits on its own thread: the note comes through the window's events.
  std::thread([&] { shown.Status("From a worker"); }).join();
  QTest::qWait(20);
  EXPECT_EQ(window_->statusBar()->currentMessage().toStdString(), "From a worker");
}

TEST_F(EventEditingTest, MenuFollowsThePressAndTimeBoxesSpinByQuarters) {
  window_->DisplayMonth(3, 2024);
  auto* menu = window_->findChild<QMenu*>("mnuEvent");
  auto* add = window_->findChild<QAction*>("mnuEventAdd");
  auto* remove = window_->findChild<QAction*>("mnuEventDelete");
  // No cell has been pressed yet, so the Event menu starts disabled.
  EXPECT_FALSE(menu->isEnabled()) << "nothing pressed yet";
  DayCellView* cell = CellOf(*ParseIsoDate("2024-03-07"));
  // Pressing row 0 of a day enables the menu and Add. Delete stays disabled because no event line
  // is selected.
  QTest::mouseClick(cell->viewport(), Qt::LeftButton, {}, RowPoint(cell, 0));
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_TRUE(add->isEnabled());
  EXPECT_FALSE(remove->isEnabled());
  window_->DisplayMonth(4, 2024);
  EXPECT_FALSE(menu->isEnabled()) << "a redisplay disables the menu";

  // A 12-hour clock gives the time box an AM/PM section for the last case.
  ctx.UserSettings.ClockHours = 12;
  // A separate month view and an editor built directly; the editor is never shown.
  MonthWindow view(ctx);
  QtEventDialogs dialogs(ctx, view, window_.get());
  EditorRequest request;
  request.activeDate = *ParseIsoDate("2024-03-07");
  EventEditorView editor(ctx, dialogs, &view, request, window_.get());
  auto* start = editor.findChild<QTimeEdit*>("StartTime");
  struct Case {
    QTime from;
    QDateTimeEdit::Section section;
    int steps;
    QTime to;
  };
  // Minutes wrap within the hour, so 19:50 stepped up gives 19:00 with the hour unchanged. Hours
  // wrap past midnight, so 23:30 gives 0:30. The AM/PM section turns 7:15 into 19:15.
  const Case cases[] = {
      {QTime(19, 5), QDateTimeEdit::MinuteSection, 1, QTime(19, 30)},
      {QTime(19, 5), QDateTimeEdit::MinuteSection, -1, QTime(19, 0)},
      {QTime(19, 50), QDateTimeEdit::MinuteSection, 1, QTime(19, 0)},
      {QTime(23, 30), QDateTimeEdit::HourSection, 1, QTime(0, 30)},
      {QTime(7, 15), QDateTimeEdit::AmPmSection, 1, QTime(19, 15)},
  };
  for (const Case& c : cases) {
    start->setTime(c.from);
    start->setCurrentSection(c.section);
    start->stepBy(c.steps);
    EXPECT_EQ(start->time(), c.to) << c.from.toString().toStdString();
  }
}

TEST_F(EventEditingTest, EditorAnswersTheKeyboard) {
  MonthWindow view(ctx);
  QtEventDialogs dialogs(ctx, view, window_.get());
  EditorRequest request;
  request.activeDate = *ParseIsoDate("2024-03-07");
  // Only the first editor should add a row; the count at the end is before + 1.
  const std::int64_t before = CountEvents(ctx.ProjectDatabase);
  {  // Typing starts in the full name, Tab goes on to the short name, Enter there is OK.
    EventEditorView editor(ctx, dialogs, &view, request, window_.get());
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // Focus starts in the full name, so the typed keys land there.
    ASSERT_EQ(editor.focusWidget(), editor.findChild<QLineEdit*>("FullNameText"));
    QTest::keyClicks(editor.focusWidget(), "Spring regatta");
    QTest::keyClick(editor.focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(editor.focusWidget(), editor.findChild<QLineEdit*>("CalNameText"));
    QTest::keyClicks(editor.focusWidget(), "Regatta");
    // Return in the short name box accepts the dialog and saves the event.
    QTest::keyClick(editor.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    ASSERT_TRUE(editor.savedEventId().has_value());
    EXPECT_EQ(ReadEvent(ctx.ProjectDatabase, *editor.savedEventId())->FullName, "Spring regatta");
  }
  {  // Enter in the location list is OK too; Escape is Cancel and saves nothing.
    EventEditorView editor(ctx, dialogs, &view, request, window_.get());
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // Only the full name is filled in; the short name stays empty.
    QTest::keyClicks(editor.focusWidget(), "Sculling");
    auto* location = editor.findChild<QComboBox*>("Combo1");
    location->setFocus();
    // Return in the location list tries OK. It is refused because the short name is empty, and
    // focus moves to the short name box.
    QTest::keyClick(location, Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible()) << "refused for the missing short name, still open";
    EXPECT_EQ(editor.focusWidget(), editor.findChild<QLineEdit*>("CalNameText"));
    // Escape rejects the dialog; nothing from this editor is saved.
    QTest::keyClick(editor.focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_FALSE(editor.isVisible());
  }
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), before + 1);
}

TEST_F(EventEditingTest, EditorTabsPhotographed) {
  const char* folder = std::getenv("QC_SCREENSHOT_DIR");
  // Without the folder the test is skipped, not failed.
  if (!folder) GTEST_SKIP() << "QC_SCREENSHOT_DIR names where the pictures go";
  std::int32_t series = -1;
  // Takes the last event in the demo project whose RecurValue is 5.
  for (const EventRow& e : ReadAllEvents(ctx.ProjectDatabase))
    if (e.RecurValue.value_or(0) == 5) series = e.EventId;
  ASSERT_NE(series, -1);
  std::optional<EventRow> row = ReadEvent(ctx.ProjectDatabase, series);
  // Adds exceptions 14 and 28 days after the series' date, so the recurrence tab has entries to
  // draw.
  AddException(ctx.ProjectDatabase, {series, row->WhenDate + 14, false, 0});
  AddException(ctx.ProjectDatabase, {series, row->WhenDate + 28, true, row->WhenDate + 35});
  // A plain coloured picture saved under home_, for the graphic tab to show.
  QImage picture(180, 120, QImage::Format_RGB32);
  picture.fill(QColor(40, 90, 160));
  const std::string graphic = home_ / "boat.png";
  picture.save(QString::fromStdString(graphic));

  MonthWindow view(ctx);
  QtEventDialogs dialogs(ctx, view, window_.get());
  EditorRequest request;
  request.editEventId = series;
  EventEditorView editor(ctx, dialogs, &view, request, window_.get());
  // Edits the editor's details directly; ShowState then redraws the view from them.
  editor.editor().details.useGraphic = true;
  editor.editor().details.graphic = graphic;
  editor.ShowState();
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  auto* tabs = editor.findChild<QTabWidget*>("SSTab1");
  const char* names[] = {"editor-details.png", "editor-graphic.png", "editor-recurrence.png"};
  for (int tab = 0; tab < 3; ++tab) {
    tabs->setCurrentIndex(tab);
    // Gives the newly chosen tab time to paint before it is grabbed.
    QTest::qWait(50);
    EXPECT_TRUE(editor.grab().save(QString(folder) + "/" + names[tab]));
  }
}

}  // namespace
}  // namespace qc::test
