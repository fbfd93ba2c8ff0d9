// `publish PROJECT` and `genpub PROJECT`: an unattended publish run (genpub generates
// first), as a scheduler's auto-run does it.
#include <filesystem>
#include <system_error>

#include "cli/cli.h"
#include "cli/project_access.h"
#include "core/app_state.h"
#include "generator/generation_run.h"
#include "project/context.h"
#include "project/project_file.h"
#include "publish/publish_run.h"

namespace qc::cli {
namespace {

// Prints the publish run's outcome; returns the exit code.
int ReportOutcome(Context& ctx, const PublishOutcome& outcome) {
  switch (outcome.status) {
    case PublishOutcome::Status::SettingsMissing:
      Fail(ctx, "The FTP server, login name or password of " + ctx.app.ProjectPath +
                    " is not set (calendar preferences); nothing was published.");
      return 1;
    case PublishOutcome::Status::NotStarted:
    case PublishOutcome::Status::Failed:
      Fail(ctx, "The calendar " + ctx.app.ProjectPath + " was not published.");
      return 1;
    case PublishOutcome::Status::Published:
      break;
  }
  const std::string counts = std::to_string(outcome.filesTransferred) + " files transferred, " +
                             std::to_string(outcome.filesDeleted) + " files deleted, " +
                             std::to_string(outcome.errorCount) + " errors.";
  if (outcome.errorCount > 0 || outcome.cancelled) {
    Fail(ctx, "Publishing " + ctx.app.ProjectPath + " ended with errors: " + counts +
                  " See the activity log for details.");
    return 1;
  }
  Report(ctx, "Published " + ctx.app.ProjectPath + ": " + counts);
  return 0;
}

int Publish(Context& ctx, const std::vector<std::string>& args, bool generateFirst) {
  const std::string name = generateFirst ? "genpub" : "publish";
  if (args.size() != 1) {
    Fail(ctx, "Usage: quillion-cli " + name + " PROJECT");
    return 2;
  }
  ctx.flags.AutoRunActive = true;
  if (!OpenNamedProject(ctx, args[0], "; nothing was published.")) return 1;
  bool generationFailed = false;
  if (generateFirst) {
    // Publishing follows whatever the generation's outcome, as the auto-run does.
    const GenerationResult generated = GenerateCalendar(ctx);
    generationFailed = generated.status != GenerationResult::Status::Completed;
    if (generationFailed) {
      Fail(ctx, generated.summary.empty() ? "The generation of " + ctx.app.ProjectPath + " failed."
                                          : generated.summary);
    } else {
      Report(ctx, generated.summary);
    }
  }
  PublishWindowState window;  // nobody looks at it here
  const int code = ReportOutcome(ctx, PublishCalendar(ctx, window));
  CloseAfterAutoRun(ctx);
  return code != 0 ? code : generationFailed ? 1 : 0;
}

const CliRegistration kPublish{
    {"publish", "PROJECT", "publish the generated web calendar by FTP, without questions",
     [](Context& ctx, const auto& args) { return Publish(ctx, args, false); }}};
const CliRegistration kGenpub{
    {"genpub", "PROJECT", "generate the web calendar, then publish it by FTP",
     [](Context& ctx, const auto& args) { return Publish(ctx, args, true); }}};

}  // namespace
}  // namespace qc::cli
