#include "project/page_prefix.h"

#include "core/utf8_text.h"

namespace qc {
namespace {

// A character (its bytes) that servers or file systems refuse in a file name.
bool Refused(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1)
    return lead < 0x20 || lead >= 0x7F || std::string_view("/\\:*?\"<>|").find(character[0]) !=
                                              std::string_view::npos;
  // The C1 controls, U+0080..U+009F.
  return lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

std::string SafePagePrefix(std::string_view text) {
  std::string kept;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::string_view character = text.substr(pos, Utf8CharBytes(text, pos));
    if (!Refused(character)) kept += character;
    pos += character.size();
  }
  for (std::size_t dots = kept.find(".."); dots != std::string::npos; dots = kept.find(".."))
    kept.erase(dots, 2);
  return std::string(Utf8Prefix(kept, kPagePrefixMaxLength));
}

bool IsSafePagePrefix(std::string_view text) { return SafePagePrefix(text) == text; }

}  // namespace qc
