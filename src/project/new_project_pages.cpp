/*
 * Derives a start page path from the project path, stores it in the general preferences, and then
 * reloads them so that the context's preferences hold the new value.
 */
#include "project/new_project_pages.h"

#include <filesystem>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/host.h"
#include "project/calendar_preferences.h"
#include "project/context.h"
#include "project/schema.h"

namespace qc {

std::string StartPageBeside(const std::string& projectPath) {
  const std::filesystem::path project(projectPath);
  // For example, C:/cal/club.qlf gives C:/cal/club-web/calendar.htm; stem drops only the last
  // extension.
  return (project.parent_path() / (project.stem().string() + "-web") / "calendar.htm").string();
}

bool PutPagesBesideProject(Context& ctx) {
  try {
    Statement set = ctx.ProjectDatabase.Prepare("UPDATE " + QuoteName(kPrefGeneralTable) +
                                                " SET " + QuoteName("html file") + " = ?1");
    // The UPDATE has no WHERE clause, so every row of the table gets the path.
    set.Bind(1, StartPageBeside(ctx.app.ProjectPath)).Run();
  } catch (const DatabaseError& e) {
    const std::string text = "Error in PutPagesBesideProject: " + DescribeFailure(e);
    ctx.log.WriteLog(text, kLevelErrorsOnly);
    ctx.host().Message(text, "Quillion Creator", Icon::Warning);
    return false;
  }
  // The quiet reload's result is the answer.
  return LoadCalendarPreferences(ctx, PreferenceLogging::Quiet);
}

}  // namespace qc
