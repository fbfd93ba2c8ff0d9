/*
 * Builds two lists of the coming occurrences for readers outside the calendar's pages: an RSS 2.0
 * feed and a small standalone HTML page made for an iframe. Both take their entries from
 * UpcomingOccurrences, their title from UpcomingFeedTitle and their date lines from WhenText, and
 * both pass the finished text to WriteSiteFile. Text reaches the markup only through MarkupText or
 * FeedText. These first make it well-formed UTF-8 without control characters, then escape it.
 */
#include "generator/upcoming.h"

#include <cstdio>
#include <ctime>

#include "core/text.h"
#include "generator/event_markup.h"
#include "generator/generation_run.h"
#include "generator/html_text.h"
#include "generator/icalendar_writer.h"
#include "generator/page_look.h"
#include "generator/plain_text.h"
#include "generator/site_address.h"
#include "generator/site_files.h"
#include "generator/utf8_text.h"
#include "project/calendar_feed.h"

namespace qc {
namespace {

// Text for XML or HTML content: plain, well-formed UTF-8 without control characters, escaped.
std::string MarkupText(std::string_view text) { return HtmlEscape(XmlSafeText(text)); }

// Plain text for a text element of the feed. Readers take a description, and many a title,
// for HTML, so the element holds the text escaped as HTML and then for XML: what a reader
// decodes shows the text and holds no tag.
std::string FeedText(std::string_view text) { return MarkupText(HtmlEscape(text)); }

// "Sunday, March 1, 2026" (or without the year) in the calendar's own month and weekday names.
std::string LongDateText(const CalendarPreferences& prefs, OleDay day, bool withYear) {
  // The weekday and month numbers index the calendar's name tables directly. For example, 1 March
  // 2026 without the year gives "Sunday, March 1" when those tables hold the English names.
  const Ymd ymd = SplitDay(day);
  return PlainText(prefs.WeekdayText[static_cast<std::size_t>(Weekday(day))]) + ", " +
         PlainText(prefs.MonthLong[static_cast<std::size_t>(ymd.month)]) + " " +
         std::to_string(ymd.day) + (withYear ? ", " + std::to_string(ymd.year) : "");
}

// The date, and the times when the event has them. The box leaves out the year: its
// entries are all of the coming days.
std::string WhenText(const GenerationRun& run, const EventRow& e, bool withYear = true) {
  std::string when = LongDateText(run.prefs, e.WhenDate, withYear);
  // The time range is added only when the event uses a start time. The zone is added only then,
  // and only when it is not blank after conversion to plain text.
  if (e.UseStartTime) when += ", " + EventTimeRange(run, e);
  if (const std::string zone = PlainText(e.TimeZone); e.UseStartTime && !zone.empty())
    when += " " + zone;
  return when;
}

std::string IsoStart(const EventRow& e) {
  std::string iso = FormatIsoDate(e.WhenDate);
  // Gives the ISO date, with "T" and the short start time added when a start time is used; the box
  // puts this in its datetime attribute.
  if (e.UseStartTime) iso += "T" + FormatShortTime(e.StartTime);
  return iso;
}

std::string Hex(std::int32_t colour) { return "#" + ColorToHex(colour); }

}  // namespace

std::vector<EventRow> UpcomingOccurrences(GenerationRun& run, std::size_t count) {
  std::vector<EventRow> upcoming;
  // Nothing is listed once today is past the window. Otherwise listing starts at the later of
  // today and the window start, so days before the window never appear.
  if (run.todayDate > run.windowEnd) return upcoming;
  const OleDay from = std::max(run.todayDate, run.windowStart);
  for (const EventRow& e : run.Occurrences().Between(from, run.windowEnd)) {
    // The count is checked before adding, so at most count entries come back. Occurrences on
    // weekdays the calendar hides are skipped and do not count towards count.
    if (upcoming.size() == count) break;
    if (WeekdayShown(run.prefs, Weekday(e.WhenDate))) upcoming.push_back(e);
  }
  return upcoming;
}

std::string UpcomingFeedTitle(const GenerationRun& run) {
  const std::string title = PlainText(run.prefs.Title);
  return title.empty() ? "Upcoming events" : title;
}

std::string Rfc822DateOf(const EventRow& occurrence) {
  // Not strftime's names, which follow the locale: RFC 822's are the English ones, cut to
  // three letters.
  const double time = occurrence.UseStartTime ? occurrence.StartTime : 0;
  const Ymd ymd = SplitDay(occurrence.WhenDate);
  const Hms hms = SplitTime(time);
  const std::time_t moment = LocalMoment(occurrence.WhenDate, time);
  std::tm local{};
  // "+0000" stays when the local moment cannot be computed or converted; %z writes a sign and four
  // digits, which fit the eight bytes with the terminator.
  char zone[8] = "+0000";
  if (moment != static_cast<std::time_t>(-1) && localtime_r(&moment, &local))
    std::strftime(zone, sizeof zone, "%z", &local);
  char buffer[48];
  // %.3s cuts the English names to three letters and the numbers are zero-padded, as in "Sun, 01
  // Mar 2026 19:30:00 +0100"; a whole-day event shows 00:00:00.
  std::snprintf(buffer, sizeof buffer, "%.3s, %02d %.3s %04d %02d:%02d:%02d %s",
                EnglishDayName(Weekday(occurrence.WhenDate)), ymd.day, EnglishMonthName(ymd.month), ymd.year,
                hms.hours, hms.minutes, hms.seconds, zone);
  return buffer;
}

void WriteUpcomingFeed(GenerationRun& run) {
  const std::string token = CalendarUidToken(run.db);
  // The title is escaped once and used for both the channel title and the channel description.
  const std::string title = FeedText(UpcomingFeedTitle(run));
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<rss version=\"2.0\" xmlns:atom=\"http://www.w3.org/2005/Atom\">\n<channel>\n";
  xml += "<title>" + title + "</title>\n";
  xml += "<link>" + MarkupText(SiteAddress(run, run.initialPageName)) + "</link>\n";
  xml += "<description>" + title + "</description>\n";
  if (!run.publicFolder.empty()) {
    xml += "<atom:link href=\"" + MarkupText(SiteAddress(run, run.upcomingFeedName)) +
           "\" rel=\"self\" type=\"application/rss+xml\"/>\n";
  }
  for (const EventRow& e : UpcomingOccurrences(run, kUpcomingFeedItems)) {
    std::string description = WhenText(run, e);
    if (const std::string location = PlainText(e.Location); !location.empty())
      description += ", " + location;
    xml += "<item>\n";
    xml += "<title>" + FeedText(PlainEventName(e)) + "</title>\n";
    xml += "<link>" + MarkupText(SiteAddress(run, run.DailyNameOf(e.WhenDate))) + "</link>\n";
    xml += "<description>" + FeedText(description) + "</description>\n";
    // Joining the event id and the date, as in ".../20260301", gives each occurrence of a
    // recurring event its own guid. isPermaLink is false because the guid is not an address.
    xml += "<guid isPermaLink=\"false\">" +
           MarkupText(EventUid(e.EventId, token) + "/" + FormatDate(e.WhenDate, "yyyymmdd")) +
           "</guid>\n";
    // pubDate carries the occurrence's own start, not the time the feed was generated.
    xml += "<pubDate>" + Rfc822DateOf(e) + "</pubDate>\n";
    xml += "</item>\n";
  }
  xml += "</channel>\n</rss>\n";
  WriteSiteFile(run, run.upcomingFeedName, xml, "upcoming events feed");
}

void WriteUpcomingBox(GenerationRun& run) {
  const CalendarPreferences& p = run.prefs;
  const std::string title = MarkupText(UpcomingFeedTitle(run));
  // The base target _top makes each link open in the whole window instead of inside the frame.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" + title + "</title>\n<base target=\"_top\">\n<style>\n";
  // The style takes the font list and the body, title, date and link colours from the calendar's
  // preferences, with sans-serif as the last fallback.
  html += "body{margin:0;padding:.5em;font-family:" + HtmlEscape(FontList(p)) +
          ",sans-serif;font-size:14px;background:" + Hex(p.BodyBackgroundColor) +
          ";color:" + Hex(p.BodyTextColor) + "}\n";
  html += "h1{font-size:1.15em;margin:0 0 .4em;color:" + Hex(p.CalendarTitleColor) + "}\n";
  html += "ul{list-style:none;margin:0;padding:0}\n";
  html += "li{padding:.35em 0;border-top:1px solid " + Hex(p.DateTextsColor) + "}\n";
  html += ".when{display:block;font-size:.9em;color:" + Hex(p.DateTextsColor) + "}\n";
  html += "a{color:" + Hex(p.BodyLinkColor) + ";font-weight:bold}\n";
  html += "a:visited{color:" + Hex(p.BodyVisitedLinkColor) + "}\n";
  html += "a:focus{outline:2px solid " + Hex(p.BodyActiveLinkColor) + ";outline-offset:1px}\n";
  html += "</style>\n" + DiscoveryLinks(run, run.upcomingBoxName) + "\n</head>\n<body>\n<main>\n";
  html += "<h1>" + title + "</h1>\n";
  const std::vector<EventRow> upcoming = UpcomingOccurrences(run, kUpcomingBoxItems);
  // An empty list still produces a page, with a sentence in place of the list.
  if (upcoming.empty()) {
    html += "<p>No upcoming events.</p>\n";
  } else {
    html += "<ul>\n";
    for (const EventRow& e : upcoming) {
      // The datetime attribute holds the full start while the visible text leaves out the year.
      // The address is only HTML-escaped for the attribute.
      html += "<li><span class=\"when\"><time datetime=\"" + IsoStart(e) + "\">" +
              MarkupText(WhenText(run, e, false)) + "</time></span><a href=\"" +
              HtmlEscape(SiteAddress(run, run.DailyNameOf(e.WhenDate))) + "\">" +
              MarkupText(PlainEventName(e)) + "</a></li>\n";
    }
    html += "</ul>\n";
  }
  html += "</main>\n</body>\n</html>\n";
  WriteSiteFile(run, run.upcomingBoxName, html, "upcoming events box");
}

}  // namespace qc
