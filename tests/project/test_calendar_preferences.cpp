// The preferences model: first load from the default template against later loads, the
// derived values, and the deletion of old events at exit.
#include <gtest/gtest.h>

#include "core/dates.h"
#include "core/paths.h"
#include "core/text.h"
#include "project/calendar_preferences.h"
#include "project/event_store.h"
#include "project/old_data.h"
#include "project/preference_fonts.h"
#include "project_fixture.h"

namespace qc::test {
namespace {

template <typename T>
void SetField(const std::string& path, const std::string& table, const std::string& field,
              const T& value) {
  Database db = Database::Open(path, CurrentProjectPassword());
  db.Prepare("UPDATE " + QuoteName(table) + " SET " + QuoteName(field) + " = ?1").Bind(1, value).Run();
}

class PreferencesTest : public ProjectTest {
 protected:
  // ASSERT_EQ inside a void helper only returns from the helper, so a calling test keeps running
  // after a failed reopen. On failure it prints the text of the first host entry, or nothing if
  // there is none.
  void Reopen(const std::string& path) {
    ASSERT_EQ(Open(path), ProjectStatus::Ok) << (host_.entries.empty() ? "" : host_.entries[0].text);
  }
};

// The file is created and then opened, so the first load has nothing saved and takes its values
// from the default template folder. The second half edits the closed file and the template, then
// reopens it. The title comes back trimmed. The stored colour 255 wins over the template's new
// 00FF00. Picture paths are still built from the folder.
TEST_F(PreferencesTest, FirstLoadTakesTheDefaultTemplateAndLaterLoadsKeepWhatTheUserSaved) {
  const std::string path = home_ / "club.qlf";
  ASSERT_EQ(CreateProject(ctx, path), ProjectStatus::Ok);
  Reopen(path);

  const std::string folder = ctx.app.DefaultTemplateFolder;
  const CalendarPreferences& p = ctx.CalendarPreferences;
  EXPECT_EQ(p.HtmlFile, ctx.app.AppFolder + "html" + Separator() + "calendar.htm");
  EXPECT_EQ(p.Title, "Quillion Creator: The Ultimate HTML Web Calendar");
  EXPECT_EQ(p.TemplateDir, folder);
  EXPECT_EQ(p.EffectiveTemplateFolder, folder);
  EXPECT_EQ(p.CalendarTitleColor, HexToColor("102030"));  // from template.ini
  EXPECT_EQ(p.WeekendHeaderBackColor, HexToColor("800000"));  // key missing: default
  EXPECT_EQ(p.BodyActiveLinkColor, HexToColor("FF0000"));
  EXPECT_TRUE(p.WeekendDateBackTransparent);
  EXPECT_FALSE(p.WeekdayDateBackTransparent);
  EXPECT_EQ(p.GoHome, folder + "home.gif");
  EXPECT_EQ(p.MonthBack, folder + "back.gif");
  EXPECT_EQ(p.Today, folder);  // key missing: the bare folder
  EXPECT_EQ(p.MonthGraphic[12], folder);
  EXPECT_EQ(p.PrevMonthText, "Previous Month");
  // Month, weekday and month-picture arrays are read from index 1: MonthLong[1] is January,
  // WeekdayText[7] is Saturday and MonthGraphic[12] is the last month.
  EXPECT_EQ(p.MonthLong[1], "January");
  EXPECT_EQ(p.WeekdayText[7], "Saturday");
  {
    // Texts the file left null now read as empty texts in every preference table.
    Database& db = ctx.ProjectDatabase;
    for (const char* table : {"pref general", "pref template", "pref text", "pref html", "pref ftp"}) {
      Statement info = db.Prepare("PRAGMA table_info(" + QuoteName(table) + ")");
      while (info.Step()) {
        if (info.Text("type") != "TEXT") continue;
        const std::string field = info.Text("name");
        EXPECT_EQ(db.QueryInt("SELECT count(*) FROM " + QuoteName(table) + " WHERE " +
                              QuoteName(field) + " IS NULL"),
                  0)
            << table << "." << field;
      }
    }
  }
  // The project is closed before SetField and WriteTemplate, because SetField opens the file on
  // its own connection.
  CloseProject(ctx);

  SetField(path, "pref general", "title", std::string("  Our Club  "));
  SetField(path, "pref template", "Calendar Title Color", 255);
  WriteTemplate("[Color]\nCalendarTitleColor=00FF00\n");
  Reopen(path);
  EXPECT_EQ(ctx.CalendarPreferences.Title, "Our Club");
  EXPECT_EQ(ctx.CalendarPreferences.CalendarTitleColor, 255);
  EXPECT_EQ(ctx.CalendarPreferences.GoHome, folder + "home.gif");
  EXPECT_EQ(ctx.CalendarPreferences.HtmlFile,
            ctx.app.AppFolder + "html" + Separator() + "calendar.htm");
}

// One window scenario. It holds whether the current month or the stored start date is used, the
// past and future month counts, the fixed "today", and the expected anchor, first and last days.
struct WindowCase {
  const char* name;
  bool useCurrent;
  Ymd start;
  int past, future;
  Ymd today;
  Ymd anchor, first, last;
};

// Keeps the bytes of the case out of the test's name in CTest's listing.
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class WindowTest : public PreferencesTest, public ::testing::WithParamInterface<WindowCase> {};

// In CurrentMonth, today is 2002-05-15, so the anchor is 2002-05-01. Going 2 months back gives
// 2002-03-01, and going 3 months forward ends on August's last day, 2002-08-31. The stored start
// date is ignored.
TEST_P(WindowTest, AnchorAndWindowFollowTheStartMonth) {
  const WindowCase& c = GetParam();
  const std::string path = OpenedProject();
  // The file stores this flag as -1 for true and 0 for false.
  SetField(path, "pref general", "use current start date", c.useCurrent ? -1 : 0);
  SetField(path, "pref general", "start date", DateSerial(c.start.year, c.start.month, c.start.day));
  SetField(path, "pref general", "past months", c.past);
  SetField(path, "pref general", "future months", c.future);
  // The clock is fixed before reopening, so cases that use the current month work from the case's
  // date rather than the real one.
  ctx.clock.Fix(LocalNow{DateSerial(c.today.year, c.today.month, c.today.day), 0.5});
  Reopen(path);
  EXPECT_EQ(SplitDay(ctx.CalendarPreferences.AnchorMonth), c.anchor);
  EXPECT_EQ(SplitDay(ctx.CalendarPreferences.WindowStart), c.first);
  EXPECT_EQ(SplitDay(ctx.CalendarPreferences.WindowEnd), c.last);
}

// Across the year end, 2001-11 plus 2 months ends 2002-01-31. Fourteen months back from 2001-02 is
// 1999-12-01, and that window ends 2001-02-28. In 2004, one month after January ends on
// 2004-02-29. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowTest,
    ::testing::Values(
        WindowCase{"CurrentMonth", true, {2001, 11, 10}, 2, 3, {2002, 5, 15},
                   {2002, 5, 1}, {2002, 3, 1}, {2002, 8, 31}},
        WindowCase{"StartDateAcrossTheYearEnd", false, {2001, 11, 10}, 0, 2, {2002, 5, 15},
                   {2001, 11, 1}, {2001, 11, 1}, {2002, 1, 31}},
        WindowCase{"LongPastIntoALeapFebruary", false, {2001, 2, 28}, 14, 0, {2002, 5, 15},
                   {2001, 2, 1}, {1999, 12, 1}, {2001, 2, 28}},
        WindowCase{"EndsInLeapFebruary", true, {2001, 1, 1}, 0, 1, {2004, 1, 31},
                   {2004, 1, 1}, {2004, 1, 1}, {2004, 2, 29}}),
    [](const ::testing::TestParamInfo<WindowCase>& param) { return std::string(param.param.name); });

// The two cases set the widths in turn. A width of 0 reads as "100%". The pop-up width is 540 with
// a 500 scrolling width and 600 with 0. Stored paths are trimmed. The extension and the picture
// names come from the last path component. MainBackgroundPicture takes the whole trimmed Month
// Back path. LogoName is clogo.gif even though no logo field is written.
TEST_F(PreferencesTest, WidthsExtensionAndPictureNamesAreDerived) {
  const std::string path = OpenedProject();
  struct Case {
    int scrolling, view;
    const char *scrollingText, *popUp, *viewText;
  };
  for (const Case& c : {Case{500, 640, "500", "540", "640"}, Case{0, 0, "100%", "600", "100%"}}) {
    SetField(path, "pref html", "Scrolling Day Page Width", c.scrolling);
    SetField(path, "pref html", "Calendar View Width", c.view);
    SetField(path, "pref general", "html file", std::string(" /web/cal/start.shtml "));
    SetField(path, "pref template", "Go Home", std::string(" /t/default/gohome.gif "));
    SetField(path, "pref template", "Month Back", std::string(" /t/default/back.gif "));
    Reopen(path);
    const CalendarPreferences& p = ctx.CalendarPreferences;
    EXPECT_EQ(p.ScrollingDayPageWidth, c.scrollingText);
    EXPECT_EQ(p.PopUpWidth, c.popUp);
    EXPECT_EQ(p.CalendarViewWidth, c.viewText);
    EXPECT_EQ(p.PageExtension, ".shtml");
    EXPECT_EQ(p.GoHomeName, "gohome.gif");
    EXPECT_EQ(p.MainBackgroundPicture, "/t/default/back.gif");
    EXPECT_EQ(p.MonthBackName, "back.gif");
    EXPECT_EQ(p.LogoName, "clogo.gif");
    CloseProject(ctx);
  }
}

// Face 0 prefers Arial and face 1 prefers Times New Roman. Either one falls back to MS Sans Serif,
// and to an empty name when that is missing too. FontFaceList depends only on the face, never on
// the installed fonts.
TEST_F(PreferencesTest, ScreenFontFollowsTheFontFaceAndTheInstalledFonts) {
  const std::string path = OpenedProject();
  struct Case {
    int fontface;
    bool arial, times, msSans;
    const char* screen;
  };
  const char* sansList = "Arial,Helvetica,Geneva,Swiss,SunSans-Regular";
  const char* serifList = "Times New Roman,Georgia,Times";
  for (const Case& c : {Case{0, true, true, true, "Arial"}, Case{0, false, true, true, "MS Sans Serif"},
                        Case{0, false, true, false, ""}, Case{1, true, true, true, "Times New Roman"},
                        Case{1, true, false, true, "MS Sans Serif"}, Case{1, true, false, false, ""}}) {
    SetField(path, "pref html", "fontface", c.fontface);
    ctx.app.HasArial = c.arial;
    ctx.app.HasTimesNewRoman = c.times;
    ctx.app.HasMsSansSerif = c.msSans;
    Reopen(path);
    EXPECT_EQ(ctx.CalendarPreferences.ScreenFontName, c.screen)
        << c.fontface << c.arial << c.times << c.msSans;
    EXPECT_EQ(ctx.CalendarPreferences.FontFaceList, c.fontface == 0 ? sansList : serifList);
    CloseProject(ctx);
  }
}

// The stub returns 195 for underlined, non-bold "hello", 240 for bold "9", and -1 otherwise. The
// expected event row height is 203, which is 195 plus 8. The day row height is the 240 measured
// directly. With neither Arial nor MS Sans Serif present, no screen font is chosen and the event
// row height stays 0. The stub would fail if it were called with any font but Arial.
TEST_F(PreferencesTest, RowHeightsAreMeasuredOnlyWithAScreenFont) {
  const std::string path = OpenedProject();
  ctx.MeasureTextHeight = [](std::string_view font, std::string_view text, bool bold,
                             bool underline) {
    EXPECT_EQ(font, "Arial");
    return text == "hello" && !bold && underline ? 195 : text == "9" && bold && !underline ? 240 : -1;
  };
  ctx.app.HasArial = true;
  Reopen(path);
  EXPECT_EQ(ctx.CalendarPreferences.EventRowHeight, 203);
  EXPECT_EQ(ctx.CalendarPreferences.DayRowHeight, 240);
  EXPECT_TRUE(LogHas("Font height is 195 twips"));
  CloseProject(ctx);

  ctx.app.HasArial = false;
  ctx.app.HasMsSansSerif = false;
  Reopen(path);
  EXPECT_EQ(ctx.CalendarPreferences.EventRowHeight, 0);
  // The stub captures nothing, but it is cleared so no later load in the fixture measures through
  // it.
  ctx.MeasureTextHeight = nullptr;
}

// All rows of three tables are deleted and the default location is set to NULL. On reload, the
// template and text tables get one row back, while the html table stays empty. A NULL location
// keeps the "Town Hall" loaded before. The new text row leaves MonthLong[3] empty.
TEST_F(PreferencesTest, MissingRowsAreAddedAndANullLocationKeepsThePreviousOne) {
  const std::string path = OpenedProject();
  SetField(path, "pref general", "default location", std::string("Town Hall"));
  Reopen(path);
  CloseProject(ctx);
  {
    Database db = OpenFile(path);
    for (const char* table : {"pref template", "pref text", "pref html"})
      db.Exec("DELETE FROM " + QuoteName(table));
    db.Exec("UPDATE [pref general] SET [default location] = NULL");
  }
  Reopen(path);
  EXPECT_EQ(ctx.CalendarPreferences.DefaultLocation, "Town Hall");
  Database& db = ctx.ProjectDatabase;
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM [pref template]"), 1);
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM [pref text]"), 1);
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM [pref html]"), 0);
  EXPECT_EQ(ctx.CalendarPreferences.MonthLong[3], "");

  const std::string log = Log();
  std::size_t at = 0;
  for (const char* line : {"Getting calendar preferences...", "Getting preferences from template...",
                           "Getting preferences from text...", "Getting preferences from html...",
                           "Getting preferences from ftp...",
                           "Done getting preferences, continuing to load..."}) {
    // Each search starts where the previous line was found, so the log lines must appear in this
    // order, not merely all be present.
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
}

// The load is called with no project open. It returns false, leaves the previous preferences as
// they were, shows exactly one message with this title and logs the error.
TEST_F(PreferencesTest, LoadWithoutAnOpenProjectIsReportedAndKeepsThePreferences) {
  Reopen(OpenedProject());
  const std::string title = ctx.CalendarPreferences.Title;
  CloseProject(ctx);
  EXPECT_FALSE(LoadCalendarPreferences(ctx));
  EXPECT_EQ(ctx.CalendarPreferences.Title, title);
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_EQ(host_.entries[0].title, "Unable to open calendar database");
  EXPECT_TRUE(LogHas("Error in LoadCalendarPreferences"));
}

// A template folder that is gone falls back to the default for EffectiveTemplateFolder.
// TemplateDir keeps the stored path, and exactly one message is shown.
TEST_F(PreferencesTest, TemplateThatIsGoneFallsBackWithAWarning) {
  const std::string path = OpenedProject();
  SetField(path, "pref template", "template dir", std::string("/nowhere/old/"));
  Reopen(path);
  EXPECT_EQ(ctx.CalendarPreferences.EffectiveTemplateFolder, ctx.app.DefaultTemplateFolder);
  EXPECT_EQ(ctx.CalendarPreferences.TemplateDir, "/nowhere/old/");
  EXPECT_EQ(host_.MessageTexts().size(), 1u);
}

// The start date is 2002-07-10 and 6 months are to be deleted, so the cutoff is 2002-01-01. The
// event dated 2001-12-31 goes, the one on the cutoff stays, and the recurring event (RecurValue 2)
// from 1999 stays despite its age. The first call returns 0 because "delete older data" is still
// unset.
TEST_F(PreferencesTest, OldSingleEventsAreDeletedAtExitAndRecurringOnesStay) {
  const std::string path = OpenedProject();
  SetField(path, "pref general", "use current start date", 0);
  SetField(path, "pref general", "start date", DateSerial(2002, 7, 10));
  SetField(path, "pref general", "data months to delete", 6);
  std::int32_t before = 0, onCutoff = 0, recurring = 0;
  {
    Database db = OpenFile(path);
    EventRow e;
    e.WhenDate = DateSerial(2001, 12, 31);
    before = InsertEvent(db, e);
    e.WhenDate = DateSerial(2002, 1, 1);
    onCutoff = InsertEvent(db, e);
    e.WhenDate = DateSerial(1999, 3, 1);
    e.RecurValue = 2;
    recurring = InsertEvent(db, e);
  }
  Reopen(path);
  EXPECT_EQ(DeleteOldCalendarData(ctx), 0);  // not asked for
  CloseProject(ctx);

  // This flag also uses -1 for true.
  SetField(path, "pref general", "delete older data", -1);
  Reopen(path);
  EXPECT_EQ(DeleteOldCalendarData(ctx), 1);
  EXPECT_TRUE(LogHas("Deleting old calendar data..."));
  EXPECT_FALSE(ReadEvent(ctx.ProjectDatabase, before));
  EXPECT_TRUE(ReadEvent(ctx.ProjectDatabase, onCutoff));
  EXPECT_TRUE(ReadEvent(ctx.ProjectDatabase, recurring));
}

}  // namespace
}  // namespace qc::test
