// Turns a user's description (plain text with optional raw HTML between <HTML> and
// </HTML>) into page text.
#pragma once

#include <string>
#include <string_view>

namespace qc {

class Host;

struct LinkOptions {
  bool makeLinks = false;        // turn e-mail and web addresses into links
  bool spawnNewBrowser = false;  // web links open a new window (Target="_blank")
};

// Plain text is escaped, CR LF becomes "<BR>" CR LF and, with makeLinks, addresses
// become links; <HTML>..</HTML> blocks pass through raw, without those tags. Every segment
// is trimmed and preceded by CR LF, so a non-empty result starts with CR LF; "" for "".
// An <HTML> without a later </HTML> keeps nothing raw: the whole text is formatted as
// plain text. Pumps host (when given) after each replacement and link, so a long text
// keeps the windows responsive.
std::string FormatEventText(std::string_view text, const LinkOptions& options,
                            Host* host = nullptr);

// Whether an <HTML> in text (any letter case) has no </HTML> after it.
bool HasUnclosedHtml(std::string_view text);

// An event's name or time zone, or a text of the calendar's preferences (its title,
// labels, month names), as page text: escaped (no line breaks or links are made), except
// what stands between <HTML> and </HTML>, which is kept raw without those tags. An <HTML>
// without a later </HTML> keeps nothing raw: the whole text is escaped.
std::string NameAsHtml(std::string_view text);

// The linking steps alone, on plain text already escaped and padded with a space at each
// end (the scans rely on that padding). A word holding "://" is no e-mail address; a web
// address that holds another (http://a/?next=ftp://b) is one link.
std::string LinkEmailAddresses(std::string_view text, Host* host = nullptr);
std::string LinkWebAddresses(std::string_view text, bool spawnNewBrowser, Host* host = nullptr);

}  // namespace qc
