// Building page text in place: the pages are long and mostly the same from run to run,
// so their text is appended part by part instead of through the temporaries of "+".
#pragma once

#include <string>
#include <string_view>

namespace qc {

// Appends every part (anything a string_view can be made of) to out, in order.
template <typename... Parts>
void Append(std::string& out, const Parts&... parts) {
  (out.append(std::string_view(parts)), ...);
}

// text without its leading and trailing blanks, as Trim gives it, without a copy.
inline std::string_view TrimmedView(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace qc
