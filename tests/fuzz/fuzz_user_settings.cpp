// The user settings on any settings file: reading never crashes, and once saved they are
// stable: what was saved reads back the same, and saving it again writes the same file.
// (The first save may change the file more than once: a line break in a stored value
// becomes a blank.)
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/app_state.h"
#include "core/dates.h"
#include "core/user_settings.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string Slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// One program folder for the whole run, in memory where the system offers it, since
// every save syncs the file to disk.
void SetUpOnce() {
  static const bool done = [] {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string folder = std::string(base) + "/qc-fuzz-settings-XXXXXX";
    Require(::mkdtemp(folder.data()) != nullptr);
    static std::string created = folder;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(created, ec);
    });
    ::setenv("LC_ALL", "C", 1);
    qc::InitAppState(folder, folder);
    qc::SetFixedNow(qc::LocalNow{qc::DateSerial(2001, 3, 17), 0.5});
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetUpOnce();
  const std::string& file = qc::App().SettingsFile;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  qc::GetUserSettings();
  Require(qc::SaveUserSettings());
  qc::GetUserSettings();
  const qc::UserSettings saved = qc::Settings();
  Require(qc::SaveUserSettings());
  const std::string savedFile = Slurp(file);
  qc::GetUserSettings();
  Require(qc::Settings() == saved);
  Require(qc::SaveUserSettings());
  Require(Slurp(file) == savedFile);
  return 0;
}
