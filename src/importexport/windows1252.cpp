#include "importexport/windows1252.h"

#include <iconv.h>

#include <cerrno>

#include "core/utf8_text.h"

namespace qc {

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t length = Utf8CharBytes(text, pos);
    if (length == 1 && lead >= 0x80) return false;
    // Utf8CharBytes accepts overlong three- and four-byte forms and surrogates; refuse them.
    if (length == 3) {
      const auto second = static_cast<unsigned char>(text[pos + 1]);
      if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0)) return false;
    } else if (length == 4) {
      const auto second = static_cast<unsigned char>(text[pos + 1]);
      if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) return false;
    }
    pos += length;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Without the converter, the bytes of Latin-1 still map one to one.
    for (const char c : text) {
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x80) {
        out += c;
      } else {
        out += static_cast<char>(0xC0 | (b >> 6));
        out += static_cast<char>(0x80 | (b & 0x3F));
      }
    }
    return out;
  }
  std::size_t pos = 0;
  char buffer[1024];
  while (pos < text.size()) {
    char* in = const_cast<char*>(text.data() + pos);
    std::size_t inLeft = text.size() - pos;
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    pos = text.size() - inLeft;
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += "\xEF\xBF\xBD";  // a byte the code page does not assign
      ++pos;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace qc
