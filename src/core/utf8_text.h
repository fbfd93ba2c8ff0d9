// Character counting for texts that are UTF-8 on this platform but may hold stray bytes
// (scrambled paths, files of the earlier product). Limits given "in characters" cut here,
// so a cut never splits a multi-byte character.
#pragma once

#include <cstddef>
#include <string_view>

namespace qc {

// Bytes taken by the character starting at text[pos]: a well-formed UTF-8 sequence counts
// as one character, any other byte as one character of its own.
inline std::size_t Utf8CharBytes(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 1 || pos + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

inline std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += Utf8CharBytes(text, pos)) ++count;
  return count;
}

// Byte offset of character number `chars` (0-based); text.size() when the text is shorter.
inline std::size_t Utf8Offset(std::string_view text, std::size_t chars) {
  std::size_t pos = 0;
  for (; chars > 0 && pos < text.size(); --chars) pos += Utf8CharBytes(text, pos);
  return pos;
}

// The first `chars` characters of text.
inline std::string_view Utf8Prefix(std::string_view text, std::size_t chars) {
  return text.substr(0, Utf8Offset(text, chars));
}

}  // namespace qc
