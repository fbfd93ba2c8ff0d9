/*
 * Small helpers that the page writers combine to show one event: whether it has details, its
 * colours, its time range, its links, its copied graphic, and fixed spacer markup.
 * CopyEventGraphic must succeed before EventGraphicBlock is called with the name it returned. The
 * spacer pieces are built once and shared by every caller.
 */
#include "generator/event_markup.h"

#include "core/paths.h"
#include "core/text.h"
#include "generator/file_copy.h"
#include "generator/html_text.h"
#include "generator/page_look.h"
#include "generator/text_append.h"

namespace qc {

bool HasDetails(const EventRow& event) {
  // A graphic, location or description made only of blanks counts as absent, because each is
  // trimmed first.
  return !Trim(event.Graphic).empty() || !Trim(event.Location).empty() ||
         !Trim(event.Description).empty() || event.UseStartTime;
}

std::int32_t NameColour(const EventRow& event, const CalendarPreferences& prefs) {
  // The event's own colour is used only when its default flag is off.
  return event.UseDefaultEventNameColor ? prefs.DefEventNameColor : event.EventNameColor;
}

std::int32_t TextColour(const EventRow& event, const CalendarPreferences& prefs) {
  return event.UseDefaultEventTextColor ? prefs.DefEventTextColor : event.EventTextColor;
}

std::string EventTimeRange(const GenerationRun& run, const EventRow& event) {
  std::string text = run.TimeTextOf(event.StartTime);
  // The end time is appended whenever it is used, whatever its value relative to the start.
  if (event.UseEndTime) Append(text, " - ", run.TimeTextOf(event.EndTime));
  return text;
}

std::string LinkableUrl(std::string_view storedUrl) {
  std::string url = Trim(storedUrl);
  // Trimming first means that surrounding blanks do not stop an otherwise linkable address.
  if (!IsLinkableUrl(url)) url.clear();
  return url;
}

std::optional<std::string> CopyEventGraphic(const GenerationRun& run, const EventRow& event) {
  const std::string source = Trim(event.Graphic);
  const std::string name = GetFileNamePart(source);
  // A source with no file-name part, or a failed copy, gives nothing. The copy keeps the source's
  // letter case, while the returned name is lower-cased.
  if (name.empty() || !CopyIfChanged(source, JoinPath(run.outputFolder, name), run.log)) {
    return std::nullopt;
  }
  return ToLower(name);
}

std::string EventGraphicBlock(const EventRow& event, const std::string& fileName) {
  const std::string url = LinkableUrl(event.GraphicURL);
  const std::string text = HtmlEscape(Trim(event.GraphicText));
  const std::string file = HtmlEscape(fileName);
  std::string block;
  if (!url.empty()) block += std::string(kNewLine) + "<a href=\"" + HtmlEscape(url) + "\">";
  const std::string newLine(kNewLine);
  switch (event.GraphicAlignment) {
    case 0:
    case 1:
      // Alignments 0 and 1 share their markup and differ only in the align value, so the text
      // flows around the picture.
      block += newLine + "<img src=\"" + file + "\" border=\"0\" align=\"" +
               (event.GraphicAlignment == 0 ? "left" : "right") +
               "\" vspace=\"5\" hspace=\"5\" alt=\"" + text + "\">";
      break;
    case 2:
      block += newLine + "<img src=\"" + file + "\" border=\"0\" alt=\"" + text + "\"><BR>";
      break;
    case 3:
      block += newLine + "<BR><img src=\"" + file + "\"  border=\"0\" alt=\"" + text +
               "\"><BR>";
      break;
    // Any other alignment writes no picture; only the optional link tags remain.
    default:
      break;
  }
  if (!url.empty()) block += newLine + "</a>";
  return block;
}

std::string_view EventDetailsGap() {
  // Built on the first call and kept for the rest of the program, so the returned view stays
  // valid.
  static const std::string gap =
      std::string(kNewLine) +
      "<table BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\"><TR><TD HEIGHT=\"6\"><IMG "
      "SRC=\"clear.gif\" WIDTH=\"3\" HEIGHT=\"6\" ALT=\"\"></td></tr></table>";
  return gap;
}

std::string_view DescriptionTableStart() {
  static const std::string start =
      std::string(kNewLine) +
      "<table border=\"0\" width=\"100%\" cellpadding=\"0\" cellspacing=\"0\"><tr><td "
      "width=\"7\"><img src=\"clear.gif\" width=\"7\" height=\"1\" ALT=\"\"></TD><td>";
  return start;
}

}  // namespace qc
