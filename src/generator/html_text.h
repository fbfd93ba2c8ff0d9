// Small text functions for page text: escaping, colours and case-blind replacement.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.h"  // FindNoCase

namespace qc {

class Host;

// "&", "<", ">" and '"' as entities; "&" first, so an existing entity is escaped again
// ("&amp;" becomes "&amp;amp;"). Every attribute value the pages take from the calendar or
// its events passes through it, so a '"' cannot end the attribute early.
std::string HtmlEscape(std::string_view text);

// Whether url may be the target of a link on a public page: an http, https, ftp or mailto
// address, or one without a scheme (a relative address). Anything else, such as
// "javascript:", could run in a visitor's browser. Judged as a browser reads it: blanks and
// control characters before it and tabs or line breaks inside it do not count.
bool IsLinkableUrl(std::string_view url);

// A colour value (red + 256*green + 65536*blue) as six upper-case hex digits "RRGGBB".
// Only the low 24 bits count.
std::string ColorToHex(std::int32_t color);

// Replaces every occurrence of find, matched without regard to ASCII letter case, left to
// right; an inserted replacement is never searched again. An empty find changes nothing.
// Pumps host (when given) after each match, as ReplaceText does.
std::string ReplaceTextNoCase(std::string_view text, std::string_view find,
                              std::string_view replacement, Host* host = nullptr);

}  // namespace qc
