// Well-formed UTF-8 for the files whose readers reject anything else (JSON, XML).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qc {

// The length (1 to 4) of the well-formed UTF-8 character at text[at], with its code point
// in code; 0 when the bytes there form none.
std::size_t Utf8CharLength(std::string_view text, std::size_t at, std::uint32_t& code);

// text with every byte that forms no well-formed character replaced by U+FFFD and the
// control characters XML forbids (all of C0 but tab, line feed and carriage return) removed.
std::string XmlSafeText(std::string_view text);

}  // namespace qc
