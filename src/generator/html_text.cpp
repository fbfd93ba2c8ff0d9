#include "generator/html_text.h"

#include "core/host.h"

namespace qc {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ColorToHex(std::int32_t color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto value = static_cast<std::uint32_t>(color) & 0xFFFFFFu;
  std::string out;
  for (int shift = 0; shift < 24; shift += 8) {  // red sits in the lowest byte
    const unsigned byte = (value >> shift) & 0xFFu;
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xFu];
  }
  return out;
}

std::size_t FindNoCase(std::string_view text, std::string_view find, std::size_t from) {
  if (find.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (text.size() < find.size()) return std::string_view::npos;
  for (std::size_t i = from; i + find.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < find.size() && LowerAscii(text[i + k]) == LowerAscii(find[k])) ++k;
    if (k == find.size()) return i;
  }
  return std::string_view::npos;
}

std::string ReplaceTextNoCase(std::string_view text, std::string_view find,
                              std::string_view replacement) {
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    const auto hit = FindNoCase(text, find, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(replacement);
    pos = hit + find.size();
    CurrentHost().Pump();
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace qc
