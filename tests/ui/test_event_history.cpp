// Undo and redo of every kind of change to events, on the demo project file: each change
// is done as the desktop program does it, then undone and redone, and the project's rows
// and the pages generated from them are compared with those before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "demo_project_test.h"
#include "event_fixture.h"
#include "generator/generation_run.h"
#include "importexport/csv_import.h"
#include "importexport/icalendar_import.h"
#include "importexport/legacy_file_writer.h"
#include "importexport/legacy_import.h"
#include "importexport/project_import.h"
#include "project/event_store.h"
#include "project/project_password.h"
#include "ui/common/event_history.h"
#include "ui/data/find_window.h"
#include "ui/event_editor/event_editor.h"
#include "ui/month/month_operations.h"
#include "ui/month/month_window.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

// The steps as the main window's stack would take them.
struct StepLog : EventHistory {
  // Checks the undo history against the demo project. StepLog stands in for the main window's
  // stack and collects each EventStep reported by the editor, MonthOperations, FindWindow or
  // RecordStepOverAllEvents. SetUp adds a timed single event and a weekly series with two
  // exceptions, copies the project aside as an import source, reopens it and connects the
  // operations to the log. Rows dumps both event tables and Pages regenerates the whole site, so
  // every case compares each stored field and each page before the change, after it, after its
  // undo and after its redo. Undo and Redo are applied directly to ctx.ProjectDatabase, in the
  // order each test chooses.
  void Done(EventStep step) override { steps.push_back(std::move(step)); }
  std::vector<EventStep> steps;
};

// Every field of every row of a table, as stored, in a fixed order.
std::string Dump(Database& db, const std::string& table, const std::string& order) {
  // SELECT * takes every column, so a change to any field shows in the dump; NULL is written
  // differently from empty text.
  Statement query = db.Prepare("SELECT * FROM " + QuoteName(table) + " ORDER BY " + order);
  std::string text;
  while (query.Step()) {
    for (int c = 0; c < query.ColumnCount(); ++c)
      text += query.ColumnName(c) + "=" + (query.IsNull(c) ? "NULL" : query.Text(c)) + "|";
    text += "\n";
  }
  return text;
}

class EventHistoryTest : public DemoProjectTest {
 protected:
  void SetUp() override {
    DemoProjectTest::SetUp();
    // Turned off so that no save in these tests stops for the missing-details notice.
    ctx.UserSettings.EventDetailsWarning = false;
    Database& db = ctx.ProjectDatabase;
    EventRow regatta;
    regatta.FullName = "Spring Regatta";
    regatta.CalName = "Regatta";
    regatta.WhenDate = Day("2024-03-05");
    regatta.UseStartTime = true;
    regatta.StartTime = 0.375;
    regatta.Description = "Boats & <crews>";
    regattaId_ = InsertEvent(db, regatta);
    EventRow rowing = RuleBuilder(5, "2024-03-07", 1, 0, 0, "5").row;  // Thursdays
    rowing.FullName = "Evening rowing";
    rowing.CalName = "Rowing";
    rowingId_ = InsertEvent(db, rowing);
    // One single-day exception and one range from 4 to 11 April, so any step that touches the
    // series must restore both.
    AddException(db, {rowingId_, Day("2024-03-21"), false, 0});
    AddException(db, {rowingId_, Day("2024-04-04"), true, Day("2024-04-11")});
    // A second project to import from: a copy of this one as it stands.
    CloseProject(ctx);
    fs::copy_file(home_ / "club.qlf", home_ / "source.qlf");
    ASSERT_EQ(OpenProject(ctx, home_ / "club.qlf"), ProjectStatus::Ok);
    ctx.app.ProjectPath = home_ / "club.qlf";
    // Every confirmation is answered Yes unless a test scripts other answers.
    host_.defaultAnswer = Answer::Yes;
    ops.SetHistory(&log);
    view.DisplayMonth(3, 2024);
  }

  std::string Rows() {
    Database& db = ctx.ProjectDatabase;
    // The exceptions are ordered by all their key columns, so two dumps of the same rows always
    // match.
    return Dump(db, "events", "\"Event ID\"") +
           Dump(db, "Event Recur Exceptions", "\"event id\", \"start date\", \"is range\", \"End Date\"");
  }

  // Every page a full generation writes now, by path.
  std::map<std::string, std::string> Pages() {
    const fs::path folder = home_ / "html";
    // The folder is emptied first, so pages left by an earlier generation cannot take part in the
    // comparison.
    fs::remove_all(folder);
    const GenerationResult result = GenerateCalendar(ctx);
    EXPECT_EQ(result.status, GenerationResult::Status::Completed) << result.summary;
    std::map<std::string, std::string> pages;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
        pages[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path().string());
    // Requiring more than ten pages stops a failed or empty generation from comparing as equal.
    EXPECT_GT(pages.size(), 10u);
    return pages;
  }

  int CellOf(const std::string& day) const { return CellShowing(view, day); }
  // The line of an event in the cell of day (1 = first).
  int LineOf(const std::string& day, std::int32_t id) const {
    // Lines are counted from 1, so a return of 0 means the event was not shown and the test has
    // already failed.
    const auto& lines = view.model().cells[static_cast<std::size_t>(CellOf(day))].lines;
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (lines[k].eventId == id) return static_cast<int>(k) + 1;
    ADD_FAILURE() << "event " << id << " is not shown on " << day;
    return 0;
  }
  void PressEvent(const std::string& day, std::int32_t id, bool shift = false, bool ctrl = false) {
    ops.Press({CellOf(day), LineOf(day, id), MouseButton::Left, shift, ctrl, false});
  }
  void PressDay(const std::string& day) { ops.Press({CellOf(day), 0}); }

  // Runs the editor on request: change fills it, then command saves.
  void Edit(EditorRequest request, const std::function<void(EventEditor&)>& change,
            const std::function<void(EventEditor&)>& command = [](EventEditor& e) { e.Ok(); }) {
    EventEditor editor(ctx, dialogs, &view, request);
    // The history is attached before Open, so any save made by change or command is logged.
    editor.SetHistory(&log);
    editor.Open();
    change(editor);
    command(editor);
  }

  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = home_ / name;
    // Binary mode keeps the CRLF line ends exactly as given.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::int32_t regattaId_ = 0, rowingId_ = 0;
  StepLog log;
  MonthWindow view{ctx};
  ScriptedDialogs dialogs;
  EventClipboard clipboard;
  MonthOperations ops{ctx, view, dialogs, clipboard};
};

TEST_F(EventHistoryTest, EveryKindOfStepUndoesAndRedoesItsRowsAndPages) {
  struct Case {
    const char* kind;
    std::string name;  // of the step
    std::function<void()> change;
  };
  // An editEventId of -1 asks for a new event on the given day, as the "Add" cases use it.
  const auto request = [](std::int32_t id, const std::string& day) {
    EditorRequest r;
    r.editEventId = id;
    r.activeDate = Day(day);
    return r;
  };
  const std::int32_t regatta = regattaId_, rowing = rowingId_;
  // Each change is one user action, taken through the same path the program uses, and must produce
  // exactly one step with the listed name. Every case starts from the SetUp rows, because each one
  // is undone before the next.
  const Case cases[] = {
      {"add in the editor", "Add 'Picnic'",
       [&] {
         Edit(request(-1, "2024-03-16"), [](EventEditor& e) {
           e.details.fullName = "Club picnic";
           e.details.calName = "Picnic";
         });
       }},
      {"add by the editor's New", "Add 'Quiz'",
       [&] {
         Edit(request(-1, "2024-03-16"),
              [](EventEditor& e) {
                e.details.fullName = "Quiz night";
                e.details.calName = "Quiz";
              },
              [](EventEditor& e) { e.New(); });
       }},
      {"edit", "Edit 'Regatta'",
       [&] {
         Edit(request(regatta, "2024-03-05"), [](EventEditor& e) {
           e.details.fullName = "Spring Regatta, moved";
           e.details.eventDate = Day("2024-03-12");
         });
       }},
      {"copy in the editor", "Copy 'Regatta'",
       [&] {
         dialogs.pickedDates = {Day("2024-03-27")};
         // Only CopyTo saves, so the step adds the copy on 27 March and leaves the regatta row as
         // it was.
         Edit(request(regatta, "2024-03-05"), [](EventEditor&) {}, [](EventEditor& e) { e.CopyTo(); });
       }},
      {"detach an occurrence", "Detach 'Rowing'",
       [&] {
         EditorRequest r = request(rowing, "2024-03-14");
         r.detachOccurrence = true;
         r.detachSeriesId = rowing;
         // Detaches the 14 March occurrence of the series and saves it under a new full name.
         r.detachDate = Day("2024-03-14");
         Edit(r, [](EventEditor& e) { e.details.fullName = "Rowing with the juniors"; });
       }},
      {"delete a single event", "Delete 'Regatta'",
       [&] {
         PressEvent("2024-03-05", regatta);
         ops.Delete();
       }},
      {"delete the whole series", "Delete 'Rowing'",
       [&] {
         PressEvent("2024-03-14", rowing);
         // The scripted choice decides whether Delete on an occurrence removes the whole series or
         // only that date.
         dialogs.detachChoices = {DetachChoice::Series};
         ops.Delete();
       }},
      {"remove one occurrence", "Remove Occurrence of 'Rowing'",
       [&] {
         PressEvent("2024-03-14", rowing);
         dialogs.detachChoices = {DetachChoice::Occurrence};
         ops.Delete();
       }},
      {"cut a series", "Cut 'Rowing'",
       [&] {
         PressEvent("2024-03-14", rowing);
         ops.Cut();
       }},
      {"paste", "Paste 'Regatta'",
       [&] {
         PressEvent("2024-03-05", regatta);
         ops.Copy();
         PressDay("2024-03-19");
         ops.Paste();
       }},
      {"rename", "Rename 'Head of the River'",
       [&] {
         PressEvent("2024-03-14", rowing);
         ops.BeginRename();
         ops.Rename(Bullet("Head of the River"));
       }},
      {"drag move", "Move 'Rowing'",
       [&] {
         // A shift press starts a move; shift with ctrl makes a copy instead, as the step names
         // show.
         PressEvent("2024-03-14", rowing, true);
         ops.Drop(CellOf("2024-03-20"), ops.DragText());
       }},
      {"drag copy", "Copy 'Regatta'",
       [&] {
         PressEvent("2024-03-05", regatta, true, true);
         ops.Drop(CellOf("2024-03-20"), ops.DragText());
       }},
      {"Copy To", "Copy 'Regatta'",
       [&] {
         PressEvent("2024-03-05", regatta);
         dialogs.pickedDates = {Day("2024-05-01")};
         ops.CopyTo(false);
       }},
      {"Move To", "Move 'Rowing'",
       [&] {
         PressEvent("2024-03-14", rowing);
         dialogs.pickedDates = {Day("2024-05-01")};
         ops.CopyTo(true);
       }},
      {"delete from Find", "Delete of 2 events",
       [&] {
         FindWindow find(ctx, view.model().displayedMonth);
         find.SetHistory(&log);
         find.SetText("R*");
         find.Search();
         // R* may match rows other than the two events, so only the regatta and rowing rows are
         // selected, which gives "Delete of 2 events".
         std::vector<int> chosen;
         for (std::size_t k = 0; k < find.rows().size(); ++k)
           if (find.rows()[k].event.eventId == regatta || find.rows()[k].event.eventId == rowing)
             chosen.push_back(static_cast<int>(k));
         find.Select(chosen);
         find.Delete();
       }},
      {"import a comma-delimited file", "Import of 2 events",
       [&] {
         CsvSource source;
         ASSERT_EQ(OpenCsvSource(Write("in.csv", "Date,Name\r\n3/20/2024,Sailing\r\n3/22/2024,Dinner\r\n"), source),
                   CsvSourceStatus::Ok);
         ImportLinks links;
         links[kLinkWhenDate] = "Date";
         links[kLinkFullName] = "Name";
         // RecordStepOverAllEvents wraps the import, so all the rows it adds become one step named
         // after the import.
         RecordStepOverAllEvents(&log, ctx.ProjectDatabase, "Import",
                    [&] { return ImportCsvRecords(ctx, source, links); });
       }},
      {"import an iCalendar file", "Import of 2 events",
       [&] {
         const std::string path = Write("in.ics",
             "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
             "BEGIN:VEVENT\r\nUID:a@example.org\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Open Day\r\n"
             "DTSTART;VALUE=DATE:20240316\r\nEND:VEVENT\r\n"
             "BEGIN:VEVENT\r\nUID:b@example.org\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Training\r\n"
             "DTSTART;VALUE=DATE:20240302\r\nRRULE:FREQ=WEEKLY;BYDAY=SA;COUNT=6\r\n"
             "EXDATE;VALUE=DATE:20240309\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
         RecordStepOverAllEvents(&log, ctx.ProjectDatabase, "Import",
                    [&] { return ImportICalendarFile(ctx, path); });
       }},
      {"import from another project", "Import of 2 events",
       [&] {
         RecordStepOverAllEvents(&log, ctx.ProjectDatabase, "Import", [&] {
           // Imports both SetUp events from the copy of the project made in SetUp.
           return ImportFromProject(ctx, home_ / "source.qlf", {regatta, rowing});
         });
       }},
      {"import the older product's file", "Import of 2 events",
       [&] {
         LegacyFileWriter file(6, "Version1.0");  // its events start at the fifth record
         for (const auto& [record, day, name] :
              {std::tuple{5u, "2024-03-23", "Boat auction"}, std::tuple{6u, "2024-03-24", "Clean-up"}}) {
           file.Int32(record, 0, Day(day));
           file.Text(record, 4, 40, name);
           file.Text(record, 44, 12, name);
           file.Double(record, 56, -1);
           file.Double(record, 64, -1);
         }
         const std::string path = Write("old.cal", file.bytes());
         RecordStepOverAllEvents(&log, ctx.ProjectDatabase, "Import", [&] { return ImportLegacyFile(ctx, path); });
       }},
  };
  // Taken once. Each case must return to these rows and pages.
  const std::string rowsBefore = Rows();
  const auto pagesBefore = Pages();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    log.steps.clear();
    view.DisplayMonth(3, 2024);
    c.change();
    ASSERT_EQ(log.steps.size(), 1u) << "one step per change";
    const EventStep& step = log.steps.front();
    EXPECT_EQ(step.name(), c.name);
    const std::string rowsAfter = Rows();
    // A case that changed no rows would make the undo comparisons meaningless, so the loop stops
    // here.
    ASSERT_NE(rowsAfter, rowsBefore) << "the change changed nothing";
    const auto pagesAfter = Pages();
    EXPECT_NE(pagesAfter, pagesBefore);

    step.Undo(ctx.ProjectDatabase);
    EXPECT_EQ(Rows(), rowsBefore);
    EXPECT_TRUE(Pages() == pagesBefore) << "pages after the undo differ from those before";
    step.Redo(ctx.ProjectDatabase);
    // The whole dump is compared, ids included, so a redo must bring rows back under their old
    // ids.
    EXPECT_EQ(Rows(), rowsAfter) << "a redo brings back the same rows, ids included";
    EXPECT_TRUE(Pages() == pagesAfter) << "pages after the redo differ from those after";
    // Asserted after a last undo, so a failure stops the loop instead of spoiling the next case's
    // baseline.
    step.Undo(ctx.ProjectDatabase);  // ready for the next case
    ASSERT_EQ(Rows(), rowsBefore);
  }
}

TEST_F(EventHistoryTest, ChangesTheyDidNotMakeLeaveNoStep) {
  PressEvent("2024-03-05", regattaId_);
  host_.ScriptAnswers({Answer::No});
  // No to the confirmation, then a cancelled detach choice: neither deletes anything.
  ops.Delete();  // answered No
  PressEvent("2024-03-14", rowingId_);
  dialogs.detachChoices = {DetachChoice::Cancelled};
  ops.Delete();
  // A blank full name is refused by Ok, so nothing is saved.
  Edit(EditorRequest{regattaId_, Day("2024-03-05")}, [](EventEditor& e) { e.details.fullName = " "; });
  // An import that reports false records no step.
  RecordStepOverAllEvents(&log, ctx.ProjectDatabase, "Import", [] { return false; });
  EXPECT_TRUE(log.steps.empty());
}

TEST_F(EventHistoryTest, UndoneAddsKeepTheirIdsAndNewAddsGetOthers) {
  PressEvent("2024-03-05", regattaId_);
  ops.Copy();
  PressDay("2024-03-19");
  ops.Paste();
  ASSERT_EQ(log.steps.size(), 1u);
  // after() lists the rows the step left behind; the first one is the pasted event.
  const std::int32_t pasted = log.steps[0].after().at(0).eventId;
  log.steps[0].Undo(ctx.ProjectDatabase);
  EXPECT_FALSE(ReadEvent(ctx.ProjectDatabase, pasted));

  PressDay("2024-03-20");
  ops.Paste();
  ASSERT_EQ(log.steps.size(), 2u);
  const std::int32_t again = log.steps[1].after().at(0).eventId;
  EXPECT_GT(again, pasted) << "an undone event's id is not given to another";

  // Steps undone in turn and redone in turn: a later step applies to the id a redo brought back.
  log.steps[1].Undo(ctx.ProjectDatabase);
  // Undoing the second paste and redoing the first brings the first pasted event back under its
  // old id, so the later rename's step targets that id.
  log.steps[0].Redo(ctx.ProjectDatabase);
  // The view is redrawn so the redone event can be pressed.
  view.Redisplay();
  PressEvent("2024-03-19", pasted);
  ops.BeginRename();
  ops.Rename(Bullet("Second regatta"));
  ASSERT_EQ(log.steps.size(), 3u);
  EXPECT_EQ(ReadEvent(ctx.ProjectDatabase, pasted)->CalName, "Second regatta");
  log.steps[2].Undo(ctx.ProjectDatabase);
  EXPECT_EQ(ReadEvent(ctx.ProjectDatabase, pasted)->CalName, "Regatta");
}

// A step applies only over the rows it expects: a change another program made to another
// event does not matter; one to the step's own event refuses the undo or redo, names the
// event as the window showed it, and is kept.
TEST_F(EventHistoryTest, AStepAppliesOnlyOverTheRowsItLeftOrFound) {
  PressEvent("2024-03-05", regattaId_);
  ops.BeginRename();
  ops.Rename(Bullet("Big regatta"));
  ASSERT_EQ(log.steps.size(), 1u);
  const EventStep& step = log.steps[0];
  Database& db = ctx.ProjectDatabase;
  const auto describeElsewhere = [&](std::int32_t id, const std::string& text) {
    // A second connection to the same file, as another program would open it, using the project
    // password.
    Database other = Database::Open(home_ / "club.qlf", ProjectPassword(ctx.app.SettingsFile));
    other.PrepareToWrite();
    other.Prepare("UPDATE events SET [Description] = ?1 WHERE [Event ID] = ?2").Bind(1, text).Bind(2, id).Run();
  };
  describeElsewhere(rowingId_, "changed elsewhere");
  // Only rowing was changed elsewhere, not the renamed regatta, so the undo goes through.
  ASSERT_NO_THROW(step.Undo(db));
  EXPECT_EQ(ReadEvent(db, regattaId_)->CalName, "Regatta");

  // This time the step's own event is changed elsewhere.
  describeElsewhere(regattaId_, "changed elsewhere");
  const std::string rows = Rows();
  const struct {
    const char* what;
    std::function<void()> apply;
    const char* named;
  } refusals[] = {
      {"redo", [&] { step.Redo(db); }, "Regatta"},
      {"undo", [&] { step.Undo(db); }, "Big regatta"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.what);
    try {
      r.apply();
      ADD_FAILURE() << "applied over another program's change";
    } catch (const StepConflict& e) {
      EXPECT_EQ(e.eventName(), r.named);
    }
    // A refused step writes nothing, so the other program's description is kept.
    EXPECT_EQ(Rows(), rows);
  }
}

}  // namespace
}  // namespace qc::test
