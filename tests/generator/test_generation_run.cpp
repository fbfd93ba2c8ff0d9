// Whole generation runs over a real project: the order of the steps and their messages,
// unchanged pages on a second run, cancelling, graphics problems and errors.
#include "generator/generation_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "core/text.h"
#include "project/project_password.h"

#include "run_test_project.h"
#include "support/scripted_host.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;
using Status = GenerationResult::Status;

// The last reported line of a cancelled run, checked by the cancelling tests.
constexpr const char* kCancelLine =
    "User request to cancel HTML generation - HTML creation cancelled";

bool StartsWith(const std::string& text, const std::string& start) {
  // rfind from position 0 can only match at the very start, so this is a prefix test.
  return text.rfind(start, 0) == 0;
}

// Whether wanted appear in lines in this order (other lines may come between).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  // Each search starts just past the previous match, so a name wanted twice needs two separate
  // lines.
  auto at = lines.begin();
  for (const std::string& w : wanted) {
    at = std::find(at, lines.end(), w);
    if (at == lines.end()) return false;
    ++at;
  }
  return true;
}

// Counts the lines of the three page-update kinds, to check pagesUpdated against what was reported
// and to build the expected summary.
int PageUpdates(const std::vector<std::string>& lines) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return StartsWith(l, "Updating Month page ") ||
           StartsWith(l, "Updating scrolling month page ") ||
           StartsWith(l, "Updating daily page ");
  }));
}

class GenerationRunTest : public RunTest {
 protected:
  std::vector<std::string> ProgressLabels() const {
    std::vector<std::string> labels;
    for (const ProgressUpdate& p : host_.progress) labels.push_back(p.label);
    return labels;
  }
  // Write times of the files directly in the html folder, by name; two equal maps show that a run
  // rewrote, added and removed nothing there.
  std::map<std::string, fs::file_time_type> Stamps() const {
    std::map<std::string, fs::file_time_type> stamps;
    for (const auto& entry : fs::directory_iterator(home_.path() / "html"))
      stamps[entry.path().filename().string()] = entry.last_write_time();
    return stamps;
  }
  // The exact question asked for a CALENDAR ELEMENT graphic that cannot be copied, showing the
  // output folder with its trailing slash.
  std::string ElementQuestion(const std::string& path) const {
    return "Unable to copy CALENDAR ELEMENT graphic " + path +
           ". Please check the calendar preferences to ensure this file exists and the "
           "destination directory (" +
           home_ / "html/" +
           ") is accessible. Would you like to be notified of other invalid CALENDAR ELEMENT "
           "graphics during this generation cycle? Select 'No' to proceed without further error "
           "messages. Select 'Yes' to be notified of other invalid Calendar Element graphics.  "
           "Select 'Cancel' to abort HTML generation.";
  }
};

TEST_F(GenerationRunTest, ARunAcrossAYearEndWritesEachMonthInOrder) {
  // Starting in December 2023 with no past months and two future ones gives December, January and
  // February.
  ctx.CalendarPreferences.StartDate = DateSerial(2023, 12, 1);
  ctx.CalendarPreferences.PastMonths = 0;
  ctx.CalendarPreferences.FutureMonths = 2;
  Add(Single("Carol Concert", DateSerial(2023, 12, 20)));
  Add(Single("New Year Row", DateSerial(2024, 1, 1)));
  ReportedLines reported{ctx};

  const GenerationResult result = Generate();
  ASSERT_EQ(result.status, Status::Completed);
  EXPECT_TRUE(host_.MessageTexts().empty());
  EXPECT_TRUE(host_.QuestionTexts().empty());

  ASSERT_FALSE(host_.progress.empty());
  // The caption keeps its leading space.
  EXPECT_EQ(host_.progress.front().caption, " Generating Calendar HTML");
  EXPECT_TRUE(InOrder(ProgressLabels(),
                      {"Compiling Event Information", "Sorting data, please wait.",
                       "Generating HTML web pages for December 2023",
                       "Generating HTML web pages for January 2024",
                       "Generating HTML web pages for February 2024"}));

  const auto lines = reported.lines();
  EXPECT_TRUE(InOrder(lines, {"Generating HTML web pages for December 2023",
                              "Generating HTML web pages for January 2024",
                              "Generating HTML web pages for February 2024"}));
  // The count in the expected summary comes from the reported lines, not from the result, so the
  // two are checked against each other.
  const std::string summary =
      "HTML generation complete, " + std::to_string(PageUpdates(lines)) + " pages were updated.";
  EXPECT_GT(result.pagesUpdated, 0);
  EXPECT_EQ(result.pagesUpdated, PageUpdates(lines));
  EXPECT_EQ(lines.back(), summary);
  EXPECT_EQ(result.summary, summary);

  // The anchor month is the start page; the others carry their own years.
  for (const char* name : {"calendar.htm", "ca012024.htm", "ca022024.htm", "clear.gif",
                           "gray.gif", "clogo.gif"})
    EXPECT_TRUE(fs::exists(OutputFile(name))) << name;
  // December is written only as calendar.htm, and no January 2023 page appears, so January took
  // the following year.
  EXPECT_FALSE(fs::exists(OutputFile("ca122023.htm")));
  EXPECT_FALSE(fs::exists(OutputFile("ca012023.htm")));
  EXPECT_NE(ReadFile(OutputFile("calendar.htm")).find("Carol Concert"), std::string::npos);
}

// Another program (the scheduler's genpub, a second window) changed the calendar while this
// one had it open: a generation works from the file as it is now, not from what this
// program read when it opened the project.
TEST_F(GenerationRunTest, AGenerationReadsTheCalendarAsTheFileHoldsItNow) {
  Add(Single("Known Here", DateSerial(2024, 3, 5)));
  {
    // A second connection on the same file; the block closes it before the generation starts.
    Database other = Database::Open(ctx.app.ProjectPath, ProjectPassword(ctx.app.SettingsFile));
    other.PrepareToWrite();
    // Preferences stored in the file are changed here, behind the back of the context that opened
    // the project.
    other.Prepare("UPDATE \"pref general\" SET \"html file\" = ?, \"html prefix\" = 'ca', "
                  "\"use current start date\" = 0, \"start date\" = ?, \"past months\" = 1, "
                  "\"future months\" = 1, title = 'Renamed Elsewhere'")
        .Bind(1, OutputFile("calendar.htm"))
        .Bind(2, static_cast<std::int64_t>(DateSerial(2024, 3, 1)))
        .Run();
    InsertEvent(other, Single("Added Elsewhere", DateSerial(2024, 3, 20)));
  }
  // Unlike Generate, this goes through GenerateCalendar, which reads the preferences again, as the
  // title in ctx shows afterwards.
  ASSERT_EQ(GenerateCalendar(ctx).status, Status::Completed);
  EXPECT_EQ(ctx.CalendarPreferences.Title, "Renamed Elsewhere");
  const std::string page = ReadFile(OutputFile("calendar.htm"));
  for (const char* shown : {"Renamed Elsewhere", "Known Here", "Added Elsewhere"})
    EXPECT_NE(page.find(shown), std::string::npos) << shown;
}

TEST_F(GenerationRunTest, ASecondRunWithoutChangesWritesNothing) {
  const std::int32_t id = Add(Single("Spring Regatta", DateSerial(2024, 3, 9)));
  ASSERT_EQ(Generate().status, Status::Completed);
  // Stamps after the first run, to compare with those after an unchanged second run.
  const auto before = Stamps();

  ReportedLines reported{ctx};
  const GenerationResult again = Generate();
  EXPECT_EQ(again.status, Status::Completed);
  EXPECT_EQ(again.pagesUpdated, 0);
  EXPECT_EQ(reported.lines().back(), "HTML generation complete, 0 pages were updated.");
  EXPECT_EQ(Stamps(), before);

  // A change of letter case alone is a change.
  EventRow e = *ReadEvent(ctx.ProjectDatabase, id);
  e.FullName = "Spring REGATTA";
  e.CalName = "Spring REGATTA";
  ASSERT_TRUE(UpdateEvent(ctx.ProjectDatabase, e));
  EXPECT_GT(Generate().pagesUpdated, 0);
  EXPECT_NE(ReadFile(OutputFile("calendar.htm")).find("Spring REGATTA"), std::string::npos);
}

// A run killed while it replaced a page leaves the page's temporary file behind; the next
// run removes it before it could be published, and only such files.
TEST_F(GenerationRunTest, LeftoverTemporaryFilesOfAnEarlierRunAreRemoved) {
  // With DeleteOlderPages off, a file that is gone afterwards can only have been removed as a
  // leftover.
  ctx.CalendarPreferences.DeleteOlderPages = false;
  // Leftovers are ~qc, digits and .tmp; the others differ by a letter among the digits, no digits,
  // a prefix, an extra extension, upper case or another name.
  const std::vector<std::string> leftovers = {"~qc1.tmp", "~qc918273645.tmp"};
  const std::vector<std::string> others = {"~qc12a.tmp", "~qc.tmp", "x~qc1.tmp", "~qc1.tmp.htm",
                                           "~QC1.TMP", "notes.tmp"};
  for (const auto& name : leftovers) WriteFile(OutputFile(name), "<HTML>half a page");
  for (const auto& name : others) WriteFile(OutputFile(name), "mine");
  fs::create_directories(OutputFile("~qc7.tmp"));  // a folder is not such a file

  ASSERT_EQ(Generate().status, Status::Completed);
  for (const auto& name : leftovers) {
    EXPECT_FALSE(fs::exists(OutputFile(name))) << name;
    // Each removal is logged with the full path.
    EXPECT_NE(Log().find("Deleting leftover temporary file " + OutputFile(name)),
              std::string::npos)
        << name;
  }
  for (const auto& name : others) EXPECT_EQ(ReadFile(OutputFile(name)), "mine") << name;
  EXPECT_TRUE(fs::is_directory(OutputFile("~qc7.tmp")));
}

TEST_F(GenerationRunTest, StartingWithTheScrollingPageGivesTheMonthlyPageItsDatedName) {
  // With the scrolling page as the start page, the March monthly page takes the dated name
  // ca032024 beside February's.
  ctx.CalendarPreferences.StartWithScrollingPage = true;
  ctx.CalendarPreferences.NoScrollingPage = false;
  ASSERT_EQ(Generate().status, Status::Completed);
  EXPECT_TRUE(fs::exists(OutputFile("ca032024.htm")));
  EXPECT_TRUE(fs::exists(OutputFile("ca022024.htm")));
}

TEST_F(GenerationRunTest, AnOutputFolderThatCannotBeMadeEndsTheRunBeforeAnything) {
  // A file named blocker stands where the output folder's parent must be made.
  WriteFile(home_.path() / "blocker", "a file, not a folder");
  ctx.CalendarPreferences.HtmlFile = home_ / "blocker/html/calendar.htm";
  Add(Single("Open Day", DateSerial(2024, 3, 4)));
  ReportedLines reported{ctx};

  const GenerationResult result = Generate();
  // The run stops before compiling anything: one host message, no reported line and no
  // occurrences.
  EXPECT_EQ(result.status, Status::NotStarted);
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_EQ(host_.entries[0].text,
            "Unable to access or create the HTML directory specified (" + home_ / "blocker/html/" +
                "). Please check the 'Initial Calendar Page' setting in the calendar preferences "
                "to correct this setting.");
  // Title of the message shown by the host.
  EXPECT_EQ(host_.entries[0].title, "Unable To Access Directory");
  EXPECT_TRUE(reported.lines().empty());
  EXPECT_TRUE(Occurrences().empty());
}

TEST_F(GenerationRunTest, MissingFixedGraphicsAreWarningsAndTheRunGoesOn) {
  // gray.gif and se.dat are the sources of the fixed files; removing them turns each copy into a
  // message while the run goes on.
  fs::remove(home_.path() / "gray.gif");
  fs::remove(home_.path() / "se.dat");
  const GenerationResult result = Generate();
  EXPECT_EQ(result.status, Status::Completed);
  std::vector<std::pair<std::string, std::string>> messages;
  for (const auto& e : host_.entries)
    if (e.kind == ScriptedHost::Entry::Kind::Message) messages.emplace_back(e.text, e.title);
  EXPECT_EQ(messages,
            (std::vector<std::pair<std::string, std::string>>{
                {"Unable to copy calendar graphic gray.gif'. Please re-install this software to "
                 "correct this problem.",
                 "Unable to copy graphic file"},
                {"A critical file required for proper calendar operation is missing. Please "
                 "re-install this software to correct this problem.",
                 "Critical File Missing"}}));
  EXPECT_TRUE(fs::exists(OutputFile("clear.gif")));
  EXPECT_TRUE(fs::exists(OutputFile("calendar.htm")));
}

TEST_F(GenerationRunTest, ElementGraphicFailuresAreAskedUntilTheUserSaysOtherwise) {
  // Each case scripts the answers, whether nobody is there, and the questions, ERROR log lines and
  // status it expects.
  struct Case {
    const char* what;
    std::vector<Answer> answers;
    bool unattended;
    int questions;
    int logLines;
    Status status;
  };
  // GoHome and DayBack are both missing: Yes asks about both, No asks once and only logs the
  // second, Cancel stops at once, and an unattended run asks nothing and logs both.
  const Case cases[] = {
      {"keep asking", {Answer::Yes, Answer::Yes}, false, 2, 0, Status::Completed},
      {"stop asking", {Answer::No}, false, 1, 1, Status::Completed},
      {"cancel", {Answer::Cancel}, false, 1, 0, Status::Cancelled},
      {"nobody there", {}, true, 0, 2, Status::Completed},
  };
  const std::string home = home_ / "nowhere/home.gif";
  const std::string back = home_ / "nowhere/back.gif";
  ctx.CalendarPreferences.GoHome = home;
  ctx.CalendarPreferences.DayBack = back;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_.entries.clear();
    host_.ScriptAnswers(c.answers);
    host_.unattended = c.unattended;
    // Each case starts from an empty output folder.
    fs::remove_all(home_.path() / "html");
    // Only log text written after this point is counted, through substr below.
    const auto logBefore = Log().size();
    ReportedLines reported{ctx};

    const GenerationResult result = Generate();
    EXPECT_EQ(result.status, c.status);
    const auto questions = host_.QuestionTexts();
    ASSERT_EQ(static_cast<int>(questions.size()), c.questions);
    if (c.questions > 0) {
      EXPECT_EQ(questions[0], ElementQuestion(home));
    }
    if (c.questions > 1) {
      EXPECT_EQ(questions[1], ElementQuestion(back));
    }
    for (const auto& e : host_.entries) {
      if (e.kind != ScriptedHost::Entry::Kind::Ask) continue;
      EXPECT_EQ(e.title, "");
      EXPECT_EQ(e.buttons, Buttons::YesNoCancel);
      EXPECT_EQ(e.icon, Icon::Question);
    }
    const std::string log = Log().substr(logBefore);
    int logged = 0;
    // Each match moves the search one character on, so every ERROR line is counted once.
    for (std::size_t at = 0; (at = log.find("ERROR: Unable to copy CALENDAR ELEMENT graphic ", at)) !=
                             std::string::npos;
         ++at)
      ++logged;
    EXPECT_EQ(logged, c.logLines);
    if (c.status == Status::Cancelled) {
      // Cancel stops the run before its first month.
      EXPECT_EQ(reported.lines().back(), kCancelLine);
      EXPECT_FALSE(fs::exists(OutputFile("calendar.htm")));
    }
  }
}

TEST_F(GenerationRunTest, TheLogoIsCopiedInLowerCaseOrItsLossIsLoggedAndAsked) {
  ctx.CalendarPreferences.CalendarUseLogo = true;
  WriteFile(home_.path() / "pictures/Club Logo.GIF", "logo");
  ctx.CalendarPreferences.CalendarLogo = home_ / "pictures/Club Logo.GIF";
  ASSERT_EQ(Generate().status, Status::Completed);
  // The copy takes the lower-cased name of the picture.
  EXPECT_EQ(ReadFile(OutputFile("club logo.gif")), "logo");
  EXPECT_TRUE(host_.QuestionTexts().empty());

  // Both a missing logo and a missing element graphic, answered No once.
  const std::string missing = home_ / "pictures/gone.gif";
  ctx.CalendarPreferences.CalendarLogo = missing;
  ctx.CalendarPreferences.GoHome = home_ / "nowhere/home.gif";
  host_.ScriptAnswers({Answer::No});
  ASSERT_EQ(Generate().status, Status::Completed);
  // The last entry is progress, so the run went on after the question.
  ASSERT_EQ(host_.entries.back().kind, ScriptedHost::Entry::Kind::Progress);
  const auto questions = host_.QuestionTexts();
  ASSERT_EQ(questions.size(), 1u);  // No: the element graphic is only logged
  EXPECT_TRUE(StartsWith(questions[0], "Unable to copy CALENDAR LOGO graphic " + missing +
                                           ". Please check the calendar preferences"));
  const auto ask = std::find_if(host_.entries.begin(), host_.entries.end(), [](const auto& e) {
    return e.kind == ScriptedHost::Entry::Kind::Ask;
  });
  // The logo question has a title, unlike the element questions.
  EXPECT_EQ(ask->title, "Unable to copy graphic file");
  const std::string log = Log();
  EXPECT_NE(log.find("The calendar logo specified for this calendar " + missing +
                     " is no longer valid.  Please check the calendar preferences to ensure this "
                     "file exists.  Until corrected, a calendar logo will not appear on calendar "
                     "web pages."),
            std::string::npos);
  // The element graphic is logged as an ERROR instead of asked about, after the No.
  EXPECT_NE(
      log.find("ERROR: Unable to copy CALENDAR ELEMENT graphic " + ctx.CalendarPreferences.GoHome),
      std::string::npos);
}

TEST_F(GenerationRunTest, CancellingBetweenMonthsKeepsThePagesWritten) {
  // Cancels on the first pump after March's progress label, so the run stops between months.
  host_.onPump = [&](int) {
    if (!host_.progress.empty() &&
        host_.progress.back().label == "Generating HTML web pages for March 2024")
      ctx.flags.CancelRequested = true;
  };
  ReportedLines reported{ctx};
  const GenerationResult result = Generate();
  EXPECT_EQ(result.status, Status::Cancelled);
  EXPECT_EQ(reported.lines().back(), kCancelLine);
  // February was written before the cancel, April never.
  EXPECT_TRUE(fs::exists(OutputFile("ca022024.htm")));
  EXPECT_FALSE(fs::exists(OutputFile("ca042024.htm")));
  const auto lines = reported.lines();
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Generating HTML web pages for April 2024"),
            lines.end());
  // Cleared so nothing after this sees a cancel still pending.
  ctx.flags.CancelRequested = false;
}

TEST_F(GenerationRunTest, ASingleMonthEndsWithDoneAndAPause) {
  ctx.CalendarPreferences.PastMonths = 0;
  ctx.CalendarPreferences.FutureMonths = 0;
  // Every pump moves the frozen clock on by a quarter second.
  double seconds = 0.5 * 86400;
  std::optional<double> doneAt;
  // Records the time of the first pump that saw Done!.
  host_.onPump = [&](int) {
    if (!doneAt && !host_.progress.empty() && host_.progress.back().label == "Done!")
      doneAt = seconds;
    seconds += 0.25;
    ctx.clock.Fix(LocalNow{kToday, seconds / 86400});
  };
  ReportedLines reported{ctx};
  ASSERT_EQ(Generate().status, Status::Completed);
  ASSERT_FALSE(host_.progress.empty());
  const ProgressUpdate& last = host_.progress.back();
  EXPECT_EQ(last.label, "Done!");
  EXPECT_EQ(last.value, 1);
  EXPECT_EQ(last.maximum, 1);
  ASSERT_TRUE(doneAt);
  // At least two seconds of the frozen clock passed after Done!, so the run pauses by pumping
  // rather than ending at once.
  EXPECT_GE(seconds - *doneAt, 2.0);
  // With one month the month loop has no bar to move, but the month is still reported.
  const auto labels = ProgressLabels();
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "Generating HTML web pages for March 2024"),
            0);
  const auto lines = reported.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Generating HTML web pages for March 2024"), 1);
}

TEST_F(GenerationRunTest, AMissingSkeletonEndsTheRunAndAsksTheProgramToEnd) {
  // The month template in the effective template folder.
  const std::string skeleton = ctx.CalendarPreferences.EffectiveTemplateFolder + "month.dat";
  fs::remove(skeleton);
  const GenerationResult result = Generate();
  EXPECT_EQ(result.status, Status::Failed);
  // A missing template asks the program to end, unlike the other failures.
  EXPECT_TRUE(result.programMustEnd);
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  EXPECT_EQ(host_.MessageTexts()[0], "Unable to locate month template file " + skeleton +
                                         ", please re-install this software to correct this "
                                         "error");
}

TEST_F(GenerationRunTest, AnUnexpectedErrorIsShownAndReportedWithItsNumber) {
  // Without EventsTemp compiling fails with a database error.
  ctx.ProjectDatabase.Exec("DROP TABLE \"EventsTemp\"");
  ReportedLines reported{ctx};
  const GenerationResult result = Generate();
  EXPECT_EQ(result.status, Status::Failed);
  EXPECT_FALSE(result.programMustEnd);
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  const std::string shown = host_.MessageTexts()[0];
  // The shown text starts with Error:, the number 1 and a space.
  ASSERT_TRUE(StartsWith(shown, "Error: 1 ")) << shown;
  EXPECT_NE(shown.find("EventsTemp"), std::string::npos);
  // substr(7) drops the seven characters of "Error: ", so the reported line repeats the number and
  // text after a fixed prefix.
  EXPECT_EQ(reported.lines().back(), "Quillion Creator ERROR " + shown.substr(7));
  EXPECT_EQ(result.summary, reported.lines().back());
}

TEST_F(GenerationRunTest, APageThatCannotBeWrittenEndsTheRunWithItsReason) {
  // A folder where the start page must go.
  fs::create_directories(home_.path() / "html/calendar.htm/inside");
  ReportedLines reported{ctx};
  const GenerationResult result = Generate();
  EXPECT_EQ(result.status, Status::Failed);
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  const std::string shown = host_.MessageTexts()[0];
  // Error 75 names the page that could not be written.
  EXPECT_TRUE(StartsWith(shown, "Error: 75 Unable to write the page " + OutputFile("calendar.htm")))
      << shown;
  EXPECT_EQ(reported.lines().back(), "Quillion Creator ERROR " + shown.substr(7));
  // The folder standing in the way is left as it was.
  EXPECT_TRUE(fs::exists(home_.path() / "html/calendar.htm/inside"));
}

TEST(BodyAttributes, ColoursAreWrittenRedFirstInTheirFixedOrder) {
  CalendarPreferences p;
  // Colours appear in the fixed order TEXT, BGCOLOR, LINK, ALINK, VLINK, each as #RRGGBB.
  p.BodyTextColor = HexToColor("000000");
  p.BodyBackgroundColor = HexToColor("FFFFFF");
  p.BodyLinkColor = HexToColor("0000FF");
  p.BodyActiveLinkColor = HexToColor("FF0000");
  p.BodyVisitedLinkColor = HexToColor("0000FF");
  EXPECT_EQ(BuildBodyAttributes(p),
            " TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\" LINK=\"#0000FF\" ALINK=\"#FF0000\" "
            "VLINK=\"#0000FF\" ");
  // 102030 has three different bytes: red first gives #102030, while the reverse order would give
  // #302010; the first 17 characters cover the TEXT attribute and the next space.
  p.BodyTextColor = HexToColor("102030");
  EXPECT_EQ(BuildBodyAttributes(p).substr(0, 17), " TEXT=\"#102030\" B");
}

}  // namespace
}  // namespace qc::test
