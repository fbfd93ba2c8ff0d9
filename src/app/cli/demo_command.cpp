// `demo PROJECT`: a new project holding a club's calendar dated around today, whose
// pages go to a folder beside the project, so the generator has something to show.
#include <filesystem>
#include <system_error>

#include "cli/cli.h"
#include "core/app_state.h"
#include "core/dates.h"
#include "project/context.h"
#include "project/database.h"
#include "importexport/demo_project.h"
#include "project/new_project_pages.h"
#include "project/project_file.h"

namespace qc::cli {
namespace {

namespace fs = std::filesystem;

int Demo(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 1) {
    Fail(ctx, "Usage: quillion-cli demo PROJECT");
    return 2;
  }
  std::error_code ec;
  const fs::path project = fs::absolute(args[0], ec).lexically_normal();
  if (ec || project.filename().empty()) {
    Fail(ctx, args[0] + " is not a usable file name for a project.");
    return 2;
  }
  const std::string path = project.string();
  if (fs::exists(project, ec) || ec) {
    Fail(ctx, path + " already exists; the demo calendar is only made as a new file.");
    return 1;
  }
  if (CreateProject(ctx, path) != ProjectStatus::Ok) return 1;
  if (OpenProject(ctx, path) != ProjectStatus::Ok) {
    fs::remove(project, ec);
    return 1;
  }
  const std::string initialPage = StartPageBeside(path);
  try {
    FillDemoProject(ctx.ProjectDatabase, ctx.clock.Today(), initialPage);
  } catch (const DatabaseError& error) {
    CloseProject(ctx);
    fs::remove(project, ec);  // a demo without its events is of no use to anyone
    Fail(ctx, "The demo calendar could not be written to " + path + ": " + DescribeFailure(error));
    return 1;
  }
  CloseProject(ctx);
  Report(ctx, "Created the demo calendar " + path);
  Report(ctx, "Its pages go to " + initialPage + " (quillion-cli generate PROJECT writes them)");
  return 0;
}

const CliRegistration kDemo{
    {"demo", "PROJECT", "create a demo project: a club's calendar dated around today", Demo}};

}  // namespace
}  // namespace qc::cli
