#include "importexport/windows1252.h"

#include <iconv.h>

#include <array>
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

namespace {

// The UTF-8 form of each byte from 0x80 up, asked of iconv once: a file of many short
// values then costs no converter per value.
const std::array<std::string, 128>& HighBytes() {
  static const std::array<std::string, 128> table = [] {
    std::array<std::string, 128> bytes;
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    for (int b = 0x80; b <= 0xFF; ++b) {
      std::string& out = bytes[static_cast<std::size_t>(b - 0x80)];
      if (cd == reinterpret_cast<iconv_t>(-1)) {
        // Without the converter, the bytes of Latin-1 still map one to one.
        out = {static_cast<char>(0xC0 | (b >> 6)), static_cast<char>(0x80 | (b & 0x3F))};
        continue;
      }
      char in[1] = {static_cast<char>(b)};
      char buffer[8];
      char* inPtr = in;
      std::size_t inLeft = 1;
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        out = "\xEF\xBF\xBD";  // a byte the code page does not assign
      } else {
        out.assign(buffer, static_cast<std::size_t>(outPtr - buffer));
      }
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    return bytes;
  }();
  return table;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view text) {
  const auto& high = HighBytes();
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) out += c;
    else out += high[b - 0x80];
  }
  return out;
}

}  // namespace qc
