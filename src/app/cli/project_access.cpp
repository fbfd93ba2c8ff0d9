/*
 * Shared steps of the subcommands that name a calendar project on the command line. Paths are made
 * absolute first, so each open and each message uses the same full path. RunExportCommand checks
 * its options and target file before anything is opened. It then hands its two positional
 * arguments to RunProjectFileCommand, which opens the project, runs the work, closes the project
 * and prints. CloseAfterAutoRun deletes old data from the project while it is still open, and only
 * then closes it.
 */
#include "cli/project_access.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/cli.h"
#include "core/app_state.h"
#include "project/context.h"
#include "project/export_target.h"
#include "project/old_data.h"
#include "project/project_file.h"

namespace qc::cli {

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(path, ec);
  // When absolute fails, ec is set and the path is kept as typed; otherwise lexically_normal drops
  // "." and "..": run in /work, "cal/../x.qc" becomes "/work/x.qc".
  return ec ? path : absolute.lexically_normal().string();
}

bool OpenNamedProject(Context& ctx, const std::string& path, const std::string& consequence) {
  const std::string absolute = AbsolutePath(path);
  // The absolute path goes to OpenProject, so the failure message below names the same file that
  // was tried.
  if (OpenProject(ctx, absolute) == ProjectStatus::Ok) return true;
  Fail(ctx, "The calendar " + absolute + " could not be opened" + consequence);
  return false;
}

void CloseAfterAutoRun(Context& ctx) {
  if (const int deleted = DeleteOldCalendarData(ctx); deleted > 0)
    Report(ctx, "Deleted " + std::to_string(deleted) + " old single events from " +
                    ctx.app.ProjectPath + ".");
  CloseProject(ctx);
}

int RunProjectFileCommand(Context& ctx, const std::vector<std::string>& args,
                          const std::string& usage, const std::string& consequence,
                          const std::function<FileWorkResult(Context&, const std::string&)>& work) {
  if (args.size() != 2) {
    Fail(ctx, "Usage: quillion-cli " + usage);
    return 2;
  }
  if (!OpenNamedProject(ctx, args[0], consequence)) return 1;
  const FileWorkResult result = work(ctx, AbsolutePath(args[1]));
  CloseProject(ctx);
  // The work has logged its result already; here it is only printed.
  (result.ok ? std::cout : std::cerr) << result.message << std::endl;
  // A failed work has still closed the project above; only the stream and the status differ.
  return result.ok ? 0 : 1;
}

int RunExportCommand(Context& ctx, const std::vector<std::string>& args, const std::string& usage,
                     const std::function<FileWorkResult(Context&, const std::string&)>& work) {
  bool force = false;
  bool unknownOption = false;
  std::vector<std::string> positional;
  for (const std::string& arg : args) {
    if (arg == "--force") force = true;
    else if (arg.starts_with("--")) unknownOption = true;
    else positional.push_back(arg);
  }
  if (unknownOption || positional.size() != 2) {
    Fail(ctx, "Usage: quillion-cli " + usage);
    return 2;
  }
  const std::string file = AbsolutePath(positional[1]);
  const ExportTargetCheck check = CheckExportTarget(file, AbsolutePath(positional[0]));
  if (check.verdict == ExportTargetCheck::Verdict::Refused) {
    Fail(ctx, "Nothing was exported. " + check.refusal);
    return 1;
  }
  if (check.verdict == ExportTargetCheck::Verdict::Existing && !force) {
    Fail(ctx, file + " already exists; nothing was exported. Add --force to replace it.");
    return 1;
  }
  // positional no longer holds --force, so RunProjectFileCommand's check for exactly two arguments
  // holds wherever --force stood.
  return RunProjectFileCommand(ctx, positional, usage, "; nothing was exported.", work);
}

}  // namespace qc::cli
