#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/app_state.h"
#include "core/dates.h"
#include "support/temp_home.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  ~EnvGuard() {
    if (saved_) ::setenv(name_, saved_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(AppFolder, DerivedFoldersAndTodaysLog) {
  test::TempHome home;
  SetFixedNow(LocalNow{DateSerial(2001, 12, 7), 0.5});
  InitAppState(home.path().string(), home.path().string());
  const std::string root = home.path().string() + "/";
  EXPECT_EQ(App().AppFolder, root);
  EXPECT_EQ(App().SettingsFile, root + "quillion.ini");
  EXPECT_EQ(App().LogFilePath, root + "log_files/cal-12-07-2001.log");
  EXPECT_EQ(App().TemplateFolder, root + "template/");
  EXPECT_EQ(App().DefaultTemplateFolder, root + "template/default/");
  EXPECT_EQ(App().DefaultTemplateIni, root + "template/default/template.ini");
  EXPECT_EQ(App().VersionText, "Version 2002 (Build 102a)");
  EXPECT_EQ(App().VersionNumber, 102);
  EXPECT_EQ(App().CaptionPrefix, "Quillion Creator: ");
}

TEST(AppFolder, Resolution) {
  test::TempHome home;
  EnvGuard quillionHome("QUILLION_HOME"), dataHome("XDG_DATA_HOME"), configHome("XDG_CONFIG_HOME");
  const fs::path exe = home.path() / "exe";
  fs::create_directories(exe / "template" / "default");
  test::WriteFile(exe / "default.dat", "db");
  test::WriteFile(exe / "template" / "default" / "template.ini", "[Color]\n");
  ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);

  // QUILLION_HOME wins over everything, for both folders.
  ::setenv("QUILLION_HOME", "/srv/quillion", 1);
  EXPECT_EQ(ResolveAppFolder(exe.string()), "/srv/quillion/");
  EXPECT_EQ(ResolveSettingsFolder(), "/srv/quillion/");

  ::unsetenv("QUILLION_HOME");
  // A writable executable folder holding the resources is a portable copy.
  EXPECT_EQ(ResolveAppFolder(exe.string()), exe.string() + "/");
  EXPECT_EQ(ResolveSettingsFolder(), (home.path() / "config" / "quillion").string() + "/");

  // An installed program: the per-user folder, seeded from the resources once.
  const fs::path bin = home.path() / "usr" / "bin";
  const fs::path share = home.path() / "usr" / "share" / "quillion";
  fs::create_directories(bin);
  fs::create_directories(share);
  fs::copy(exe, share, fs::copy_options::recursive);
  const std::string data = (home.path() / "data" / "quillion").string() + "/";
  EXPECT_EQ(ResolveAppFolder(bin.string()), data);
  EXPECT_EQ(test::ReadFile(data + "default.dat"), "db");
  EXPECT_TRUE(fs::exists(data + "template/default/template.ini"));
  // What the user has there already is never overwritten.
  test::WriteFile(data + "default.dat", "user's own");
  EXPECT_EQ(ResolveAppFolder(bin.string()), data);
  EXPECT_EQ(test::ReadFile(data + "default.dat"), "user's own");
}

}  // namespace
}  // namespace qc
