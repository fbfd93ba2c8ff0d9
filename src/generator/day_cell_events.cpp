/*
 * Builds the event list inside one month-grid day cell. Up to prefs.DisplayedEvents rows each show
 * a bullet and the event's short name, linked to the event's own URL, to the day's daily page or
 * pop-up, or not at all. When the day has more events, a red "»" entry follows, whose tooltip
 * names the rest. WriteDayCellEvents first writes the day's daily page when the day has events, so
 * the cell's links have a page to reach.
 */
#include "generator/day_cell_events.h"

#include <algorithm>

#include "core/text.h"
#include "generator/daily_page.h"
#include "generator/event_markup.h"
#include "generator/event_text.h"
#include "generator/html_text.h"
#include "generator/page_look.h"

namespace qc {

namespace {

// How many further names the "»" tooltip lists before it only counts the rest.
constexpr std::size_t kTooltipNames = 10;

// The link of a day's daily page; page may carry an "#id" anchor.
std::string DailyPageLink(const GenerationRun& run, OleDay day, const std::string& page,
                          const std::string& title) {
  // Only the pop-up form uses page with its anchor, passing it and the day's mmddyyyy to
  // dispEvent. The whole javascript address is escaped because it sits in an attribute. The plain
  // form always links to the top of the daily page.
  if (run.prefs.PopUpEvents) {
    return "<a href=\"" +
           HtmlEscape("javascript:dispEvent('" + page + "','" + run.MmDdYyyyOf(day) + "')") +
           "\" Title=\"" + HtmlEscape(title) + "\">";
  }
  return "<a href=\"" + HtmlEscape(run.DailyNameOf(day)) + "\" Title=\"" + HtmlEscape(title) +
         "\">";
}

// The time range and time zone join the tooltip only when the link leads to the daily page, not to
// the event's own URL, giving for example "Meeting (<range> <zone>)".
std::string CellTitle(const GenerationRun& run, const EventRow& event, bool linksToUrl) {
  std::string title = Trim(event.FullName);
  if (!linksToUrl && event.UseStartTime) {
    title += " (" + EventTimeRange(run, event);
    if (const std::string zone = Trim(event.TimeZone); !zone.empty()) title += " " + zone;
    title += ")";
  }
  return title;
}

// The link around one listed event's name: its url, its daily page, or none.
std::string EventLink(const GenerationRun& run, OleDay day, const EventRow& event,
                      bool firstOfDay) {
  const std::string url = LinkableUrl(event.URL);
  const std::string title = CellTitle(run, event, !url.empty());
  if (!url.empty()) {
    return "<a href=\"" + HtmlEscape(url) + "\" Title=\"" + HtmlEscape(title) + "\"" +
           (run.prefs.SpawnNewBrowser ? " Target=\"_blank\"" : "") + ">";
  }
  // With neither a URL nor details the name stays unlinked; the caller then writes no closing tag.
  if (!HasDetails(event)) return {};
  // A pop-up opens the day at its top for the first event, at the event's anchor after.
  std::string page = run.DailyNameOf(day);
  if (!firstOfDay) page += "#" + std::to_string(event.EventId);
  return DailyPageLink(run, day, page, title);
}

std::string MoreEventsEntry(const GenerationRun& run, OleDay day,
                            std::span<const EventRow> events, std::size_t shown) {
  const CalendarPreferences& prefs = run.prefs;
  std::string tip = prefs.AdditionalEvents;
  bool details = false;
  // With 15 events and 3 shown, listedEnd is min(15, 13) = 13, so indices 3 to 12 are named and
  // the tip ends with "2 <AdditionalEvents>...".
  const std::size_t listedEnd = std::min(events.size(), shown + kTooltipNames);
  for (std::size_t i = shown; i < listedEnd; ++i) {
    const EventRow& event = events[i];
    tip += "\r\n\r\n" + Trim(event.FullName);
    if (event.UseStartTime) tip += " (" + EventTimeRange(run, event) + ")";
    details = details || HasDetails(event);
  }
  if (events.size() > listedEnd) {
    tip += "\r\n\r\n" + std::to_string(events.size() - listedEnd) + " " +
           prefs.AdditionalEvents + "...";
  }

  std::string entry;
  // The "»" links to the daily page only when one of the named events has details; events past the
  // tenth are not checked.
  if (details) entry += DailyPageLink(run, day, run.DailyNameOf(day), tip);
  entry += "<font face=\"" + FontList(prefs) + "\" size=\"1\" color=\"#FF0000\">\u00BB</font><br>";
  if (details) entry += "</a>";
  // Closes the row that the last shown event left open.
  return entry + "</TD></TR>" + std::string(kNewLine);
}

}  // namespace

std::string DayCellEventsMarkup(const GenerationRun& run, OleDay day,
                                std::span<const EventRow> events) {
  const CalendarPreferences& prefs = run.prefs;
  // A negative `Displayed Events` counts as zero.
  const std::size_t shown = static_cast<std::size_t>(std::max(0, prefs.DisplayedEvents));
  const bool more = events.size() > shown;
  std::string cell = "<TABLE WIDTH=\"100%\" Border=\"0\" CELLPADDING=\"0\" CellSpacing=\"0\">";
  cell += kNewLine;
  for (std::size_t i = 0; i < events.size() && i < shown; ++i) {
    const EventRow& event = events[i];
    const std::string nameFont = "<font face=\"" + FontList(prefs) + "\" color=\"#" +
                                 ColorToHex(NameColour(event, prefs)) + "\" size=\"1\">";
    cell += "<TR><TD>" + nameFont + "&#149;</font>";
    // Only the day's first event links to the page top; the others link to their anchors.
    const std::string link = EventLink(run, day, event, i == 0);
    cell += link + nameFont + NameAsHtml(Trim(event.CalName)) + "</font>";
    if (!link.empty()) cell += "</a>";
    // The last shown row stays open for the "»" entry.
    if (!(more && i + 1 == shown)) cell += "</TD></TR>";
  }
  if (more) cell += MoreEventsEntry(run, day, events, shown);
  cell += kNewLine;
  return cell + "</table>";
}

// Days without events get no daily page, only the empty cell table.
void WriteDayCellEvents(GenerationRun& run, OleDay day, std::span<const EventRow> events,
                        std::string& calendar) {
  if (!events.empty()) WriteDailyPage(run, day, events);
  calendar += DayCellEventsMarkup(run, day, events);
}

// Takes the day's events from run.Occurrences(), in page order.
void WriteDayCellEvents(GenerationRun& run, OleDay day, std::string& calendar) {
  WriteDayCellEvents(run, day, run.Occurrences().On(day), calendar);
}

}  // namespace qc
