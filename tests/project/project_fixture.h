// Shared set-up of the project tests: a program folder with default.dat and a minimal
// default template, project files of any data-format version, and log/file readers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/app_state.h"
#include "core/host.h"
#include "core/paths.h"
#include "project/calendar_preferences.h"
#include "project/context.h"
#include "project/database.h"
#include "project/empty_project.h"
#include "project/project_file.h"
#include "project/project_password.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc::test {

// The project password by the settings file the environment names (a TempHome's), for
// helpers that have no context at hand.
inline std::string CurrentProjectPassword() {
  return ProjectPassword(JoinPath(ResolveSettingsFolder(), kSettingsFileName));
}

class ProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHome(ctx, home_);
    WriteEmptyProject(home_ / "default.dat", DefaultProjectPassword(), ctx.app.VersionNumber);
    WriteTemplate("[Color]\nCalendarTitleColor=102030\nWeekendDateBackTransparent=True\n"
                  "[Graphics]\ngohome=home.gif\nmonthback= back.gif \n");
  }
  void TearDown() override { CloseProject(ctx); }

  // The default template with the given template.ini and the two required skeletons.
  void WriteTemplate(const std::string& ini) {
    WriteFile(home_ / "template/default/template.ini", ini);
    WriteFile(home_ / "template/default/day.dat", "<html></html>");
    WriteFile(home_ / "template/default/month.dat", "<html></html>");
  }

  // A project file of version in the program folder, made with the current password.
  std::string MakeProject(const std::string& name, int version) {
    const std::string path = home_ / name;
    WriteEmptyProject(path, ProjectPassword(ctx.app.SettingsFile), version);
    return path;
  }

  Database OpenFile(const std::string& path) {
    return Database::Open(path, ProjectPassword(ctx.app.SettingsFile));
  }

  ProjectStatus Open(const std::string& path) {
    return OpenProject(ctx, path);
  }

  // A project already opened once (its first load done), closed again, so later loads
  // only read.
  std::string OpenedProject() {
    const std::string path = home_ / "club.qlf";
    EXPECT_EQ(CreateProject(ctx, path), ProjectStatus::Ok);
    EXPECT_EQ(Open(path), ProjectStatus::Ok);
    CloseProject(ctx);
    return path;
  }

  std::string Log() const { return ReadFile(ctx.app.LogFilePath); }
  bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }

  TempHome home_;
  Context ctx;
  ScriptedHost host_;
  ScopedHost scoped_{ctx, host_};
};

}  // namespace qc::test
