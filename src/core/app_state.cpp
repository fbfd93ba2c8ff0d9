/*
 * Sets up the program's paths. ResolveAppFolder and ResolveSettingsFolder choose the program and
 * settings folders from environment variables, and a new program folder is seeded with the
 * installed resources. InitAppState then resets an AppState and derives the settings, template,
 * help and dated log paths from those folders.
 */
#include "core/app_state.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "core/dates.h"
#include "core/paths.h"

namespace qc {
namespace fs = std::filesystem;

void ComputeLogFilePath(AppState& state, OleDay today) {
  // The name is cal-MM-DD-YYYY.log under AppFolder/log_files, the dashed form that PruneLogs reads
  // back to judge a file's age.
  state.LogFilePath =
      state.AppFolder + "log_files" + Separator() + "cal-" + FormatMmDdYyyyDashed(today) + ".log";
}

void InitAppState(AppState& s, const std::string& appFolder, const std::string& settingsFolder,
                  OleDay today) {
  // Every field is reset first, so nothing from an earlier initialization survives.
  s = AppState{};
  s.AppFolder = AddBackslash(appFolder);
  s.SettingsFile = JoinPath(settingsFolder, kSettingsFileName);
  s.TemplateFolder = s.AppFolder + "template" + Separator();
  s.DefaultTemplateFolder = s.TemplateFolder + "default" + Separator();
  s.DefaultTemplateIni = s.DefaultTemplateFolder + "template.ini";
  s.HelpFolder = s.AppFolder + "help" + Separator();
  ComputeLogFilePath(s, today);
}

namespace {

bool HoldsResources(const fs::path& folder) {
  // Errors count as absent, so a folder that cannot be read counts as holding no resources.
  std::error_code ec;
  return fs::exists(folder / "default.dat", ec) || fs::is_directory(folder / "template", ec);
}

bool Writable(const fs::path& folder) { return ::access(folder.c_str(), W_OK) == 0; }

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // Without HOME, /tmp becomes the base for both the data and config folders.
  return home && *home ? home : "/tmp";
}

// Copies the resources a fresh program folder needs; what is there already stays.
void SeedFrom(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  fs::create_directories(target, ec);
  for (const char* name : {"default.dat", "clear.gif", "gray.gif", "se.dat"}) {
    // A file is copied only when the source has it and the target lacks it, so copies the user
    // changed are kept; copy errors are ignored.
    if (fs::exists(source / name, ec) && !fs::exists(target / name, ec))
      fs::copy_file(source / name, target / name, ec);
  }
  for (const char* dir : {"template", "help"}) {
    // A folder is copied only when the target has none at all, so a partial template folder is not
    // topped up.
    if (fs::is_directory(source / dir, ec) && !fs::exists(target / dir, ec))
      fs::copy(source / dir, target / dir, fs::copy_options::recursive, ec);
  }
}

// Installed resources live beside the executable or in ../share/quillion.
fs::path InstalledResources(const fs::path& exe) {
  // exe is the executable's folder, so for example /usr/bin leads to /usr/share/quillion.
  return HoldsResources(exe) ? exe : exe.parent_path() / "share" / "quillion";
}

}  // namespace

std::string ResolveAppFolder(const std::string& exeFolder) {
  const fs::path exe(exeFolder);
  // QUILLION_HOME takes precedence over all other choices, and ResolveSettingsFolder answers the
  // same folder for the settings file.
  if (const char* home = std::getenv("QUILLION_HOME"); home && *home) {
    SeedFrom(InstalledResources(exe), home);
    return AddBackslash(home);
  }
  // A folder beside the executable is used in place only when it holds the resources and is
  // writable. Otherwise the XDG data folder is used, which is ~/.local/share/quillion by default.
  if (HoldsResources(exe) && Writable(exe)) return AddBackslash(exeFolder);
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const fs::path data = (dataHome && *dataHome ? fs::path(dataHome)
                                               : fs::path(HomeFolder()) / ".local" / "share") /
                        "quillion";
  SeedFrom(InstalledResources(exe), data);
  return AddBackslash(data.string());
}

std::string ResolveSettingsFolder() {
  if (const char* home = std::getenv("QUILLION_HOME"); home && *home) return AddBackslash(home);
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const fs::path config = (configHome && *configHome ? fs::path(configHome)
                                                     : fs::path(HomeFolder()) / ".config") /
                          "quillion";
  std::error_code ec;
  // Errors in creating the folder are ignored here.
  fs::create_directories(config, ec);
  return AddBackslash(config.string());
}

}  // namespace qc
