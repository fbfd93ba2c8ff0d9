/*
 * Decodes single UTF-8 characters strictly and uses that to clean text for XML. Each byte that
 * forms no character becomes U+FFFD on its own. C0 controls other than tab, line feed and carriage
 * return are dropped.
 */
#include "generator/utf8_text.h"

namespace qc {

std::size_t Utf8CharLength(std::string_view text, std::size_t at, std::uint32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // text[at] is read without a check, so at must be below text.size().
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length = 0;
  std::uint32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, min = 0x80, code = lead & 0x1Fu;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, min = 0x800, code = lead & 0x0Fu;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, min = 0x10000, code = lead & 0x07u;
  else return 0;
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3Fu);
  }
  // This rejects overlong forms such as E0 80 80 (code 0, below 0x800), surrogates, and anything
  // past U+10FFFF.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

std::string XmlSafeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t code = 0;
    const std::size_t length = Utf8CharLength(text, i, code);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (code >= 0x20 || code == '\t' || code == '\n' || code == '\r') out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace qc
