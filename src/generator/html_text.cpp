/*
 * Text helpers for generated pages: an HTML escaper that copies each unchanged run in one append,
 * a scheme check for link targets, a colour-to-hex formatter and a case-blind wrapper over
 * ReplaceText.
 */
#include "generator/html_text.h"

#include "core/text.h"

namespace qc {

std::string HtmlEscape(std::string_view text) {
  std::string out;
  // Reserves an eighth more than the input, so a few entities fit without the string growing
  // again.
  out.reserve(text.size() + text.size() / 8);
  std::size_t copied = 0;  // text before this is in out
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char* entity;
    switch (text[at]) {
      case '&': entity = "&amp;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
      case '"': entity = "&quot;"; break;
      default: continue;
    }
    // Flushes the unchanged run since the last entity: for "a<b" this appends "a", then "&lt;",
    // and the append after the loop adds "b".
    out.append(text.substr(copied, at - copied));
    out += entity;
    copied = at + 1;
  }
  out.append(text.substr(copied));
  return out;
}

bool IsLinkableUrl(std::string_view url) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t at = 0;
  while (at < url.size() && static_cast<unsigned char>(url[at]) <= 0x20) ++at;
  std::string scheme;
  for (; at < url.size(); ++at) {
    const char c = url[at];
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (c == ':') break;
    const bool schemeCharacter =
        letter(c) || (!scheme.empty() && (digit(c) || c == '+' || c == '-' || c == '.'));
    if (!schemeCharacter) return true;  // no scheme: relative
    scheme += static_cast<char>(c | 0x20);  // ASCII lower case (digits and signs unchanged)
  }
  // Reaching the end without a colon, or meeting a colon first (":x"), leaves no scheme, so the
  // address counts as relative.
  if (at == url.size() || scheme.empty()) return true;
  return scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "mailto";
}

std::string ColorToHex(std::int32_t color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto value = static_cast<std::uint32_t>(color) & 0xFFFFFFu;
  std::string out;
  // For 0x0000FF (red 255) the first byte gives "FF", then "0000": "FF0000".
  for (int shift = 0; shift < 24; shift += 8) {  // red sits in the lowest byte
    const unsigned byte = (value >> shift) & 0xFFu;
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xFu];
  }
  return out;
}

std::string ReplaceTextNoCase(std::string_view text, std::string_view find,
                              std::string_view replacement, Host* host) {
  return ReplaceText(text, find, replacement, LetterCase::Ignored, host);
}

}  // namespace qc
