#include "project/calendar_preferences.h"

#include <string>
#include <utility>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/host.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/text.h"
#include "project/database.h"
#include "project/preference_defaults.h"
#include "project/preference_fonts.h"
#include "project/project_file.h"
#include "project/schema.h"
#include "project/template_folder.h"

namespace qc {
namespace {

bool HasRow(Database& db, const char* table) {
  return db.QueryInt("SELECT count(*) FROM " + QuoteName(table)).value_or(0) != 0;
}

void EnsureRow(Database& db, const char* table) {
  if (!HasRow(db, table)) db.Exec("INSERT INTO " + QuoteName(table) + " DEFAULT VALUES");
}

bool IsFirstLoad(const Statement& generalRow) {
  return ToLower(generalRow.Text("html file")) == kInitializeMarker;
}

// The first row of table; false when the table has none.
bool FirstRow(Database& db, const char* table, Statement& row) {
  row = db.Prepare("SELECT * FROM " + QuoteName(table) + " LIMIT 1");
  return row.Step();
}

int Small(const Statement& row, const char* field) { return static_cast<int>(row.Int(field)); }
std::int32_t Colour(const Statement& row, const char* field) {
  return static_cast<std::int32_t>(row.Int(field));
}

void ReadGeneral(const Statement& r, CalendarPreferences& p) {
  p.Version = r.Text("Version");
  p.HtmlFile = r.Text("html file");
  p.Title = Trim(r.Text("title"));
  p.HtmlPrefix = r.Text("html prefix");
  p.ReturnUrl = r.Text("return url");
  p.ReturnTarget = Small(r, "return target");
  p.DefaultTimeZone = r.Text("default time zone");
  if (const auto location = r.OptText("default location")) p.DefaultLocation = *location;
  p.UseCurrentStartDate = r.Bool("use current start date");
  p.StartDate = static_cast<OleDay>(r.Real("start date"));
  p.PastMonths = Small(r, "past months");
  p.FutureMonths = Small(r, "future months");
  p.StartWithScrollingPage = r.Bool("start with scrolling page");
  p.NoScrollingPage = r.Bool("no scrolling page");
  p.DisplayedEvents = Small(r, "displayed events");
  p.SpawnNewBrowser = r.Bool("spawn new browser");
  p.PopUpEvents = r.Bool("pop up events");
  p.ColorToday = r.Bool("color today");
  p.ColorTodayColor = Colour(r, "color today color");
  p.ColorTodayBorder = r.Bool("color today border");
  p.DailyJump = r.Bool("daily jump");
  p.MonthlyJump = r.Bool("monthly jump");
  p.CalendarUseLogo = r.Bool("Calendar Use Logo");
  p.CalendarLogo = r.Text("calendar logo");
  p.CalendarLogoURL = r.Text("calendar logo URL");
  p.CalendarLogoText = r.Text("calendar logo text");
  p.CalendarLogoAlignment = Small(r, "calendar logo alignment");
  p.MoreInfoText = r.Text("more info text");
  p.AdminName = r.Text("admin name");
  p.AdminEmail = r.Text("admin email");
  p.DeleteOlderPages = r.Bool("delete older pages");
  p.PageMonthsToDelete = Small(r, "page months to delete");
  p.DeleteOlderData = r.Bool("delete older data");
  p.DataMonthsToDelete = Small(r, "data months to delete");
}

void ReadTemplate(const Statement& r, CalendarPreferences& p) {
  p.TemplateDir = r.Text("template dir");
  p.CalendarTitleColor = Colour(r, "Calendar Title Color");
  p.DateTextsColor = Colour(r, "Date Texts Color");
  p.WeekendHeaderColor = Colour(r, "Weekend Header Color");
  p.WeekendHeaderBackColor = Colour(r, "Weekend Header Back Color");
  p.WeekendHeaderBackTransparent = r.Bool("Weekend Header Back Transparent");
  p.WeekendDateColor = Colour(r, "Weekend Date Color");
  p.WeekendDateBackColor = Colour(r, "Weekend Date Back Color");
  p.WeekendDateBackTransparent = r.Bool("Weekend Date Back Transparent");
  p.WeekdayHeaderColor = Colour(r, "Weekday Header Color");
  p.WeekdayHeaderBackColor = Colour(r, "Weekday Header Back Color");
  p.WeekdayHeaderBackTransparent = r.Bool("Weekday Header Back Transparent");
  p.WeekdayDateColor = Colour(r, "Weekday Date Color");
  p.WeekdayDateBackColor = Colour(r, "Weekday Date Back Color");
  p.WeekdayDateBackTransparent = r.Bool("Weekday Date Back Transparent");
  p.DefEventNameColor = Colour(r, "Def Event Name Color");
  p.DefEventTextColor = Colour(r, "Def Event Text Color");
  p.BodyBackgroundColor = Colour(r, "BodyBackgroundColor");
  p.BodyTextColor = Colour(r, "BodyTextColor");
  p.BodyLinkColor = Colour(r, "BodyLinkColor");
  p.BodyVisitedLinkColor = Colour(r, "BodyVisitedLinkColor");
  p.BodyActiveLinkColor = Colour(r, "BodyActiveLinkColor");

  // Each picture: its stored full path, and the file name the pages use.
  const std::pair<std::string*, std::string*> pictures[] = {
      {&p.GoHome, &p.GoHomeName},         {&p.DayBack, &p.DayBackName},
      {&p.GoTop, &p.GoTopName},           {&p.Today, &p.TodayName},
      {&p.TodayX, &p.TodayXName},         {&p.ViewCal, &p.ViewCalName},
      {&p.ViewNext, &p.ViewNextName},     {&p.ViewPrev, &p.ViewPrevName},
      {&p.ViewScroll, &p.ViewScrollName}, {&p.MonthBack, &p.MonthBackName},
      {&p.MonthScroll, &p.MonthScrollName}};
  for (std::size_t i = 0; i < std::size(pictures); ++i) {
    *pictures[i].first = r.Text(kPictureFields[i].field);
    *pictures[i].second = GetFileNamePart(*pictures[i].first);
  }
  p.MainBackgroundPicture = Trim(p.MonthBack);
  for (int m = 1; m <= 12; ++m) p.MonthGraphic[m] = r.Text("Month Graphic " + std::to_string(m));
  p.UseMonthlyGraphic = r.Bool("use monthly graphic");
  p.PrevMonthText = r.Text("Prev Month Text");
  p.NextMonthText = r.Text("Next Month Text");
  p.ExitText = r.Text("Exit Text");
  p.CalendarText = r.Text("Calendar Text");
  p.JumpToTodayText = r.Text("Jump To Today Text");
  p.ScrollingText = r.Text("Scrolling Text");
  p.GotoTopText = r.Text("Goto Top Text");
}

void ReadText(const Statement& r, CalendarPreferences& p) {
  for (int m = 1; m <= 12; ++m) {
    p.MonthLong[m] = r.Text("monthlong" + std::to_string(m));
    p.MonthShort[m] = r.Text("monthshort" + std::to_string(m));
  }
  for (int d = 1; d <= 7; ++d) p.WeekdayText[d] = r.Text("weekdaytext" + std::to_string(d));
  p.TimeText = r.Text("time");
  p.LocationText = r.Text("location");
  p.AdditionalEvents = r.Text("additional events");
  p.MoreDetails = r.Text("more details");
  p.MetaDescription = r.Text("meta description");
  p.MetaKeywords = r.Text("meta keywords");
}

std::string WidthText(std::int64_t width) { return width == 0 ? "100%" : std::to_string(width); }

void ReadHtml(const Statement& r, CalendarPreferences& p) {
  p.FirstDayOfWeek = Small(r, "First Day of Week");
  p.CalendarDayRight = r.Bool("Calendar Day Right");
  p.EventCharactersDisplay = Small(r, "Event Characters Display");
  const std::int64_t scrolling = r.Int("Scrolling Day Page Width");
  p.ScrollingDayPageWidth = WidthText(scrolling);
  p.PopUpWidth = scrolling == 0 ? "600" : std::to_string(scrolling + 40);
  p.CalendarViewWidth = WidthText(r.Int("Calendar View Width"));
  p.FontFace = Small(r, "fontface");
  p.DailyPrevNext = r.Bool("Daily Prev Next");
  p.ScrollingPageEventGraphic = r.Bool("Scrolling Page Event Graphic");
  p.HeaderInclude = r.Text("Header Include");
  p.FooterInclude = r.Text("Footer Include");
  p.HeaderIncludeOn = Small(r, "Header Include On");
  p.FooterIncludeOn = Small(r, "Footer Include On");
  p.IncludeSaturday = r.Bool("Include Saturday");
  p.IncludeSunday = r.Bool("Include Sunday");
}

void DeriveWindow(CalendarPreferences& p) {
  const GenerationWindow window = WindowOf(p, Today());
  p.AnchorMonth = window.anchorMonth;
  p.WindowStart = window.start;
  p.WindowEnd = window.end;
  p.PageExtension = "." + GetFileExtension(GetFileNamePart(Trim(p.HtmlFile)));
}

}  // namespace

CalendarPreferences& Prefs() {
  static CalendarPreferences prefs;
  return prefs;
}

GenerationWindow WindowOf(const CalendarPreferences& prefs, OleDay today) {
  GenerationWindow window;
  window.anchorMonth = FirstOfMonth(prefs.UseCurrentStartDate ? today : prefs.StartDate);
  window.start = AddMonths(window.anchorMonth, -prefs.PastMonths);
  window.end = AddMonths(window.anchorMonth, prefs.FutureMonths + 1) - 1;
  window.monthCount = prefs.PastMonths + prefs.FutureMonths + 1;
  return window;
}

bool LoadCalendarPreferences() {
  Database& db = ProjectDatabase();
  CalendarPreferences p;
  p.DefaultLocation = Prefs().DefaultLocation;
  try {
    // The first load writes to the file: all of it or nothing.
    Transaction transaction(db);
    Statement row;

    WriteLog("Getting calendar preferences...", kLevelVerbose);
    EnsureRow(db, kPrefGeneralTable);
    FirstRow(db, kPrefGeneralTable, row);
    const bool firstLoad = IsFirstLoad(row);
    if (firstLoad) {
      InitialiseGeneralPreferences(db);
      FirstRow(db, kPrefGeneralTable, row);
    }
    ReadGeneral(row, p);
    DeriveWindow(p);

    WriteLog("Getting preferences from template...", kLevelTerse);
    EnsureRow(db, kPrefTemplateTable);
    if (firstLoad) {
      NullTextsToEmpty(db, kPrefTemplateTable);
      InitialiseDesignFromDefaultTemplate(db);
    }
    FirstRow(db, kPrefTemplateTable, row);
    ReadTemplate(row, p);
    p.EffectiveTemplateFolder = ResolveTemplateFolder(p.TemplateDir);

    WriteLog("Getting preferences from text...", kLevelTerse);
    EnsureRow(db, kPrefTextTable);
    if (firstLoad) NullTextsToEmpty(db, kPrefTextTable);
    FirstRow(db, kPrefTextTable, row);
    ReadText(row, p);

    WriteLog("Getting preferences from html...", kLevelTerse);
    if (firstLoad) NullTextsToEmpty(db, kPrefHtmlTable);
    if (FirstRow(db, kPrefHtmlTable, row)) ReadHtml(row, p);
    DeriveFonts(p);

    WriteLog("Getting preferences from ftp...", kLevelTerse);
    if (firstLoad) {
      EnsureRow(db, kPrefFtpTable);
      NullTextsToEmpty(db, kPrefFtpTable);
    }
    transaction.Commit();
  } catch (const DatabaseError& e) {
    WriteLog("Error in LoadCalendarPreferences: " + std::string(e.what()), kLevelErrorsOnly);
    CurrentHost().Message("Unable to read the calendar preferences of " + App().ProjectPath +
                              ". " + DescribeFailure(e),
                          "Unable to open calendar database", Icon::Warning);
    return false;
  }
  WriteLog("Done getting preferences, continuing to load...", kLevelTerse);
  Prefs() = std::move(p);
  return true;
}

bool PreferencesNeedWriting(Database& db) {
  for (const char* table : {kPrefGeneralTable, kPrefTemplateTable, kPrefTextTable})
    if (!HasRow(db, table)) return true;
  Statement general;
  FirstRow(db, kPrefGeneralTable, general);
  return IsFirstLoad(general);
}

}  // namespace qc
