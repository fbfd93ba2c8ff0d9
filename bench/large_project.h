// The large benchmark project (bench/workload's generation workload around anchor), made
// once per benchmark program in a temporary folder of its own and left open in a Context.
#pragma once

#include <filesystem>
#include <string>

#include "core/app_state.h"
#include "project/context.h"
#include "project/database.h"
#include "project/empty_project.h"
#include "project/project_password.h"
#include "workload/generation_workload.h"

namespace qc::bench {

inline Context& OpenLargeProject(const std::string& folderName, OleDay anchor) {
  namespace fs = std::filesystem;
  static Context* context = [&] {
    auto* ctx = new Context;
    const fs::path folder = fs::temp_directory_path() / folderName;
    fs::remove_all(folder);
    fs::create_directories(folder);
    InitAppState(ctx->app, folder.string(), folder.string(), ctx->clock.Today());
    const std::string path = (folder / "large.qlf").string();
    const std::string password = ProjectPassword(ctx->app.SettingsFile);
    WriteEmptyProject(path, password, ctx->app.VersionNumber);
    ctx->ProjectDatabase = Database::Open(path, password);
    FillGenerationWorkload(ctx->ProjectDatabase, anchor, WorkloadSize{});
    ctx->app.ProjectPath = path;
    return ctx;
  }();
  return *context;
}

}  // namespace qc::bench
