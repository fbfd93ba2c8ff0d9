/*
 * Rebuilds the command line as one string, checks the environment for a display, and finds the
 * executable's folder through /proc/self/exe.
 */
#include "command_text.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qc {

std::string JoinCommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

std::string ExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the current working folder is answered instead of the
  // executable's folder.
  if (ec) return std::filesystem::current_path().string();
  return exe.parent_path().string();
}

}  // namespace qc
