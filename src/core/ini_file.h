// INI files with the semantics of the Windows profile functions: sections and keys are
// matched without regard to case, values are returned verbatim (at most 255 characters),
// the file is created on first write and rewritten atomically.
#pragma once

#include <string>
#include <string_view>

namespace qc {

inline constexpr std::size_t kMaxIniValueLength = 255;

// The value of key in section of file, or defaultValue when the file, section or key
// is missing. Cut to 255 characters.
std::string ReadIniValue(const std::string& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue);
// Stores value under key in section, creating the file, section or key as needed.
// Returns false when the file could not be written (callers may ignore it).
bool WriteIniValue(const std::string& file, std::string_view section, std::string_view key,
                   std::string_view value);

}  // namespace qc
