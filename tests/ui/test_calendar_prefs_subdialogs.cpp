// The four small windows of the calendar preferences on its working copy: the include
// elements, the language texts' checks, the logo's checks and the META texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "demo_project_test.h"
#include "ui/preferences/calendar_prefs_window.h"
#include "ui/preferences/calendar_prefs_subwindows.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

class SubDialogTest : public DemoProjectTest {
 protected:
  std::string MakeFile(const std::string& name) {
    const fs::path path = home_.path() / name;
    std::ofstream(path) << "<p>included</p>";
    return path.string();
  }
  PrefsWorkingCopy copy_;
};

// One dialog edits the header and the footer in turn. ShowElement(true) switches to the footer and
// keeps the header's path and checks aside, and ShowElement(false) brings them back. The stored
// path loses its surrounding spaces, so " header " comes back as the bare header path.
TEST_F(SubDialogTest, IncludeElementsKeepTheirOwnPathAndPages) {
  const std::string header = MakeFile("header.htm");
  const std::string footer = MakeFile("footer.htm");
  AdvancedHtmlWindow dialog(copy_);
  EXPECT_FALSE(dialog.showingFooter());
  dialog.includeFile = " " + header + " ";
  dialog.monthlyCheck = true;
  dialog.dailyCheck = true;
  // Starting from the header, the fields come back empty because the default working copy holds no
  // footer path or checks.
  dialog.ShowElement(true);
  EXPECT_EQ(dialog.includeFile, "");
  EXPECT_FALSE(dialog.monthlyCheck || dialog.scrollingCheck || dialog.dailyCheck);
  dialog.includeFile = footer;
  dialog.scrollingCheck = true;
  dialog.ShowElement(false);
  EXPECT_EQ(dialog.includeFile, header);
  EXPECT_TRUE(dialog.monthlyCheck && dialog.dailyCheck && !dialog.scrollingCheck);
  dialog.ShowElement(true);
  dialog.dailyCheck = true;  // OK keeps the element shown without switching away
  ASSERT_TRUE(dialog.Ok(host_, copy_).closed);
  EXPECT_EQ(copy_.prefs.HeaderInclude, header);
  // The Monthly, scrolling and daily checks map to bits 1, 2 and 4. The header had monthly and
  // daily, which gives 1|4 = 5. The footer had scrolling and daily, which gives 2|4 = 6.
  EXPECT_EQ(copy_.prefs.HeaderIncludeOn, 1 | 4);
  EXPECT_EQ(copy_.prefs.FooterInclude, footer);
  EXPECT_EQ(copy_.prefs.FooterIncludeOn, 2 | 4);
}

// The footer's stored path does not exist, so OK is refused even though only the header was
// touched. The dialog then switches to the footer, showing its path and its stored bit 4 as the
// daily check.
TEST_F(SubDialogTest, AMissingIncludeFileBlocksOkAndShowsItsElement) {
  copy_.prefs.HeaderInclude = MakeFile("header.htm");
  copy_.prefs.FooterInclude = (home_.path() / "gone.htm").string();
  copy_.prefs.FooterIncludeOn = 4;
  AdvancedHtmlWindow dialog(copy_);
  dialog.monthlyCheck = true;  // only the header was edited
  const DialogOutcome outcome = dialog.Ok(host_, copy_);
  EXPECT_FALSE(outcome.closed);
  // refused points at the text box that OK rejected, which is the shared include path box here.
  EXPECT_EQ(outcome.refused, &dialog.includeFile);
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_EQ(host_.entries[0].text, "The footer include file that you've specified (" +
                                       copy_.prefs.FooterInclude +
                                       ") is not valid, please check this file name and path");
  EXPECT_EQ(host_.entries[0].title, "Invalid include file");
  EXPECT_TRUE(dialog.showingFooter());
  EXPECT_EQ(dialog.includeFile, copy_.prefs.FooterInclude);
  EXPECT_TRUE(dialog.dailyCheck);
  EXPECT_EQ(copy_.prefs.HeaderIncludeOn, 0) << "nothing stored while refused";
  // Clearing the shown footer drops its path, so clearEnabled turns false and the next OK passes
  // with only the header's monthly bit stored.
  dialog.Clear();
  EXPECT_FALSE(dialog.clearEnabled());
  EXPECT_TRUE(dialog.Ok(host_, copy_).closed);
  EXPECT_EQ(copy_.prefs.HeaderIncludeOn, 1);
}

// Numbers are read from their leading digits, so "80 chars" gives 80 and "wide", having none,
// gives 0. The Times choice is stored as FontFace 1, and Monday first is stored as FirstDayOfWeek
// 2.
TEST_F(SubDialogTest, AdvancedHtmlStoresNumbersFontAndDayOptions) {
  AdvancedHtmlWindow dialog(copy_);
  dialog.charactersText = "80 chars";
  dialog.scrollingWidthText = "0";
  dialog.viewWidthText = "wide";
  dialog.timesFont = true;
  dialog.datesRight = true;
  dialog.mondayFirst = true;
  dialog.saturdayCheck = false;
  ASSERT_TRUE(dialog.Ok(host_, copy_).closed);
  EXPECT_EQ(copy_.prefs.EventCharactersDisplay, 80);
  EXPECT_EQ(copy_.scrollingDayPageWidth, 0);
  EXPECT_EQ(copy_.calendarViewWidth, 0);
  EXPECT_EQ(copy_.prefs.FontFace, 1);
  EXPECT_TRUE(copy_.prefs.CalendarDayRight);
  EXPECT_EQ(copy_.prefs.FirstDayOfWeek, 2);
  EXPECT_FALSE(copy_.prefs.IncludeSaturday);
}

// Each case uses a pointer to member to choose the text box, so one loop covers all three. The
// message quotes the typed text as it stands, for example "1000000 px", whose leading 1000000 is
// above 999999.
TEST_F(SubDialogTest, AdvancedHtmlRefusesNumbersOutsideTheirRanges) {
  const struct {
    std::string AdvancedHtmlWindow::*box;
    const char* typed;
    const char* message;
  } cases[] = {
      {&AdvancedHtmlWindow::charactersText, "10000",
       "'Event Characters Display' must be a whole number from 0 to 9999, not 10000."},
      {&AdvancedHtmlWindow::scrollingWidthText, "-1",
       "'Scrolling Day Page Width' must be a whole number from 0 to 999999, not -1."},
      {&AdvancedHtmlWindow::viewWidthText, "1000000 px",
       "'Calendar View Width' must be a whole number from 0 to 999999, not 1000000 px."},
  };
  // A value other than the default makes it visible that a refused OK leaves the stored number
  // untouched.
  copy_.prefs.EventCharactersDisplay = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    host_.entries.clear();
    AdvancedHtmlWindow dialog(copy_);
    // FirstDayOfWeek would become 2 if anything were stored, so it staying at 1 shows the refusal
    // wrote nothing.
    dialog.mondayFirst = true;
    dialog.*c.box = c.typed;
    const DialogOutcome outcome = dialog.Ok(host_, copy_);
    EXPECT_FALSE(outcome.closed);
    EXPECT_EQ(outcome.refused, &(dialog.*c.box));
    ASSERT_EQ(host_.entries.size(), 1u);
    EXPECT_EQ(host_.entries[0].text, c.message);
    EXPECT_EQ(copy_.prefs.FirstDayOfWeek, 1) << "nothing stored while refused";
    EXPECT_EQ(copy_.prefs.EventCharactersDisplay, 40);
  }
}

// Texts are checked in a fixed order: short months, long months, weekdays, Time, Location,
// Additional Events, More Details. Most cases blank one text and also a later one, and only the
// earlier is refused. Texts of spaces count as missing, as with monthShort[3] = " ".
TEST_F(SubDialogTest, InternationalRefusesTheFirstMissingTextInItsOrder) {
  // The full preferences window provides the working copy, so its own OK can later show what
  // reaches ctx.
  CalendarPrefsWindow prefs(ctx);
  PrefsWorkingCopy& copy = prefs.copy();
  struct Case {
    void (*clear)(InternationalWindow&);
    const char* message;
    const char* title;
    const std::string* (*refused)(const InternationalWindow&);
  };
  const Case cases[] = {
      {[](auto& d) { d.monthShort[3] = " "; d.monthLong[4] = ""; },
       "You must specify a short month name.", "Month Short Name Required", [](auto& d) { return &d.monthShort[3]; }},
      {[](auto& d) { d.monthLong[12] = ""; d.dayText[1] = ""; }, "You must specify a month name.",
       "Month Name Required", [](auto& d) { return &d.monthLong[12]; }},
      {[](auto& d) { d.dayText[7] = "  "; d.timeText = ""; }, "You must specify weekday name.",
       "Weekday Name Required", [](auto& d) { return &d.dayText[7]; }},
      {[](auto& d) { d.timeText = ""; }, "You must specify 'Time' text.", "Time Text Required",
       [](auto& d) { return &d.timeText; }},
      {[](auto& d) { d.locationText = ""; }, "You must specify 'Location' text.",
       "Location Text Required", [](auto& d) { return &d.locationText; }},
      {[](auto& d) { d.additionalText = ""; }, "You must specify 'Additional Events' text.",
       "Additional Events Text Required", [](auto& d) { return &d.additionalText; }},
      {[](auto& d) { d.moreDetails = " "; }, "You must specify 'More Details' text.",
       "More Details Text Required", [](auto& d) { return &d.moreDetails; }},
  };
  // The snapshot checks that a refused OK never writes the month names back.
  const PrefsWorkingCopy before = copy;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    host_.entries.clear();
    // The copy is untouched after each refusal, so every case starts from the same texts apart
    // from its own blanks.
    InternationalWindow dialog(copy);
    c.clear(dialog);
    const DialogOutcome outcome = dialog.Ok(host_, copy);
    EXPECT_FALSE(outcome.closed);
    EXPECT_EQ(outcome.refused, c.refused(dialog));
    ASSERT_EQ(host_.entries.size(), 1u);
    EXPECT_EQ(host_.entries[0].text, c.message);
    EXPECT_EQ(host_.entries[0].title, c.title);
    EXPECT_EQ(copy.prefs.MonthShort, before.prefs.MonthShort);
  }
  InternationalWindow dialog(copy);
  dialog.monthLong[1] = "  Januar ";
  dialog.dayText[2] = "Montag";
  ASSERT_TRUE(dialog.Ok(host_, copy).closed);
  // The accepted text is stored trimmed, so "  Januar " becomes "Januar".
  EXPECT_EQ(copy.prefs.MonthLong[1], "Januar");
  // Saved with the preferences' OK, and then on the pages' month names.
  ASSERT_TRUE([&] { prefs.prefixText = "cp"; return prefs.Ok().closed; }());
  EXPECT_EQ(ctx.CalendarPreferences.MonthLong[1], "Januar");
  EXPECT_EQ(ctx.CalendarPreferences.WeekdayText[2], "Montag");
}

TEST_F(SubDialogTest, LogoNeedsAnExistingFileAndAWebAddress) {
  copy_.prefs.CalendarLogo = (home_.path() / "gone.gif").string();
  CalendarLogoWindow dialog(copy_, host_);
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_EQ(host_.entries[0].text,
            "The calendar logo graphic you've specified is no longer valid, please correct the "
            "path and filename.");
  EXPECT_EQ(host_.entries[0].title, "Calendar Logo Not Found");

  dialog.useLogo = true;
  DialogOutcome outcome = dialog.Ok(host_, copy_);
  EXPECT_FALSE(outcome.closed);
  EXPECT_EQ(outcome.refused, &dialog.fileName);
  EXPECT_EQ(host_.entries.back().title, "Invalid Logo");

  dialog.fileName = MakeFile("logo.gif");
  for (const char* bad : {"www.example.org", "http:/", "ftp://example.org"}) {
    dialog.url = bad;
    outcome = dialog.Ok(host_, copy_);
    EXPECT_FALSE(outcome.closed) << bad;
    EXPECT_EQ(outcome.refused, &dialog.url) << bad;
    EXPECT_EQ(host_.entries.back().text,
              "The URL specified is invalid.  This setting must begin with http://, or https://");
    EXPECT_EQ(host_.entries.back().title, "Incorrect Setting");
  }
  // The prefix check ignores case and surrounding spaces. The address is stored trimmed but keeps
  // its case.
  dialog.url = " HTTPS://Example.org ";
  dialog.alignment = 2;
  ASSERT_TRUE(dialog.Ok(host_, copy_).closed);
  EXPECT_TRUE(copy_.prefs.CalendarUseLogo);
  EXPECT_EQ(copy_.prefs.CalendarLogoURL, "HTTPS://Example.org");
  EXPECT_EQ(copy_.prefs.CalendarLogoAlignment, 2);
}

// Only spaces are trimmed, so the description keeps its trailing space because a newline ends it.
TEST_F(SubDialogTest, MetaTextsAreStoredTrimmed) {
  MetaTagWindow dialog(copy_);
  dialog.description = "  Rowing on the river \n";
  dialog.keywords = " rowing, club ";
  // This Ok takes no host and has no refusal to check.
  dialog.Ok(copy_);
  EXPECT_EQ(copy_.prefs.MetaDescription, "Rowing on the river \n");
  EXPECT_EQ(copy_.prefs.MetaKeywords, "rowing, club");
}

// The limit counts UTF-8 characters, so two-byte "é" counts once. In the last case the result is
// 999 'a' with no space, so the spaces at either end never survive the cut.
TEST_F(SubDialogTest, MetaTextsAreCutToAThousandCharacters) {
  struct Case {
    std::string typed, stored;
  } cases[] = {
      {std::string(1000, 'a'), std::string(1000, 'a')},
      {std::string(999, 'a') + "bc", std::string(999, 'a') + "b"},
      // Characters, not bytes: "é" takes two.
      {std::string(999, 'a') + "\xC3\xA9\xC3\xA9", std::string(999, 'a') + "\xC3\xA9"},
      {" " + std::string(999, 'a') + " x", std::string(999, 'a')},
  };
  for (const Case& c : cases) {
    MetaTagWindow dialog(copy_);
    dialog.description = c.typed;
    dialog.keywords = c.typed;
    dialog.Ok(copy_);
    // Streaming the typed length tells the cases apart when one fails.
    EXPECT_EQ(copy_.prefs.MetaDescription, c.stored) << c.typed.size();
    EXPECT_EQ(copy_.prefs.MetaKeywords, c.stored) << c.typed.size();
  }
}

}  // namespace
}  // namespace qc::test
