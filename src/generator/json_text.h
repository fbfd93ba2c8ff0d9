// Text as a JSON string that is safe inside an HTML <script> block.
#pragma once

#include <string>
#include <string_view>

namespace qc {

// text between double quotes, with '"', '\' and control characters escaped and '<', '>'
// and '&' written as \u escapes (so "</script>" cannot end the block), as can U+2028 and
// U+2029. Bytes that form no well-formed UTF-8 character become U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace qc
