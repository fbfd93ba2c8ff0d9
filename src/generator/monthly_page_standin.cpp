// A plain monthly page (the month's events by day) for as long as the real monthly
// writer is missing; it gives way as soon as generator/monthly_page.h exists.
#if !__has_include("generator/monthly_page.h")

#include "generator/generation_run.h"
#include "generator/html_text.h"
#include "generator/page_skeleton.h"

namespace qc {

void WriteMonthlyPage(GenerationRun& run, OleDay firstOfMonth);

// Lists the month's events as one bullet each, with its ISO date and full name. The page is
// written on every call, with no fingerprint check.
void WriteMonthlyPage(GenerationRun& run, OleDay firstOfMonth) {
  const CalendarPreferences& p = run.prefs;
  const OleDay lastDay = AddMonths(firstOfMonth, 1) - 1;
  // Rows come from the EventsTemp table, ordered by date, start time and event ID.
  Statement rows = run.db.Prepare(
      "SELECT \"When Date\", \"Full Name\" FROM \"EventsTemp\" WHERE \"When Date\" >= ?1 AND "
      "\"When Date\" < ?2 ORDER BY \"When Date\", \"Start Time\", \"Event ID\"");
  // The bounds make a half-open range: from the first day up to, but not including, the day after
  // lastDay.
  rows.Bind(1, static_cast<std::int64_t>(firstOfMonth))
      .Bind(2, static_cast<std::int64_t>(lastDay) + 1);
  std::string calendar = "<UL>\r\n";
  while (rows.Step()) {
    // The date column is read as a real and converted to OleDay.
    const auto day = static_cast<OleDay>(rows.Real(0));
    calendar += "<LI>" + FormatIsoDate(day) + " " + HtmlEscape(rows.Text(1)) + "</LI>\r\n";
  }
  calendar += "</UL>";

  PageTexts texts;
  texts.head = "<TITLE>" + HtmlEscape(p.Title) + "</TITLE>";
  texts.body = "<BODY" + run.BodyAttributes + ">";
  texts.calendar = calendar;
  texts.popUpWidth = p.PopUpWidth;
  // The header and footer include settings come straight from the preferences.
  const IncludeSettings includes{p.HeaderIncludeOn, p.HeaderInclude, p.FooterIncludeOn,
                                 p.FooterInclude, p.SpawnNewBrowser};
  run.WritePage(PageKind::Monthly, run.MonthPageName,
                MergeSkeleton(PageKind::Monthly, run.Skeleton(PageKind::Monthly), texts, includes));
}

}  // namespace qc

#endif
