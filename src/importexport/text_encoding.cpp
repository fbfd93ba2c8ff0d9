/*
 * Checks and decodes byte text as UTF-8. The lead-byte and second-byte tests decide how long a
 * well-formed sequence is, and WellFormedUtf8Length applies them at one position. Utf8Tally counts
 * well-formed multi-byte characters and stray bytes over text that arrives in pieces, keeping a
 * sequence cut off at a piece's end in pending_ until the next Add or Finish. DecodeText copies
 * well-formed characters and replaces each stray byte with U+FFFD, or passes Windows-1252 text to
 * its own converter.
 */
#include "importexport/text_encoding.h"

#include "importexport/windows1252.h"

namespace qc {
namespace {

// The UTF-8 bytes of U+FFFD, the replacement character that DecodeText writes once for each stray
// byte.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length a lead byte announces; 0 for a byte no character starts with.
std::size_t AnnouncedLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms; bytes from
  // 0xF5 up would encode values past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The second byte's range that keeps a sequence short of overlong forms and surrogates.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  if (!IsContinuation(second)) return false;
  // E0 below A0 would be an overlong three-byte form, ED from A0 up a surrogate, F0 below 90 an
  // overlong four-byte form, and F4 from 90 up a value past U+10FFFF.
  if (lead == 0xE0) return second >= 0xA0;
  if (lead == 0xED) return second < 0xA0;
  if (lead == 0xF0) return second >= 0x90;
  if (lead == 0xF4) return second < 0x90;
  return true;
}

// Whether the bytes from pos to the end could still begin a well-formed character.
bool CutOffSequence(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t length = AnnouncedLength(lead);
  // Only a multi-byte lead whose sequence runs past the end qualifies. For example, text ending in
  // E2 82 has length 3 with one byte missing, so the bytes present are checked.
  if (length < 2 || pos + length <= text.size()) return false;
  for (std::size_t i = pos + 1; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (i == pos + 1 ? !SecondByteFits(lead, b) : !IsContinuation(b)) return false;
  }
  return true;
}

}  // namespace

std::size_t WellFormedUtf8Length(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t length = AnnouncedLength(lead);
  // An ASCII byte is 1, while an invalid lead or a sequence running past the end is 0. pos must be
  // below text.size().
  if (length <= 1 || pos + length > text.size()) return length == 1 ? 1 : 0;
  if (!SecondByteFits(lead, static_cast<unsigned char>(text[pos + 1]))) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 0;
  return length;
}

void Utf8Tally::Scan(std::string_view text, bool last) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    // Leftover bytes are held back for the next piece, so a character split between two pieces
    // counts once as multi-byte instead of as stray bytes.
    if (!last && CutOffSequence(text, pos)) {
      pending_.assign(text.substr(pos));
      return;
    }
    const std::size_t length = WellFormedUtf8Length(text, pos);
    if (length == 0) {
      ++stray_;
      ++pos;
    } else {
      ++multiByte_;
      pos += length;
    }
  }
  // Reached only after the whole text is counted, so nothing is left pending.
  pending_.clear();
}

void Utf8Tally::Add(std::string_view piece) {
  if (pending_.empty()) {
    Scan(piece, false);
    return;
  }
  // At most three bytes were cut off: joining them to the piece keeps the count linear.
  const std::string joined = pending_ + std::string(piece);
  Scan(joined, false);
}

void Utf8Tally::Finish() {
  if (!pending_.empty()) {
    const std::string rest = std::move(pending_);
    // A moved-from string is not guaranteed to be empty, and Scan must begin with nothing pending.
    pending_.clear();
    // With last set, the leftover is counted byte by byte. E2 82 at the end gives two stray bytes,
    // because neither starts a complete sequence.
    Scan(rest, true);
  }
}

std::string DecodeText(std::string_view text, TextEncoding encoding, std::size_t* replaced) {
  if (encoding == TextEncoding::Windows1252) return Windows1252ToUtf8(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Each bad byte is replaced on its own and decoding resumes at the next byte, so E2 82
    // followed by "A" becomes two U+FFFD and then "A".
    const std::size_t length = WellFormedUtf8Length(text, pos);
    if (length == 0) {
      out.append(kReplacement);
      if (replaced) ++*replaced;
      ++pos;
    } else {
      out.append(text.substr(pos, length));
      pos += length;
    }
  }
  return out;
}

}  // namespace qc
