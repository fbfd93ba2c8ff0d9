// qc_workload: makes the large project the generation benchmark measures, and sets single
// preferences of a project (the browser test switches pop-up events on this way).
//   qc_workload create [--small] PROJECT INITIAL_PAGE
//   qc_workload set PROJECT TABLE FIELD VALUE
// The program folder is QUILLION_HOME when set, else the build's own.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/user_settings.h"
#include "generation_workload.h"
#include "project/calendar_preferences.h"
#include "project/context.h"
#include "project/project_file.h"

namespace qc::bench {
namespace {

namespace fs = std::filesystem;

// The benchmark's window is fixed, so every run generates the same pages.
constexpr int kAnchorYear = 2024, kAnchorMonth = 7;

int Usage() {
  std::cerr << "usage: qc_workload create [--small] PROJECT INITIAL_PAGE\n"
               "       qc_workload set PROJECT TABLE FIELD VALUE\n";
  return 2;
}

bool OpenAt(Context& ctx, const std::string& project) {
  const std::string path = fs::absolute(project).lexically_normal().string();
  if (OpenProject(ctx, path) == ProjectStatus::Ok) return true;
  std::cerr << "qc_workload: " << path << " could not be opened\n";
  return false;
}

bool Set(Context& ctx, const std::string& table, const std::string& field,
         const std::string& value) {
  if (SetPreference(ctx.ProjectDatabase, table, field, value)) return true;
  std::cerr << "qc_workload: the project has no preference '" << field << "' in '" << table
            << "'\n";
  return false;
}

// --small: a few dozen events around the current month, for quick page checks.
int Create(Context& ctx, bool small, const std::string& project, const std::string& initialPage) {
  if (fs::exists(project)) {
    std::cerr << "qc_workload: " << project << " already exists\n";
    return 1;
  }
  if (CreateProject(ctx, project) != ProjectStatus::Ok || !OpenAt(ctx, project)) return 1;
  const OleDay anchor = small ? ctx.clock.Today() : DateSerial(kAnchorYear, kAnchorMonth, 1);
  WorkloadSize size;
  if (small) size = {60, 12, 1};
  const bool prefsSet =
      Set(ctx, "pref general", "html file",
          fs::absolute(initialPage).lexically_normal().string()) &&
      Set(ctx, "pref general", "use current start date", small ? "-1" : "0") &&
      Set(ctx, "pref general", "start date", std::to_string(anchor)) &&
      Set(ctx, "pref general", "past months", std::to_string(size.monthsEachSide)) &&
      Set(ctx, "pref general", "future months", std::to_string(size.monthsEachSide));
  if (!prefsSet) return 1;
  const WorkloadCounts counts = FillGenerationWorkload(ctx.ProjectDatabase, anchor, size);
  CloseProject(ctx);
  std::cout << "Created " << ctx.app.ProjectPath << ": " << counts.singleEvents
            << " single events, " << counts.recurringEvents << " recurring events, "
            << counts.exceptions << " exceptions, " << counts.privateEvents
            << " of them private; window " << 2 * size.monthsEachSide + 1 << " months\n";
  return 0;
}

int Run(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() >= 3 && args[0] == "create") {
    const bool small = args[1] == "--small";
    if (args.size() != (small ? 4u : 3u)) return Usage();
    return Create(ctx, small, args[small ? 2 : 1], args[small ? 3 : 2]);
  }
  if (args.size() == 5 && args[0] == "set") {
    if (!OpenAt(ctx, args[1])) return 1;
    const bool ok = Set(ctx, args[2], args[3], args[4]);
    CloseProject(ctx);
    return ok ? 0 : 1;
  }
  return Usage();
}

}  // namespace
}  // namespace qc::bench

int main(int argc, char** argv) {
  using namespace qc;
  const char* home = std::getenv("QUILLION_HOME");
  const std::string appFolder = home && *home ? home : QC_BUILT_APP_DIR;
  Context ctx;  // speaks through its headless host
  InitAppState(ctx.app, appFolder, appFolder, ctx.clock.Today());
  CheckPath(true, ctx.app.AppFolder + "log_files" + Separator());
  ctx.UserSettings = GetUserSettings(ctx.app.SettingsFile, ctx.clock.Today());
  try {
    return bench::Run(ctx, std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "qc_workload: " << e.what() << '\n';
    return 1;
  }
}
