// `publish PROJECT` and `genpub PROJECT`: an unattended publish run (genpub generates
// first), as a scheduler's auto-run does it.
#include <filesystem>
#include <system_error>

#include "cli/cli.h"
#include "cli/project_access.h"
#include "core/app_state.h"
#include "generator/generation_run.h"
#include "project/project_file.h"
#include "publish/publish_run.h"

namespace qc::cli {
namespace {

// Prints the publish run's outcome; returns the exit code.
int ReportOutcome(const PublishOutcome& outcome) {
  switch (outcome.status) {
    case PublishOutcome::Status::SettingsMissing:
      Fail("The FTP server, login name or password of " + App().ProjectPath +
           " is not set (calendar preferences); nothing was published.");
      return 1;
    case PublishOutcome::Status::NotStarted:
    case PublishOutcome::Status::Failed:
      Fail("The calendar " + App().ProjectPath + " was not published.");
      return 1;
    case PublishOutcome::Status::Published:
      break;
  }
  const std::string counts = std::to_string(outcome.filesTransferred) + " files transferred, " +
                             std::to_string(outcome.filesDeleted) + " files deleted, " +
                             std::to_string(outcome.errorCount) + " errors.";
  if (outcome.errorCount > 0 || outcome.cancelled) {
    Fail("Publishing " + App().ProjectPath + " ended with errors: " + counts +
         " See the activity log for details.");
    return 1;
  }
  Report("Published " + App().ProjectPath + ": " + counts);
  return 0;
}

int Publish(const std::vector<std::string>& args, bool generateFirst) {
  const std::string name = generateFirst ? "genpub" : "publish";
  if (args.size() != 1) {
    Fail("Usage: quillion-cli " + name + " PROJECT");
    return 2;
  }
  Flags().AutoRunActive = true;
  if (!OpenNamedProject(args[0], "; nothing was published.")) return 1;
  bool generationFailed = false;
  if (generateFirst) {
    // Publishing follows whatever the generation's outcome, as the auto-run does.
    const GenerationResult generated = GenerateCalendar();
    generationFailed = generated.status != GenerationResult::Status::Completed;
    if (generationFailed) {
      Fail(generated.summary.empty() ? "The generation of " + App().ProjectPath + " failed."
                                     : generated.summary);
    } else {
      Report(generated.summary);
    }
  }
  const int code = ReportOutcome(PublishCalendar());
  CloseAfterAutoRun();
  return code != 0 ? code : generationFailed ? 1 : 0;
}

const CliRegistration kPublish{{"publish", "PROJECT",
                                "publish the generated web calendar by FTP, without questions",
                                [](const auto& args) { return Publish(args, false); }}};
const CliRegistration kGenpub{{"genpub", "PROJECT",
                               "generate the web calendar, then publish it by FTP",
                               [](const auto& args) { return Publish(args, true); }}};

}  // namespace
}  // namespace qc::cli
