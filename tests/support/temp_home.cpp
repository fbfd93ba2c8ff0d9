/*
 * Gives each test its own program folder. The constructor makes a temporary folder with a random
 * name, points QUILLION_HOME at it and adds log_files; the destructor deletes the folder and
 * unsets the variable. UseHome builds a context's app state from the folder. The file helpers and
 * the source and app folder lookups complete the support code: each lookup prefers the environment
 * over a built-in fallback.
 */
#include "support/temp_home.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "core/app_state.h"
#include "core/context.h"

namespace qc::test {

TempHome::TempHome() {
  std::random_device rd;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("qc-test-" + std::to_string(rd()));
    // create_directory returns false when the name is already taken, so the loop draws another
    // random number until it makes a new folder.
    if (std::filesystem::create_directory(path_)) break;
  }
  ::setenv("QUILLION_HOME", path_.c_str(), 1);
  std::filesystem::create_directories(path_ / "log_files");
}

TempHome::~TempHome() {
  std::error_code ec;
  // Owner permissions are added back first, so a folder a test made unreadable can still be
  // removed. The error code stops cleanup from throwing in a destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
  ::unsetenv("QUILLION_HOME");
}

void UseHome(CoreContext& context, const TempHome& home) {
  // Today comes from the context's clock, so a fixed clock must be set before this call, as
  // OpenDemoProject does.
  InitAppState(context.app, home.path().string(), home.path().string(), context.clock.Today());
}

std::string TempHome::operator/(const std::string& relative) const {
  return (path_ / relative).string();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  // Missing parent folders are created, so a test can write deep paths directly.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

std::filesystem::path SourceDir() {
  const char* dir = std::getenv("QC_SOURCE_DIR");
  return dir ? dir : QC_SOURCE_DIR_FALLBACK;
}

std::filesystem::path BuiltAppDir() {
  const char* dir = std::getenv("QC_APP_DIR");
  return dir ? dir : QC_APP_DIR_FALLBACK;
}

}  // namespace qc::test
