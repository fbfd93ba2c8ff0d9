/*
 * Runs the start in a fixed order: it resets the flags and app state, ensures the log folder,
 * writes the start lines, loads the user settings, shows the splash for a while, prunes the logs,
 * checks fonts and the default template, parses the command line, opens the chosen or default
 * project, and finally places and shows the main window. Every failure closes the splash and
 * returns through End, which stores the exit status. An accepted auto-run makes Run answer
 * AutoRun, and RunAutoRun then generates, publishes or does both before closing through the given
 * steps. Windows are reached only through windows_, so NoWindows can serve an unattended run.
 */
#include "ui/common/startup.h"

#include <filesystem>
#include <system_error>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/command_line.h"
#include "core/dates.h"
#include "core/paths.h"
#include "core/system.h"
#include "core/text.h"
#include "core/user_settings.h"
#include "project/context.h"
#include "project/new_project_pages.h"
#include "project/template_folder.h"
#include "publish/publish_run.h"
#include "ui/common/font_check.h"

namespace qc {
namespace {

// The error_code overload makes an unreadable path count as missing instead of throwing.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

// Stores the status for exitStatus() and yields the Ended value that every failure path of Run
// returns.
StartupEnd Startup::End(int status) {
  exitStatus_ = status;
  return StartupEnd::Ended;
}

void Startup::CheckFonts() {
  // Only the screen uses these fonts; an unattended run has none to check.
  const auto families = windows_.FontFamilies();
  if (!families) return;
  context_.log.WriteLog("Checking for installed fonts....", kLevelVerbose);
  // The scan results become app state flags, and a warning is shown only when MissingFontWarning
  // returns non-empty text.
  const InstalledFonts fonts = ScanFonts(*families);
  context_.app.HasArial = fonts.arial;
  context_.app.HasTimesNewRoman = fonts.timesNewRoman;
  context_.app.HasMsSansSerif = fonts.msSansSerif;
  if (const std::string warning = MissingFontWarning(fonts); !warning.empty())
    context_.host().Message(warning, "", Icon::Warning);
}

bool Startup::DefaultTemplateReady() {
  context_.log.WriteLog("Validating default template....", kLevelVerbose);
  // A template that fails validation ends the start: the message tells the person so, and Run
  // returns a failure status.
  if (ValidateTemplate(context_, context_.app.DefaultTemplateFolder)) return true;
  context_.host().Message("The default template (" + context_.app.DefaultTemplateFolder +
                              ") has been deleted, corrupted or is no longer available. Please "
                              "re-install this program to correct this error.  The program "
                              "will now end.",
                          "", Icon::Warning);
  return false;
}

// Creates the file only when it is missing and is either the default project in the program folder
// or the project the command line asked to create; an existing file is just opened. For example, a
// missing AppFolder + "quillion.qlf" is first created, then opened. A failed creation is returned
// without trying to open.
ProjectStatus Startup::OpenAt(const std::string& path) {
  const std::string defaultProject = context_.app.AppFolder + "quillion.qlf";
  const bool named = !newProject_.empty() && path == newProject_;
  const bool create = (path == defaultProject || named) && !FileExists(path);
  if (create) {
    if (const ProjectStatus created = CreateProject(context_, path); created != ProjectStatus::Ok)
      return created;
  }
  const ProjectStatus opened = OpenProject(context_, path);
  // A project named on the command line is made as File New makes one.
  if (opened == ProjectStatus::Ok && create && named) PutPagesBesideProject(context_);
  return opened;
}

// Falls back at most once, to the default project. This happens only in an interactive start
// without an auto-run, where the failure did not demand ending and the chosen path was not already
// the default.
bool Startup::OpenStartProject(const std::string& chosen) {
  const ProjectStatus status = OpenAt(chosen);
  if (status == ProjectStatus::Ok) return true;
  const std::string defaultProject = context_.app.AppFolder + "quillion.qlf";
  // A scheduled run must not act on another calendar than the one it names.
  if (status == ProjectStatus::MustEnd || context_.flags.AutoRunActive ||
      chosen == defaultProject || !interactive_)
    return false;
  context_.log.WriteLog("Opening the default calendar " + defaultProject + " instead.",
                        kLevelTerse);
  return OpenAt(defaultProject) == ProjectStatus::Ok;
}

StartupEnd Startup::Run(const StartupOptions& options) {
  interactive_ = options.interactive;
  exitStatus_ = kExitOk;
  Context& ctx = context_;
  // Clearing RunFlags keeps an earlier auto-run's settings from carrying into this start.
  ctx.flags = RunFlags{};
  InitAppState(ctx.app, options.appFolder, options.settingsFolder, ctx.clock.Today());
  // The log folder must exist before the first WriteLog below; without it the start ends with a
  // failure status.
  if (!EnsureLogFolder(context_.app.AppFolder, context_.host())) return End(kExitFailed);

  const LocalNow now = ctx.clock.Now();
  ctx.log.WriteLog("************************************************", kLevelTerse);
  ctx.log.WriteLog(
      "Quillion Creator started at " + FormatHhMmSs(now.time) + " on " + FormatMmDdYyyy(now.day),
      kLevelTerse);

  std::string commandLine = Trim(options.commandLine);
  ctx.UserSettings = GetUserSettings(ctx.app.SettingsFile, ctx.clock.Today());
  windows_.ShowSplash();
  // A splashSeconds of zero or less skips the wait. The Pump after it still processes pending
  // events once, so the splash paints.
  if (options.splashSeconds > 0)
    WaitPumping(options.splashSeconds, ctx.host(), [&ctx] { return ctx.clock.SecondsSinceMidnight(); });
  ctx.host().Pump();

  // Pruning comes after GetUserSettings because the AutoPruneLog choice is read from those
  // settings.
  if (ctx.UserSettings.AutoPruneLog) ctx.log.PruneLogs();
  ctx.log.WriteLog("This system is running " + GetWindowsVersion(ctx.log), kLevelTerse);
  CheckFonts();
  if (!DefaultTemplateReady()) {
    windows_.CloseSplash();
    return End(kExitFailed);
  }

  // The twips-per-pixel values go into app state before any project opens; NoWindows supplies 15
  // by 15.
  const auto [twipsX, twipsY] = windows_.TwipsPerPixel();
  ctx.app.TwipsPerPixelX = twipsX;
  ctx.app.TwipsPerPixelY = twipsY;

  const CommandLineRequest request = ParseCommandLine(commandLine);
  commandLine.clear();
  if (!request.warning.empty()) ctx.host().Message(request.warning, "", Icon::Warning);
  // An accepted auto-run copies its action, project and minimised choice into the flags that
  // OpenStartProject and RunAutoRun read later.
  if (request.autoRunAccepted) {
    ctx.flags.AutoRunActive = true;
    ctx.flags.AutoRunAction = request.autoRunAction;
    ctx.flags.AutoRunProject = request.autoRunProject;
    ctx.flags.StartMinimized = request.startMinimized;
  } else if (!interactive_) {
    windows_.CloseSplash();
    // Nobody may see the message: the log keeps the reason.
    ctx.log.WriteLog(request.warning.empty()
                         ? std::string("No calendar to run unattended; the program ends.")
                         : "The AutoRun event was not carried out: " + request.warning,
                     kLevelErrorsOnly);
    return End(kExitFailed);
  }

  windows_.PrepareMainWindow();
  std::string chosen = ChooseProject(request, ctx.UserSettings.LastOpenFile, ctx.app.AppFolder);
  newProject_.clear();
  // A project named for creation is made absolute and normalised, so OpenAt's comparison with
  // newProject_ matches the exact path it receives: "cal/./x.qlf" becomes the working folder plus
  // "cal/x.qlf". If absolute() fails, the chosen text is kept as it was.
  if (!request.newProject.empty() && chosen == request.newProject) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(Trim(chosen), ec);
    if (!ec) chosen = absolute.lexically_normal().string();
    newProject_ = chosen;
  }
  if (!OpenStartProject(chosen)) {
    windows_.CloseSplash();
    // An auto-run tries no other calendar than the one it names.
    if (ctx.flags.AutoRunActive)
      ctx.log.WriteLog("The AutoRun event was not carried out: the calendar " + chosen +
                           " could not be opened.",
                       kLevelErrorsOnly);
    // The project is closed even though opening failed, before the start ends.
    CloseProject(ctx);
    return End(kExitFailed);
  }
  windows_.ShowOpenProject();
  windows_.SetToolTips(ctx.UserSettings.ShowToolTips);

  // The planned geometry is applied only for a normal show. A minimised start then overrides
  // whatever show state the plan chose.
  const PlannedPlacement plan =
      PlanPlacement(ctx.UserSettings, windows_.WindowSize(), windows_.ScreenSize());
  if (plan.show == WindowShow::Normal) windows_.ApplyPlacement(plan.geometry);
  windows_.ShowMainWindow(ctx.flags.StartMinimized ? WindowShow::Minimized : plan.show);
  // Pumping events lets the main window appear before the splash is closed.
  ctx.host().Pump();
  windows_.CloseSplash();
  return ctx.flags.AutoRunActive ? StartupEnd::AutoRun : StartupEnd::Interactive;
}

// Reads the action from the flags: "generate" runs generation only, "publish" runs publishing
// only, and "genpub" runs both in that order. Any other action runs neither but still logs, closes
// and returns kExitOk.
int Startup::RunAutoRun(AutoRunSteps& steps) {
  Context& ctx = context_;
  const std::string action = ctx.flags.AutoRunAction;
  const bool generate = action == "generate" || action == "genpub";
  const bool publish = action == "publish" || action == "genpub";
  // The generation's own word for what it runs on differs from the publishing ones.
  const std::string noun = action == "generate" ? " for calendar " : " for catalog ";
  ctx.log.WriteLog("Starting '" + action + "' AutoRun event" + noun + ctx.app.ProjectPath + ".",
                   kLevelTerse);
  bool succeeded = true;
  if (generate && !steps.Generate()) succeeded = false;
  // In "genpub", a failed generation skips publishing and logs kPublishSkippedLine in its place.
  if (publish && !succeeded) {
    ctx.log.WriteLog(kPublishSkippedLine, kLevelErrorsOnly);
  } else if (publish && !steps.Publish()) {
    succeeded = false;
  }
  ctx.log.WriteLog("Completed AutoRun event.", kLevelTerse);
  // The flag is cleared before Close, so the closing steps run with no auto-run marked active.
  ctx.flags.AutoRunActive = false;
  steps.Close();
  return succeeded ? kExitOk : kExitFailed;
}

}  // namespace qc
