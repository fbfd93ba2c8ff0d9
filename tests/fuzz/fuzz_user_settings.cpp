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
#include "core/paths.h"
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
const std::string& SettingsFile() {
  static const std::string file = [] {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string folder = std::string(base) + "/qc-fuzz-settings-XXXXXX";
    Require(::mkdtemp(folder.data()) != nullptr);
    static std::string created = folder;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(created, ec);
    });
    ::setenv("LC_ALL", "C", 1);
    return qc::JoinPath(folder, qc::kSettingsFileName);
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& file = SettingsFile();
  const qc::OleDay today = qc::DateSerial(2001, 3, 17);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Require(qc::SaveUserSettings(file, qc::GetUserSettings(file, today), false));
  const qc::UserSettings saved = qc::GetUserSettings(file, today);
  Require(qc::SaveUserSettings(file, saved, false));
  const std::string savedFile = Slurp(file);
  Require(qc::GetUserSettings(file, today) == saved);
  Require(qc::SaveUserSettings(file, saved, false));
  Require(Slurp(file) == savedFile);
  return 0;
}
