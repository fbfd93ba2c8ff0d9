// The prefix of the calendar's dated page names ("ca" in ca032024.htm): a part of a file
// name, so that every page stays in the pages folder and every server takes its name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qc {

inline constexpr std::size_t kPagePrefixMaxLength = 20;  // characters

// text without what a file name may not hold (path separators, "..", control characters,
// stray bytes and : * ? " < > |), cut to kPagePrefixMaxLength characters.
std::string SafePagePrefix(std::string_view text);

// Whether text is a prefix as SafePagePrefix leaves one.
bool IsSafePagePrefix(std::string_view text);

}  // namespace qc
