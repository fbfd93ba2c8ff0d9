// A fresh program folder for one test: QUILLION_HOME points at a new temporary folder and
// its log folder exists; a test's context is pointed at it with UseHome or HomeContext.
#pragma once

#include <filesystem>
#include <string>

#include "core/context.h"

namespace qc::test {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // path() / relative, as a string.
  std::string operator/(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

// Points context at home: its folders, and today's log by context's clock.
void UseHome(CoreContext& context, const TempHome& home);

// The core's state of a program whose folder is home.
class HomeContext : public CoreContext {
 public:
  explicit HomeContext(const TempHome& home) { UseHome(*this, home); }
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);
// The source tree and the built program folder (set by CTest).
std::filesystem::path SourceDir();
std::filesystem::path BuiltAppDir();

}  // namespace qc::test
