// Shared set-up of the project tests: a program folder with default.dat and a minimal
// default template, project files of any data-format version, and log/file readers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/app_state.h"
#include "core/host.h"
#include "project/calendar_preferences.h"
#include "project/database.h"
#include "project/empty_project.h"
#include "project/project_file.h"
#include "project/project_password.h"
#include "support/scripted_host.h"
#include "support/temp_home.h"

namespace qc::test {

class ProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs() = CalendarPreferences{};
    WriteEmptyProject(home_ / "default.dat", DefaultProjectPassword(), App().VersionNumber);
    WriteTemplate("[Color]\nCalendarTitleColor=102030\nWeekendDateBackTransparent=True\n"
                  "[Graphics]\ngohome=home.gif\nmonthback= back.gif \n");
  }
  void TearDown() override { CloseProject(); }

  // The default template with the given template.ini and the two required skeletons.
  void WriteTemplate(const std::string& ini) {
    WriteFile(home_ / "template/default/template.ini", ini);
    WriteFile(home_ / "template/default/day.dat", "<html></html>");
    WriteFile(home_ / "template/default/month.dat", "<html></html>");
  }

  // A project file of version in the program folder, made with the current password.
  std::string MakeProject(const std::string& name, int version) {
    const std::string path = home_ / name;
    WriteEmptyProject(path, ProjectPassword(), version);
    return path;
  }

  Database OpenFile(const std::string& path) { return Database::Open(path, ProjectPassword()); }

  ProjectStatus Open(const std::string& path) {
    App().ProjectPath = path;
    return OpenProject();
  }

  std::string Log() const { return ReadFile(App().LogFilePath); }
  bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }

  TempHome home_;
  ScriptedHost host_;
  ScopedHost scoped_{host_};
};

}  // namespace qc::test
