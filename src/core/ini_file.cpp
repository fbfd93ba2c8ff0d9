// Stub: being written.
#include "core/ini_file.h"
namespace qc {
std::string ReadIniValue(const std::string&, std::string_view, std::string_view,
                         std::string_view defaultValue) { return std::string(defaultValue); }
bool WriteIniValue(const std::string&, std::string_view, std::string_view, std::string_view) {
  return false;
}
}  // namespace qc
