/*
 * Turns a user's text into plain text with no markup. PlainText finds each <HTML>..</HTML> block
 * without regard to case, strips that block's tags through AppendMarkupText and keeps the text
 * between blocks as typed. DecodeReference and AppendUtf8 turn character references inside a block
 * into UTF-8. CollapseBlanks then joins all the words with single blanks.
 */
#include "generator/plain_text.h"

#include <cstdint>

#include "core/text.h"
#include "generator/event_text.h"

namespace qc {
namespace {

constexpr std::string_view kOpen = "<html>";
constexpr std::string_view kClose = "</html>";

// Code points that UTF-8 cannot carry, and 0, become U+FFFD. For example, 0xE9 takes the two-byte
// branch and gives 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The character reference starting at text[at] ('&'), appended to out; the length read,
// or 0 when it is none this knows.
std::size_t DecodeReference(std::string_view text, std::size_t at, std::string& out) {
  // The first ';' after the '&' closes the reference, and it must come within 10 bytes of it.
  // Names are lowercased, so "&AMP;" and "&#X41;" are both recognised.
  const std::size_t end = text.find(';', at);
  if (end == std::string_view::npos || end - at > 10) return 0;
  const std::string name = ToLower(text.substr(at + 1, end - at - 1));
  static const std::pair<std::string_view, std::uint32_t> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
  for (const auto& [known, code] : kNamed) {
    if (name == known) {
      AppendUtf8(out, code);
      return end - at + 1;
    }
  }
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x';
  const std::string digits = name.substr(hex ? 2 : 1);
  // Seven digits at most keeps code inside 32 bits in both bases. Values above 0x10FFFF still
  // reach AppendUtf8, which replaces them.
  if (digits.empty() || digits.size() > 7) return 0;
  std::uint32_t code = 0;
  for (const char c : digits) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (hex && c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (value < 0) return 0;
    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
  }
  // For example, "&#65;" gives name "#65" and code 65, so 'A' is appended and 5 bytes are used.
  AppendUtf8(out, code);
  return end - at + 1;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Markup without its tags, references decoded; a '<' that opens no tag stays.
void AppendMarkupText(std::string_view markup, std::string& out) {
  for (std::size_t i = 0; i < markup.size();) {
    const char c = markup[i];
    // Only '<' followed by a letter, '/' or '!' starts a tag, so "a < b" keeps its '<'. A tag with
    // no later '>' drops the rest of the markup.
    if (c == '<' && i + 1 < markup.size() &&
        (IsAsciiLetter(markup[i + 1]) || markup[i + 1] == '/' || markup[i + 1] == '!')) {
      const std::size_t close = markup.find('>', i);
      if (close == std::string_view::npos) break;
      out += ' ';  // a tag such as <br> or </p> separates words
      i = close + 1;
      continue;
    }
    if (c == '&') {
      if (const std::size_t used = DecodeReference(markup, i, out)) {
        i += used;
        continue;
      }
    }
    out += c;
    ++i;
  }
}

// These are the bytes counted as white space, so a run of them is a word break.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The words of text joined by single blanks.
std::string CollapseBlanks(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  // Blanks are never appended before the first word or after the last, so the result comes out
  // trimmed. For example, "  a \n b " gives "a b".
  for (std::size_t i = 0; i < text.size();) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    if (!plain.empty()) plain += ' ';
    plain.append(text, i, end - i);
    i = end;
  }
  return plain;
}

}  // namespace

std::string PlainText(std::string_view text) {
  // Without a '<' there is no markup to take out; unclosed, the text is not markup its owner
  // wrote: all of it is text, as typed.
  if (text.find('<') == std::string_view::npos || HasUnclosedHtml(text))
    return CollapseBlanks(text);
  // Offsets found in lower are used to cut text. This needs ToLower to keep each byte at its
  // place.
  const std::string lower = ToLower(text);
  std::string joined;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = lower.find(kOpen, at);
    if (open == std::string::npos) {
      joined += text.substr(at);
      break;
    }
    const std::size_t close = lower.find(kClose, open + kOpen.size());
    joined += text.substr(at, open - at);
    // The blanks around each block keep its words apart from the text beside it.
    // "Meet<HTML><b>Bob</b></HTML>now" gives "Meet Bob now".
    joined += ' ';
    AppendMarkupText(text.substr(open + kOpen.size(), close - open - kOpen.size()), joined);
    joined += ' ';
    at = close + kClose.size();
  }
  return CollapseBlanks(joined);
}

std::string PlainEventName(const EventRow& event) {
  // A full name that is empty or only blanks falls back to CalName.
  return PlainText(Trim(event.FullName).empty() ? event.CalName : event.FullName);
}

}  // namespace qc
