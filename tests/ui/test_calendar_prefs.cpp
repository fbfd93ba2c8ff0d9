// The calendar preferences window on the demo calendar: OK's refusals in their order with
// the tab and control each shows, what OK saves and reloads, and the template design.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/text.h"
#include "demo_project_test.h"
#include "generator/generation_run.h"
#include "generator/templates.h"
#include "project/calendar_feed.h"
#include "project/schema.h"
#include "ui/preferences/calendar_prefs_window.h"
#include "ui/preferences/template_window.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

class CalendarPrefsTest : public DemoProjectTest {
 protected:
  // A dialog whose entries pass every check.
  CalendarPrefsWindow Acceptable() {
    CalendarPrefsWindow dialog(ctx);
    // Only the prefix is changed; every other entry stays as the demo project loaded it.
    dialog.prefixText = "cp";
    return dialog;
  }
  std::int64_t Stored(const std::string& table, const std::string& field) {
    Statement row = ctx.ProjectDatabase.Prepare("SELECT " + QuoteName(field) + " FROM " +
                                                QuoteName(table));
    // Reads the first row's field. -12345 marks a table without rows, so it can't be mistaken for
    // the 0 and -1 these tables use for false and true.
    return row.Step() ? row.Int(0) : -12345;
  }
  std::string StoredText(const std::string& table, const std::string& field) {
    Statement row = ctx.ProjectDatabase.Prepare("SELECT " + QuoteName(field) + " FROM " +
                                                QuoteName(table));
    // "<no row>" marks a table without rows, as opposed to an empty stored text.
    return row.Step() ? row.Text(0) : "<no row>";
  }
};

// One refusal case: a trace name, the change that breaks an otherwise acceptable dialog, the
// expected warning text and title, and the tab, focused control and text selection that OK must
// report.
struct Refusal {
  const char* name;
  std::function<void(CalendarPrefsWindow&)> change;
  std::string message;
  const char* title;
  PrefsTab tab;
  const char* focus;
  bool selected;
};

TEST_F(CalendarPrefsTest, EachRefusalShowsItsMessageTabAndControlAndSavesNothing) {
  const Refusal refusals[] = {
      {"folder cannot be made", [](auto& d) { d.pathText = "/proc/no/such/calendar.htm"; },
       "The path specified for the initial calendar page is invalid, please check the file name "
       "and location for this setting.",
       "", PrefsTab::General, "PathText", false},
      {"no prefix", [](auto& d) { d.prefixText = "  "; },
       "You must give specify a prefix for calendar page names.", "", PrefsTab::General,
       "PrefixText", false},
      {"page named like a dated page",
       [](auto& d) {
         d.prefixText = "ca";
         // Keeps the start page's folder but names the page prefix + digits, like a dated month
         // page.
         d.pathText = (std::filesystem::path(d.pathText).parent_path() / "ca032024.htm").string();
       },
       "Due to calendar page naming convention, your initial calendar page must not begin with "
       "the 'Prefix fo additional Calendar Pages' setting.\n\nYou must change either the prefix "
       "value, or the name of the initial calendar page.",
       "", PrefsTab::General, "PrefixText", true},
      {"return url without scheme", [](auto& d) { d.returnUrlText = "www.example.org"; },
       "A return URL must be provided.  This setting must begin with http://, or https://",
       "Incorrect Setting", PrefsTab::General, "ReturnURLText", false},
      {"two events a day", [](auto& d) { d.displayEventsText = "2"; },
       "You must specify at least 3 events to display per day.", "Incorrect Setting",
       PrefsTab::Preferences, "DisplayEvents", false},
      {"page deletion within the past months",
       [](auto& d) { d.pageDeleteCheck = true; d.pastText = "6"; d.pageMonthsText = "6"; },
       "The setting for 'Delete Old Calendar Pages' must be greater than the number of past "
       "months you've specified to generate.",
       "", PrefsTab::Administration, "Text5", true},
      {"data deletion within the past months",
       [](auto& d) { d.dataDeleteCheck = true; d.pastText = "4 months"; d.dataMonthsText = "3"; },
       "The setting for 'Delete Old Calendar Data' must be greater than the number of past "
       "months you've specified to generate.",
       "", PrefsTab::Administration, "Text4", true},
      {"pages beside the project",
       [this](auto& d) { d.pathText = home_ / "calendar.htm"; },
       "The pages folder may not be the project's own folder: " + home_.path().string() +
           "\n\nChoose another folder for the initial calendar page, so that the project file "
           "is never published with the pages.",
       "Incorrect Setting", PrefsTab::General, "PathText", false},
      {"prefix that leaves the folder", [](auto& d) { d.prefixText = "../x"; },
       "The prefix for calendar page names (../x) must be part of a file name: at most 20 "
       "characters, without / \\ : * ? \" < > |, '..' or control characters.",
       "Incorrect Setting", PrefsTab::General, "PrefixText", true},
      {"more than ten years ahead", [](auto& d) { d.futureText = "121"; },
       "'future months' must be a whole number from 0 to 120, not 121.", "Incorrect Setting",
       PrefsTab::Preferences, "FutureText", true},
      {"fewer than no months back", [](auto& d) { d.pastText = "-1"; },
       "'past months' must be a whole number from 0 to 120, not -1.", "Incorrect Setting",
       PrefsTab::Preferences, "PastText", true},
      {"page deletion beyond the box", [](auto& d) { d.pageMonthsText = "10000"; },
       "'page months to delete' must be a whole number from 0 to 9999, not 10000.",
       "Incorrect Setting", PrefsTab::Administration, "Text5", true},
      // The first check that fails is the one reported.
      {"two faults at once",
       [](auto& d) { d.displayEventsText = "1"; d.returnUrlText = "ftp://x"; },
       "A return URL must be provided.  This setting must begin with http://, or https://",
       "Incorrect Setting", PrefsTab::General, "ReturnURLText", false},
  };
  // Taken once, so each case can prove that its refused OK saved nothing.
  const std::string titleBefore = StoredText(kPrefGeneralTable, "title");
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    // Cleared on every loop pass, so each case sees only its own message.
    host_.entries.clear();
    CalendarPrefsWindow dialog = Acceptable();
    // A real change of title: if a refused OK saved anyway, the stored title would differ from
    // titleBefore.
    dialog.titleText = "Changed";
    r.change(dialog);
    const auto outcome = dialog.Ok();
    EXPECT_FALSE(outcome.closed);
    // Exactly one entry: a single warning, with no question asked before or after it.
    ASSERT_EQ(host_.entries.size(), 1u);
    EXPECT_EQ(host_.entries[0].text, r.message);
    EXPECT_EQ(host_.entries[0].title, r.title);
    EXPECT_EQ(host_.entries[0].icon, Icon::Warning);
    EXPECT_EQ(outcome.tab, r.tab);
    EXPECT_EQ(outcome.focus, r.focus);
    EXPECT_EQ(outcome.selectText, r.selected);
    EXPECT_EQ(StoredText(kPrefGeneralTable, "title"), titleBefore);
  }
}

TEST_F(CalendarPrefsTest, ANewCalendarsOwnPrefixAndStartPagePass) {
  CalendarPrefsWindow dialog(ctx);
  // calendar.htm starts with the prefix "ca" and is still accepted, while ca032024.htm is refused
  // above. So the check rejects names shaped like dated pages, not every name that starts with the
  // prefix.
  ASSERT_EQ(Trim(dialog.prefixText), "ca");
  ASSERT_EQ(GetFileNamePart(dialog.pathText), "calendar.htm");
  EXPECT_TRUE(dialog.Ok().closed);
  EXPECT_TRUE(host_.entries.empty());
}

TEST_F(CalendarPrefsTest, TheFeedIsSwitchedFromTheDialog) {
  const bool before = CalendarFeedWanted(ctx.ProjectDatabase);
  CalendarPrefsWindow dialog = Acceptable();
  // The dialog opens showing the stored feed setting.
  EXPECT_EQ(dialog.feedCheck, before);
  dialog.feedCheck = !before;
  ASSERT_TRUE(dialog.Ok().closed);
  EXPECT_EQ(CalendarFeedWanted(ctx.ProjectDatabase), !before);
  // A fresh dialog reads the saved value back from the project.
  CalendarPrefsWindow again(ctx);
  EXPECT_EQ(again.feedCheck, !before);
}

TEST_F(CalendarPrefsTest, SiteExtrasAndThePublicAddressAreSavedFromTheDialog) {
  CalendarPrefsWindow dialog = Acceptable();
  // The demo calendar has every extra on and no address yet.
  EXPECT_TRUE(dialog.structuredDataCheck && dialog.addToCalendarCheck &&
              dialog.upcomingFeedCheck && dialog.upcomingBoxCheck);
  EXPECT_EQ(dialog.publicAddressText, "");
  dialog.structuredDataCheck = false;
  dialog.upcomingBoxCheck = false;
  // The surrounding spaces are trimmed before saving, as the expectation below shows.
  dialog.publicAddressText = " https://club.example.org/calendar/calendar.htm ";
  ASSERT_TRUE(dialog.Ok().closed);
  // Booleans are stored as 0 for false and -1 for true: the unchecked box stores 0, and the
  // untouched add-to-calendar box keeps -1.
  EXPECT_EQ(Stored("pref web", "structured data"), 0);
  EXPECT_EQ(Stored("pref web", "add to calendar"), -1);
  EXPECT_EQ(Stored("pref web", "upcoming box"), 0);
  EXPECT_EQ(StoredText("pref web", "public address"),
            "https://club.example.org/calendar/calendar.htm");
  // Saving also reloads the in-memory preferences; WriteUpcomingFeed stays true because its box
  // was not changed.
  const CalendarPreferences& p = ctx.CalendarPreferences;
  EXPECT_FALSE(p.WriteStructuredData);
  EXPECT_TRUE(p.WriteUpcomingFeed);
  CalendarPrefsWindow again(ctx);
  EXPECT_FALSE(again.upcomingBoxCheck);
  EXPECT_EQ(again.publicAddressText, "https://club.example.org/calendar/calendar.htm");
}

TEST_F(CalendarPrefsTest, APublicAddressThatIsNoWebAddressIsRefused) {
  // Four ways to fail: no scheme, a scheme other than http or https, a space inside the address,
  // and a script scheme.
  for (const char* address : {"club.example.org/calendar.htm", "ftp://club.example.org/",
                              "https://club.example.org/my calendar/", "javascript:alert(1)"}) {
    host_.entries.clear();
    CalendarPrefsWindow dialog = Acceptable();
    dialog.publicAddressText = address;
    const auto outcome = dialog.Ok();
    EXPECT_FALSE(outcome.closed) << address;
    EXPECT_EQ(outcome.tab, PrefsTab::Preferences);
    EXPECT_EQ(outcome.focus, "PublicAddress");
    EXPECT_EQ(host_.MessageTexts(),
              std::vector<std::string>{"The public address must be a web address beginning with "
                                       "http:// or https://, such as "
                                       "https://club.example.org/calendar/calendar.htm."});
    // A refused address leaves the stored address empty.
    EXPECT_EQ(StoredText("pref web", "public address"), "");
  }
}

TEST_F(CalendarPrefsTest, BrowseStartsInThePagesFolderOrElseInTheProgramsHtmlFolder) {
  CalendarPrefsWindow dialog = Acceptable();
  fs::create_directories(home_.path() / "site");
  dialog.pathText = (home_.path() / "site" / "index.htm").string();
  EXPECT_TRUE(dialog.StartPageFolderExists());
  // The first browse is cancelled; the second picks chosen.htm.
  host_.ScriptFiles({std::nullopt, home_ / "chosen.htm"});
  dialog.BrowseStartPage();
  // The dialog starts in the start page's folder, given with a trailing slash, and proposes the
  // page's own name.
  EXPECT_EQ(host_.fileRequests[0].initialFolder, home_ / "site/");
  EXPECT_EQ(host_.fileRequests[0].fileName, "index.htm");
  EXPECT_EQ(dialog.pathText, (home_.path() / "site" / "index.htm").string());  // cancelled

  dialog.pathText = (home_.path() / "gone" / "index.htm").string();
  // Browsing from a folder that does not exist falls back to the html folder in the program
  // folder, which is created if needed.
  EXPECT_FALSE(dialog.StartPageFolderExists());
  dialog.BrowseStartPage();
  EXPECT_EQ(host_.fileRequests[1].initialFolder, home_ / "html/");
  EXPECT_TRUE(fs::is_directory(home_.path() / "html"));
  EXPECT_EQ(dialog.pathText, home_ / "chosen.htm");
}

TEST_F(CalendarPrefsTest, BorderValuesPassTheirChecks) {
  CalendarPrefsWindow dialog = Acceptable();
  // The first prefix is checked against the page name without regard to letter case.
  dialog.prefixText = "Ca";  // compared with the page name's letter case
  // The scheme is matched without regard to letter case, after the surrounding spaces are trimmed.
  dialog.returnUrlText = " HTTPS://Example.org ";
  // 3 is the smallest allowed number of events per day: 2 is refused in the table above.
  dialog.displayEventsText = "3";
  dialog.pastText = "6";
  dialog.pageDeleteCheck = true;
  // Page deletion at 7 months is one more than the 6 past months, so it passes, whereas 6 and 6
  // are refused above.
  dialog.pageMonthsText = "7";
  // 120 is the upper end of the allowed range for future months.
  dialog.futureText = "120";
  // Letters, digits, a hyphen, an underscore and a dot, in 15 characters: within the 20-character
  // limit and free of the characters the prefix refuses.
  dialog.prefixText = "club-2024_cal.v";
  EXPECT_TRUE(dialog.Ok().closed);
  EXPECT_TRUE(host_.entries.empty());
  EXPECT_EQ(ctx.CalendarPreferences.FutureMonths, 120);
}

TEST_F(CalendarPrefsTest, PagesAlreadyBesideTheProjectStayAndAreGenerated) {
  const std::string beside = home_ / "calendar.htm";
  // Puts the start page beside the project file straight into the table, bypassing the dialog's
  // check, then reloads the preferences from the table.
  ctx.ProjectDatabase.Prepare("UPDATE [pref general] SET [html file] = ?1").Bind(1, beside).Run();
  ASSERT_TRUE(LoadCalendarPreferences(ctx));
  // Only a start page chosen anew is judged.
  CalendarPrefsWindow dialog = Acceptable();
  dialog.titleText = "Changed";
  ASSERT_TRUE(dialog.Ok().closed);
  EXPECT_TRUE(host_.entries.empty());
  // Every question left unscripted during generation is answered No.
  host_.defaultAnswer = Answer::No;  // a picture the demo names is missing: go on quietly
  EXPECT_EQ(GenerateCalendar(ctx).status, GenerationResult::Status::Completed);
  EXPECT_TRUE(fs::exists(beside));
}

TEST_F(CalendarPrefsTest, BlankTitleIsKeptOnlyWhenTheUserSaysYes) {
  CalendarPrefsWindow dialog = Acceptable();
  dialog.titleText = "   ";
  // The first OK gets No and is refused; the second OK gets Yes and saves the blank title.
  host_.ScriptAnswers({Answer::No, Answer::Yes});
  const auto refused = dialog.Ok();
  EXPECT_FALSE(refused.closed);
  EXPECT_EQ(refused.tab, PrefsTab::General);
  EXPECT_EQ(refused.focus, "TitleText");
  ASSERT_EQ(host_.QuestionTexts().size(), 1u);
  EXPECT_EQ(host_.entries[0].text,
            "You have not specified a title for this calendar, are you sure you wish to leave "
            "the title blank?");
  EXPECT_EQ(host_.entries[0].title, "Calendar Title Empty");
  EXPECT_TRUE(dialog.Ok().closed);
  // The title made of spaces is trimmed to an empty text before it is stored.
  EXPECT_EQ(StoredText(kPrefGeneralTable, "title"), "");
}

TEST_F(CalendarPrefsTest, StartPageFolderIsCreatedEvenWhenALaterCheckRefuses) {
  CalendarPrefsWindow dialog = Acceptable();
  const fs::path folder = home_.path() / "site" / "new";
  dialog.pathText = (folder / "index.htm").string();
  // 0 events per day is refused, but only after the start page's folder has already been created.
  dialog.displayEventsText = "0";
  EXPECT_FALSE(dialog.Ok().closed);
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(CalendarPrefsTest, OkSavesTheEntriesTrimmedAndReloadsThePreferences) {
  CalendarPrefsWindow dialog = Acceptable();
  dialog.titleText = "  Rowing Club  ";
  dialog.prefixText = " rc ";
  // Unlike the other texts, the location is not trimmed.
  dialog.locationText = "  Boathouse ";  // kept as typed
  dialog.specificStart = true;
  dialog.startDate = DateSerial(2024, 5, 17);
  // Only the leading number counts: "1 month" is read as 1 past month.
  dialog.pastText = "1 month";
  dialog.futureText = "4";
  dialog.serverText = " ftp.example.org ";
  dialog.passwordText = " secret ";
  // Index 2 is the weekend header in the colour list.
  dialog.SetTextColour(2, 0x123456);  // weekend header
  dialog.SetBackColour(2, 0x00FF00);
  dialog.SetTransparent(2, true);
  dialog.SetLinkText(3, "Home again");
  const auto outcome = dialog.Ok();
  ASSERT_TRUE(outcome.closed);
  // No background colour or picture was changed, so no repaint is asked for.
  EXPECT_FALSE(outcome.repaintBackground);
  EXPECT_EQ(StoredText(kPrefGeneralTable, "title"), "Rowing Club");
  EXPECT_EQ(StoredText(kPrefGeneralTable, "html prefix"), "rc");
  EXPECT_EQ(StoredText(kPrefGeneralTable, "default location"), "  Boathouse ");
  EXPECT_EQ(Stored(kPrefGeneralTable, "use current start date"), 0);
  // The chosen day is stored as the first day of its month.
  EXPECT_EQ(Stored(kPrefGeneralTable, "start date"), DateSerial(2024, 5, 1));
  EXPECT_EQ(Stored(kPrefGeneralTable, "past months"), 1);
  EXPECT_EQ(StoredText(kPrefFtpTable, "ftp server"), "ftp.example.org");
  EXPECT_EQ(StoredText(kPrefFtpTable, "ftp password"), "secret");
  EXPECT_EQ(Stored(kPrefTemplateTable, "Weekend Header Back Transparent"), -1);
  // The program now works with what was saved.
  const CalendarPreferences& p = ctx.CalendarPreferences;
  EXPECT_EQ(p.Title, "Rowing Club");
  // The window runs from one past month before the start month through four future months after
  // it, to that month's last day: a May start gives April 1 to September 30.
  EXPECT_EQ(p.WindowStart, DateSerial(2024, 4, 1));
  EXPECT_EQ(p.WindowEnd, DateSerial(2024, 9, 30));
  EXPECT_EQ(p.WeekendHeaderColor, 0x123456);
  EXPECT_EQ(p.WeekendHeaderBackColor, 0x00FF00);
  EXPECT_EQ(p.ExitText, "Home again");
  // The loaded template folder is the program's template folder plus the template name "default/".
  EXPECT_EQ(p.TemplateDir, ctx.app.TemplateFolder + "default/");
  // The password typed above must not appear anywhere in the log.
  EXPECT_EQ(Log().find("secret"), std::string::npos);
}

TEST_F(CalendarPrefsTest, BackgroundRepaintIsAskedOnlyWhenTheMainBackgroundChanged) {
  {
    CalendarPrefsWindow dialog = Acceptable();
    dialog.SetGraphic(0, ToLower(ctx.CalendarPreferences.MonthBack));
    // Picture names are compared without regard to letter case, so a change of case alone asks for
    // no repaint.
    EXPECT_FALSE(dialog.Ok().repaintBackground) << "same picture, other letter case";
  }
  {
    CalendarPrefsWindow dialog = Acceptable();
    dialog.SetGraphic(0, "");
    EXPECT_TRUE(dialog.Ok().repaintBackground);
    // Clearing the main background picture asks for a repaint and stores an empty text.
    EXPECT_EQ(StoredText(kPrefTemplateTable, "Month Back"), "");
  }
  {
    CalendarPrefsWindow dialog = Acceptable();
    // Changing body colour 0 on the dialog's working copy also counts as a background change.
    BodyColour(dialog.copy().prefs, 0) = 0x0000FF;
    EXPECT_TRUE(dialog.Ok().repaintBackground);
  }
}

TEST_F(CalendarPrefsTest, CancelKeepsTheTablesAsTheyWere) {
  CalendarPrefsWindow dialog = Acceptable();
  dialog.titleText = "Never saved";
  dialog.SetTextColour(0, 0x010203);
  dialog.Cancel();
  EXPECT_NE(StoredText(kPrefGeneralTable, "title"), "Never saved");
  EXPECT_NE(ctx.CalendarPreferences.CalendarTitleColor, 0x010203);
}

TEST_F(CalendarPrefsTest, AnUnusableTemplateFolderIsResetAtOnceWithAWarning) {
  // Points the stored template folder at a folder that does not exist.
  ctx.ProjectDatabase.Exec("UPDATE \"pref template\" SET \"template dir\" = '/nowhere/old/'");
  CalendarPrefsWindow dialog(ctx);
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  EXPECT_EQ(host_.MessageTexts()[0],
            "The template setting for this calendar is being reset from /nowhere/old/ to " +
                ctx.app.DefaultTemplateFolder +
                "\n\nAny custom settings you have made will not be changed. Because of this, some "
                "or all template graphics, may still point to an invalid template directory.  To "
                "correct this, click the 'Restore Defaults' button on the 'Appearance' tab of the "
                "next screen.");
  dialog.Cancel();
  // The reset is stored when the dialog opens, so Cancel does not undo it.
  EXPECT_EQ(StoredText(kPrefTemplateTable, "template dir"), ctx.app.DefaultTemplateFolder);
  EXPECT_EQ(dialog.selectedTemplate(), "default");
}

class TemplateSwitchTest : public CalendarPrefsTest {
 protected:
  // A second template "bright" beside the default one, with its own colours and a January
  // picture.
  void SetUp() override {
    CalendarPrefsTest::SetUp();
    const fs::path source = fs::path(ctx.app.DefaultTemplateFolder);
    bright_ = fs::path(ctx.app.TemplateFolder) / "bright";
    fs::create_directories(bright_);
    // Copies the three data files from the default template, so "bright" is complete enough to be
    // offered as a template.
    for (const char* file : {"day.dat", "month.dat", "scrmonth.dat"})
      fs::copy_file(source / file, bright_ / file);
    // The ini sets only some colour keys, and only two graphics, to show what happens to the keys
    // it leaves out.
    std::ofstream(bright_ / "template.ini")
        << "[Color]\nWeekendHeaderColor=00FF00\nWeekendDateBackTransparent=True\n"
           "[Graphics]\nmonthback=back.gif\nmonthgraphic1=jan.gif\n";
  }
  fs::path bright_;
};

TEST_F(TemplateSwitchTest, ChoosingATemplateLoadsItsDesignButNotTheLinkTexts) {
  CalendarPrefsWindow dialog = Acceptable();
  ASSERT_NE(std::find(dialog.templateNames().begin(), dialog.templateNames().end(), "bright"),
            dialog.templateNames().end());
  dialog.SetLinkText(3, "Club home");
  // True means that the month-picture notice is due, because the template names a monthly graphic.
  EXPECT_TRUE(dialog.ChooseTemplate("bright")) << "a month picture is set: notice due";
  const CalendarPreferences& p = dialog.copy().prefs;
  EXPECT_EQ(p.WeekendHeaderColor, 0x00FF00);
  EXPECT_EQ(p.CalendarTitleColor, 0x800000) << "missing key: the program's default 000080";
  EXPECT_TRUE(p.WeekendDateBackTransparent);
  // Graphic names from the ini are joined to the template's folder with a "/".
  EXPECT_EQ(p.MonthBack, bright_.string() + "/back.gif");
  EXPECT_EQ(p.MonthGraphic[1], bright_.string() + "/jan.gif");
  EXPECT_EQ(p.MonthGraphic[2], "") << "no value: no picture, not the bare folder";
  // The link text typed before the switch survives it: a template choice loads only design values.
  EXPECT_EQ(p.ExitText, "Club home");
  // The monthly graphic stays disabled because jan.gif was never created.
  EXPECT_FALSE(dialog.monthlyGraphicEnabled()) << "jan.gif does not exist";

  // Dismissing with true switches the notice off, which is why the later RestoreDefaults call
  // returns false.
  dialog.DismissMonthGraphicNotice(true);
  dialog.SetTextColour(2, 0x111111);
  // Choosing the current template again returns false and reloads nothing, so the hand-set colour
  // stays.
  EXPECT_FALSE(dialog.ChooseTemplate("bright")) << "the same template again does nothing";
  EXPECT_EQ(dialog.TextColour(2), 0x111111);

  host_.ScriptAnswers({Answer::No, Answer::Yes});
  // RestoreDefaults asks first: No keeps the current colours, and Yes reloads them from the
  // template's ini.
  EXPECT_FALSE(dialog.RestoreDefaults());
  EXPECT_EQ(dialog.TextColour(2), 0x111111);
  EXPECT_FALSE(dialog.RestoreDefaults()) << "the notice was switched off";
  EXPECT_EQ(dialog.TextColour(2), 0x00FF00);
  EXPECT_EQ(host_.QuestionTexts().back(),
            "Are you sure you want to restore all color and graphic settings to the currently "
            "selected templates (bright) default settings?");

  ASSERT_TRUE(dialog.Ok().closed);
  // The chosen template's folder is stored with a trailing slash, and the reloaded preferences use
  // that same folder.
  EXPECT_EQ(StoredText(kPrefTemplateTable, "template dir"), bright_.string() + "/");
  EXPECT_EQ(ctx.CalendarPreferences.EffectiveTemplateFolder, bright_.string() + "/");
}

TEST_F(TemplateSwitchTest, ANewTemplateJoinsTheListSelected) {
  CalendarPrefsWindow prefs = Acceptable();
  NewTemplateWindow window;
  // The text is trimmed: spaces alone leave it empty and keep OK disabled.
  window.SetText("   ");
  EXPECT_FALSE(window.okEnabled());
  EXPECT_EQ(window.text, "");
  window.SetText(" Bright ");
  EXPECT_TRUE(window.okEnabled());
  // " Bright " trims to a name that matches the existing "bright" folder without regard to letter
  // case, so it is refused.
  EXPECT_FALSE(window.Ok(ctx, prefs)) << "a template of that name exists";
  window.SetText("Autumn");
  prefs.SetTextColour(0, 0x0000FF);
  // The new template is written from the dialog's current colours and becomes the selected one.
  ASSERT_TRUE(window.Ok(ctx, prefs));
  EXPECT_EQ(prefs.selectedTemplate(), "Autumn");
  // Colour 0 was set to 0x0000FF; the ini file holds it as the text FF0000, with the byte order
  // reversed.
  EXPECT_EQ(ReadIniValue(ctx.app.TemplateFolder + "Autumn/template.ini", "Color",
                         "CalendarTitleColor", ""),
            "FF0000");
}

TEST_F(CalendarPrefsTest, PreviewClicksSelectTheirColourObjects) {
  const std::pair<PreviewElement, const char*> cases[] = {
      {PreviewElement::Title, "Calendar Title"},
      {PreviewElement::DateTexts, "Date Texts"},
      {PreviewElement::WeekendHeader, "Weekend Header"},
      {PreviewElement::WeekendDay, "Weekend Date"},
      {PreviewElement::WeekdayHeader, "Weekday Header"},
      {PreviewElement::WeekdayDay, "Weekday Date"},
      {PreviewElement::EventName, "Event Name (default)"},
      {PreviewElement::EventText, "Event Text (default)"},
  };
  // Each preview click maps to one colour object, and that object's shown name must match.
  for (const auto& [element, name] : cases) EXPECT_STREQ(ColourObjectName(ColourObjectOf(element)), name);
}

TEST_F(CalendarPrefsTest, GraphicElementsShowBareNamesInTheTemplateAndKeepOutsidePaths) {
  CalendarPrefsWindow dialog = Acceptable();
  dialog.SetGraphic(3, "home.gif");
  // A bare name is shown inside the selected template's folder.
  EXPECT_EQ(dialog.GraphicShown(3), ctx.app.TemplateFolder + "default/home.gif");
  dialog.SetGraphic(4, " /pictures/cal.png ");
  // A path outside the template is trimmed and then shown and stored as it stands.
  EXPECT_EQ(dialog.GraphicShown(4), "/pictures/cal.png");
  EXPECT_EQ(dialog.LinkText(12), "Edit via International Sreen");
  EXPECT_EQ(dialog.UnableToDisplay(4),
            "Unable to display View Calendar graphic: /pictures/cal.png.  Please check the path "
            "and filename for this value");
  ASSERT_TRUE(dialog.Ok().closed);
  EXPECT_EQ(StoredText(kPrefTemplateTable, "View Cal"), "/pictures/cal.png");
}

TEST_F(CalendarPrefsTest, NoScrollingPagesAsksToStartWithTheMonthlyCalendar) {
  CalendarPrefsWindow dialog = Acceptable();
  dialog.startWithScrolling = true;
  // Cancel undoes the first switch and leaves start-with-scrolling on; OK on the second switch
  // turns it off.
  host_.ScriptAnswers({Answer::Cancel, Answer::Ok});
  dialog.SetNoScrollingPage(true);
  EXPECT_FALSE(dialog.noScrollingPage);
  EXPECT_TRUE(dialog.startWithScrolling);
  dialog.SetNoScrollingPage(true);
  EXPECT_TRUE(dialog.noScrollingPage);
  EXPECT_FALSE(dialog.startWithScrolling);
  EXPECT_EQ(host_.QuestionTexts().size(), 2u);
}

TEST_F(CalendarPrefsTest, TheFtpTabOpensWithAServer) {
  CalendarPrefsWindow dialog = Acceptable();
  dialog.serverText = "  ";
  // Login is enabled only when the server text is not blank after trimming.
  EXPECT_FALSE(dialog.loginEnabled());
  EXPECT_STREQ(dialog.publishingNote(), "<<< To begin, enter the FTP address of your web server.");
  dialog.serverText = "ftp.example.org";
  EXPECT_TRUE(dialog.loginEnabled());
  EXPECT_STREQ(dialog.publishingNote(), "All settings on this tab are case sensitive.");
}

TEST_F(CalendarPrefsTest, ControlsFollowTheValuesThatEnableThem) {
  // Each case gives a setter, the getter that says whether the linked control is enabled, and
  // whether the control is enabled when the value is on.
  struct Case {
    const char* name;
    void (*set)(CalendarPrefsWindow&, bool);
    bool (CalendarPrefsWindow::*enabled)() const;
    bool enabledWhenSet;
  } cases[] = {
      {"start date", [](CalendarPrefsWindow& d, bool on) { d.specificStart = on; },
       &CalendarPrefsWindow::startDateEnabled, true},
      {"start page", [](CalendarPrefsWindow& d, bool on) { d.noScrollingPage = on; },
       &CalendarPrefsWindow::startPageEnabled, false},
      {"today's style", [](CalendarPrefsWindow& d, bool on) { d.colorDayCheck = on; },
       &CalendarPrefsWindow::todayStyleEnabled, true},
      {"page months", [](CalendarPrefsWindow& d, bool on) { d.pageDeleteCheck = on; },
       &CalendarPrefsWindow::pageMonthsEnabled, true},
      {"data months", [](CalendarPrefsWindow& d, bool on) { d.dataDeleteCheck = on; },
       &CalendarPrefsWindow::dataMonthsEnabled, true},
  };
  CalendarPrefsWindow dialog(ctx);
  for (const Case& c : cases) {
    for (const bool on : {false, true}) {
      c.set(dialog, on);
      // For example, the start page with on = true expects false, because a page without scrolling
      // turns its own control off.
      EXPECT_EQ((dialog.*c.enabled)(), on == c.enabledWhenSet) << c.name << " " << on;
    }
  }
}

TEST(CalendarPrefsRules, EachTabHasItsHelpTopic) {
  // The help topic depends on the tab's index.
  EXPECT_EQ(CalendarPrefsWindow::HelpTopic(0), "2000");
  EXPECT_EQ(CalendarPrefsWindow::HelpTopic(1), "3000");
  EXPECT_EQ(CalendarPrefsWindow::HelpTopic(4), "6000");
}

}  // namespace
}  // namespace qc::test
