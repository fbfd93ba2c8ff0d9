// Pieces of markup the three kinds of page share, each exactly as every page writes it.
// Where the pages differ in a detail, the caller chooses the variant. Values they put into
// attributes are escaped here; the calendar's texts between tags are page text as event
// names are (NameAsHtml: escaped, but for what stands between <HTML> and </HTML>).
#pragma once

#include <string>
#include <string_view>

#include "core/dates.h"
#include "project/calendar_preferences.h"

namespace qc {

// The Generator and Copyright META tags; year is four digits.
std::string GeneratorMeta();
std::string CopyrightMeta(OleDay today);
// The Keywords and Description META tags as typed; "" when the preference is empty.
std::string KeywordsMeta(const CalendarPreferences& prefs);
std::string DescriptionMeta(const CalendarPreferences& prefs);
// "<TITLE>" + title + ": " (when there is a title) + text + "</TITLE>"; text is page text.
std::string TitleTag(const CalendarPreferences& prefs, std::string_view text);

// The logo's cell, from the alignment cell to "</TD></TR></TABLE>"; the caller writes
// the table start. altAlways writes the alt attribute even for an empty logo text.
std::string LogoCell(const CalendarPreferences& prefs, bool altAlways);
// The table start daily and scrolling pages put before the logo cell.
std::string IndentedLogoTableStart(std::string_view width);

// The administrator's contact in the footer: more-info text, mailto link and name, each
// on a new line; empty when there is neither a name nor an address. closeLinkOnNewLine puts
// the closing "</a>" on a line of its own.
std::string AdminContact(const CalendarPreferences& prefs, bool closeLinkOnNewLine);

// The footer's right cell content: the credit icon linking to the maker (with the given
// alt text) when ShowCalIcon is set, else a blank cell end.
std::string CreditIcon(std::string_view alt, bool showCalIcon);

// `<a href="{target}" Title="{text}">{text}</a>`: a navigation item in its text form (text,
// a preference's, escaped in the attribute and NameAsHtml between the tags).
std::string NavTextLink(std::string_view target, std::string_view text);
// A navigation item in picture form, on a new line; align is "MIDDLE" or "Middle" as the
// page writes it.
std::string NavPictureLink(std::string_view target, std::string_view picture,
                           std::string_view alt, std::string_view align);
// A previous or next link, on a new line: as text (the next one after "| "), or as
// picture with the text as its alt; imageAttributes, as the page writes them, follow the alt.
std::string StepLink(std::string_view target, std::string_view picture, std::string_view text,
                     bool next, std::string_view imageAttributes);
// The home item: a link to href opened in the run's link target, as text after "| " or as
// the `Go Home` picture; on a new line. Empty when href is.
std::string HomeItem(const CalendarPreferences& prefs, std::string_view href,
                     std::string_view linkTarget, std::string_view goHomePicture,
                     std::string_view align);

// The footer table of daily and scrolling pages: a rule, the administrator's contact and
// the credit icon with creditAlt.
std::string ContactFooter(const CalendarPreferences& prefs, std::string_view creditAlt,
                          bool showCalIcon);

// The go-to-top link of daily and scrolling pages, as text (closed with fontClose) or
// as the `Go Top` picture.
std::string GotoTopLink(const CalendarPreferences& prefs, std::string_view goTopPicture,
                        std::string_view fontClose);

}  // namespace qc
