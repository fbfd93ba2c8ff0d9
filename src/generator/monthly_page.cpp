/*
 * Builds and writes one month's calendar page. WriteMonthlyPage fetches the month's sorted
 * occurrences and compares a fingerprint with the recorded one. It then either keeps the existing
 * file or has BuildMonthlyPage assemble the marker texts, which MergeSkeleton fits into the
 * monthly skeleton. Building walks the grid with ForEachShownDay and writes daily pages on the
 * way, so a cancel raised there aborts the month without writing a partial page. The heading,
 * navigation and footer helpers only produce HTML strings, while MonthGraphic also copies a file
 * into the output folder. The month's scrolling page is written afterwards.
 */
#include "generator/monthly_page.h"

#include <vector>

#include "core/app_state.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/user_settings.h"
#include "generator/daily_page.h"
#include "generator/day_cell_events.h"
#include "generator/event_text.h"
#include "generator/file_copy.h"
#include "generator/html_text.h"
#include "generator/icalendar_feed.h"
#include "generator/month_navigation.h"
#include "generator/page_cancel.h"
#include "generator/page_fragments.h"
#include "generator/file_inputs.h"
#include "generator/page_look.h"
#include "generator/site_address.h"
#include "generator/scrolling_page.h"

namespace qc {

namespace {

// kNewLine as a std::string, so kNl + "..." concatenates directly.
const std::string kNl(kNewLine);

std::string HeadText(const CalendarPreferences& prefs, OleDay month, OleDay today) {
  return GeneratorMeta() + CopyrightMeta(today) + KeywordsMeta(prefs) + DescriptionMeta(prefs) +
         kNl + TitleTag(prefs, LongMonthLabel(prefs, month));
}

std::string FullWidthTable(const std::string& width) {
  return "<TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" WIDTH=\"" + HtmlEscape(width) +
         "\">";
}

// The grid's columns: the shown weekdays (1 = Sunday .. 7 = Saturday) in week order.
std::vector<int> GridColumns(const CalendarPreferences& prefs) {
  // FirstDayOfWeek 2 starts the week on Monday; any other value starts it on Sunday.
  const int first = prefs.FirstDayOfWeek == 2 ? 2 : 1;
  std::vector<int> columns;
  for (int i = 0; i < 7; ++i) {
    // Rotates from the first weekday. With Monday first, i = 6 gives (1 + 6) % 7 + 1 = 1, so
    // Sunday becomes the last column. Hidden weekdays leave no column.
    const int weekday = (first - 1 + i) % 7 + 1;
    if (WeekdayShown(prefs, weekday)) columns.push_back(weekday);
  }
  return columns;
}

std::string ColumnWidth(std::size_t columns) {
  // Seven columns get 14% each and six get 16%. Five or fewer, including none, get 20%.
  if (columns >= 7) return "14%";
  return columns == 6 ? "16%" : "20%";
}

// The month graphic, or the month's name when it is blank or cannot be copied.
std::string MonthGraphic(GenerationRun& run, OleDay month) {
  const CalendarPreferences& prefs = run.prefs;
  // The graphic list is indexed by the month number that SplitDay gives.
  const std::string value = Trim(prefs.MonthGraphic[static_cast<std::size_t>(SplitDay(month).month)]);
  if (!value.empty()) {
    // A bare file name is taken from the template folder; anything else is used as written.
    const std::string source = IsBareFileName(value) ? JoinPath(run.templateFolder, value) : value;
    const std::string name = GetFileNamePart(value);
    // Only the file name part is used in the output folder, so any folders in the value are
    // dropped from the copy and the link.
    if (!name.empty() && CopyIfChanged(source, JoinPath(run.outputFolder, name), run.log)) {
      // Copies are stored under lower-cased names.
      return "<img src=\"" + HtmlEscape(ToLower(name)) + "\">";
    }
    // A failed copy, or a value with no file name part, warns the user and falls through to the
    // month's name.
    run.host.Message("Unable to copy month graphic " + value +
                         ". Please check the calendar properties.",
                     "Unable To Find Graphic", Icon::Warning);
  }
  return "<FONT FACE=\"" + FontList(prefs) + "\" SIZE=\"4\" COLOR=\"" +
         ColorToHex(prefs.DateTextsColor) + "\" >" + LongMonthLabel(prefs, month) + "</FONT>";
}

std::string Navigation(const GenerationRun& run, OleDay month, const PictureNames& pictures) {
  const CalendarPreferences& prefs = run.prefs;
  const OleDay lastMonth = AddMonths(run.windowStart, run.monthCount - 1);
  std::string nav;
  // The first window month gets no previous link and the last (lastMonth) gets no next link, so
  // the navigation never leaves the window.
  const bool previous = month != run.windowStart;
  if (previous) {
    nav += StepLink(run.MonthlyNameOf(AddMonths(month, -1)), pictures.viewPrev,
                    prefs.PrevMonthText, false, " ALIGN=\"MIDDLE\" BORDER=\"0\"");
  }
  if (!prefs.NoScrollingPage) {
    if (pictures.viewScroll.empty()) {
      // The text separator goes in only when a previous link stands before it.
      if (previous) nav += kNl + "| ";
      nav += NavTextLink(run.scrollPageName, prefs.ScrollingText);
    } else {
      nav += NavPictureLink(run.scrollPageName, pictures.viewScroll, prefs.ScrollingText,
                            "MIDDLE");
    }
  }
  nav += MonthJumpItem(run, PageKind::Monthly, month, pictures);
  nav += HomeItem(prefs, prefs.ReturnUrl, run.linkTarget, pictures.goHome, "MIDDLE");
  if (month != lastMonth) {
    nav += StepLink(run.MonthlyNameOf(AddMonths(month, 1)), pictures.viewNext,
                    prefs.NextMonthText, true, " ALIGN=\"Middle\" BORDER=\"0\"");
  }
  return nav;
}

// The title, the month's graphic or name with its selector, and the navigation.
std::string Heading(GenerationRun& run, OleDay month, const std::string& width,
                    const PictureNames& pictures) {
  const CalendarPreferences& prefs = run.prefs;
  const std::string& face = FontList(prefs);
  const std::string dateColour = ColorToHex(prefs.DateTextsColor);
  std::string text = kNl + FullWidthTable(width);
  text += kNl + "<TR><TD ALIGN=\"LEFT\" VALIGN=\"Bottom\">";
  if (!prefs.Title.empty()) {
    text += "<FONT FACE=\"" + face + "\" COLOR=\"#" + ColorToHex(prefs.CalendarTitleColor) +
            "\" SIZE=\"4\"><B>" + NameAsHtml(prefs.Title) + "</B></FONT><BR>";
  }
  // The run must use month graphics and the preference must also ask for one.
  const bool graphicInUse = run.monthGraphicsUsed && prefs.UseMonthlyGraphic;
  if (graphicInUse) text += MonthGraphic(run, month);

  // Beside a month graphic the selector moves below the navigation.
  std::string heldSelector;
  if (run.settings.UseJavaScriptNavigation) {
    std::string selector;
    if (run.monthCount > 1) {
      // With more than one month, the drop-down is used and closed here. A single month shows its
      // long name instead.
      selector = MonthDropDown(run, PageKind::Monthly, month) + kNl + "</select>";
    } else {
      selector = kNl + "<FONT FACE=\"" + face + "\" COLOR=\"" + dateColour + "\" SIZE=\"4\"><B>" +
                 LongMonthLabel(prefs, month) + "</B></FONT>";
    }
    (graphicInUse ? heldSelector : text) += selector;
  } else {
    // Without script navigation the name is printed. Beside a graphic only the year is printed,
    // since the graphic or its fallback name already shows the month.
    text += kNl + "<FONT FACE=\"" + face + "\" COLOR=\"" + dateColour + "\" SIZE=\"4\"><B>" +
            (graphicInUse ? YearText(month) : LongMonthLabel(prefs, month)) + "</B></FONT>";
  }

  text += kNl + "</TD><TD VALIGN=\"Bottom\" ALIGN=\"RIGHT\">";
  text += kNl +
          "<TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"2\" WIDTH=\"100%\"><TR><TD "
          "VALIGN=\"Bottom\" ALIGN=\"RIGHT\" NOWRAP>";
  text += "<FONT SIZE=\"2\" FACE=\"" + face + "\">";
  text += Navigation(run, month, pictures);
  text += kNl + "</FONT></TD></TR>";
  text += kNl + "<TR><TD VALIGN=\"Bottom\" ALIGN=\"RIGHT\">";
  // Empty unless the selector was held back for a month graphic.
  text += heldSelector;
  text += kNl + "</TD></TR></table>";
  text += kNl + "</TD></TR></table>";
  // A 3-pixel spacer row separates the heading from the grid.
  text += kNl + FullWidthTable(width) +
          "<TR><TD><img src=\"clear.gif\" width=\"3\" height=\"3\" alt=\"\"></TD></TR></table>";
  return text;
}

std::string WeekdayHeaders(const CalendarPreferences& prefs, const std::vector<int>& columns,
                           const std::string& columnWidth) {
  const std::string& face = FontList(prefs);
  std::string text;
  for (const int weekday : columns) {
    // Weekend headers are bold and use the weekend colours. A transparent header gets no BGCOLOR
    // at all.
    const bool weekend = IsWeekend(weekday);
    const bool transparent =
        weekend ? prefs.WeekendHeaderBackTransparent : prefs.WeekdayHeaderBackTransparent;
    text += kNl + "<TD WIDTH=\"" + columnWidth + "\" VALIGN=\"TOP\" HEIGHT=\"15\"";
    if (!transparent) {
      text += " BGCOLOR=\"#" +
              ColorToHex(weekend ? prefs.WeekendHeaderBackColor : prefs.WeekdayHeaderBackColor) +
              "\"";
    }
    text += ">" + kNl;
    // WeekdayText is indexed by weekday number, from 1 = Sunday through 7 = Saturday.
    const std::string name = NameAsHtml(prefs.WeekdayText[static_cast<std::size_t>(weekday)]);
    if (weekend) {
      text += "<CENTER><B><FONT face=\"" + face + "\" SIZE=\"2\" COLOR=\"#" +
              ColorToHex(prefs.WeekendHeaderColor) + "\">" + name + "</FONT></B></CENTER></TD>";
    } else {
      text += "<CENTER><FONT  face=\"" + face + "\" SIZE=\"2\" COLOR=\"#" +
              ColorToHex(prefs.WeekdayHeaderColor) + "\">" + name + "</FONT></CENTER></TD>";
    }
  }
  return text;
}

bool DateBackTransparent(const CalendarPreferences& prefs, int weekday) {
  return IsWeekend(weekday) ? prefs.WeekendDateBackTransparent : prefs.WeekdayDateBackTransparent;
}

std::string LeadingBlankCell(const CalendarPreferences& prefs, int weekday,
                             const std::string& columnWidth) {
  // Transparent cells have no background; the others use the fixed grey #e1e1e1.
  if (DateBackTransparent(prefs, weekday)) {
    return kNl + "<TD WIDTH=\"" + columnWidth + "\" VALIGN=\"TOP\" HEIGHT=\"90\">&nbsp;</TD>";
  }
  return kNl + "<TD WIDTH=\"" + columnWidth +
         "\" BGCOLOR=\"#e1e1e1\" VALIGN=\"TOP\" HEIGHT=\"90\">&nbsp;</TD>";
}

// Weekend cells after the month's last day leave their cell end to the row end.
std::string TrailingBlankCell(const CalendarPreferences& prefs, int weekday,
                              const std::string& columnWidth) {
  std::string cell = kNl + "<TD WIDTH=\"" + columnWidth + "\"";
  cell += DateBackTransparent(prefs, weekday) ? " VALIGN=\"TOP\" HEIGHT=\"90\">&nbsp;"
                                               : " BGCOLOR=\"#e1e1e1\" VALIGN=\"TOP\" HEIGHT=\"90\">&nbsp;";
  if (!IsWeekend(weekday)) cell += "</TD>";
  return cell;
}

// The opening of one day's cell with its number, in the colours of its kind of day.
std::string DayCellStart(const GenerationRun& run, OleDay day, const std::string& columnWidth) {
  const CalendarPreferences& prefs = run.prefs;
  const bool weekend = IsWeekend(Weekday(day));
  const std::int32_t textColour = weekend ? prefs.WeekendDateColor : prefs.WeekdayDateColor;
  std::optional<std::int32_t> backColour;
  // A transparent date background leaves backColour empty, so no BGCOLOR is written.
  if (!(weekend ? prefs.WeekendDateBackTransparent : prefs.WeekdayDateBackTransparent)) {
    backColour = weekend ? prefs.WeekendDateBackColor : prefs.WeekdayDateBackColor;
  }
  std::string border;
  // When today is coloured, its cell gets either a border in the today colour or that colour as
  // its background, replacing the background for its kind of day.
  if (prefs.ColorToday && day == run.todayDate) {
    if (prefs.ColorTodayBorder) {
      border = " BORDERCOLOR=\"#" + ColorToHex(prefs.ColorTodayColor) + "\"";
    } else {
      backColour = prefs.ColorTodayColor;
    }
  }
  std::string cell = kNl + "<TD WIDTH=\"" + columnWidth + "\"" + border + " ALIGN=\"" +
                     (prefs.CalendarDayRight ? "RIGHT" : "LEFT") +
                     "\" VALIGN=\"TOP\" HEIGHT=\"90\"";
  if (backColour) cell += " BGCOLOR=\"#" + ColorToHex(*backColour) + "\"";
  cell += ">";
  cell += kNl + "<B><font COLOR=\"#" + ColorToHex(textColour) + "\" size=\"2\" face=\"" +
          FontList(prefs) + "\">" + std::to_string(SplitDay(day).day) + "</font></B>";
  return cell;
}

using DayEvents = std::span<const EventRow>;

// Calls visit(day, its events) for each day of month the grid shows, in order, while it
// answers true; events are the month's. False when visit stopped it.
template <class Visit>
bool ForEachShownDay(const GenerationRun& run, OleDay month, DayEvents events, Visit visit) {
  // The day before the first of the next month, so 28 to 31 days are walked.
  const OleDay last = AddMonths(month, 1) - 1;
  std::size_t next = 0;  // first row of events not yet placed
  // events must be sorted by WhenDate. The cursor only moves forward, first past rows before the
  // day, then over the day's own rows.
  for (OleDay day = month; day <= last; ++day) {
    while (next < events.size() && events[next].WhenDate < day) ++next;
    const std::size_t dayStart = next;
    while (next < events.size() && events[next].WhenDate == day) ++next;
    // Hidden weekdays are skipped only after their rows are passed, which keeps the cursor in step
    // with the days.
    if (!WeekdayShown(run.prefs, Weekday(day))) continue;
    // The span is empty on a day without events.
    if (!visit(day, events.subspan(dayStart, next - dayStart))) return false;
  }
  return true;
}

// The daily pages the grid of month would write, without the grid. False when cancelled.
bool WriteDailyPagesOfGrid(GenerationRun& run, OleDay month, DayEvents events) {
  return ForEachShownDay(run, month, events, [&run](OleDay day, DayEvents dayEvents) {
    // Days without events get no daily page, and the walk stops as soon as a cancel is flagged.
    if (!dayEvents.empty()) WriteDailyPage(run, day, dayEvents);
    return !run.flags.CancelRequested;
  });
}

// The grid of day cells; writes the daily pages on the way. False when cancelled.
bool AppendGrid(GenerationRun& run, OleDay month, std::span<const EventRow> events,
                const std::string& width, std::string& text) {
  const CalendarPreferences& prefs = run.prefs;
  const std::vector<int> columns = GridColumns(prefs);
  const std::string columnWidth = ColumnWidth(columns.size());
  const int firstOfWeek = prefs.FirstDayOfWeek == 2 ? 2 : 1;
  // Gives the column index within the week. With Monday first, Sunday (1) gives (1 - 2 + 7) % 7 =
  // 6.
  auto weekPosition = [firstOfWeek](int weekday) { return (weekday - firstOfWeek + 7) % 7; };

  text += kNl + "<TABLE BORDER=\"3\" CELLSPACING=\"0\" CELLPADDING=\"1\" WIDTH=\"" +
          HtmlEscape(width) + "\"><TR>";
  text += WeekdayHeaders(prefs, columns, columnWidth);
  text += kNl + "</TR>" + kNl + "<TR>";

  // position counts the shown columns that come before the month's first weekday, which equals the
  // number of leading blank cells.
  std::size_t position = 0;
  const int firstPosition = weekPosition(Weekday(month));
  for (const int weekday : columns) {
    if (weekPosition(weekday) < firstPosition) ++position;
  }
  // When every shown column comes before the first day, the first shown day opens a new row. For
  // example, with Monday first and weekends hidden, a month starting on Saturday has firstPosition
  // 5, so all five columns count and position resets to 0.
  if (position == columns.size()) position = 0;
  for (std::size_t i = 0; i < position; ++i) text += LeadingBlankCell(prefs, columns[i], columnWidth);

  const bool whole = ForEachShownDay(run, month, events, [&](OleDay day, DayEvents dayEvents) {
    text += DayCellStart(run, day, columnWidth);
    WriteDayCellEvents(run, day, dayEvents, text);
    // A cancel answered while a daily page was written ends the month here.
    if (run.flags.CancelRequested) return false;
    text += "</TD>";
    // A full row is closed and the next one opened at once. When the last shown day fills a row,
    // position ends at 0, no padding follows, and the just-opened row is closed by the table end.
    if (++position == columns.size()) {
      text += "</TR>" + kNl + "<TR>";
      position = 0;
    }
    return true;
  });
  // A cancelled grid returns at once with text left partial, and BuildMonthlyPage then yields
  // nothing.
  if (!whole) return false;
  // A partly filled last row is padded with blank cells up to the last column.
  if (position > 0) {
    for (std::size_t i = position; i < columns.size(); ++i) {
      text += TrailingBlankCell(prefs, columns[i], columnWidth);
    }
  }
  text += kNl + "</TR></TABLE>";
  text += kNl + FullWidthTable(width) +
          "<TR><TD><img src=\"clear.gif\" width=\"3\" height=\"4\" alt=\"\"></TD></TR></table>";
  return true;
}

// Used only without script navigation: 10 month links per line, then a rule.
std::string MonthList(const GenerationRun& run, OleDay month, const std::string& width) {
  std::string text = kNl + FullWidthTable(width) + "<TR><TD COLSPAN=\"2\">";
  text += kNl + "<FONT FACE=\"" + FontList(run.prefs) + "\" SIZE=\"1\"><CENTER>";
  text += MonthLinkList(run, PageKind::Monthly, month, 10);
  text += kNl + "<HR>";
  return text + kNl + "</TD></TR></table>";
}

// Two half-width cells, with the administrator contact on the left and the credit icon on the
// right.
std::string Footer(const CalendarPreferences& prefs, const std::string& width, bool showCalIcon) {
  std::string text = kNl + FullWidthTable(width) +
                     "<TR><TD align=\"left\" valign=\"top\" Width=\"50%\">";
  text += kNl + "<Font Face=\"" + FontList(prefs) + "\" Size=\"1\">";
  text += AdminContact(prefs, false);
  text += "</Font></td><td align=\"right\" valign=\"top\" Width=\"50%\">";
  text += CreditIcon(" Created By Orvane Quillion Creator ", showCalIcon);
  return text + kNl + "</tr></TABLE>";
}

}  // namespace

std::optional<PageTexts> BuildMonthlyPage(GenerationRun& run, OleDay firstOfMonth,
                                          std::span<const EventRow> events) {
  const CalendarPreferences& prefs = run.prefs;
  // Any day of the month is accepted; the page is built for the first of that month.
  const OleDay month = FirstOfMonth(firstOfMonth);
  const PictureNames pictures = TemplatePictureNames(prefs);
  const std::string width = TableWidth(prefs.CalendarViewWidth);

  PageTexts texts;
  texts.head = HeadText(prefs, month, run.todayDate) + DiscoveryLinks(run, run.monthPageName);
  texts.body = "<BODY" + run.bodyAttributes + "BACKGROUND=\"" + HtmlEscape(pictures.monthBack) +
               "\">" + kNl +
               "<!-- Quillion Creator: Web Calendar & HTML Calendar Creator Software -->";
  // The logo needs both the preference and a logo that the run has available.
  if (prefs.CalendarUseLogo && run.logoAvailable) {
    texts.logo = FullWidthTable(width) + "<TR>" + LogoCell(prefs, false);
  }
  texts.calendar = Heading(run, month, width, pictures);
  // If a cancel came while daily pages were written, there are no texts, so nothing is written.
  if (!AppendGrid(run, month, events, width, texts.calendar)) return std::nullopt;
  if (!run.settings.UseJavaScriptNavigation) texts.calendar += MonthList(run, month, width);
  texts.calendar += Footer(prefs, width, run.settings.ShowCalIcon);
  // Without a feed file, the subscribe link gets an empty address.
  texts.subscribe = SubscribeLink(run.feedFileName.empty() ? "" : SubscribeAddress(run));
  texts.popUpWidth = PopUpWidthText(prefs);
  return texts;
}

void WriteMonthlyPage(GenerationRun& run, OleDay firstOfMonth) {
  if (PageWriterCancelled(run)) return;
  const OleDay month = FirstOfMonth(firstOfMonth);
  // The month's occurrences from its first day to its last, in the order that ForEachShownDay
  // needs.
  const std::span<const EventRow> events =
      run.Occurrences().Between(month, AddMonths(month, 1) - 1);
  // The fingerprint covers the page kind, the month and its events. A match with the record lets
  // the existing file stand.
  const std::string fingerprint = MonthPageFingerprint(run, PageKind::Monthly, month, events);
  // A month graphic is copied while the page is built.
  const bool copiesGraphic = run.monthGraphicsUsed && run.prefs.UseMonthlyGraphic;
  if (!copiesGraphic && run.FileMatchesRecord(run.monthPageName, fingerprint)) {
    // Its daily pages are still looked at, in the order the grid would write them.
    if (!WriteDailyPagesOfGrid(run, month, events)) return;
    run.KeepPage(PageKind::Monthly, run.monthPageName, fingerprint);
  } else {
    const std::optional<PageTexts> texts = BuildMonthlyPage(run, month, events);
    if (!texts) return;
    // The texts are merged into the monthly skeleton, together with the header and footer includes
    // from the preferences.
    const std::string page = MergeSkeleton(PageKind::Monthly, run.Skeleton(PageKind::Monthly),
                                           *texts, PageIncludes(run.prefs), run.env());
    run.WritePage(PageKind::Monthly, run.monthPageName, page, fingerprint);
  }
  // The scrolling page follows in both branches and reuses the same events.
  if (!run.prefs.NoScrollingPage) WriteScrollingPage(run, month, events);
}

}  // namespace qc
