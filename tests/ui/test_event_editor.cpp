// The event editor: how it opens, OK's checks in their order with their messages and the
// input they point at, the notice about missing details, detaching an occurrence, New,
// Copy To, the recent lists and the row it writes.
#include <gtest/gtest.h>

#include <fstream>

#include "event_fixture.h"
#include "ui/event_editor/event_editor_aids.h"

namespace qc::test {
namespace {

// Drives an EventEditor built over the fixture's context, dialogs and month view, sets its details
// the way its inputs would, then checks what Ok, New, CopyTo and BrowseGraphic report, ask and
// write. Each test opens a fresh editor through OpenEditor, which calls Open before handing the
// editor back, so every test starts from the state Open sets up. Messages and questions are
// recorded in host_, whose scripted answers and files must be queued before the call that uses
// them. Dialogs supplies the notice answers and picked dates. Results are read back from
// ctx.ProjectDatabase and from the month view.
class EditorTest : public EventTest {
 protected:
  // Open runs before the editor is returned, so callers already see the defaults, recent lists and
  // enabling state that Open sets.
  EventEditor OpenEditor(EditorRequest request) {
    EventEditor editor(ctx, dialogs, &view, request);
    editor.Open();
    return editor;
  }
  // Only activeDate is set, so every other request field keeps EditorRequest's default; this is
  // the path for a new event.
  EventEditor NewEditor(const std::string& day) {
    EditorRequest request;
    request.activeDate = Day(day);
    return OpenEditor(request);
  }
  // Only editEventId is set, so the editor loads that stored row and has no active date of its
  // own.
  EventEditor EditorOf(std::int32_t id) {
    EditorRequest request;
    request.editEventId = id;
    return OpenEditor(request);
  }
};

TEST_F(EditorTest, ANewEventOpensWithTheCalendarsDefaults) {
  ctx.CalendarPreferences.DefaultLocation = "Boathouse";
  ctx.CalendarPreferences.DefaultTimeZone = "GMT";
  ctx.CalendarPreferences.ScrollingPageEventGraphic = true;
  // Slot 1 is left empty, and the expected list has no blank entry, so empty recent slots are
  // skipped; the calendar's default location comes first.
  ctx.UserSettings.RecentLocations[0] = "Lake";
  ctx.UserSettings.RecentLocations[2] = "Weir";
  EventEditor editor = NewEditor("2024-03-05");
  // The caption keeps its leading space, and a new event gets the " - New Event" suffix; an editor
  // over a stored event has no suffix, as the CopyTo test shows.
  EXPECT_EQ(editor.caption(), " Event Editor - New Event");
  EXPECT_EQ(editor.details.eventDate, Day("2024-03-05"));
  EXPECT_TRUE(editor.details.useDefaultNameColor && editor.details.useDefaultTextColor);
  EXPECT_EQ(editor.details.nameColor, 0xFF0000);
  EXPECT_EQ(editor.details.textColor, 0x00FF00);
  EXPECT_EQ(editor.details.graphicAlignment, 1);
  EXPECT_TRUE(editor.details.graphicOnScroll);
  EXPECT_EQ(editor.details.location, "Boathouse");
  EXPECT_EQ(editor.locations, (std::vector<std::string>{"Boathouse", "Lake", "Weir"}));
  EXPECT_EQ(editor.timeZones, std::vector<std::string>{"GMT"});
  // Copy To needs a stored event, so it stays off here. The name picker stays off while the
  // default name colour is in use.
  EXPECT_FALSE(editor.CopyToEnabled());
  EXPECT_FALSE(editor.recurrence.recurring);
  EXPECT_FALSE(editor.RecurringNoteVisible());
  EXPECT_FALSE(editor.NamePickerEnabled());
}

TEST_F(EditorTest, EnablingRulesOfTimesAndColours) {
  EventEditor editor = NewEditor("2024-03-05");
  // With no start time, the end-time check box cannot be used.
  EXPECT_FALSE(editor.EndTimeCheckEnabled());
  editor.SetUseStartTime(true);
  editor.details.useEndTime = true;
  EXPECT_TRUE(editor.EndTimeEnabled() && editor.TimeZoneEnabled());
  // Clearing the start time also clears useEndTime, so an end time or time zone can only be on
  // while a start time is on.
  editor.SetUseStartTime(false);
  EXPECT_FALSE(editor.details.useEndTime) << "clearing the start time clears the end time";
  EXPECT_FALSE(editor.EndTimeCheckEnabled() || editor.TimeZoneEnabled());

  editor.SetUseDefaultNameColor(false);
  editor.details.nameColor = 0x010203;
  EXPECT_TRUE(editor.NamePickerEnabled());
  // Going back to the default overwrites the custom 0x010203 with the default value that Open set.
  editor.SetUseDefaultNameColor(true);
  EXPECT_EQ(editor.details.nameColor, 0xFF0000);
}

TEST_F(EditorTest, BrowseGraphicStartsBesideTheGraphicAndAsksAboutLargeFiles) {
  const std::string pictures = home_ / "pictures";
  const std::string small = pictures + "/flag.gif", large = pictures + "/banner.gif";
  WriteFile(small, "GIF89a");
  // 40961 bytes is one more than the 40960 at which GraphicSizeQuestion returns no text, so
  // choosing this file asks a question.
  WriteFile(large, std::string(40961, 'x'));
  struct StartCase {
    std::string shown, folder;
  };
  // The dialog opens in the graphic's folder only when the shown file exists. An empty path and a
  // path to a file that is gone both fall back to the app folder.
  const StartCase starts[] = {{"", ctx.app.AppFolder},
                              {small, pictures},
                              {home_ / "gone/flag.gif", ctx.app.AppFolder}};
  for (const StartCase& c : starts) {
    SCOPED_TRACE(c.shown);
    EventEditor editor = NewEditor("2024-03-05");
    editor.details.graphic = c.shown;
    host_.fileRequests.clear();
    // A single nullopt means the file dialog is cancelled, so BrowseGraphic returns false and the
    // graphic keeps its old value.
    host_.ScriptFiles({std::nullopt});
    EXPECT_FALSE(editor.BrowseGraphic()) << "cancelled";
    EXPECT_EQ(editor.details.graphic, c.shown);
    ASSERT_EQ(host_.fileRequests.size(), 1u);
    EXPECT_EQ(host_.fileRequests[0].initialFolder, c.folder);
  }

  EventEditor editor = NewEditor("2024-03-05");
  host_.entries.clear();
  // Two files are queued but only one answer. No to the large file opens the dialog again, and the
  // small file is taken without a question, so only one question is recorded.
  host_.ScriptFiles({large, small});
  host_.ScriptAnswers({Answer::No});
  EXPECT_TRUE(editor.BrowseGraphic());
  EXPECT_EQ(editor.details.graphic, small) << "No to the large one chooses again";
  EXPECT_EQ(host_.QuestionTexts(), std::vector<std::string>{GraphicSizeQuestion(40961)});
  host_.ScriptFiles({large});
  host_.ScriptAnswers({Answer::Yes});
  EXPECT_TRUE(editor.BrowseGraphic());
  EXPECT_EQ(editor.details.graphic, large);
}

// Describes one refused OK. change makes exactly one input wrong on an otherwise valid event;
// message and title give the expected warning, and tab and control say where the editor must point
// afterwards.
struct RefusalCase {
  const char* what;
  std::function<void(EventEditor&)> change;
  std::string message, title;
  int tab;
  EditorControl control;
};

TEST_F(EditorTest, OkRefusesTheFirstWrongInputAndPointsAtIt) {
  const std::string graphic = home_ / "boat.gif";
  WriteFile(graphic, "GIF89a");
  // The cases follow the order in which Ok checks. The no-date case also blanks the full name, so
  // getting the date message proves the date is checked first. The short-name case starts on tab
  // 1, so the editor must switch back to tab 0. The long location is 100 'x' plus two escaped
  // bytes that count as one character, which gives 101. The URL case uses a graphic that exists,
  // so the path check passes and the URL check is reached.
  const RefusalCase cases[] = {
      {"no date", [](EventEditor& e) { e.details.eventDate.reset(); e.details.fullName = ""; },
       "The event date is not valid, please specify the complete event date!",
       "Invalid Recurrence Pattern", 0, EditorControl::EventDate},
      {"blank full name", [](EventEditor& e) { e.details.fullName = "  "; },
       "You must specify a Full Event Name and Short Cal Name to save this event, please "
       "complete these fields.", "Incomplete Event", 0, EditorControl::FullName},
      {"no short name", [](EventEditor& e) { e.details.calName = ""; e.tab = 1; },
       "You must specify a Full Event Name and Short Cal Name to save this event, please "
       "complete these fields.", "Incomplete Event", 0, EditorControl::CalName},
      {"long location", [](EventEditor& e) { e.details.location = std::string(100, 'x') + "\xC3\xA9"; },
       "The location field for an event may not exceed 100 characters in length, you have "
       "entered 101. Please shorten this field", "Field Too Long", 0, EditorControl::Location},
      {"long time zone", [](EventEditor& e) { e.details.timeZone = std::string(31, 'z'); },
       "The time zone field for an event may not exceed 30 characters in length, you have "
       "entered 31. Please shorten this field", "Field Too Long", 0, EditorControl::TimeZone},
      {"missing graphic", [](EventEditor& e) { e.details.useGraphic = true; e.details.graphic = "/no/such.gif"; },
       "The event graphic specified for this event (/no/such.gif) is no longer valid, please "
       "correct the path to this file, or disable the graphic for this event.",
       "Invalid Event Graphic", 1, EditorControl::GraphicBrowse},
      {"graphic URL", [graphic](EventEditor& e) { e.details.useGraphic = true; e.details.graphic = graphic; e.details.graphicUrl = "www.x.org"; },
       "The graphic 'when clicked' URL for this event is not valid. This setting must begin "
       "with http://, https://, ftp://, or mailto:", "Incorrect Setting", 1, EditorControl::GraphicUrl},
      {"weekly without days", [](EventEditor& e) { e.SetRecurring(true); e.recurrence.pattern = RecurPattern::Weekly; e.recurrence.weekdays = {}; },
       "The recurrence pattern is not valid. You must select at least one day of the week.",
       "Invalid Recurrence Pattern", 2, EditorControl::Recurrence},
  };
  // Each case gets a new editor with valid names, and host_ is cleared first, so the single
  // warning recorded belongs to this case.
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    host_.entries.clear();
    EventEditor editor = NewEditor("2024-03-05");
    editor.details.fullName = "Spring regatta";
    editor.details.calName = "Regatta";
    c.change(editor);
    EXPECT_FALSE(editor.Ok());
    ASSERT_EQ(host_.entries.size(), 1u);
    EXPECT_EQ(host_.entries[0].text, c.message);
    EXPECT_EQ(host_.entries[0].title, c.title);
    EXPECT_EQ(host_.entries[0].icon, Icon::Warning);
    EXPECT_EQ(editor.tab, c.tab);
    ASSERT_TRUE(editor.pointer().has_value());
    EXPECT_EQ(editor.pointer()->control, c.control);
    // A refused Ok writes no row.
    EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 0);
  }
}

TEST_F(EditorTest, InputsAtTheirLimitsAreSaved) {
  // Each entry sits just inside a limit or skips a check: 100 and 30 characters are exactly one
  // under the 101 and 31 that were refused, and a bad URL passes while no graphic is used.
  const std::function<void(EventEditor&)> accepted[] = {
      [](EventEditor& e) { e.details.location = std::string(100, 'x'); },
      [](EventEditor& e) { e.details.timeZone = std::string(30, 'z'); },
      [](EventEditor& e) { e.details.graphicUrl = "bad"; },  // not checked without a graphic
      [this](EventEditor& e) {
        // The file must exist, or the path check would refuse before the mailto: URL is judged.
        WriteFile(home_ / "a.png", "png");
        e.details.useGraphic = true, e.details.graphic = home_ / "a.png", e.details.graphicUrl = "mailto:a";
      },
  };
  for (const auto& change : accepted) {
    EventEditor editor = NewEditor("2024-03-05");
    editor.details.fullName = editor.details.calName = "Quiz";
    change(editor);
    EXPECT_TRUE(editor.Ok());
  }
  EXPECT_TRUE(host_.entries.empty());
  // Four saves, one for each change, and no message at all.
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 4);
}

TEST_F(EditorTest, EndTimeBeforeStartTimeAsks) {
  EventEditor editor = NewEditor("2024-03-05");
  editor.details.fullName = editor.details.calName = "Late";
  editor.SetUseStartTime(true);
  editor.details.useEndTime = true;
  editor.details.startTime = TimeSerial(23, 0, 0);
  editor.details.endTime = TimeSerial(1, 0, 0);
  // No to the first question refuses the save and points at the end time. Yes on the second Ok
  // keeps the times and saves.
  host_.ScriptAnswers({Answer::No, Answer::Yes});
  EXPECT_FALSE(editor.Ok());
  EXPECT_EQ(editor.pointer()->control, EditorControl::EndTime);
  EXPECT_TRUE(editor.Ok());
  EXPECT_EQ(host_.QuestionTexts()[0],
            "The event end time is set to a time before the start time.  This may occur if the "
            "end time is meant to be after midnight.\r\n\r\nDo you want to keep the current "
            "settings?");
  // The times are stored exactly as entered, with the end time before the start time.
  const EventRow saved = Stored(*editor.savedEventId());
  EXPECT_EQ(saved.StartTime, TimeSerial(23, 0, 0));
  EXPECT_EQ(saved.EndTime, TimeSerial(1, 0, 0));
}

TEST_F(EditorTest, TheDetailsNoticeCanStopTheSaveAndBeTurnedOff) {
  ctx.UserSettings.EventDetailsWarning = true;
  EventEditor editor = NewEditor("2024-03-05");
  editor.details.fullName = editor.details.calName = "Bare";
  // Each notice uses one pair of answers. The first pair stops the save; the second lets it
  // through and clears EventDetailsWarning.
  dialogs.noticeAnswers = {{false, false}, {true, true}};
  EXPECT_FALSE(editor.Ok());
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 0);
  EXPECT_TRUE(editor.Ok());
  EXPECT_FALSE(ctx.UserSettings.EventDetailsWarning);
  // With the setting now off, a third bare event saves without a notice, so noticesShown stays at
  // 2.
  EventEditor next = NewEditor("2024-03-06");
  next.details.fullName = next.details.calName = "Bare too";
  EXPECT_TRUE(next.Ok());
  EXPECT_EQ(dialogs.noticesShown, 2);
  // An event with any detail does not ask.
  ctx.UserSettings.EventDetailsWarning = true;
  // A location alone is enough for the event to count as having details.
  EventEditor located = NewEditor("2024-03-07");
  located.details.fullName = located.details.calName = "Placed";
  located.details.location = "Weir";
  EXPECT_TRUE(located.Ok());
  EXPECT_EQ(dialogs.noticesShown, 2);
}

TEST_F(EditorTest, DetachingAnOccurrenceSavesASingleEventAndOneException) {
  const std::int32_t series = AddWeekly("2024-03-05", "3", "Rowing");
  // The series already has an exception on 26 March, so detaching must add a new exception rather
  // than replace the existing one.
  AddException(ctx.ProjectDatabase, {series, Day("2024-03-26"), false, 0});
  view.DisplayMonth(3, 2024);
  // The request detaches the 12 March occurrence. The editor opens it as an unsaved single event
  // on that day, with no recurrence.
  EditorRequest request{series, Day("2024-03-12"), true, series, Day("2024-03-12")};
  EventEditor editor = OpenEditor(request);
  EXPECT_EQ(editor.details.eventDate, Day("2024-03-12"));
  EXPECT_FALSE(editor.recurrence.recurring);
  EXPECT_FALSE(editor.RecurringNoteVisible());
  EXPECT_EQ(editor.editEventId(), -1);
  editor.details.calName = "Rowing (cox)";
  // New first saves the pending occurrence with its changed short name, then clears the inputs for
  // another event on the same date.
  editor.New();
  EXPECT_EQ(editor.caption(), " Event Editor - New Event");
  EXPECT_EQ(editor.details.eventDate, Day("2024-03-12"));
  EXPECT_TRUE(editor.details.fullName.empty());
  editor.details.fullName = editor.details.calName = "Quiz";
  EXPECT_TRUE(editor.Ok());

  // The 26 March exception plus the one for 12 March. Saving Quiz after New adds no third
  // exception.
  EXPECT_EQ(Exceptions(series).size(), 2u) << "one new exception, not two";
  EXPECT_EQ(Stored(series).RecurValue, 5);
  EXPECT_EQ(NamesOn(12), (std::vector<std::string>{Bullet("Quiz"), Bullet("Rowing (cox)")}));
  // The next week still shows the series under its old name.
  EXPECT_EQ(NamesOn(19), std::vector<std::string>{Bullet("Rowing")});
}

TEST_F(EditorTest, CopyToSavesACopyAndLeavesTheEventShown) {
  const std::int32_t quiz = AddSingle("2024-03-05", "Quiz");
  EventEditor editor = EditorOf(quiz);
  EXPECT_EQ(editor.caption(), " Event Editor");
  EXPECT_TRUE(editor.CopyToEnabled());
  editor.details.location = "Hall";
  // The first CopyTo gets nullopt from the date picker and writes nothing; the second copies the
  // event to 1 April.
  dialogs.pickedDates = {std::nullopt, Day("2024-04-01")};
  editor.CopyTo();
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 1);
  editor.CopyTo();
  // The date picker opens on the event's own date.
  EXPECT_EQ(dialogs.pickStarts[0], Day("2024-03-05"));
  const std::vector<EventRow> all = ReadAllEvents(ctx.ProjectDatabase);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].WhenDate, Day("2024-03-05"));
  // The unsaved Location edit goes only into the copy. The stored row is unchanged and the editor
  // still edits it.
  EXPECT_EQ(all[0].Location, "");
  EXPECT_EQ(all[1].WhenDate, Day("2024-04-01"));
  EXPECT_EQ(all[1].Location, "Hall");
  EXPECT_EQ(editor.editEventId(), quiz);
  // Copy To turns off as soon as the event recurs.
  editor.SetRecurring(true);
  EXPECT_FALSE(editor.CopyToEnabled());
}

TEST_F(EditorTest, RecentListsTakeNewEntriesFirst) {
  // Every slot is filled, L1 upward, so any insertion must drop the last entry.
  for (int k = 0; k < kRecentCount; ++k)
    ctx.UserSettings.RecentLocations[static_cast<std::size_t>(k)] = "L" + std::to_string(k + 1);
  // " Weir " is trimmed and put first, which pushes the others down. L3 is already in the list, so
  // the second save leaves the order unchanged.
  for (const char* location : {" Weir ", "L3"}) {
    EventEditor editor = NewEditor("2024-03-05");
    editor.details.fullName = editor.details.calName = "Quiz";
    editor.details.location = location;
    editor.details.timeZone = "CET";
    EXPECT_TRUE(editor.Ok());
  }
  const auto& recent = ctx.UserSettings.RecentLocations;
  EXPECT_EQ(recent[0], "Weir");
  EXPECT_EQ(recent[1], "L1");
  EXPECT_EQ(recent[9], "L9");
  // CET was saved twice but fills only one slot.
  EXPECT_EQ(ctx.UserSettings.RecentTimeZones[0], "CET");
  EXPECT_EQ(ctx.UserSettings.RecentTimeZones[1], "");
}

TEST_F(EditorTest, WhatIsSavedReadsBackExactly) {
  EventEditor editor = NewEditor("2024-03-05");
  EventDetails& d = editor.details;
  // Quotes, markup and SQL-like text must come back unchanged, except that the outer spaces are
  // trimmed.
  d.fullName = "  \"Quoted\" <b>bold</b> '; DROP TABLE events; -- ";
  d.calName = "Ελληνικά 日本";
  d.url = "http://x.example/?a=1&b=2";
  d.description = "Line 1\r\nLine 2 <script>";
  d.location = "Zürich";
  editor.SetUseDefaultTextColor(false);
  d.textColor = 0x0A0B0C;
  d.isPrivate = true;
  // useGraphic stays false, yet the path is still stored and read back.
  d.graphic = "/kept/even/when/off.gif";
  d.graphicAlignment = 3;
  ASSERT_TRUE(editor.Ok());
  const std::int32_t id = *editor.savedEventId();
  EventEditor reopened = EditorOf(id);
  const EventDetails& r = reopened.details;
  EXPECT_EQ(r.fullName, "\"Quoted\" <b>bold</b> '; DROP TABLE events; --");
  EXPECT_EQ(r.calName, d.calName);
  EXPECT_EQ(r.url, d.url);
  EXPECT_EQ(r.description, d.description);
  EXPECT_EQ(r.location, "Zürich");
  EXPECT_FALSE(r.useDefaultTextColor);
  EXPECT_EQ(r.textColor, 0x0A0B0C);
  EXPECT_TRUE(r.isPrivate);
  EXPECT_EQ(r.graphic, d.graphic);
  EXPECT_EQ(r.graphicAlignment, 3);
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 1);
  view.DisplayMonth(3, 2024);
  // The non-ASCII short name appears in the month cell with its bullet.
  EXPECT_EQ(NamesOn(5), std::vector<std::string>{Bullet("Ελληνικά 日本")});
}

TEST_F(EditorTest, AnEventDeletedMeanwhileIsReportedAndNotWritten) {
  const std::int32_t quiz = AddSingle("2024-03-05", "Quiz");
  EventEditor editor = EditorOf(quiz);
  // The row is deleted while the editor is open. Ok's update then finds nothing, reports it with a
  // message and does not insert the event again.
  DeleteEvent(ctx.ProjectDatabase, quiz);
  EXPECT_FALSE(editor.Ok());
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Unexpected end of database records while trying to update "
                                     "record.  This event may have already been deleted by "
                                     "another user."});
  EXPECT_EQ(CountEvents(ctx.ProjectDatabase), 0);
}

}  // namespace
}  // namespace qc::test
