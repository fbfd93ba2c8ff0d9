/*
 * Builds and writes a month's scrolling page. WriteScrollingPage checks for a cancelled run and
 * compares the month's fingerprint. Only when the page needs building does it call
 * BuildScrollingPage, merge the marker texts into the scrolling skeleton and hand the page to
 * run.WritePage. BuildScrollingPage assembles the head, the body start, the optional logo and the
 * calendar text. The calendar text is Heading, then Navigation, then AppendEvents (AppendEvent per
 * event), then Footer, all sharing the GenerationRun's preferences, settings, log and names.
 */
#include "generator/scrolling_page.h"

#include <algorithm>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/text.h"
#include "core/user_settings.h"
#include "core/utf8_text.h"
#include "generator/event_markup.h"
#include "generator/event_text.h"
#include "generator/html_text.h"
#include "generator/icalendar_feed.h"
#include "generator/month_navigation.h"
#include "generator/page_cancel.h"
#include "generator/page_fragments.h"
#include "generator/file_inputs.h"
#include "generator/page_look.h"
#include "generator/site_address.h"
#include "generator/text_append.h"

namespace qc {

namespace {

// A std::string copy of kNewLine, so that + can join it with literals and other strings.
const std::string kNl(kNewLine);

// Each META line is preceded by a line break. Keywords and description appear only when their
// preferences give non-empty text, and the title with the month's long label comes last.
std::string HeadText(const CalendarPreferences& prefs, OleDay month, OleDay today) {
  std::string head = kNl + GeneratorMeta() + kNl + CopyrightMeta(today);
  if (const std::string keywords = KeywordsMeta(prefs); !keywords.empty()) head += kNl + keywords;
  if (const std::string description = DescriptionMeta(prefs); !description.empty()) {
    head += kNl + description;
  }
  return head + kNl + TitleTag(prefs, LongMonthLabel(prefs, month));
}

// Opens the page table with a 35-pixel spacer cell spanning three rows, then an inner table whose
// first cell holds the title and the month. Navigation adds that inner table's second cell and
// closes it.
std::string Heading(const GenerationRun& run, OleDay month, const std::string& width) {
  const CalendarPreferences& prefs = run.prefs;
  const std::string& face = FontList(prefs);
  std::string text = kNl + "<TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"2\" WIDTH=\"" +
                     HtmlEscape(width) + "\">";
  text += kNl + "<TR><TD VALIGN=\"TOP\" WIDTH=\"35\" ROWSPAN=\"3\"><IMG SRC=\"clear.gif\" "
                "WIDTH=\"35\" HEIGHT=\"1\" ALT=\"\"></TD>";
  text += kNl + "<TD VALIGN=\"TOP\" COLSPAN=\"2\">";
  text += kNl + "<table border=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" WIDTH=\"100%\"><tr><td>";
  if (!prefs.Title.empty()) {
    text += kNl + "<font face=\"" + face + "\" COLOR=\"#" + ColorToHex(prefs.CalendarTitleColor) +
            "\" SIZE=\"4\"><B>" + NameAsHtml(prefs.Title) + "</B></font><BR>";
  }
  // The drop-down needs both JavaScript navigation and more than one month. With a single month,
  // the plain month label is shown instead.
  if (run.settings.UseJavaScriptNavigation && run.monthCount > 1) {
    text += kNl + MonthDropDown(run, PageKind::Scrolling, month);
    // The drop-down text is closed here with </select> and the end of its cell.
    text += kNl + "</select></TD>";
  } else {
    text += kNl + "<font face=\"" + face + "\" COLOR=\"" + ColorToHex(prefs.DateTextsColor) +
            "\" size=\"4\"><B>" + LongMonthLabel(prefs, month) + "</B></font></TD>";
  }
  return text;
}

std::string Navigation(const GenerationRun& run, OleDay month, const PictureNames& pictures) {
  const CalendarPreferences& prefs = run.prefs;
  // This is the window's last month: a window starting in January with monthCount 3 ends in March.
  const OleDay lastMonth = AddMonths(run.windowStart, run.monthCount - 1);
  std::string nav = kNl + "<td VALIGN=\"MIDDLE\" ALIGN=\"RIGHT\" NOWRAP>" + "<FONT SIZE=\"2\" FACE=\"" +
                    FontList(prefs) + "\">";
  // There is no previous link on the window's first month and no next link on its last, so step
  // links stay inside the generated months.
  const bool previous = month != run.windowStart;
  if (previous) {
    const OleDay before = AddMonths(month, -1);
    nav += StepLink(run.ScrollingNameOf(before), pictures.viewPrev, prefs.PrevMonthText, false,
                    before == run.anchorMonth ? " BORDER=\"0\" ALIGN=\"Middle\""
                                              : " BORDER=\"0\"  ALIGN=\"Middle\"");
  }
  if (pictures.viewCal.empty()) {
    // Without a calendar picture, a text link is used, set off by " | " only when a previous link
    // was written before it.
    if (previous) nav += " | ";
    nav += kNl + NavTextLink(run.monthPageName, prefs.CalendarText);
  } else {
    nav += NavPictureLink(run.monthPageName, pictures.viewCal, prefs.CalendarText, "MIDDLE");
  }
  nav += MonthJumpItem(run, PageKind::Scrolling, month, pictures);
  nav += HomeItem(prefs, prefs.ReturnUrl, run.linkTarget, pictures.goHome, "MIDDLE");
  if (month != lastMonth) {
    nav += StepLink(run.ScrollingNameOf(AddMonths(month, 1)), pictures.viewNext,
                    prefs.NextMonthText, true, " BORDER=\"0\"  ALIGN=\"Middle\"");
  }
  return nav + kNl + "</font></td></tr></table>";
}

// A horizontal rule, then the weekday and short date in the date colour, above each day's events.
std::string DateHeading(const CalendarPreferences& prefs, const UserSettings& settings,
                        OleDay day) {
  return kNl +
         "<TABLE WIDTH=\"100%\" CELLPADDING=\"0\" CELLSPACING=\"0\"><TR><TD ALIGN=\"LEFT\"><HR>"
         "<FONT COLOR=\"" +
         ColorToHex(prefs.DateTextsColor) + "\" FACE=\"" + FontList(prefs) + "\" Size=\"4\"><B>" +
         WeekdayName(prefs, day) + " " + ShortDate(day, settings) +
         "</B></FONT><P></TD></TR></TABLE>";
}

// The description, cut after `Event Characters Display` characters with a link to the
// full text on the daily page.
void AppendDescription(const GenerationRun& run, const EventRow& event, std::string& text) {
  const CalendarPreferences& prefs = run.prefs;
  Append(text, kNl, "<FONT FACE=\"", FontList(prefs), "\" SIZE=\"2\" color=\"#",
         ColorToHex(TextColour(event, prefs)), "\">");
  // A negative EventCharactersDisplay counts as 0, and 0 means the description is never cut.
  const auto limit = static_cast<std::size_t>(std::max(0, prefs.EventCharactersDisplay));
  const std::string_view whole = TrimmedView(event.Description);
  // No more characters than the limit: shown whole (a character has at least one byte).
  if (limit == 0 || whole.size() <= limit || Utf8Prefix(whole, limit).size() == whole.size()) {
    Append(text, TrimmedView(run.FormatText(event.Description, {true, prefs.SpawnNewBrowser})),
           "</FONT>");
    return;
  }
  std::string start(Utf8Prefix(event.Description, limit));
  // A cut inside one of the text's closed blocks keeps the block's start raw, as the whole
  // text shows it; only a text that leaves a block open is all text.
  if (HasUnclosedHtml(start) && !HasUnclosedHtml(whole)) start += "</HTML>";
  // The cut text is followed by "..." and then a bracketed link to the event's daily page, titled
  // with its full name.
  Append(text, TrimmedView(run.FormatText(start, {false, prefs.SpawnNewBrowser})), "...");
  const std::string page = run.DailyNameOf(event.WhenDate);
  const std::string_view name = TrimmedView(event.FullName);
  text += "[<a href=\"";
  if (prefs.PopUpEvents) {
    // With pop-up events, the link calls dispEvent with the daily page and its date. It is escaped
    // because it sits inside the href attribute.
    text += HtmlEscape("javascript:dispEvent('" + page + "','" + run.MmDdYyyyOf(event.WhenDate) +
                       "')");
  } else {
    text += HtmlEscape(page);
  }
  Append(text, "\" Title=\"", HtmlEscape(name), "\">", NameAsHtml(prefs.MoreDetails),
         "</a>]</FONT>");
}

std::string EventGraphic(const GenerationRun& run, const EventRow& event) {
  // A graphic is shown only for an event that uses one, marks it for the scrolling page and names
  // a file. A failed copy is logged and the event is shown without it.
  if (!event.UseGraphic || !event.GraphicOnScroll || Trim(event.Graphic).empty()) return {};
  if (auto file = CopyEventGraphic(run, event)) return EventGraphicBlock(event, *file);
  run.log.ReportActivity(
      "Unable to copy event graphic " + Trim(event.Graphic) + " specified on " +
      ShortDate(event.WhenDate, run.settings) +
      ", for display on monthly scrolling page. Please ensure this file exists, or "
      "remove it from this events configuration.");
  return {};
}

// GraphicAlignment places the graphic block. 2 puts it before the name, 0 or 1 puts it in the
// description table before the text, and 3 puts it after the table. Any other value leaves it out.
void AppendEvent(const GenerationRun& run, const EventRow& event, std::string& text) {
  const CalendarPreferences& prefs = run.prefs;
  const std::string& face = FontList(prefs);
  const std::string block = EventGraphic(run, event);
  const int align = event.GraphicAlignment;
  const bool hasBlock = !block.empty();

  if (hasBlock && align == 2) Append(text, kNl, block);
  const std::string url = LinkableUrl(event.URL);
  // The name is linked only when LinkableUrl accepts event.URL. SpawnNewBrowser opens the link in
  // a new window.
  if (!url.empty()) {
    Append(text, "<a href=\"", HtmlEscape(url),
           prefs.SpawnNewBrowser ? "\" Target=\"_blank\">" : "\">");
  }
  Append(text, kNl, "<font face=\"", face, "\" color=\"#", ColorToHex(NameColour(event, prefs)),
         "\" size=\"3\"><B>", NameAsHtml(TrimmedView(event.FullName)), "</B></font><br>");
  if (!url.empty()) text += "</a>";
  Append(text, kNl, "<font color=\"#", ColorToHex(TextColour(event, prefs)), "\">");
  // Records whether a time or location line was written, so the gap before the description follows
  // only such lines.
  bool details = false;
  if (event.UseStartTime) {
    Append(text, kNl, "<font size=\"2\" face=\"", face, "\"><B>", NameAsHtml(prefs.TimeText),
           ":</B> ");
    Append(text, kNl, EventTimeRange(run, event));
    if (const std::string_view zone = TrimmedView(event.TimeZone); !zone.empty()) {
      Append(text, kNl, " ", NameAsHtml(zone));
    }
    Append(text, kNl, "</FONT><BR>");
    details = true;
  }
  if (const std::string_view location = TrimmedView(event.Location); !location.empty()) {
    Append(text, kNl, "<font size=\"2\" face=\"", face, "\"><B>", NameAsHtml(prefs.LocationText),
           ":</B> ");
    Append(text, kNl, run.FormatText(location, {true, prefs.SpawnNewBrowser}));
    Append(text, kNl, "</FONT><BR>");
    details = true;
  }
  text += "</font>";
  if (details) text += EventDetailsGap();
  text += DescriptionTableStart();
  if (hasBlock && (align == 0 || align == 1)) Append(text, kNl, block);
  AppendDescription(run, event, text);
  Append(text, kNl, "</td></tr></table>");
  if (hasBlock && align == 3) Append(text, kNl, block);
}

// The month's events under their date headings; false when the run was cancelled.
bool AppendEvents(GenerationRun& run, std::span<const EventRow> events, std::string& text) {
  const CalendarPreferences& prefs = run.prefs;
  bool any = false;
  OleDay headingDay = 0;
  for (const EventRow& event : events) {
    // Events on weekdays the preferences hide are skipped entirely, heading included.
    if (!WeekdayShown(prefs, Weekday(event.WhenDate))) continue;
    // A new date heading starts at the first shown event and at each change of date. With events
    // in date order, each date gets one heading. Later events on the same date are only separated
    // by a cleared break.
    if (!any || event.WhenDate != headingDay) {
      if (any) text += kNl + "<BR CLEAR=\"ALL\">";
      text += DateHeading(prefs, run.settings, event.WhenDate);
      headingDay = event.WhenDate;
      any = true;
    } else {
      text += kNl + "<BR CLEAR=\"ALL\"><P>";
    }
    // The cancel check comes before each event. Pump then lets pending window events run, which
    // keeps the window responsive during long months.
    if (PageWriterCancelled(run)) return false;
    run.host.Pump();
    AppendEvent(run, event, text);
  }
  // A final cleared break follows the last event. If no event was shown, including when all fell
  // on hidden weekdays, the "No Events" placeholder appears instead.
  if (any) {
    text += kNl + "<BR CLEAR=\"ALL\"><P>";
  } else {
    text += kNl +
            "<HR SIZE=\"1\" NOSHADE WIDTH=\"100%\"><P><img src=\"gray.gif\" width=\"200\" "
            "height=\"5\"><BR>No Events For This Month<BR><img src=\"gray.gif\" width=\"200\" "
            "height=\"5\"><BR>";
  }
  return true;
}

std::string Footer(const GenerationRun& run, OleDay month, const PictureNames& pictures) {
  const CalendarPreferences& prefs = run.prefs;
  const std::string& face = FontList(prefs);
  std::string text = kNl +
                     "<p><TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" WIDTH=\"100%\">"
                     "<TR><TD>";
  // The month link list appears only without JavaScript navigation. With it, the months are
  // reached through the heading's drop-down.
  if (!run.settings.UseJavaScriptNavigation) {
    text += kNl + "<FONT FACE=\"" + face + "\" SIZE=\"1\">";
    text += MonthLinkList(run, PageKind::Scrolling, month, 7);
    text += kNl + "</FONT><BR>";
  }
  text += kNl + "</TD><TD ALIGN=\"RIGHT\">";
  text += GotoTopLink(prefs, pictures.goTop, "</FONT>");
  text += kNl + "</TD></TR></TABLE>";
  return text +
         ContactFooter(prefs, " Created By Orvane Quillion Creator ", run.settings.ShowCalIcon);
}

}  // namespace

std::optional<PageTexts> BuildScrollingPage(GenerationRun& run, OleDay firstOfMonth,
                                            std::span<const EventRow> events) {
  const CalendarPreferences& prefs = run.prefs;
  // Any day of the month may be passed in, because month is always its first day.
  const OleDay month = FirstOfMonth(firstOfMonth);
  const PictureNames pictures = TemplatePictureNames(prefs);
  const std::string width = TableWidth(prefs.ScrollingDayPageWidth);

  PageTexts texts;
  texts.head = HeadText(prefs, month, run.todayDate) + DiscoveryLinks(run, run.scrollPageName);
  texts.body = "<BODY" + run.bodyAttributes + "BACKGROUND=\"" + HtmlEscape(pictures.monthScroll) +
               "\">" +
               "<A NAME=\"TOP\"></A>" + kNl +
               "<!-- Quillion Creator: Web Calendar & HTML Calendar Creator Software -->";
  // The logo needs both the preference and a logo the run found available.
  if (prefs.CalendarUseLogo && run.logoAvailable) {
    texts.logo = IndentedLogoTableStart(width) + LogoCell(prefs, true);
  }
  texts.calendar = Heading(run, month, width) + Navigation(run, month, pictures);
  // A cancelled run returns nothing, so no partial page is merged or written.
  if (!AppendEvents(run, events, texts.calendar)) return std::nullopt;
  texts.calendar += Footer(run, month, pictures);
  // Without a feed file, the subscribe link gets an empty address.
  texts.subscribe = SubscribeLink(run.feedFileName.empty() ? "" : SubscribeAddress(run));
  texts.popUpWidth = PopUpWidthText(prefs);
  return texts;
}

void WriteScrollingPage(GenerationRun& run, OleDay firstOfMonth,
                        std::span<const EventRow> events) {
  if (PageWriterCancelled(run)) return;
  const OleDay month = FirstOfMonth(firstOfMonth);
  const std::string fingerprint = MonthPageFingerprint(run, PageKind::Scrolling, month, events);
  // Pages whose events copy graphics are always rebuilt, because the copies are made only while
  // building. Other pages are skipped when run.PageUpToDate accepts the fingerprint.
  if (!CopiesEventGraphic(events) &&
      run.PageUpToDate(PageKind::Scrolling, run.scrollPageName, fingerprint))
    return;
  const std::optional<PageTexts> texts = BuildScrollingPage(run, month, events);
  if (!texts) return;
  const std::string page = MergeSkeleton(PageKind::Scrolling, run.Skeleton(PageKind::Scrolling),
                                         *texts, PageIncludes(run.prefs), run.env());
  // The fingerprint goes to WritePage together with the merged page.
  run.WritePage(PageKind::Scrolling, run.scrollPageName, page, fingerprint);
}

void WriteScrollingPage(GenerationRun& run, OleDay firstOfMonth) {
  const OleDay month = FirstOfMonth(firstOfMonth);
  // The range runs from the first of the month to the day before the next month's first day. For
  // March 1 it covers March 1 through March 31.
  WriteScrollingPage(run, month, run.Occurrences().Between(month, AddMonths(month, 1) - 1));
}

}  // namespace qc
