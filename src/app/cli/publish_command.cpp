// `publish PROJECT` and `genpub PROJECT`: an unattended publish run (genpub generates
// first), as a scheduler's auto-run does it, with a dry run and forced uploads on request.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/cli.h"
#include "cli/project_access.h"
#include "core/app_state.h"
#include "generator/generation_run.h"
#include "importexport/subscription_refresh.h"
#include "project/context.h"
#include "project/project_file.h"
#include "publish/publish_run.h"

namespace qc::cli {
namespace {

// Shared by publish and genpub, in their usage lines and their registrations.
constexpr const char* kUsage = "[--dry-run] [--force] [--insecure] PROJECT";

// Prints the publish run's outcome; returns the exit code.
int ReportOutcome(Context& ctx, const PublishOutcome& outcome, const PublishOptions& options) {
  // Every status but Published ends with status 1 here, before any error report or count is
  // printed.
  switch (outcome.status) {
    case PublishOutcome::Status::SettingsMissing:
      Fail(ctx, "The FTP server, login name or password of " + ctx.app.ProjectPath +
                    " is not set (calendar preferences); nothing was published.");
      return 1;
    case PublishOutcome::Status::Unfinished:
      Fail(ctx, "The last generation of " + ctx.app.ProjectPath +
                    " did not complete, so its folder may hold new pages beside old ones; "
                    "nothing was published. Generate it again, or give --force to publish the "
                    "folder as it is.");
      return 1;
    case PublishOutcome::Status::NotStarted:
    case PublishOutcome::Status::Failed:
      Fail(ctx, "The calendar " + ctx.app.ProjectPath + " was not published.");
      return 1;
    case PublishOutcome::Status::Published:
      break;
  }
  // The causes are in the log too, but a person at a terminal should not have to look.
  for (const std::string& report : outcome.errorReports) std::cerr << report << '\n';
  // A dry run counts its listed changes: each is an upload or else counted as a deletion, so 5
  // changes with 3 uploads give "3 uploads and 2 deletions".
  if (options.dryRun) {
    int uploads = 0;
    for (const RemoteChange& change : outcome.changes) {
      Report(ctx, DescribeChange(change));
      uploads += change.kind == RemoteChange::Kind::Upload ? 1 : 0;
    }
    const std::string counts = std::to_string(uploads) + " uploads and " +
                               std::to_string(outcome.changes.size() - uploads) + " deletions";
    // Errors or a cancel mean the listing stopped early, so a partial list is not reported as the
    // whole.
    if (outcome.errorCount > 0 || outcome.cancelled) {
      Fail(ctx, "The dry run of " + ctx.app.ProjectPath + " ended with errors after " + counts +
                    "; the list is incomplete. See the activity log for details.");
      return 1;
    }
    Report(ctx, "Dry run of " + ctx.app.ProjectPath + ": " + counts +
                    " would be made; nothing on the server was changed.");
    return 0;
  }
  // The counts end with a period, so the failure message below goes straight on with another
  // sentence.
  const std::string counts = std::to_string(outcome.filesTransferred) + " files transferred, " +
                             std::to_string(outcome.filesDeleted) + " files deleted, " +
                             std::to_string(outcome.errorCount) + " errors.";
  // A real run with any error, or a cancel, fails even when files were transferred.
  if (outcome.errorCount > 0 || outcome.cancelled) {
    Fail(ctx, "Publishing " + ctx.app.ProjectPath + " ended with errors: " + counts +
                  " See the activity log for details.");
    return 1;
  }
  Report(ctx, "Published " + ctx.app.ProjectPath + ": " + counts);
  return 0;
}

// The options may stand before or after the project; anything else starting with "--" is
// refused rather than taken for a file name.
bool ParseArguments(const std::vector<std::string>& args, PublishOptions& options,
                    std::string& project) {
  std::vector<std::string> positional;
  for (const std::string& arg : args) {
    if (arg == "--dry-run") options.dryRun = true;
    else if (arg == "--force") options.force = true;
    else if (arg == "--insecure") options.skipVerification = true;
    else if (arg.rfind("--", 0) == 0) return false;
    else positional.push_back(arg);
  }
  // Exactly one project: none, or a second name, is a usage error.
  if (positional.size() != 1) return false;
  project = positional.front();
  return true;
}

// name only chooses the command word shown in the usage line.
int Publish(Context& ctx, const std::vector<std::string>& args, bool generateFirst) {
  const std::string name = generateFirst ? "genpub" : "publish";
  PublishOptions options;
  std::string project;
  if (!ParseArguments(args, options, project)) {
    Fail(ctx, "Usage: quillion-cli " + name + " " + kUsage);
    return 2;
  }
  // autoRun is set after parsing, so no argument can turn it off.
  options.autoRun = true;
  if (!OpenNamedProject(ctx, project, "; nothing was published.")) return 1;
  if (generateFirst) {
    const GenerationResult generated = RefreshAndGenerate(ctx);
    // A generation that did not complete stops the command before any publish, with its summary or
    // a generic line, and the auto-run close still runs, old-event deletion included.
    if (generated.status != GenerationResult::Status::Completed) {
      Fail(ctx, generated.summary.empty() ? "The generation of " + ctx.app.ProjectPath + " failed."
                                          : generated.summary);
      Fail(ctx, kPublishSkippedLine);
      CloseAfterAutoRun(ctx);
      return 1;
    }
    Report(ctx, generated.summary);
  }
  PublishWindowState window;  // nobody looks at it here
  // A generation the publish asks for first refreshes the subscriptions as every other does.
  PublishHooks hooks;
  // The hook captures ctx by reference, so it is only used while PublishCalendar runs; it answers
  // true only when the generation completed.
  hooks.startGeneration = [&] {
    return RefreshAndGenerate(ctx).status == GenerationResult::Status::Completed;
  };
  // The outcome is reported before CloseAfterAutoRun, so its line about deleted events, when there
  // is one, comes last.
  const int code = ReportOutcome(ctx, PublishCalendar(ctx, window, hooks, options), options);
  CloseAfterAutoRun(ctx);
  return code;
}

// Both registrations share kUsage and differ only in whether Publish generates first.
const CliRegistration kPublish{
    {"publish", kUsage,
     "publish the web calendar (FTP, FTPS or SFTP); --dry-run lists what would change, "
     "--force sends every file (also of a generation that did not complete), --insecure "
     "skips the server checks",
     [](Context& ctx, const auto& args) { return Publish(ctx, args, false); }}};
const CliRegistration kGenpub{
    {"genpub", kUsage, "generate the web calendar, then publish it (options as for publish)",
     [](Context& ctx, const auto& args) { return Publish(ctx, args, true); }}};

}  // namespace
}  // namespace qc::cli
