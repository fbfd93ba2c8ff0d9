/*
 * Builds the HTML for moving between months of the run's window, which starts at run.windowStart
 * and spans run.monthCount months. Each item targets the page of the given PageKind through
 * MonthPageOf. The month being rendered is shown as plain text instead of a link.
 */
#include "generator/month_navigation.h"

#include "generator/event_text.h"
#include "generator/html_text.h"
#include "generator/page_fragments.h"

namespace qc {

std::string MonthPageOf(const GenerationRun& run, PageKind kind, OleDay day) {
  return kind == PageKind::Scrolling ? run.ScrollingNameOf(day) : run.MonthlyNameOf(day);
}

std::string MonthJumpItem(const GenerationRun& run, PageKind kind, OleDay month,
                          const PictureNames& pictures) {
  if (!run.prefs.MonthlyJump) return {};
  const std::string& jump = run.prefs.JumpToTodayText;
  // Away from the anchor month, the item links there. On the anchor month itself, the item is
  // unlinked text or the todayX picture.
  if (FirstOfMonth(month) != run.anchorMonth) {
    const std::string target = MonthPageOf(run, kind, run.anchorMonth);
    if (pictures.today.empty()) return std::string(kNewLine) + "| " + NavTextLink(target, jump);
    return NavPictureLink(target, pictures.today, jump, "MIDDLE");
  }
  if (pictures.todayX.empty()) {
    return std::string(kNewLine) + "| <FONT COLOR=\"#808080\">" + NameAsHtml(jump) + "</FONT>";
  }
  return std::string(kNewLine) + "<IMG SRC=\"" + HtmlEscape(pictures.todayX) +
         "\" BORDER=\"0\" ALT=\"" + HtmlEscape(jump) + "\" ALIGN=\"MIDDLE\">";
}

std::string MonthDropDown(const GenerationRun& run, PageKind kind, OleDay month) {
  std::string list = "<select name=\"select1\" onChange=\"selectaplace(this.form)\" size=\"1\">";
  for (int k = 0; k < run.monthCount; ++k) {
    const OleDay other = AddMonths(run.windowStart, k);
    const std::string label = LongMonthLabel(run.prefs, other);
    list += kNewLine;
    if (other == FirstOfMonth(month)) {
      list += "<option selected>" + label + "</option>";
      continue;
    }
    list += "<option value=\"" + HtmlEscape(MonthPageOf(run, kind, other)) + "\">";
    // The label starts its own line, except for the anchor month and the last window month.
    if (other != run.anchorMonth && k != run.monthCount - 1) list += kNewLine;
    list += label + "</option>";
  }
  return list;
}

std::string MonthLinkList(const GenerationRun& run, PageKind kind, OleDay month,
                          int entriesPerLine) {
  std::string list;
  // A single-month window gets no list at all.
  if (run.monthCount <= 1) return list;
  for (int k = 0; k < run.monthCount; ++k) {
    const OleDay other = AddMonths(run.windowStart, k);
    const bool last = k == run.monthCount - 1;
    list += kNewLine;
    // The current month gets a grey label with no link.
    if (other == FirstOfMonth(month)) {
      list += "<font COLOR=\"#c0c0c0\">" + ShortMonthLabel(run.prefs, other) + "</font>";
      if (!last) list += " |";
    } else {
      list += "<a href=\"" + HtmlEscape(MonthPageOf(run, kind, other)) + "\">";
      list += std::string(kNewLine) + ShortMonthLabel(run.prefs, other) + "</a>";
      // No separator may trail the last entry, even when it is the anchor month.
      if (!last) list += other == run.anchorMonth ? " |" : " | ";
    }
    // entriesPerLine must be above zero. With 10 and a 12-month window, a <BR> follows only the
    // tenth entry (k = 9).
    if ((k + 1) % entriesPerLine == 0) list += std::string(kNewLine) + "<BR>";
  }
  return list;
}

}  // namespace qc
