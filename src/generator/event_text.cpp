#include "generator/event_text.h"

#include <vector>

#include "core/host.h"
#include "core/text.h"
#include "generator/html_text.h"

namespace qc {

namespace {

constexpr std::string_view kHtmlOpen = "<html>";
constexpr std::string_view kHtmlClose = "</html>";

bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

struct Segment {
  std::string_view text;
  bool html;
};

// The first tag (any letter case) at or after from; npos when none. Looks only where a
// '<' stands, which keeps long plain descriptions cheap.
std::size_t FindTag(std::string_view text, std::string_view tag, std::size_t from) {
  for (auto at = text.find('<', from); at != std::string_view::npos; at = text.find('<', at + 1)) {
    if (EqualsNoCase(text.substr(at, tag.size()), tag)) return at;
  }
  return std::string_view::npos;
}

// An <HTML> without a closing tag after it makes the whole text one plain segment: the text
// is not markup its owner wrote (a text from outside may hold any tags).
std::vector<Segment> SplitSegments(std::string_view text) {
  if (HasUnclosedHtml(text)) return {{text, false}};
  std::vector<Segment> segments;
  std::size_t pos = 0;
  for (;;) {
    const auto open = FindTag(text, kHtmlOpen, pos);
    if (open == std::string_view::npos) break;
    const auto close = FindTag(text, kHtmlClose, open + kHtmlOpen.size());
    if (open > pos) segments.push_back({text.substr(pos, open - pos), false});
    const auto end = close + kHtmlClose.size();
    segments.push_back({text.substr(open, end - open), true});
    pos = end;
  }
  if (pos < text.size()) segments.push_back({text.substr(pos), false});
  return segments;
}

std::string WithoutHtmlTags(std::string_view text, Host* host) {
  return ReplaceTextNoCase(ReplaceTextNoCase(text, kHtmlOpen, "", host), kHtmlClose, "", host);
}

std::string FormatPlainSegment(std::string_view segment, const LinkOptions& options, Host* host) {
  std::string padded = "  ";
  padded.append(segment);
  padded.append("  ");
  std::string out =
      ReplaceText(HtmlEscape(padded), "\r\n", "<BR>\r\n", LetterCase::Sensitive, host);
  if (options.makeLinks) {
    out = LinkEmailAddresses(out, host);
    out = LinkWebAddresses(out, options.spawnNewBrowser, host);
  }
  return out;
}

// The start of the first web address (its scheme http://, https:// or ftp://, any letter
// case) at or after from; npos when none. Looks only where a "://" stands.
std::size_t FindWebAddress(std::string_view text, std::size_t from) {
  static constexpr std::string_view kSchemes[] = {"https", "http", "ftp"};
  for (auto sep = text.find("://", from); sep != std::string_view::npos;
       sep = text.find("://", sep + 1)) {
    for (const std::string_view name : kSchemes) {
      if (sep < from + name.size()) continue;
      if (EqualsNoCase(text.substr(sep - name.size(), name.size()), name)) return sep - name.size();
    }
  }
  return std::string_view::npos;
}

std::size_t FindAnyOf(std::string_view text, std::string_view set, std::size_t from) {
  const auto hit = text.find_first_of(set, from);
  return hit == std::string_view::npos ? text.size() : hit;
}

}  // namespace

bool HasUnclosedHtml(std::string_view text) {
  for (std::size_t pos = 0;;) {
    const auto open = FindTag(text, kHtmlOpen, pos);
    if (open == std::string_view::npos) return false;
    const auto close = FindTag(text, kHtmlClose, open + kHtmlOpen.size());
    if (close == std::string_view::npos) return true;
    pos = close + kHtmlClose.size();
  }
}

std::string LinkEmailAddresses(std::string_view input, Host* host) {
  std::string text(input);
  auto at = text.find('@');
  while (at != std::string::npos) {
    const auto left = text.find_last_of(" >\n", at);
    std::size_t start = left == std::string::npos ? 0 : left + 1;
    std::size_t end = FindAnyOf(text, " <\r", at + 1);
    const std::size_t examinedEnd = end;
    if (IsOneOf(text[end - 1], "\".!?'),")) --end;
    if (IsOneOf(text[start], "\"'(-")) ++start;
    // A web address with an "@" in it (a profile path, a login) is linked as a web address.
    const bool webAddress =
        std::string_view(text).substr(start, end - start).find("://") != std::string_view::npos;
    if (start == at || end == at + 1 || webAddress) {
      at = text.find('@', examinedEnd);
      continue;
    }
    const std::string address = text.substr(start, end - start);
    const std::string link = "<a href=\"mailto:" + address + "\">" + address + "</a>";
    text.replace(start, end - start, link);
    if (host) host->Pump();
    at = text.find('@', start + link.size());
  }
  return text;
}

std::string LinkWebAddresses(std::string_view input, bool spawnNewBrowser, Host* host) {
  std::string text(input);
  // One scan for all schemes, left to right: an address found inside another address
  // (a redirect target) belongs to the outer link.
  auto start = FindWebAddress(text, 0);
  while (start != std::string::npos) {
    std::size_t end = FindAnyOf(text, " <\r", start);
    if (IsOneOf(text[end - 1], ")\"'.!?,")) --end;
    const std::string url = text.substr(start, end - start);
    const std::string link = "<a href=\"" + url + "\"" +
                             (spawnNewBrowser ? " Target=\"_blank\"" : "") + ">" + url + "</a>";
    text.replace(start, end - start, link);
    if (host) host->Pump();
    start = FindWebAddress(text, start + link.size());
  }
  return text;
}

std::string NameAsHtml(std::string_view text) {
  std::string result;
  for (const Segment& segment : SplitSegments(text))
    result += segment.html ? WithoutHtmlTags(segment.text, nullptr) : HtmlEscape(segment.text);
  return result;
}

std::string FormatEventText(std::string_view text, const LinkOptions& options, Host* host) {
  if (text.empty()) return {};
  std::string result;
  for (const Segment& segment : SplitSegments(text)) {
    result += "\r\n";
    // Escaping leaves no tag in plain text, so only raw blocks lose their html tags (a
    // raw block starts and ends with one, so it has no blanks to trim).
    if (segment.html) {
      result += WithoutHtmlTags(segment.text, host);
    } else {
      result += Trim(FormatPlainSegment(segment.text, options, host));
    }
  }
  return result;
}

}  // namespace qc
