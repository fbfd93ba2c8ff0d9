// The start of the program through the scripted host and a recording stand-in for its
// windows: the order of the steps and their log lines, the command line, the choice of the
// project, what ends the start, and the auto-run with its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "core/dates.h"
#include "project/project_fixture.h"
#include "publish/publish_run.h"
#include "support/cli_runner.h"
#include "ui/common/font_check.h"
#include "ui/common/startup.h"

namespace qc::test {
namespace {

namespace fs = std::filesystem;

// Records every call as a word, in order, pumps of the host among them.
class RecordingWindows : public StartupWindows {
 public:
  // Gives the test the `fonts` field as is. A test sets it to std::nullopt for a start with no
  // screen, and that start then logs no font check.
  std::optional<std::vector<std::string>> FontFamilies() override { return fonts; }
  void ShowSplash() override { calls.push_back("splash"); }
  void CloseSplash() override { calls.push_back("close splash"); }
  // The two scales differ, so the check of TwipsPerPixelX and TwipsPerPixelY also tells the two
  // axes apart.
  std::pair<int, int> TwipsPerPixel() override { return {12, 16}; }
  void PrepareMainWindow() override { calls.push_back("prepare"); }
  void ShowOpenProject() override { calls.push_back("project"); }
  void SetToolTips(bool show) override { calls.push_back(show ? "tips on" : "tips off"); }
  // This window size and the screen size below set the limits for a saved placement. A saved
  // FormLeft of 14000 is pulled back to 12000 - 8640 = 3360, so the window stays on the screen.
  TwipsSize WindowSize() override { return {8640, 6495}; }
  TwipsSize ScreenSize() override { return {12000, 9000}; }
  // Keeps the last placement so a test can read its left and top. It stays empty when the saved
  // settings ask for a maximized window.
  void ApplyPlacement(const WindowPlacement& p) override {
    placed = p;
    calls.push_back("place");
  }
  // Records one of three words, chosen by the WindowShow value. The tests find the start's final
  // show state by looking for that word.
  void ShowMainWindow(WindowShow show) override {
    calls.push_back(show == WindowShow::Normal      ? "show"
                    : show == WindowShow::Maximized ? "show maximized"
                                                    : "show minimized");
  }

  // Liberation Sans and Liberation Serif count as Arial and Times New Roman. A start with these
  // default families sets both font flags and gives no font warning.
  std::optional<std::vector<std::string>> fonts =
      std::vector<std::string>{"DejaVu Sans", "Liberation Sans", "Liberation Serif"};
  // Holds the "pump" words that the fixture's onPump adds between the window steps. WindowCalls
  // filters those words out.
  std::vector<std::string> calls;
  std::optional<WindowPlacement> placed;
};

class StartupTest : public ProjectTest {
 protected:
  // The fixed clock gives the start time that the log's header line is checked against. The
  // project is made with the program's own version number so it opens; a project one version newer
  // ends the start.
  void SetUp() override {
    ProjectTest::SetUp();
    ctx.clock.Fix(CliNow());
    // Every pump of the host is recorded among the window calls. Order checks can then see when
    // the host is pumped relative to the steps.
    host_.onPump = [this](int) { windows_.calls.push_back("pump"); };
    project_ = MakeProject("club.qlf", ctx.app.VersionNumber);
  }

  // Puts the program folder and the settings folder in the same home folder. A splashSeconds of 0
  // keeps the splash from holding the start. The splash test builds its own options so that it
  // keeps the default wait.
  StartupEnd Start(const std::string& commandLine, bool interactive = true) {
    StartupOptions options;
    options.appFolder = home_.path().string();
    options.settingsFolder = home_.path().string();
    options.commandLine = commandLine;
    options.interactive = interactive;
    options.splashSeconds = 0;
    return startup_.Run(options);
  }

  // The texts of the log's lines, without their date and time.
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    // Each log line has a date and time before its text. The loop below keeps only the text.
    std::istringstream in(Log());
    for (std::string line; std::getline(in, line);) {
      // Removes the carriage return of a CRLF line end, so whole-line comparisons match.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Lines without " - " are dropped. Only the first " - " is cut, so a text that contains one
      // keeps it: "Windows version - PlatformID: …" survives whole.
      if (const auto at = line.find(" - "); at != std::string::npos) texts.push_back(line.substr(at + 3));
    }
    return texts;
  }
  // The calls without the pumps.
  std::vector<std::string> WindowCalls() const {
    std::vector<std::string> calls;
    // Leaves the pumps out, so order checks do not depend on how often the host was pumped.
    for (const auto& call : windows_.calls)
      if (call != "pump") calls.push_back(call);
    return calls;
  }
  void WriteSettings(const std::string& generalInfo) {
    // Writes the whole settings file again each time, with the given keys under a single [General
    // Info] section. Keys from an earlier call are gone.
    WriteFile(home_ / "quillion.ini", "[General Info]\n" + generalInfo);
  }
  std::string DefaultProject() const { return home_ / "quillion.qlf"; }

  RecordingWindows windows_;
  // Must be declared after windows_. Members are built in declaration order, and startup_ keeps a
  // reference to windows_.
  Startup startup_{ctx, windows_};
  std::string project_;
};

// The visible steps of a normal interactive start, in their order. The project opens before the
// tool tips are set and the window is placed, and the splash closes last.
const std::vector<std::string> kShownInOrder = {"splash", "prepare", "project", "tips on",
                                                "place",  "show",    "close splash"};

TEST_F(StartupTest, StepsAndLogLinesInTheirOrder) {
  WriteSettings("LoggingLevel=Verbose\n");
  ASSERT_EQ(Start(project_), StartupEnd::Interactive);
  // gtest only builds the streamed message when the check fails. entries[0] is therefore read only
  // when there is at least one entry.
  EXPECT_TRUE(host_.entries.empty()) << host_.entries[0].text;
  EXPECT_EQ(WindowCalls(), kShownInOrder);
  EXPECT_EQ(ctx.app.ProjectPath, project_);
  EXPECT_TRUE(ctx.ProjectDatabase.IsOpen());
  EXPECT_EQ(ctx.app.TwipsPerPixelX, 12);
  EXPECT_EQ(ctx.app.TwipsPerPixelY, 16);
  EXPECT_TRUE(ctx.app.HasArial);
  EXPECT_TRUE(ctx.app.HasTimesNewRoman);
  EXPECT_FALSE(ctx.flags.AutoRunActive);

  const auto log = LogTexts();
  // Guards the indexing below. The checks read indices 0 to 5 directly and then search from index
  // 6.
  ASSERT_GE(log.size(), 8u);
  EXPECT_EQ(log[0], "************************************************");
  EXPECT_EQ(log[1], "Quillion Creator started at 12:00:00 on 03132024");
  // rfind(prefix, 0) == 0 is a starts-with test. The platform details after the prefix change from
  // machine to machine.
  EXPECT_EQ(log[2].rfind("Windows version - PlatformID: ", 0), 0u) << log[2];
  EXPECT_EQ(log[3].rfind("This system is running ", 0), 0u) << log[3];
  EXPECT_GT(log[3].size(), std::string("This system is running ").size());
  EXPECT_EQ(log[4], "Checking for installed fonts....");
  EXPECT_EQ(log[5], "Validating default template....");
  // The database version line only has to come somewhere after the template check. Its exact index
  // is not fixed.
  EXPECT_NE(std::find(log.begin() + 6, log.end(), "Checking calendar database version."),
            log.end());
}

TEST_F(StartupTest, TheSplashStaysItsSecondWhileEventsArePumped) {
  // Once the splash is up, each pump moves the clock a quarter of a second on, from half a
  // second before midnight.
  LocalNow now{DateSerial(2024, 3, 13), (86400.0 - 0.5) / 86400.0};
  ctx.clock.Fix(now);
  host_.onPump = [&](int) {
    windows_.calls.push_back("pump");
    const auto& calls = windows_.calls;
    // Pumps before the splash appears leave the clock where it is, so only the splash's own wait
    // is measured.
    if (std::find(calls.begin(), calls.end(), "splash") == calls.end()) return;
    // Adds 0.25 s per pump and rolls to the next day when the fraction reaches 1.0. After two
    // pumps the time is 00:00:00.0 of 14 March, and after four pumps it is 00:00:00.5, one second
    // after the start.
    now.time += 0.25 / 86400.0;
    if (now.time >= 1.0) now = {now.day + 1, now.time - 1.0};
    ctx.clock.Fix(now);
  };
  StartupOptions options;
  // No splashSeconds is set here, so the default splash wait applies. Start would set it to 0.
  options.appFolder = options.settingsFolder = home_.path().string();
  options.commandLine = project_;
  ASSERT_EQ(startup_.Run(options), StartupEnd::Interactive);
  const auto& calls = windows_.calls;
  const auto splash = std::find(calls.begin(), calls.end(), "splash");
  // Makes sure the four calls after the splash exist before the vector below is built from them.
  ASSERT_LE(splash + 5, calls.end());
  // Four pumps make the second, across midnight; the project opens only after them.
  EXPECT_EQ(std::vector<std::string>(splash + 1, splash + 5),
            std::vector<std::string>(4, "pump"));
  // Compares iterators, checking that the splash shows before the main window is prepared.
  EXPECT_LT(splash, std::find(calls.begin(), calls.end(), "prepare"));
}

TEST_F(StartupTest, CommandLines) {
  const std::string warningHead = "The file specified for this autorun session (";
  const std::string warningTail =
      ") does not exist, or is of the wrong type, please check the file and try again.";
  // A quoted project path is not taken as a project. Alone it opens the default project with no
  // message. With an action word it is refused, and the warning echoes it with its quotes.
  const std::string quoted = "\"" + project_ + "\"";
  const struct {
    std::string line;
    StartupEnd end;
    std::string action;   // of an accepted auto-run
    std::string opened;   // empty: the default project
    std::string warning;  // empty: no message
    const char* shown;
  } cases[] = {
      {project_, StartupEnd::Interactive, "", project_, "", "show"},
      {"  " + project_ + "  ", StartupEnd::Interactive, "", project_, "", "show"},
      {project_ + " generate", StartupEnd::AutoRun, "generate", project_, "", "show"},
      {project_ + " publish", StartupEnd::AutoRun, "publish", project_, "", "show"},
      {project_ + " GENPUB", StartupEnd::AutoRun, "genpub", project_, "", "show"},
      {project_ + " -minimized genpub", StartupEnd::AutoRun, "genpub", project_, "",
       "show minimized"},
      {project_ + " generate -minimized", StartupEnd::AutoRun, "generate", project_, "",
       "show minimized"},
      // Only an auto-run starts minimized.
      {project_ + " -minimized", StartupEnd::Interactive, "", project_, "", "show"},
      {"generate", StartupEnd::Interactive, "", "", warningHead + warningTail, "show"},
      {quoted + " generate", StartupEnd::Interactive, "", "",
       warningHead + quoted + " " + warningTail, "show"},
      {quoted, StartupEnd::Interactive, "", "", "", "show"},
      {home_ / "notes.txt", StartupEnd::Interactive, "", "", "", "show"},
      {home_ / "club.txt genpub", StartupEnd::Interactive, "", "",
       warningHead + home_ / "club.txt " + warningTail, "show"},
      {"", StartupEnd::Interactive, "", "", "", "show"},
  };
  for (const auto& c : cases) {
    // The table covers several things. Surrounding spaces are trimmed. The action word is matched
    // in any case, and "GENPUB" is stored as "genpub". "-minimized" works before or after the
    // word. A refused auto-run echoes everything before the word, with its trailing space, between
    // the parentheses; a bare "generate" leaves them empty.
    SCOPED_TRACE(c.line);
    // Each case starts with the project closed and with no messages or calls, so nothing carries
    // over from the case before.
    CloseProject(ctx);
    host_.entries.clear();
    windows_.calls.clear();
    EXPECT_EQ(Start(c.line), c.end);
    EXPECT_EQ(ctx.flags.AutoRunActive, !c.action.empty());
    EXPECT_EQ(ctx.flags.AutoRunAction, c.action);
    // An empty "opened" means the start fell back to the default project.
    EXPECT_EQ(ctx.app.ProjectPath, c.opened.empty() ? DefaultProject() : c.opened);
    // Every case ends with a database open, even when the command line is refused.
    EXPECT_TRUE(ctx.ProjectDatabase.IsOpen());
    EXPECT_EQ(host_.MessageTexts(),
              c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    const auto calls = WindowCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), c.shown), calls.end());
  }
}

TEST_F(StartupTest, ProjectChoiceFollowsTheLastOpenFileUnlessItIsGone) {
  const std::string other = MakeProject("other.qlf", ctx.app.VersionNumber);
  // The last open file is saved under IntHDeviceCode, in the form that ScrambleText(true, …)
  // gives.
  WriteSettings("IntHDeviceCode=" + ScrambleText(true, other) + "\n");
  ASSERT_EQ(Start(""), StartupEnd::Interactive);
  EXPECT_EQ(ctx.app.ProjectPath, other);

  CloseProject(ctx);
  // With the last file gone and no default project yet, the start makes the default project and
  // opens it without any message.
  fs::remove(other);
  ASSERT_FALSE(fs::exists(DefaultProject()));
  ASSERT_EQ(Start(""), StartupEnd::Interactive);
  EXPECT_EQ(ctx.app.ProjectPath, DefaultProject());
  EXPECT_TRUE(fs::exists(DefaultProject()));
  EXPECT_TRUE(host_.entries.empty());
}

// A project the command line names that does not exist yet is made as File New makes one,
// its pages beside it; when it can not be made the person is told why.
TEST_F(StartupTest, ANamedProjectThatDoesNotExistYetIsCreated) {
  const fs::path before = fs::current_path();
  // A relative project name resolves against the working folder. The folder is restored before the
  // ASSERT below, because a failing ASSERT returns at once and would leave the folder changed.
  fs::current_path(home_.path());
  const StartupEnd end = Start("fresh.qlf");
  fs::current_path(before);
  ASSERT_EQ(end, StartupEnd::Interactive);
  EXPECT_EQ(ctx.app.ProjectPath, home_ / "fresh.qlf");
  EXPECT_TRUE(ctx.ProjectDatabase.IsOpen());
  // The project's pages go in a folder beside it, named after the project: fresh.qlf gets
  // fresh-web/calendar.htm.
  EXPECT_EQ(ctx.CalendarPreferences.HtmlFile, home_ / "fresh-web/calendar.htm");
  EXPECT_TRUE(host_.entries.empty());

  CloseProject(ctx);
  // The folder does not exist, so the project can not be made. The start reports this, opens the
  // default project and creates no file.
  const std::string unreachable = home_ / "no/such/folder/club.qlf";
  ASSERT_EQ(Start(unreachable), StartupEnd::Interactive);
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  EXPECT_EQ(host_.MessageTexts()[0].rfind("Unable to create the calendar database " + unreachable, 0), 0u)
      << host_.MessageTexts()[0];
  EXPECT_EQ(ctx.app.ProjectPath, DefaultProject());
  EXPECT_FALSE(fs::exists(unreachable));
}

TEST_F(StartupTest, AProjectThatCannotBeOpenedIsReportedAndKept) {
  const std::string damaged = home_ / "damaged.qlf";
  WriteFile(damaged, "not a calendar");

  // Interactively the default project opens instead.
  ASSERT_EQ(Start(damaged), StartupEnd::Interactive);
  // Exactly one message, starting with the reason and the path. The start falls back to the
  // default project, and the damaged file is left as it was.
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_EQ(host_.entries[0].text.rfind("Unable to open the calendar database " + damaged, 0), 0u)
      << host_.entries[0].text;
  EXPECT_EQ(ctx.app.ProjectPath, DefaultProject());
  EXPECT_NE(Log().find("Opening the default calendar " + DefaultProject() + " instead."),
            std::string::npos);
  EXPECT_EQ(ReadFile(damaged), "not a calendar");

  // An auto-run acts on no other calendar than its own: it ends, non-zero.
  CloseProject(ctx);
  windows_.calls.clear();
  // A failed auto-run ends right after the main window is prepared. It never shows the
  // open-project step or the window, and it leaves no database open.
  ASSERT_EQ(Start(damaged + " genpub"), StartupEnd::Ended);
  EXPECT_EQ(startup_.exitStatus(), kExitFailed);
  EXPECT_FALSE(ctx.ProjectDatabase.IsOpen());
  EXPECT_EQ(WindowCalls(), (std::vector<std::string>{"splash", "prepare", "close splash"}));
  EXPECT_NE(Log().find("The AutoRun event was not carried out: the calendar " + damaged +
                       " could not be opened."),
            std::string::npos);
  EXPECT_EQ(ReadFile(damaged), "not a calendar");

  // So does the start when the default project itself can not be opened.
  WriteFile(DefaultProject(), "damaged too");
  // host_.entries is not cleared here. The damaged default project is left as it was and is not
  // made again.
  ASSERT_EQ(Start(damaged), StartupEnd::Ended);
  EXPECT_EQ(startup_.exitStatus(), kExitFailed);
  EXPECT_EQ(ReadFile(DefaultProject()), "damaged too");
}

TEST_F(StartupTest, AProjectOfANewerVersionEndsTheStart) {
  // One version above the program's own. Such a project ends the start with a failure status and a
  // single message.
  const std::string newer = MakeProject("newer.qlf", ctx.app.VersionNumber + 1);
  ASSERT_EQ(Start(newer), StartupEnd::Ended);
  EXPECT_EQ(startup_.exitStatus(), kExitFailed);
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_NE(host_.entries[0].text.find("This calendar was created with a newer version"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(DefaultProject()));  // no fallback to another calendar
}

TEST_F(StartupTest, WithoutAWindowOnlyAnAcceptedAutoRunGoesOn) {
  windows_.fonts = std::nullopt;  // no screen: nothing to check
  // Without a window, an accepted auto-run still goes on. The font check is skipped entirely:
  // there are no messages and no font line in the log.
  ASSERT_EQ(Start(project_ + " generate", false), StartupEnd::AutoRun);
  EXPECT_TRUE(host_.entries.empty());
  const auto log = LogTexts();
  EXPECT_EQ(std::find(log.begin(), log.end(), "Checking for installed fonts...."), log.end());

  CloseProject(ctx);
  // A missing project in a windowless auto-run ends the start. It does not fall back to the
  // default project.
  ASSERT_EQ(Start(home_ / "missing.qlf generate", false), StartupEnd::Ended);
  EXPECT_EQ(startup_.exitStatus(), kExitFailed);
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  // Nobody may read the message: the log keeps it.
  EXPECT_NE(Log().find("The AutoRun event was not carried out: " + host_.MessageTexts()[0]),
            std::string::npos);
  EXPECT_FALSE(fs::exists(DefaultProject()));
}

TEST_F(StartupTest, AMissingDefaultTemplateEndsTheStart) {
  // Without this file the template check fails. The start ends between the splash and preparing
  // the main window, and no project opens.
  fs::remove(home_ / "template/default/month.dat");
  ASSERT_EQ(Start(project_), StartupEnd::Ended);
  EXPECT_EQ(startup_.exitStatus(), kExitFailed);
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{
                "The default template (" + home_ / "template/default/" +
                ") has been deleted, corrupted or is no longer available. Please re-install this "
                "program to correct this error.  The program will now end."});
  EXPECT_EQ(WindowCalls(), (std::vector<std::string>{"splash", "close splash"}));
  EXPECT_FALSE(ctx.ProjectDatabase.IsOpen());
}

TEST_F(StartupTest, ALogFolderThatCannotBeMadeEndsTheStartFirst) {
  // A file where the log folder should be makes the folder impossible to create. The start ends
  // before any window call, not even the splash.
  fs::remove_all(home_ / "log_files");
  WriteFile(home_ / "log_files", "a file where the folder belongs");
  ASSERT_EQ(Start(project_), StartupEnd::Ended);
  EXPECT_EQ(startup_.exitStatus(), kExitFailed);
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{
                "Unable to create or access directory for log files " + home_ / "log_files/" +
                ". Please ensure you have correct permissions to access this resource.  This "
                "program can not continue under this condition.  Please correct the problem and "
                "try again."});
  EXPECT_TRUE(windows_.calls.empty());
}

TEST_F(StartupTest, SavedPlacementAndToolTips) {
  WriteSettings("FormLeft=14000\nFormTop=-300\nFormWidth=8640\nFormHeight=6495\n"
                "ShowToolTips=False\n");
  ASSERT_EQ(Start(project_), StartupEnd::Interactive);
  ASSERT_TRUE(windows_.placed);
  EXPECT_EQ(windows_.placed->left, 3360);
  // A saved top of -300 is raised to 0, the top of the screen.
  EXPECT_EQ(windows_.placed->top, 0);
  const auto calls = WindowCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "tips off"), calls.end());

  CloseProject(ctx);
  windows_.calls.clear();
  windows_.placed.reset();
  // FormMaximized skips the placement, so "place" is missing. The calls are splash, prepare,
  // project, tips on and then "show maximized" at index 4, where a normal start has "place".
  WriteSettings("FormMaximized=True\n");
  ASSERT_EQ(Start(project_), StartupEnd::Interactive);
  EXPECT_FALSE(windows_.placed);
  EXPECT_EQ(WindowCalls()[4], "show maximized");

  // An auto-run asked to start minimized is minimized whatever was saved.
  CloseProject(ctx);
  windows_.calls.clear();
  // FormMaximized=True is still saved. A "-minimized" auto-run shows minimized at index 4
  // regardless.
  ASSERT_EQ(Start(project_ + " -minimized generate"), StartupEnd::AutoRun);
  EXPECT_EQ(WindowCalls()[4], "show minimized");
}

TEST(FontCheck, MetricCompatibleFamiliesCountAndOneWarningAtMost) {
  const std::string times =
      "Your system is missing the 'Times New Roman' font - this may cause problems with the "
      "display of the main screen.";
  const std::string arial =
      "Your system is missing the 'Arial' font - this may cause problems with the display of "
      "the main screen.";
  // Names are compared without regard to case. Liberation Sans and Arimo stand for Arial, and
  // Liberation Serif and Tinos for Times New Roman, including the "[Google]" forms. "Times New
  // Roman PS" is not taken for Times New Roman. When both fonts are missing, only the Times New
  // Roman warning is given.
  const struct {
    std::vector<std::string> families;
    std::string warning;
  } cases[] = {
      {{"Arial", "Times New Roman"}, ""},
      {{"ARIAL", "times new roman"}, ""},
      {{"Liberation Sans", "Liberation Serif"}, ""},
      {{"Arimo [Google]", "Tinos [Google]"}, ""},
      {{"Liberation Sans"}, times},
      {{"Liberation Serif"}, arial},
      {{}, times},  // both missing: only the first warning
      {{"Arial Black", "Times New Roman PS", "DejaVu Sans"}, times},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MissingFontWarning(ScanFonts(c.families)), c.warning)
        << (c.families.empty() ? "" : c.families[0]);
  }
  // MS Sans Serif is tracked separately; Liberation Sans does not set that flag.
  EXPECT_TRUE(ScanFonts({"MS Sans Serif"}).msSansSerif);
  EXPECT_FALSE(ScanFonts({"Liberation Sans"}).msSansSerif);
}

TEST_F(StartupTest, AMissingFontIsWarnedAboutAndTheStartGoesOn) {
  // Neither font is present. Only the Times New Roman warning is shown, as a Warning entry, both
  // flags stay false, and the start still ends interactive.
  windows_.fonts = std::vector<std::string>{"DejaVu Sans"};
  ASSERT_EQ(Start(project_), StartupEnd::Interactive);
  ASSERT_EQ(host_.entries.size(), 1u);
  EXPECT_EQ(host_.entries[0].icon, Icon::Warning);
  EXPECT_NE(host_.entries[0].text.find("'Times New Roman'"), std::string::npos);
  EXPECT_FALSE(ctx.app.HasArial);
  EXPECT_FALSE(ctx.app.HasTimesNewRoman);
}

// Records the auto-run's steps, answering each run with a scripted result.
class RecordingSteps : public AutoRunSteps {
 public:
  RecordingSteps(Context& context, bool generates, bool publishes)
      : context_(context), generates_(generates), publishes_(publishes) {}
  bool Generate() override {
    Record("generate");
    return generates_;
  }
  bool Publish() override {
    Record("publish");
    return publishes_;
  }
  void Close() override { Record("close"); }
  std::vector<std::string> calls;

 private:
  // Adds " (auto)" when the auto-run flag is set at the time of the step. The expected "close" has
  // no suffix, so the flag must already be off when Close runs.
  void Record(const std::string& step) {
    calls.push_back(step + (context_.flags.AutoRunActive ? " (auto)" : ""));
  }
  Context& context_;
  bool generates_, publishes_;
};

TEST_F(StartupTest, AutoRunDispatchAndExitStatus) {
  const struct {
    const char* word;
    bool generates, publishes;
    std::vector<std::string> steps;
    int status;
    std::string logged;  // a line the log holds, when given
  } cases[] = {
      {"generate", true, true, {"generate (auto)", "close"}, kExitOk,
       "Starting 'generate' AutoRun event for calendar " + project_ + "."},
      {"generate", false, true, {"generate (auto)", "close"}, kExitFailed, ""},
      {"publish", true, true, {"publish (auto)", "close"}, kExitOk,
       "Starting 'publish' AutoRun event for catalog " + project_ + "."},
      {"publish", true, false, {"publish (auto)", "close"}, kExitFailed, ""},
      {"genpub", true, true, {"generate (auto)", "publish (auto)", "close"}, kExitOk,
       "Starting 'genpub' AutoRun event for catalog " + project_ + "."},
      // A generation that failed or was cancelled is never published.
      {"genpub", false, true, {"generate (auto)", "close"}, kExitFailed, kPublishSkippedLine},
      {"genpub", true, false, {"generate (auto)", "publish (auto)", "close"}, kExitFailed, ""},
  };
  // The status is kExitOk only when every step that runs succeeds. In genpub, a failed generation
  // skips publishing and logs kPublishSkippedLine. Every case ends with Close and a last log line
  // saying the event completed.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.generates) +
                 std::to_string(c.publishes));
    CloseProject(ctx);
    // The log file is removed so that LogTexts, and log.back() in particular, read only this
    // case's lines.
    fs::remove(ctx.app.LogFilePath);
    ASSERT_EQ(Start(project_ + " " + c.word), StartupEnd::AutoRun);
    RecordingSteps steps(ctx, c.generates, c.publishes);
    // The steps run only after Start has returned AutoRun. RunAutoRun returns the exit status.
    EXPECT_EQ(startup_.RunAutoRun(steps), c.status);
    EXPECT_EQ(steps.calls, c.steps);
    const auto log = LogTexts();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.back(), "Completed AutoRun event.");
    if (!c.logged.empty()) {
      EXPECT_NE(std::find(log.begin(), log.end(), c.logged), log.end());
    }
  }
}

}  // namespace
}  // namespace qc::test
