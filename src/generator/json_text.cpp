/*
 * Builds a quoted JSON string from bytes read as UTF-8. Runs of plain printable ASCII are copied
 * at once, and the rest is escaped one character at a time. The constant table decides which bytes
 * are plain, and Utf8CharLength decodes everything above 0x7F.
 */
#include "generator/json_text.h"

#include <cstdint>
#include <cstdio>

#include "generator/utf8_text.h"

namespace qc {
namespace {

void AppendEscape(std::string& out, unsigned code) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
  out += buffer;
}

// ASCII bytes written as they are.
struct PlainAscii {
  bool byte[256] = {};
  constexpr PlainAscii() {
    // Filled at compile time. It is true only for 0x20 through 0x7E, minus the five characters
    // that need escaping.
    for (int c = 0x20; c < 0x7F; ++c) byte[c] = c != '"' && c != '\\' && c != '<' && c != '>' && c != '&';
  }
};
constexpr PlainAscii kPlainAscii;

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (std::size_t i = 0; i < text.size();) {
    // Runs of plain bytes are copied whole: a byte at a time was most of a page's data block.
    std::size_t run = i;
    while (run < text.size() && kPlainAscii.byte[static_cast<unsigned char>(text[run])]) ++run;
    if (run != i) {
      out.append(text, i, run - i);
      i = run;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '<':
        case '>':
        case '&': AppendEscape(out, c); break;
        default:
          if (c < 0x20 || c == 0x7F) AppendEscape(out, c);
          else out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    std::uint32_t code = 0;
    const std::size_t length = Utf8CharLength(text, i, code);
    // A malformed sequence gives length 0. One U+FFFD is written and only that byte is skipped, so
    // decoding resumes at the next byte.
    if (length == 0) {
      AppendEscape(out, 0xFFFD);
      ++i;
    } else if (code == 0x2028 || code == 0x2029) {
      AppendEscape(out, code);
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out + "\"";
}

}  // namespace qc
