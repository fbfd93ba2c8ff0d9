#include "project/calendar_preferences.h"

#include <string>
#include <utility>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/host.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/text.h"
#include "project/context.h"
#include "project/database.h"
#include "project/project_file.h"
#include "project/schema.h"
#include "project/template_folder.h"

namespace qc {
namespace {

struct ColorKey {
  const char* field;
  const char* key;
  const char* fallback;  // colour text, or "False" for a transparency flag
  bool flag;
};

// The design a new project takes from the default template's template.ini.
const ColorKey kColorKeys[] = {
    {"Calendar Title Color", "CalendarTitleColor", "000080", false},
    {"Date Texts Color", "DateTextsColor", "000000", false},
    {"Weekend Header Color", "WeekendHeaderColor", "FFFFFF", false},
    {"Weekend Header Back Color", "WeekendHeaderBackColor", "800000", false},
    {"Weekend Header Back Transparent", "WeekendHeaderBackTransparent", "False", true},
    {"Weekend Date Color", "WeekendDateColor", "800000", false},
    {"Weekend Date Back Color", "WeekendDateBackColor", "FFFFFF", false},
    {"Weekend Date Back Transparent", "WeekendDateBackTransparent", "False", true},
    {"Weekday Header Color", "WeekdayHeaderColor", "FFFFFF", false},
    {"Weekday Header Back Color", "WeekdayHeaderBackColor", "000080", false},
    {"Weekday Header Back Transparent", "WeekdayHeaderBackTransparent", "False", true},
    {"Weekday Date Color", "WeekdayDateColor", "000080", false},
    {"Weekday Date Back Color", "WeekdayDateBackColor", "FFFFFF", false},
    {"Weekday Date Back Transparent", "WeekdayDateBackTransparent", "False", true},
    {"Def Event Name Color", "DefEventNameColor", "0000FF", false},
    {"Def Event Text Color", "DefEventTextColor", "000000", false},
    {"BodyBackgroundColor", "BodyBackgroundColor", "FFFFFF", false},
    {"BodyTextColor", "BodyTextColor", "000000", false},
    {"BodyLinkColor", "BodyLinkColor", "0000FF", false},
    {"BodyVisitedLinkColor", "BodyVisitedLinkColor", "0000FF", false},
    {"BodyActiveLinkColor", "BodyActiveLinkColor", "FF0000", false},
};

const std::pair<const char*, const char*> kGraphicKeys[] = {
    {"Go Home", "gohome"},       {"Day Back", "dayback"},     {"Go Top", "GoTop"},
    {"Today", "today"},          {"Today X", "todayx"},       {"View Cal", "viewcal"},
    {"View Next", "viewnext"},   {"View Prev", "viewprev"},   {"View Scroll", "viewscroll"},
    {"Month Back", "monthback"}, {"Month Scroll", "monthscroll"},
};

void SetField(Database& db, const char* table, const std::string& field, std::int64_t value) {
  Statement set = db.Prepare("UPDATE " + QuoteName(table) + " SET " + QuoteName(field) + " = ?1");
  set.Bind(1, value).Run();
}

void SetField(Database& db, const char* table, const std::string& field, const std::string& value) {
  Statement set = db.Prepare("UPDATE " + QuoteName(table) + " SET " + QuoteName(field) + " = ?1");
  set.Bind(1, value).Run();
}

bool HasRow(Database& db, const char* table) {
  return db.QueryInt("SELECT count(*) FROM " + QuoteName(table)).value_or(0) != 0;
}

void EnsureRow(Database& db, const char* table) {
  if (!HasRow(db, table)) db.Exec("INSERT INTO " + QuoteName(table) + " DEFAULT VALUES");
}

bool IsFirstLoad(const Statement& generalRow) {
  return ToLower(generalRow.Text("html file")) == kInitializeMarker;
}

// A new project's texts read as empty texts, never as missing values.
void NullTextsToEmpty(Database& db, const char* table) {
  Statement info = db.Prepare("PRAGMA table_info(" + QuoteName(table) + ")");
  std::vector<std::string> texts;
  while (info.Step())
    if (EqualsNoCase(info.Text("type"), "TEXT")) texts.push_back(info.Text("name"));
  for (const std::string& field : texts)
    db.Exec("UPDATE " + QuoteName(table) + " SET " + QuoteName(field) + " = '' WHERE " +
            QuoteName(field) + " IS NULL");
}

void InitialiseDesignFromDefaultTemplate(Database& db, const AppState& app) {
  const std::string& ini = app.DefaultTemplateIni;
  const std::string& folder = app.DefaultTemplateFolder;
  SetField(db, kPrefTemplateTable, "template dir", folder);
  for (const ColorKey& c : kColorKeys) {
    const std::string value = ReadIniValue(ini, "Color", c.key, c.fallback);
    const std::int64_t stored =
        c.flag ? (ParseBoolean(value).value_or(false) ? -1 : 0) : HexToColor(value);
    SetField(db, kPrefTemplateTable, c.field, stored);
  }
  for (const auto& [field, key] : kGraphicKeys)
    SetField(db, kPrefTemplateTable, field, folder + Trim(ReadIniValue(ini, "Graphics", key, "")));
  for (int m = 1; m <= 12; ++m)
    SetField(db, kPrefTemplateTable, "Month Graphic " + std::to_string(m),
             folder + Trim(ReadIniValue(ini, "Graphics", "monthgraphic" + std::to_string(m), "")));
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
    *pictures[i].first = r.Text(kGraphicKeys[i].first);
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

void DeriveWindow(CalendarPreferences& p, OleDay today) {
  p.AnchorMonth = FirstOfMonth(p.UseCurrentStartDate ? today : p.StartDate);
  p.WindowStart = AddMonths(p.AnchorMonth, -p.PastMonths);
  p.WindowEnd = AddMonths(p.AnchorMonth, p.FutureMonths + 1) - 1;
  p.PageExtension = "." + GetFileExtension(GetFileNamePart(Trim(p.HtmlFile)));
}

void DeriveFonts(CalendarPreferences& p, Context& ctx) {
  const AppState& app = ctx.app;
  const bool sans = p.FontFace == 0;
  p.FontFaceList = sans ? "Arial,Helvetica,Geneva,Swiss,SunSans-Regular" : "Times New Roman,Georgia,Times";
  if (sans ? app.HasArial : app.HasTimesNewRoman) p.ScreenFontName = sans ? "Arial" : "Times New Roman";
  else if (app.HasMsSansSerif) p.ScreenFontName = "MS Sans Serif";
  else p.ScreenFontName.clear();
  const TextHeightMeasurer& measure = ctx.MeasureTextHeight;
  if (p.ScreenFontName.empty() || !measure) return;
  const int hello = measure(p.ScreenFontName, "hello", false, true);
  p.EventRowHeight = hello + 8;
  p.DayRowHeight = measure(p.ScreenFontName, "9", true, false);
  ctx.log.WriteLog("Font height is " + std::to_string(hello) + " twips", kLevelTerse);
}

}  // namespace

bool LoadCalendarPreferences(Context& ctx) {
  Database& db = ctx.ProjectDatabase;
  CalendarPreferences p;
  p.DefaultLocation = ctx.CalendarPreferences.DefaultLocation;
  try {
    // The first load writes to the file: all of it or nothing.
    Transaction transaction(db);
    Statement row;

    ctx.log.WriteLog("Getting calendar preferences...", kLevelVerbose);
    EnsureRow(db, kPrefGeneralTable);
    FirstRow(db, kPrefGeneralTable, row);
    const bool firstLoad = IsFirstLoad(row);
    if (firstLoad) {
      SetField(db, kPrefGeneralTable, "html file",
               ctx.app.AppFolder + "html" + Separator() + "calendar.htm");
      SetField(db, kPrefGeneralTable, "title",
               std::string("Quillion Creator: The Ultimate HTML Web Calendar"));
      NullTextsToEmpty(db, kPrefGeneralTable);
      FirstRow(db, kPrefGeneralTable, row);
    }
    ReadGeneral(row, p);
    DeriveWindow(p, ctx.clock.Today());

    ctx.log.WriteLog("Getting preferences from template...", kLevelTerse);
    EnsureRow(db, kPrefTemplateTable);
    if (firstLoad) {
      NullTextsToEmpty(db, kPrefTemplateTable);
      InitialiseDesignFromDefaultTemplate(db, ctx.app);
    }
    FirstRow(db, kPrefTemplateTable, row);
    ReadTemplate(row, p);
    p.EffectiveTemplateFolder = ResolveTemplateFolder(ctx, p.TemplateDir);

    ctx.log.WriteLog("Getting preferences from text...", kLevelTerse);
    EnsureRow(db, kPrefTextTable);
    if (firstLoad) NullTextsToEmpty(db, kPrefTextTable);
    FirstRow(db, kPrefTextTable, row);
    ReadText(row, p);

    ctx.log.WriteLog("Getting preferences from html...", kLevelTerse);
    if (firstLoad) NullTextsToEmpty(db, kPrefHtmlTable);
    if (FirstRow(db, kPrefHtmlTable, row)) ReadHtml(row, p);
    DeriveFonts(p, ctx);

    ctx.log.WriteLog("Getting preferences from ftp...", kLevelTerse);
    if (firstLoad) {
      EnsureRow(db, kPrefFtpTable);
      NullTextsToEmpty(db, kPrefFtpTable);
    }
    transaction.Commit();
  } catch (const DatabaseError& e) {
    ctx.log.WriteLog("Error in LoadCalendarPreferences: " + std::string(e.what()),
                     kLevelErrorsOnly);
    ctx.host().Message("Unable to read the calendar preferences of " + ctx.app.ProjectPath + ". " +
                           DescribeFailure(e),
                       "Unable to open calendar database", Icon::Warning);
    return false;
  }
  ctx.log.WriteLog("Done getting preferences, continuing to load...", kLevelTerse);
  ctx.CalendarPreferences = std::move(p);
  return true;
}

bool PreferencesNeedWriting(Database& db) {
  for (const char* table : {kPrefGeneralTable, kPrefTemplateTable, kPrefTextTable})
    if (!HasRow(db, table)) return true;
  Statement general;
  FirstRow(db, kPrefGeneralTable, general);
  return IsFirstLoad(general);
}

int DeleteOldCalendarData(Context& ctx) {
  const CalendarPreferences& p = ctx.CalendarPreferences;
  if (!p.DeleteOlderData || !ctx.ProjectDatabase.IsOpen()) return 0;
  ctx.log.WriteLog("Deleting old calendar data...", kLevelVerbose);
  const OleDay cutoff = AddMonths(p.AnchorMonth, -p.DataMonthsToDelete);
  try {
    Statement del = ctx.ProjectDatabase.Prepare(
        "DELETE FROM \"events\" WHERE \"When Date\" < ?1 AND \"RecurValue\" = 0");
    del.Bind(1, cutoff).Run();
    return ctx.ProjectDatabase.Changes();
  } catch (const DatabaseError& e) {
    ctx.log.WriteLog("Error in DeleteOldCalendarData: " + std::string(e.what()), kLevelErrorsOnly);
    return 0;
  }
}

}  // namespace qc
