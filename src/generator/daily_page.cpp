/*
 * Builds and writes the daily page of one day. BuildDailyPage assembles the page's marker texts:
 * the head (meta tags, discovery links, optional structured data), the body opening, an optional
 * logo, and the calendar part. The calendar part is the heading, the navigation row, each event's
 * entry and the footer, appended in that order into one string. WriteDailyPage looks up
 * neighbouring event days when previous/next links are wanted and fingerprints the page. It skips
 * building when the page is up to date and no event copies a graphic, then merges the texts into
 * the daily skeleton and writes the file. Entries of recurring events without a graphic are built
 * once per `Event ID` and kept in run.repeatedTexts for the series' later days.
 */
#include "generator/daily_page.h"

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/text.h"
#include "core/user_settings.h"
#include "generator/event_calendars.h"
#include "generator/event_data.h"
#include "generator/event_markup.h"
#include "generator/event_text.h"
#include "generator/html_text.h"
#include "generator/page_fragments.h"
#include "generator/file_inputs.h"
#include "generator/page_look.h"
#include "generator/page_cancel.h"
#include "generator/site_address.h"
#include "generator/text_append.h"

namespace qc {

namespace {

const std::string kNl(kNewLine);

// The title is the month's short name (prefs.MonthShort indexed by date.month), the day number and
// the year, as "<short month> 5, <year>" for the fifth.
std::string HeadText(const CalendarPreferences& prefs, OleDay day, OleDay today) {
  const Ymd date = SplitDay(day);
  return GeneratorMeta() + kNl + CopyrightMeta(today) + KeywordsMeta(prefs) +
         DescriptionMeta(prefs) +
         TitleTag(prefs, NameAsHtml(prefs.MonthShort[date.month]) + " " +
                             std::to_string(date.day) + ", " + YearText(day));
}

std::string BodyText(const GenerationRun& run, const PictureNames& pictures) {
  return "<BODY" + run.bodyAttributes + "BACKGROUND=\"" + HtmlEscape(pictures.dayBack) + "\">" +
         kNl +
         "<!-- Orvane Quillion Creator: Web Calendar & HTML Calendar Creator Software -->" +
         kNl + "<A NAME=\"TOP\"></A>";
}

// Opens the heading table: a 35-pixel spacer cell, the calendar title (only when prefs.Title is
// set), the large day number, and the long month label with the weekday. It returns inside an open
// right-aligned cell and FONT tag; Navigation fills that cell and BuildDailyPage closes it after.
std::string Heading(const CalendarPreferences& prefs, OleDay day, const std::string& width) {
  const std::string& face = FontList(prefs);
  const std::string dateColour = ColorToHex(prefs.DateTextsColor);
  std::string text = "<TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"2\" WIDTH=\"" +
                     HtmlEscape(width) + "\">";
  text += kNl + "<TR><TD VALIGN=\"MIDDLE\" WIDTH=\"35\"><IMG SRC=\"clear.gif\" WIDTH=\"35\" "
                "HEIGHT=\"1\" ALT=\"\"></TD>";
  text += kNl + "<TD VALIGN=\"TOP\">";
  text += kNl + "<table border=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" WIDTH=\"100%\"><tr><td>";
  if (!prefs.Title.empty()) {
    text += kNl + "<font face=\"" + face + "\" COLOR=\"" + ColorToHex(prefs.CalendarTitleColor) +
            "\" SIZE=\"4\"><B>" + NameAsHtml(prefs.Title) + "</B></font><BR>";
  }
  text += kNl + "<font size=\"7\" COLOR=\"" + dateColour + "\" face=\"" + face + "\"><b>" +
          std::to_string(SplitDay(day).day) + "</b></font><BR>";
  text += kNl + "<font face=\"" + face + "\" COLOR=\"" + dateColour + "\" size=\"4\"><B>" +
          LongMonthLabel(prefs, day) + ", " + WeekdayName(prefs, day) + "</B>";
  text += kNl + "</font></TD>";
  text += kNl + "<td VALIGN=\"MIDDLE\" ALIGN=\"RIGHT\" NOWRAP>";
  return text + "<FONT SIZE=\"2\" FACE=\"" + face + "\">";
}

std::string PictureLink(const std::string& target, const std::string& picture,
                        const std::string& alt) {
  return NavPictureLink(target, picture, alt, "Middle");
}

// Four cases come out of the two branches. On today's own page, or on any day of the anchor month
// when today has no page, the item is inactive: grey text, or the todayX picture when one is set.
// Otherwise it links to today's daily page, or to the start page.
std::string JumpItem(const GenerationRun& run, OleDay day, const PictureNames& pictures) {
  const CalendarPreferences& prefs = run.prefs;
  const std::string& jump = prefs.JumpToTodayText;
  // Today's own daily page exists only when today is a day the calendar shows; otherwise
  // the link would lead nowhere, so the item falls back to the start page.
  const bool todayHasPage =
      run.todayHasRecurring && WeekdayShown(prefs, Weekday(run.todayDate));
  std::string target;
  if (todayHasPage) {
    if (day == run.todayDate) {
      if (pictures.todayX.empty())
        return kNl + "| <FONT COLOR=\"#808080\">" + NameAsHtml(jump) + "</FONT>";
      return kNl + "<IMG SRC=\"" + HtmlEscape(pictures.todayX) + "\" BORDER=\"0\" ALT=\"" +
             HtmlEscape(jump) + "\"  ALIGN=\"Middle\">";
    }
    target = run.DailyNameOf(run.todayDate);
  } else {
    if (FirstOfMonth(day) == run.anchorMonth) {
      if (pictures.todayX.empty())
        return kNl + "<FONT COLOR=\"#808080\">" + NameAsHtml(jump) + "</FONT>";
      return kNl + "<IMG SRC=\"" + HtmlEscape(pictures.todayX) + "\" BORDER=\"0\" ALT=\"" +
             HtmlEscape(jump) + "\" ALIGN=\"Middle\">";
    }
    target = run.initialPageName;
  }
  // Text links are separated from the item before them by "| "; picture links carry no separator.
  if (pictures.today.empty()) return kNl + "| " + NavTextLink(target, jump);
  return PictureLink(target, pictures.today, jump);
}

// Extra IMG attributes handed to StepLink for the picture form of the previous-day and next-day
// links.
constexpr std::string_view kStepPictureAttributes = " BORDER=\"0\" ALIGN=\"Middle\"";

// Item order is previous-day step, month calendar link, scrolling-page link, jump-to-today, home
// and next-day step. The calendar and scrolling links appear only outside pop-up mode, and the
// scrolling link only when the calendar has a scrolling page. Each step link needs both `Daily
// Prev Next` and a neighbouring event day.
std::string Navigation(const GenerationRun& run, OleDay day, const PictureNames& pictures,
                       const EventDayNeighbours& neighbours) {
  const CalendarPreferences& prefs = run.prefs;
  std::string nav;
  // Kept so the first text item knows whether a previous-day link stands before it.
  const bool previous = prefs.DailyPrevNext && neighbours.previous;
  if (previous) {
    nav += StepLink(run.DailyNameOf(*neighbours.previous), pictures.viewPrev,
                    prefs.PrevMonthText, false, kStepPictureAttributes);
  }
  if (!prefs.PopUpEvents) {
    if (pictures.viewCal.empty()) {
      // Separated from a preceding previous-day link like every later text item.
      nav += kNl + (previous ? "| " : "") + NavTextLink(run.monthPageName, prefs.CalendarText);
    } else {
      nav += PictureLink(run.monthPageName, pictures.viewCal, prefs.CalendarText);
    }
    if (!prefs.NoScrollingPage) {
      if (pictures.viewScroll.empty()) {
        nav += kNl + "| " + NavTextLink(run.scrollPageName, prefs.ScrollingText);
      } else {
        nav += PictureLink(run.scrollPageName, pictures.viewScroll, prefs.ScrollingText);
      }
    }
  }
  if (prefs.DailyJump) nav += JumpItem(run, day, pictures);

  // In a pop-up the home item closes the window instead.
  const std::string home = prefs.PopUpEvents ? "javascript:closewindow()" : prefs.ReturnUrl;
  nav += HomeItem(prefs, home, run.linkTarget, pictures.goHome, "Middle");

  if (prefs.DailyPrevNext && neighbours.next) {
    nav += StepLink(run.DailyNameOf(*neighbours.next), pictures.viewNext, prefs.NextMonthText,
                    true, kStepPictureAttributes);
  }
  return nav;
}

// Shown: the block holds the graphic's markup. Missing: the entry is built without a graphic.
// Cancel: the user chose Cancel and run.flags.CancelRequested is set.
enum class GraphicOutcome { Shown, Missing, Cancel };

// Copies the event's graphic, or reports why not and, while the user wants to hear of
// such failures, asks whether to go on. An unattended run only logs.
GraphicOutcome CopyGraphicOrAsk(GenerationRun& run, OleDay day, const EventRow& event,
                                std::string& block) {
  // On success the block is the graphic markup for the copied file, placed later by its alignment.
  if (auto file = CopyEventGraphic(run, event)) {
    block = EventGraphicBlock(event, *file);
    return GraphicOutcome::Shown;
  }
  const std::string graphic = Trim(event.Graphic);
  const std::string date = ShortDate(day, run.settings);
  run.log.ReportActivity("Unable to copy event graphic " + graphic + " specified on " + date +
                         ". Please ensure this file exists, or remove it from this events "
                         "configuration.");
  if (!run.notifyEventGraphicErrors || run.host.Unattended()) return GraphicOutcome::Missing;
  const Answer answer = run.host.Ask(
      "Unable to copy EVENT graphic " + graphic + " specified for the event '" + event.FullName +
          "' on " + date +
          ". Please ensure this file exists, or remove it from this events configuration. "
          "Would you like to be notified of other invalid EVENT graphics during this "
          "generation cycle? Select 'No' to proceed without further error messages (log file "
          "will list errors). Select 'Yes' to be notified of other invalid event graphics.  "
          "Select 'Cancel' to abort HTML generation.",
      "Unable to copy graphic file", Buttons::YesNoCancel, Icon::Question);
  if (answer == Answer::Cancel) {
    run.flags.CancelRequested = true;
    return GraphicOutcome::Cancel;
  }
  // 'No' turns off the questions for the rest of the run while failures are still logged; 'Yes'
  // leaves them on. Both go on without the graphic.
  if (answer == Answer::No) run.notifyEventGraphicErrors = false;
  return GraphicOutcome::Missing;
}

// An event's entry up to its links; block: its graphic's markup when shown, else null.
void AppendEntryBody(GenerationRun& run, const EventRow& event, const std::string* block,
                     std::string& text) {
  const CalendarPreferences& prefs = run.prefs;
  const std::string& face = FontList(prefs);
  // The graphic's place follows GraphicAlignment: 2 before the name, 0 or 1 inside the description
  // table before the text, 3 after that table. Any other value leaves the graphic out.
  const int align = event.GraphicAlignment;

  // The anchor named by `Event ID` is the target of the "#id" links that month cells give to every
  // event but a day's first.
  Append(text, kNl, kNl, "<a name=\"", std::to_string(event.EventId), "\"></a>");
  if (block && align == 2) Append(text, kNl, *block);
  // LinkableUrl yields an empty string for an address that may not become a link; the name is then
  // written without an anchor.
  const std::string url = LinkableUrl(event.URL);
  if (!url.empty()) {
    Append(text, "<a href=\"", HtmlEscape(url),
           prefs.SpawnNewBrowser ? "\" Target=\"_blank\">" : "\">", kNl);
  }
  Append(text, "<font face=\"", face, "\" color=\"#", ColorToHex(NameColour(event, prefs)),
         "\" size=\"3\"><B>", NameAsHtml(TrimmedView(event.FullName)), "</B></font><BR>");
  if (!url.empty()) text += "</a>";

  const std::string textColour = ColorToHex(TextColour(event, prefs));
  Append(text, kNl, "<font color=\"#", textColour, "\">");
  // Set when a time or location line was written, so the gap before the description is added only
  // then.
  bool details = false;
  if (event.UseStartTime) {
    Append(text, kNl, "<font size=\"2\" face=\"", face, "\"><B>", NameAsHtml(prefs.TimeText),
           ":</B> ");
    Append(text, kNl, EventTimeRange(run, event));
    if (const std::string_view zone = TrimmedView(event.TimeZone); !zone.empty()) {
      Append(text, " ", NameAsHtml(zone));
    }
    Append(text, kNl, "</FONT><BR>");
    details = true;
  }
  if (const std::string_view location = TrimmedView(event.Location); !location.empty()) {
    Append(text, kNl, "<font size=\"2\" face=\"", face, "\"><B>", NameAsHtml(prefs.LocationText),
           ":</B> ", run.FormatText(location, {true, prefs.SpawnNewBrowser}), "</FONT><BR>");
    details = true;
  }
  Append(text, kNl, "</font>");
  if (details) text += EventDetailsGap();
  text += DescriptionTableStart();
  if (block && (align == 0 || align == 1)) Append(text, kNl, *block);
  Append(text, kNl, "<FONT FACE=\"", face, "\" SIZE=\"2\" color=\"#", textColour, "\">",
         TrimmedView(run.FormatText(event.Description, {true, prefs.SpawnNewBrowser})));
  Append(text, kNl, "</font>", kNl, "</td></tr></table>");
  if (block && align == 3) Append(text, kNl, *block);
}

// One event's entry; false when the user cancelled the run on the way.
bool AppendEvent(GenerationRun& run, OleDay day, const EventRow& event, bool last,
                 std::string& text) {
  // A graphic is copied per occurrence and its copy can fail or cancel, so these entries are never
  // taken from the cache.
  if (event.UseGraphic && !TrimmedView(event.Graphic).empty()) {
    std::string block;
    const GraphicOutcome outcome = CopyGraphicOrAsk(run, day, event, block);
    if (outcome == GraphicOutcome::Cancel) return false;
    AppendEntryBody(run, event, outcome == GraphicOutcome::Shown ? &block : nullptr, text);
  } else if (event.RecurValue != 0) {
    // Without a graphic to copy, every occurrence of a series shows the same entry.
    std::optional<std::string>& kept = run.repeatedTexts[event.EventId].dailyEntry;
    // The first occurrence of the series builds the entry into the cache; each later day reuses
    // that text.
    if (!kept) AppendEntryBody(run, event, nullptr, kept.emplace());
    text += *kept;
  } else {
    AppendEntryBody(run, event, nullptr, text);
  }
  // The add-to-calendar links and the separator are added per occurrence, outside the cached text.
  // The last entry ends with a clearing break only; the others also get a half-width rule.
  text += AddToCalendarLinks(run, event);
  Append(text, kNl,
         last ? "<BR CLEAR=\"ALL\">"
              : "<BR CLEAR=\"ALL\"><HR NOSHADE WIDTH=\"50%\" SIZE=\"1\" ALIGN=\"LEFT\">");
  return true;
}

// The left cell holds only an empty small font; the right cell holds the go-top link. The contact
// footer follows, with the calendar icon when showCalIcon is set.
std::string Footer(const CalendarPreferences& prefs, const PictureNames& pictures,
                   bool showCalIcon) {
  const std::string& face = FontList(prefs);
  std::string text = kNl +
                     "<TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" WIDTH=\"100%\"><TR>"
                     "<TD WIDTH=\"50%\">";
  text += kNl + "<font size=\"1\" face=\"" + face + "\">";
  text += kNl + "</font></TD>";
  text += kNl + "<TD ALIGN=\"RIGHT\" WIDTH=\"50%\">";
  text += GotoTopLink(prefs, pictures.goTop, "</font>");
  text += kNl + "</TD></TR></TABLE>";
  return text + ContactFooter(prefs, " Created By Quillion Creator ", showCalIcon);
}

}  // namespace

std::optional<PageTexts> BuildDailyPage(GenerationRun& run, OleDay day,
                                        std::span<const EventRow> events,
                                        const EventDayNeighbours& neighbours) {
  const CalendarPreferences& prefs = run.prefs;
  const PictureNames pictures = TemplatePictureNames(prefs);
  // The same width is used for the logo table and the heading table.
  const std::string width = TableWidth(prefs.ScrollingDayPageWidth);

  PageTexts texts;
  texts.head = HeadText(prefs, day, run.todayDate) + DiscoveryLinks(run, run.DailyNameOf(day));
  if (prefs.WriteStructuredData) texts.head += EventDataBlock(run, day, events);
  texts.body = BodyText(run, pictures);
  // The logo needs both the preference and a logo that the run found available.
  if (prefs.CalendarUseLogo && run.logoAvailable) {
    texts.logo = IndentedLogoTableStart(width) + LogoCell(prefs, false);
  }
  std::string& calendar = texts.calendar;
  calendar = Heading(prefs, day, width);
  calendar += Navigation(run, day, pictures, neighbours);
  // Closes the cell, FONT tag and table that Heading left open, then rules off the heading.
  calendar += kNl + "</font></td></tr></table><HR SIZE=\"1\" NOSHADE WIDTH=\"100%\">";
  for (std::size_t i = 0; i < events.size(); ++i) {
    // A cancel during any entry discards the whole page: nothing partial is returned.
    if (!AppendEvent(run, day, events[i], i + 1 == events.size(), calendar)) return std::nullopt;
  }
  calendar += Footer(prefs, pictures, run.settings.ShowCalIcon);
  return texts;
}

void WriteDailyPage(GenerationRun& run, OleDay day, std::span<const EventRow> events) {
  // Checked before any lookup, so a cancelled run does no work here.
  if (PageWriterCancelled(run)) return;
  EventDayNeighbours neighbours;
  // Without prev/next links the neighbours stay empty, so they take no part in the fingerprint.
  if (run.prefs.DailyPrevNext) {
    const OccurrenceIndex& all = run.Occurrences();
    neighbours = {all.PreviousDay(day), all.NextDay(day)};
  }
  const std::string name = run.DailyNameOf(day);
  const std::string fingerprint =
      DailyPageFingerprint(run, day, events, neighbours.previous, neighbours.next);
  // When an event copies a graphic, the page is built whatever the fingerprint says, because
  // building is where the graphic gets copied.
  if (!CopiesEventGraphic(events) && run.PageUpToDate(PageKind::Daily, name, fingerprint)) return;
  const std::optional<PageTexts> texts = BuildDailyPage(run, day, events, neighbours);
  // Nothing returned means the run was cancelled; no file is written.
  if (!texts) return;
  const std::string page = MergeSkeleton(PageKind::Daily, run.Skeleton(PageKind::Daily), *texts,
                                         PageIncludes(run.prefs), run.env());
  // The fingerprint goes along with the page, the same value PageUpToDate was asked about.
  run.WritePage(PageKind::Daily, name, page, fingerprint);
}

// Uses the occurrences run.Occurrences() holds for the day, in their page order.
void WriteDailyPage(GenerationRun& run, OleDay day) {
  WriteDailyPage(run, day, run.Occurrences().On(day));
}

}  // namespace qc
