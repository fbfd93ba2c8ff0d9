/*
 * Checks where the program keeps its files. InitAppState derives the settings file, the dated log
 * path, the template folders and the version texts from the app folder and the day.
 * ResolveAppFolder chooses QUILLION_HOME, else a writable executable folder holding the resources,
 * else a quillion folder under XDG_DATA_HOME. It fills the chosen folder from the installed
 * resources without overwriting what is there. ResolveSettingsFolder chooses QUILLION_HOME, else a
 * quillion folder under XDG_CONFIG_HOME. EnvGuard puts back every environment variable a test
 * changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/app_state.h"
#include "core/clock.h"
#include "core/dates.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    // Saves a value only when the variable is set, so the destructor knows whether to restore it
    // or unset it.
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  ~EnvGuard() {
    // Later tests then see the variable as it was before this one.
    if (saved_) ::setenv(name_, saved_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the literals used here do.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(AppFolder, DerivedFoldersAndTodaysLog) {
  test::TempHome home;
  CoreContext ctx;
  ctx.clock.Fix(LocalNow{DateSerial(2001, 12, 7), 0.5});
  InitAppState(ctx.app, home.path().string(), home.path().string(), ctx.clock.Today());
  // Every folder comes back with a trailing slash.
  const std::string root = home.path().string() + "/";
  EXPECT_EQ(ctx.app.AppFolder, root);
  EXPECT_EQ(ctx.app.SettingsFile, root + "quillion.ini");
  EXPECT_EQ(ctx.app.LogFilePath, root + "log_files/cal-12-07-2001.log");
  EXPECT_EQ(ctx.app.TemplateFolder, root + "template/");
  EXPECT_EQ(ctx.app.DefaultTemplateFolder, root + "template/default/");
  EXPECT_EQ(ctx.app.DefaultTemplateIni, root + "template/default/template.ini");
  EXPECT_EQ(ctx.app.VersionText, "Version 2002 (Build 103a)");
  EXPECT_EQ(ctx.app.VersionNumber, 103);
  EXPECT_EQ(ctx.app.CaptionPrefix, "Quillion Creator: ");
}

TEST(AppFolder, Resolution) {
  test::TempHome home;
  // The guards exist before any setenv, so all three variables are restored whatever the test
  // sets.
  EnvGuard quillionHome("QUILLION_HOME"), dataHome("XDG_DATA_HOME"), configHome("XDG_CONFIG_HOME");
  const fs::path exe = home.path() / "exe";
  // The executable folder gets default.dat and the default template.ini, the resources the
  // portable case looks for.
  fs::create_directories(exe / "template" / "default");
  test::WriteFile(exe / "default.dat", "db");
  test::WriteFile(exe / "template" / "default" / "template.ini", "[Color]\n");
  ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);

  // QUILLION_HOME wins over everything, for both folders.
  const std::string named = (home.path() / "named").string();
  ::setenv("QUILLION_HOME", named.c_str(), 1);
  EXPECT_EQ(ResolveAppFolder(exe.string()), named + "/");
  EXPECT_EQ(ResolveSettingsFolder(), named + "/");

  ::unsetenv("QUILLION_HOME");
  // A writable executable folder holding the resources is a portable copy.
  EXPECT_EQ(ResolveAppFolder(exe.string()), exe.string() + "/");
  // A portable copy still keeps its settings under XDG_CONFIG_HOME.
  EXPECT_EQ(ResolveSettingsFolder(), (home.path() / "config" / "quillion").string() + "/");

  // An installed program: the per-user folder.
  const fs::path bin = home.path() / "usr" / "bin";
  fs::create_directories(bin);
  // The bin folder holds no resources, so the per-user folder under XDG_DATA_HOME is chosen and
  // filled from ../share/quillion.
  EXPECT_EQ(ResolveAppFolder(bin.string()), (home.path() / "data" / "quillion").string() + "/");
}

// Whichever folder an installed program settles on, it starts out holding the installed
// resources (from beside the executable or from ../share/quillion), and what the user has
// there already is never overwritten.
TEST(AppFolder, SeededFromTheInstalledResources) {
  test::TempHome home;
  EnvGuard quillionHome("QUILLION_HOME"), dataHome("XDG_DATA_HOME");
  ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
  const fs::path share = home.path() / "usr" / "share" / "quillion";
  const fs::path bin = home.path() / "usr" / "bin";
  const fs::path beside = home.path() / "opt" / "quillion";  // resources beside the program
  // The same resources go to both places, so either source can fill the chosen folder.
  for (const fs::path& resources : {share, beside}) {
    fs::create_directories(resources / "template" / "default");
    test::WriteFile(resources / "default.dat", "db");
    test::WriteFile(resources / "clear.gif", "gif");
    test::WriteFile(resources / "template" / "default" / "template.ini", "[Color]\n");
  }
  fs::create_directories(bin);

  const struct {
    const char* what;
    fs::path exe;
    std::optional<fs::path> quillionHome;  // else the per-user folder
    // When false, QUILLION_HOME names a folder that resolving must create.
    bool made = true;                      // the folder exists, empty
  } cases[] = {
      {"QUILLION_HOME, an empty folder", bin, home.path() / "named"},
      {"QUILLION_HOME, a folder not made yet", beside, home.path() / "new" / "folder", false},
      {"per-user folder", bin, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The data folder is removed before each case, so the per-user folder starts out missing.
    fs::remove_all(home.path() / "data");
    fs::path expected = home.path() / "data" / "quillion";
    if (c.quillionHome) {
      expected = *c.quillionHome;
      fs::remove_all(expected);
      if (c.made) fs::create_directories(expected);
      ::setenv("QUILLION_HOME", expected.c_str(), 1);
    } else {
      ::unsetenv("QUILLION_HOME");
    }
    EXPECT_EQ(ResolveAppFolder(c.exe.string()), expected.string() + "/");
    EXPECT_EQ(test::ReadFile(expected / "default.dat"), "db");
    EXPECT_EQ(test::ReadFile(expected / "clear.gif"), "gif");
    EXPECT_TRUE(fs::exists(expected / "template" / "default" / "template.ini"));

    test::WriteFile(expected / "default.dat", "user's own");
    fs::remove(expected / "clear.gif");
    // Resolving again keeps the user's changed default.dat but copies back the deleted clear.gif.
    EXPECT_EQ(ResolveAppFolder(c.exe.string()), expected.string() + "/");
    EXPECT_EQ(test::ReadFile(expected / "default.dat"), "user's own");
    EXPECT_EQ(test::ReadFile(expected / "clear.gif"), "gif") << "a missing file comes back";
  }
}

}  // namespace
}  // namespace qc
