// The demo club calendar in a fresh program folder holding the built program's templates,
// fixed graphics and help pages, opened as the program opens it; today is 13 March 2024 and
// its pages go to html/calendar.htm in the program folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/dates.h"
#include "project/context.h"
#include "importexport/demo_project.h"
#include "project/project_file.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc::test {

// The demo project in home, opened in ctx (which must speak through a host already).
inline void OpenDemoProject(Context& ctx, const TempHome& home) {
  namespace fs = std::filesystem;
  ctx.clock.Fix(LocalNow{45364, 0.5});  // Wednesday 13 March 2024, noon
  UseHome(ctx, home);
  for (const char* item : {"template", "help", "default.dat", "clear.gif", "gray.gif", "se.dat"})
    if (fs::exists(BuiltAppDir() / item))
      fs::copy(BuiltAppDir() / item, home.path() / item, fs::copy_options::recursive);
  const std::string path = home / "club.qlf";
  ASSERT_EQ(CreateProject(ctx, path), ProjectStatus::Ok);
  ASSERT_EQ(OpenProject(ctx, path), ProjectStatus::Ok);
  FillDemoProject(ctx.ProjectDatabase, ctx.clock.Today(), home / "html/calendar.htm");
  CloseProject(ctx);
  ASSERT_EQ(OpenProject(ctx, path), ProjectStatus::Ok);  // loads the demo's preferences
}

// The names of the files in folder, sorted; empty when it does not exist.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DemoProjectTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenDemoProject(ctx, home_); }
  void TearDown() override { CloseProject(ctx); }

  std::string StartPage() const { return home_ / "html/calendar.htm"; }
  std::string Log() const { return ReadFile(ctx.app.LogFilePath); }
  bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }

  TempHome home_;
  Context ctx;
  ScriptedHost host_;
  ScopedHost scoped_{ctx, host_};
};

}  // namespace qc::test
