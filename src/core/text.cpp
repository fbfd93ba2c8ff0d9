/*
 * Byte-level text helpers: trimming, case-blind comparison and search, replacing, number and
 * colour parsing, and escaping of control characters. Case work changes only A to Z, so other
 * bytes compare and pass unchanged. EscapeControlCharacters alone walks the text by UTF-8
 * characters.
 */
#include "core/text.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "core/host.h"
#include "core/utf8_text.h"

namespace qc {

std::string Trim(std::string_view text) {
  // Trim drops spaces only; TrimSpace below also drops tabs, line ends, vertical tabs and form
  // feeds.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string TrimSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return std::string(text.substr(first, last - first + 1));
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::size_t FindNoCase(std::string_view text, std::string_view find, std::size_t from) {
  // An empty search matches at from, as std::string_view::find does, when from lies within the
  // text or at its end.
  if (find.empty()) return from <= text.size() ? from : std::string_view::npos;
  for (std::size_t i = from; i + find.size() <= text.size(); ++i) {
    if (EqualsNoCase(text.substr(i, find.size()), find)) return i;
  }
  return std::string_view::npos;
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        LetterCase letterCase, Host* host) {
  // An empty search would match at every position without moving on, so the text comes back
  // unchanged.
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    const auto hit = letterCase == LetterCase::Sensitive ? text.find(find, pos)
                                                          : FindNoCase(text, find, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(replacement);
    // Matches do not overlap, and the replacement is not searched again: "aaa" with "aa" replaced
    // by "X" gives "Xa".
    pos = hit + find.size();
    if (host) host->Pump();
  }
  out.append(text.substr(pos));
  return out;
}

std::string NumericCharsOnly(std::string_view text) {
  std::string out;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '.' || c == ',') out.push_back(c);
  return out;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A pair read as a hexadecimal number up to its first non-digit; unreadable is 0.
int HexPair(std::string_view pair) {
  int value = 0;
  for (char c : pair) {
    const int d = HexDigit(c);
    // Reading stops at the first non-digit: "1G" gives 1, "G1" gives 0.
    if (d < 0) break;
    value = value * 16 + d;
  }
  return value;
}

}  // namespace

std::int32_t HexToColor(std::string_view text) {
  std::string padded(text);
  // Short texts are padded on the left, and only the first six characters are read. "F" becomes
  // "00000F", blue 15, giving 15 * 65536 = 983040; red is the low byte.
  if (padded.size() < 6) padded.insert(0, 6 - padded.size(), '0');
  const int red = HexPair(std::string_view(padded).substr(0, 2));
  const int green = HexPair(std::string_view(padded).substr(2, 2));
  const int blue = HexPair(std::string_view(padded).substr(4, 2));
  return red + 256 * green + 65536 * blue;
}

std::optional<int> DaysInMonth(int month, int year) {
  switch (month) {
    // Month 0 answers 0 days; a month outside 0 to 12 answers nothing.
    case 0: return 0;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: {
      const bool leap = (year % 400 == 0) || (year % 4 == 0 && year % 100 != 0);
      return leap ? 29 : 28;
    }
    default: return std::nullopt;
  }
}

std::optional<long long> ParseInteger(std::string_view text) {
  const std::string trimmed = TrimSpace(text);
  std::string_view s = trimmed;
  // std::from_chars takes '-' but not '+', so a leading '+' is dropped first; a value out of range
  // or trailing text gives nothing.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  long long value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBoolean(std::string_view text) {
  const std::string word = ToLower(TrimSpace(text));
  if (word == "true") return true;
  if (word == "false") return false;
  // Besides the two words, any integer counts: "0" is false, "-3" is true, "yes" is nothing.
  if (const auto n = ParseInteger(word)) return *n != 0;
  return std::nullopt;
}

std::string EscapeControlCharacters(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  auto escapeBytes = [&](std::string_view bytes) {
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  };
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = Utf8CharBytes(text, pos);
    const std::string_view character = text.substr(pos, length);
    pos += length;
    const auto lead = static_cast<unsigned char>(character[0]);
    const bool c1Control =
        length == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
    // A single byte of 0x80 or above that Utf8CharBytes gives as its own character, and a C1
    // control (U+0080 to U+009F), are written byte by byte as backslash-x and two lower-case hex
    // digits.
    if (c1Control || (length == 1 && lead >= 0x80)) {
      escapeBytes(character);
      continue;
    }
    switch (lead) {
      // The backslash is doubled so that an escape made here cannot be confused with a backslash
      // that was in the text.
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Other C0 controls and DEL are escaped in hex, byte 7 becoming "\x07"; everything else,
        // longer UTF-8 characters included, is copied.
        if (lead < 0x20 || lead == 0x7F) escapeBytes(character);
        else out += character;
    }
  }
  return out;
}

// Reads only a sign, digits and one decimal part, with no exponent: "  -12.5kg" gives -12.5, ".5"
// gives 0.5, "1e3" gives 1, and text with no digit gives 0.
double LeadingNumber(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  std::string number;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) number += text[pos++];
  bool digits = false;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    number += text[pos++];
    digits = true;
  }
  if (pos < text.size() && text[pos] == '.') {
    number += text[pos++];
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      number += text[pos++];
      digits = true;
    }
  }
  if (!digits) return 0;
  // A run of digits too long for a double still reads as a (huge) number.
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace qc
