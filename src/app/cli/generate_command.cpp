// `generate PROJECT`: one unattended generation run, as a scheduler's auto-run does it.
#include <filesystem>
#include <system_error>

#include "cli/cli.h"
#include "cli/project_access.h"
#include "core/app_state.h"
#include "generator/generation_run.h"
#include "importexport/subscription_refresh.h"
#include "project/context.h"
#include "project/project_file.h"

namespace qc::cli {
namespace {

// Prints the run's outcome; returns the exit code.
int ReportOutcome(Context& ctx, const GenerationResult& result) {
  // Maps each of the four run statuses to an exit code: only Completed prints the run's summary on
  // standard output and returns 0; every other status fails with 1.
  switch (result.status) {
    case GenerationResult::Status::Completed:
      Report(ctx, result.summary);
      return 0;
    case GenerationResult::Status::NotStarted:
      Fail(ctx, "The calendar " + ctx.app.ProjectPath + " was not generated.");
      return 1;
    case GenerationResult::Status::Cancelled:
    case GenerationResult::Status::Failed:
      // Cancelled and Failed share this branch; the run's own summary is shown when it has one,
      // else a generic sentence naming the project.
      Fail(ctx, result.summary.empty() ? "The generation of " + ctx.app.ProjectPath + " failed."
                                       : result.summary);
      return 1;
  }
  // Reached only when the status holds a value outside the four cases above; it counts as a
  // failure.
  return 1;
}

int Generate(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 1) {
    Fail(ctx, "Usage: quillion-cli generate PROJECT");
    return 2;
  }
  // The suffix finishes the open-failure message, so a project that does not open reports that
  // nothing was generated.
  if (!OpenNamedProject(ctx, args[0], "; nothing was generated.")) return 1;
  // The exit code is worked out before the project is closed, and the close runs whatever the
  // outcome.
  const int code = ReportOutcome(ctx, RefreshAndGenerate(ctx));
  CloseAfterAutoRun(ctx);
  return code;
}

const CliRegistration kGenerate{
    {"generate", "PROJECT", "generate the web calendar of a project, without questions", Generate}};

}  // namespace
}  // namespace qc::cli
