/*
 * Builds the shared markup pieces as strings from the preferences; callers concatenate them into
 * the page texts. No function keeps state between calls. Attribute values go through HtmlEscape
 * and visible texts through NameAsHtml, and most pieces start with kNewLine. ContactFooter
 * composes AdminContact and CreditIcon, so changing either changes every footer.
 */
#include "generator/page_fragments.h"

#include "core/user_settings.h"
#include "generator/event_text.h"
#include "generator/html_text.h"
#include "generator/page_look.h"

namespace qc {

// Built only from fixed text and kMakerAddress, so every page gets the same tag.
std::string GeneratorMeta() {
  return std::string(
             "<META NAME=\"Generator\" CONTENT=\"Orvane Quillion Creator - Web Calendar and "
             "HTML Calendar Software - ") +
         kMakerAddress + "\">";
}

std::string CopyrightMeta(OleDay today) {
  return "<META NAME=\"Copyright\" CONTENT=\"" + YearText(today) + " " + kMakerCompany + "\">";
}

std::string KeywordsMeta(const CalendarPreferences& prefs) {
  // An empty preference yields "", so callers append the result without checking and no empty META
  // tag is written.
  if (prefs.MetaKeywords.empty()) return {};
  return "<META NAME=\"Keywords\" CONTENT=\"" + HtmlEscape(prefs.MetaKeywords) + "\">";
}

std::string DescriptionMeta(const CalendarPreferences& prefs) {
  if (prefs.MetaDescription.empty()) return {};
  return "<META NAME=\"Description\" CONTENT=\"" + HtmlEscape(prefs.MetaDescription) + "\">";
}

std::string TitleTag(const CalendarPreferences& prefs, std::string_view text) {
  std::string tag = "<TITLE>";
  // A title of "Club" with text "March 2024" gives <TITLE>Club: March 2024</TITLE>; without a
  // title only the text appears.
  if (!prefs.Title.empty()) tag += NameAsHtml(prefs.Title) + ": ";
  tag += text;
  return tag + "</TITLE>";
}

std::string LogoCell(const CalendarPreferences& prefs, bool altAlways) {
  std::string cell;
  // Alignment values 0, 1 and 2 open the cell left, center or right.
  switch (prefs.CalendarLogoAlignment) {
    case 0: cell += "<TD align=\"left\">"; break;
    case 1: cell += "<TD align=\"center\">"; break;
    case 2: cell += "<TD align=\"right\">"; break;
    default: break;
  }
  // One flag both opens the anchor here and closes it after the image, so the tags always pair.
  const bool linked = !prefs.CalendarLogoURL.empty();
  if (linked) cell += "<a href=\"" + HtmlEscape(prefs.CalendarLogoURL) + "\">";
  // The stored logo path is reduced to its lower-cased file name, matching the graphics copied
  // into the output folder.
  cell += "<img src=\"" + HtmlEscape(PageFileName(prefs.CalendarLogo)) + "\"";
  // With altAlways and an empty logo text, the result is alt="".
  if (altAlways || !prefs.CalendarLogoText.empty()) {
    cell += " alt=\"" + HtmlEscape(prefs.CalendarLogoText) + "\"";
  }
  cell += " border=\"0\">";
  if (linked) cell += "</A>";
  return cell + "</TD></TR></TABLE>";
}

// The 35-pixel clear.gif spacer cell indents the logo cell that follows.
std::string IndentedLogoTableStart(std::string_view width) {
  return "<TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" WIDTH=\"" + HtmlEscape(width) +
         "\"><TR><TD VALIGN=\"TOP\" WIDTH=\"35\"><IMG SRC=\"clear.gif\" WIDTH=\"35\" "
         "HEIGHT=\"1\" ALT=\"\"></TD>";
}

std::string AdminContact(const CalendarPreferences& prefs, bool closeLinkOnNewLine) {
  // The more-information text only leads up to a name or an address.
  if (prefs.AdminName.empty() && prefs.AdminEmail.empty()) return {};
  std::string text;
  // With MoreInfoText, an address and a name, the result is: new line, the text and a space; new
  // line, the mailto opening; new line, the name and a space; then </a>.
  if (!prefs.MoreInfoText.empty())
    text += std::string(kNewLine) + NameAsHtml(prefs.MoreInfoText) + " ";
  const bool mail = !prefs.AdminEmail.empty();
  if (mail) {
    text += std::string(kNewLine) + "<a href=\"mailto:" + HtmlEscape(prefs.AdminEmail) + "\">";
  }
  if (!prefs.AdminName.empty()) text += std::string(kNewLine) + NameAsHtml(prefs.AdminName) + " ";
  // </a> is written only when the mailto anchor was opened above.
  if (mail) text += closeLinkOnNewLine ? std::string(kNewLine) + "</a>" : std::string("</a>");
  return text;
}

std::string CreditIcon(std::string_view alt, bool showCalIcon) {
  // Without the icon the cell still gets &nbsp; before closing, so it is not empty.
  if (!showCalIcon) return std::string(kNewLine) + "&nbsp;</td>";
  // The credit link opens in a new window through Target="_blank".
  return std::string(kNewLine) + "<a href=\"" + kMakerAddress +
         "\" Target=\"_blank\"><img src=\"clogo.gif\" BORDER=\"0\" alt=\"" + std::string(alt) +
         "\" align=\"right\"></a></td>";
}

std::string NavTextLink(std::string_view target, std::string_view text) {
  // text appears twice: escaped in the Title attribute and as NameAsHtml between the tags.
  return "<a href=\"" + HtmlEscape(target) + "\" Title=\"" + HtmlEscape(text) + "\">" +
         NameAsHtml(text) + "</a>";
}

std::string NavPictureLink(std::string_view target, std::string_view picture,
                           std::string_view alt, std::string_view align) {
  return std::string(kNewLine) + "<a href=\"" + HtmlEscape(target) + "\"><IMG SRC=\"" +
         HtmlEscape(picture) + "\" BORDER=\"0\" ALT=\"" + HtmlEscape(alt) + "\" ALIGN=\"" +
         std::string(align) + "\"></a>";
}

std::string StepLink(std::string_view target, std::string_view picture, std::string_view text,
                     bool next, std::string_view imageAttributes) {
  // In text form only the next link gets "| ", so a previous link followed by a next link reads
  // with one bar between them.
  if (picture.empty()) return std::string(kNewLine) + (next ? "| " : "") + NavTextLink(target, text);
  // imageAttributes are appended unchanged after the alt attribute, so the caller supplies their
  // leading space.
  return std::string(kNewLine) + "<a href=\"" + HtmlEscape(target) + "\"><img src=\"" +
         HtmlEscape(picture) + "\" alt=\"" + HtmlEscape(text) + "\"" + std::string(imageAttributes) +
         "></a>";
}

std::string HomeItem(const CalendarPreferences& prefs, std::string_view href,
                     std::string_view linkTarget, std::string_view goHomePicture,
                     std::string_view align) {
  if (href.empty()) return {};  // no page to return to
  // The anchor is left open without '>', so each form adds its own attributes before closing it.
  const std::string link =
      "<a href=\"" + HtmlEscape(href) + "\" Target=\"" + std::string(linkTarget) + "\"";
  // In text form ExitText serves as both the Title and the visible label.
  if (goHomePicture.empty()) {
    return std::string(kNewLine) + "| " + link + " Title=\"" + HtmlEscape(prefs.ExitText) +
           "\">" + NameAsHtml(prefs.ExitText) + "</a>";
  }
  return std::string(kNewLine) + link + "><IMG SRC=\"" + HtmlEscape(goHomePicture) +
         "\" BORDER=\"0\" ALT=\"" + HtmlEscape(prefs.ExitText) + "\" ALIGN=\"" +
         std::string(align) + "\"></a>";
}

std::string ContactFooter(const CalendarPreferences& prefs, std::string_view creditAlt,
                          bool showCalIcon) {
  const std::string nl(kNewLine);
  // The footer is a full-width table: an HR row spanning both columns, then a left half-width cell
  // with the contact and a right one with the icon.
  std::string text = nl +
                     "<TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" WIDTH=\"100%\"><TR>"
                     "<TD COLSPAN=\"2\"><HR></TD></TR>";
  text += nl + "<TR><td align=\"left\" valign=\"top\" width=\"50%\">";
  text += nl + "<font size=\"1\" face=\"" + FontList(prefs) + "\">";
  // true puts the closing </a> on a line of its own.
  text += AdminContact(prefs, true);
  text += nl + "</font></TD>";
  text += nl + "<td align=\"right\" valign=\"top\" width=\"50%\">";
  text += CreditIcon(creditAlt, showCalIcon);
  text += nl + "</tr></TABLE>";
  // This closes one more cell and table than the footer opens, ending a table that the page opened
  // before the footer.
  return text + nl + "</td></tr></TABLE>";
}

std::string GotoTopLink(const CalendarPreferences& prefs, std::string_view goTopPicture,
                        std::string_view fontClose) {
  // The text form opens a size-2 FONT here and leaves its closing to fontClose from the caller.
  if (goTopPicture.empty()) {
    return std::string(kNewLine) + "<FONT FACE=\"" + FontList(prefs) +
           "\" Size=\"2\"><a href=\"#TOP\">" + NameAsHtml(prefs.GotoTopText) + "</a>" +
           std::string(fontClose);
  }
  return std::string(kNewLine) + "<a href=\"#TOP\"><img src=\"" + HtmlEscape(goTopPicture) +
         "\" BORDER=\"0\" alt=\"" + HtmlEscape(prefs.GotoTopText) + "\"></a>";
}

}  // namespace qc
