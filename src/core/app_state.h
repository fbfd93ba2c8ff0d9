// The program's folders and fixed facts, and the open project's path.
#pragma once

#include <string>

#include "core/dates.h"

namespace qc {

inline constexpr const char* kVersionText = "Version 2002 (Build 103a)";
inline constexpr int kVersionNumber = 103;
inline constexpr const char* kCaptionPrefix = "Quillion Creator: ";
inline constexpr const char* kSettingsFileName = "quillion.ini";

struct AppState {
  std::string AppFolder;              // with trailing separator
  std::string SettingsFile;           // full path of quillion.ini
  std::string LogFilePath;            // today's activity log
  std::string TemplateFolder;         // AppFolder + "template/"
  std::string DefaultTemplateFolder;  // TemplateFolder + "default/"
  std::string DefaultTemplateIni;     // DefaultTemplateFolder + "template.ini"
  std::string HelpFolder;             // AppFolder + "help/"
  std::string VersionText = kVersionText;
  int VersionNumber = kVersionNumber;
  std::string CaptionPrefix = kCaptionPrefix;
  std::string ProjectPath;

  bool HasTimesNewRoman = false;
  bool HasArial = false;
  bool HasMsSansSerif = false;
  int TwipsPerPixelX = 15;
  int TwipsPerPixelY = 15;
};

// Resets state and derives every folder from appFolder (given with or without its
// trailing separator) and the settings file from settingsFolder; computes LogFilePath
// for today.
void InitAppState(AppState& state, const std::string& appFolder, const std::string& settingsFolder,
                  OleDay today);

// Recomputes LogFilePath for today (start-up, and each opening of the log viewer).
void ComputeLogFilePath(AppState& state, OleDay today);

// The program folder: QUILLION_HOME when set; else exeFolder when it holds the program's
// resources (default.dat or template/) and is writable; else the per-user data folder
// (~/.local/share/quillion). QUILLION_HOME and the per-user folder are seeded from the
// installed resources (exeFolder's, or ../share/quillion's): what is missing there is
// copied, what is there already stays.
std::string ResolveAppFolder(const std::string& exeFolder);
// Folder of quillion.ini: QUILLION_HOME when set, else ~/.config/quillion/.
std::string ResolveSettingsFolder();

}  // namespace qc
