#include "search/wildcard_pattern.h"

#include <cstdint>

#include "core/utf8_text.h"

namespace qc {
namespace {

// The code point of the character at pos (a stray byte stands for itself) and its length.
std::uint32_t CodePoint(std::string_view text, std::size_t pos, std::size_t& length) {
  length = Utf8CharBytes(text, pos);
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (length == 1) return lead;
  std::uint32_t cp = lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
  return cp;
}

std::uint32_t Fold(std::uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;  // À..Þ, not ×
  return cp;
}

bool Same(std::uint32_t pattern, std::uint32_t text) { return Fold(pattern) == Fold(text); }

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view text) {
  // Greedy scan with one backtrack point: the last '*' and where it started matching.
  std::size_t p = 0, t = 0;
  std::size_t starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    std::size_t textLength = 0;
    const std::uint32_t tc = CodePoint(text, t, textLength);
    if (p < pattern.size()) {
      std::size_t patternLength = 0;
      const std::uint32_t pc = CodePoint(pattern, p, patternLength);
      if (pc == '*') {
        starP = p += patternLength;
        starT = t;
        continue;
      }
      const bool matches = pc == '?' || (pc == '#' ? tc >= '0' && tc <= '9' : Same(pc, tc));
      if (matches) {
        p += patternLength;
        t += textLength;
        continue;
      }
    }
    if (starP == std::string_view::npos) return false;
    p = starP;
    std::size_t skipped = 0;
    CodePoint(text, starT, skipped);
    t = starT += skipped;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace qc
