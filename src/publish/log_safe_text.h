// Text from a server on its way into the log and the publishing window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qc {

// text with every control character shown as '?', so a server can neither garble nor forge
// log lines; cut to maxLength characters followed by "..." when longer.
std::string LogSafeText(std::string_view text, std::size_t maxLength = std::string_view::npos);

}  // namespace qc
