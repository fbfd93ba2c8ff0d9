/*
 * Turns the project's preference tables into one CalendarPreferences. LoadCalendarPreferences
 * reads the general, template, text, html, ftp and web tables in that order inside one
 * transaction. It adds missing rows and, on a project's first load, fills them from the defaults
 * before they are read. ReadPreferenceFields gives each table's raw fields, and the local readers
 * add the values derived from them. Corrected values are gathered while reading and logged after
 * the commit; WindowOf turns the start date and month counts into the generated date range.
 */
#include "project/calendar_preferences.h"

#include <algorithm>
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
#include "project/ftp_preferences.h"
#include "project/page_prefix.h"
#include "project/preference_defaults.h"
#include "project/preference_fields.h"
#include "project/preference_fonts.h"
#include "project/project_file.h"
#include "project/schema.h"
#include "project/subscription_budget.h"
#include "project/template_folder.h"
#include "project/web_preferences.h"

namespace qc {
namespace {

bool HasRow(Database& db, const char* table) {
  return db.QueryInt("SELECT count(*) FROM " + QuoteName(table)).value_or(0) != 0;
}

// The table must exist: inserting into a missing one makes Exec throw DatabaseError. The new row
// holds each field's default.
void EnsureRow(Database& db, const char* table) {
  if (!HasRow(db, table)) db.Exec("INSERT INTO " + QuoteName(table) + " DEFAULT VALUES");
}

// A first load is recognised by the general row's html file field holding kInitializeMarker,
// compared lower-cased.
bool IsFirstLoad(const Statement& generalRow) {
  return ToLower(generalRow.Text("html file")) == kInitializeMarker;
}

// The first row of table; false when the table has none.
bool FirstRow(Database& db, const char* table, Statement& row) {
  row = db.Prepare("SELECT * FROM " + QuoteName(table) + " LIMIT 1");
  return row.Step();
}

// What the tables' fields do not give as stored: the trimmed title, the default location
// kept over a null, a page prefix that keeps the pages in their folder, the pictures' file
// names and the widths as the pages write them.
void ReadGeneral(const Statement& r, CalendarPreferences& p, StoredValueCorrections& corrections) {
  ReadPreferenceFields(r, kPrefGeneralTable, p, &corrections);
  p.Title = Trim(p.Title);
  // p was seeded with the previous load's DefaultLocation, which a null field leaves in place.
  if (const auto location = r.OptText("default location")) p.DefaultLocation = *location;
  // A prefix from an older file or a hand edit could name pages outside the folder.
  if (const std::string safe = SafePagePrefix(p.HtmlPrefix); safe != p.HtmlPrefix) {
    corrections.push_back({PreferenceSettingName(kPrefGeneralTable, "html prefix"),
                           "\"" + p.HtmlPrefix + "\"", "\"" + safe + "\"",
                           "holds what a page name may not"});
    p.HtmlPrefix = safe;
  }
}

void ReadTemplate(const Statement& r, CalendarPreferences& p) {
  ReadPreferenceFields(r, kPrefTemplateTable, p);
  const std::pair<const std::string*, std::string*> pictures[] = {
      {&p.GoHome, &p.GoHomeName},         {&p.DayBack, &p.DayBackName},
      {&p.GoTop, &p.GoTopName},           {&p.Today, &p.TodayName},
      {&p.TodayX, &p.TodayXName},         {&p.ViewCal, &p.ViewCalName},
      {&p.ViewNext, &p.ViewNextName},     {&p.ViewPrev, &p.ViewPrevName},
      {&p.ViewScroll, &p.ViewScrollName}, {&p.MonthBack, &p.MonthBackName},
      {&p.MonthScroll, &p.MonthScrollName}};
  for (const auto& [path, name] : pictures) *name = GetFileNamePart(*path);
  p.MainBackgroundPicture = Trim(p.MonthBack);
}

// A stored width of 0 means the full page width.
std::string WidthText(std::int64_t width) { return width == 0 ? "100%" : std::to_string(width); }

void ReadHtml(const Statement& r, CalendarPreferences& p, StoredValueCorrections& corrections) {
  ReadPreferenceFields(r, kPrefHtmlTable, p, &corrections);
  const std::int64_t scrolling =
      ReadPreferenceNumber(r, kPrefHtmlTable, "Scrolling Day Page Width", &corrections);
  p.ScrollingDayPageWidth = WidthText(scrolling);
  // The pop-up is 40 wider than the scrolling page, so 700 gives "740"; a full-width page (0)
  // gives "600".
  p.PopUpWidth = scrolling == 0 ? "600" : std::to_string(scrolling + 40);
  p.CalendarViewWidth =
      WidthText(ReadPreferenceNumber(r, kPrefHtmlTable, "Calendar View Width", &corrections));
}

void DeriveWindow(CalendarPreferences& p, OleDay today) {
  const GenerationWindow window = WindowOf(p, today);
  p.AnchorMonth = window.anchorMonth;
  p.WindowStart = window.start;
  p.WindowEnd = window.end;
  p.PageExtension = "." + GetFileExtension(GetFileNamePart(Trim(p.HtmlFile)));
}

}  // namespace

GenerationWindow WindowOf(const CalendarPreferences& prefs, OleDay today) {
  // The loading keeps the months within range; these bounds hold for preferences made any
  // other way too, and keep every page within the years the calendar knows.
  const int firstMonth = MonthNumber(100, 1);
  const int lastMonth = MonthNumber(9999, 12);
  const OleDay start = prefs.UseCurrentStartDate ? today : prefs.StartDate;
  const int anchor = std::clamp(MonthNumber(start), firstMonth, lastMonth);
  const int first = std::max(anchor - kGenerationMonths.Nearest(prefs.PastMonths), firstMonth);
  const int last = std::min(anchor + kGenerationMonths.Nearest(prefs.FutureMonths), lastMonth);
  // Month numbers are read as year * 12 + (month - 1): 24303 gives 1 April 2025.
  const auto day = [](int month) { return DateSerial(month / 12, month % 12 + 1, 1); };
  GenerationWindow window;
  window.anchorMonth = day(anchor);
  window.start = day(first);
  // Adding a month and taking one day off gives the last day of the last month. With April 2025 as
  // anchor and Nearest giving 2 and 3, the window runs from 1 February to 31 July, monthCount 6.
  window.end = AddMonths(day(last), 1) - 1;
  window.monthCount = last - first + 1;
  return window;
}

bool LoadCalendarPreferences(Context& ctx, PreferenceLogging logging) {
  // Only the step lines depend on logging; corrections (after a commit) and failures are logged in
  // either mode.
  const auto step = [&](const char* line, const char* level) {
    if (logging == PreferenceLogging::Steps) ctx.log.WriteLog(line, level);
  };
  Database& db = ctx.ProjectDatabase;
  // Everything is read into this local p, which is moved into the context only after the commit.
  CalendarPreferences p;
  p.DefaultLocation = ctx.CalendarPreferences.DefaultLocation;
  StoredValueCorrections corrections;
  try {
    // The first load writes to the file: all of it or nothing.
    Transaction transaction(db, Transaction::Kind::ReadingFirst);
    Statement row;

    step("Getting calendar preferences...", kLevelVerbose);
    EnsureRow(db, kPrefGeneralTable);
    FirstRow(db, kPrefGeneralTable, row);
    const bool firstLoad = IsFirstLoad(row);
    if (firstLoad) {
      InitialiseGeneralPreferences(db, ctx.app);
      // The initialisation changed the general row, so it is read again.
      FirstRow(db, kPrefGeneralTable, row);
    }
    ReadGeneral(row, p, corrections);
    DeriveWindow(p, ctx.clock.Today());

    step("Getting preferences from template...", kLevelTerse);
    EnsureRow(db, kPrefTemplateTable);
    if (firstLoad) {
      NullTextsToEmpty(db, kPrefTemplateTable);
      InitialiseDesignFromDefaultTemplate(db, ctx.app);
    }
    FirstRow(db, kPrefTemplateTable, row);
    ReadTemplate(row, p);
    p.EffectiveTemplateFolder = ResolveTemplateFolder(ctx, p.TemplateDir);

    step("Getting preferences from text...", kLevelTerse);
    EnsureRow(db, kPrefTextTable);
    if (firstLoad) NullTextsToEmpty(db, kPrefTextTable);
    FirstRow(db, kPrefTextTable, row);
    ReadPreferenceFields(row, kPrefTextTable, p);

    step("Getting preferences from html...", kLevelTerse);
    if (firstLoad) NullTextsToEmpty(db, kPrefHtmlTable);
    // The html table gets no row of its own; without one, its fields keep the struct's defaults
    // and the widths stay empty.
    if (FirstRow(db, kPrefHtmlTable, row)) ReadHtml(row, p, corrections);
    DeriveFonts(p, ctx);

    step("Getting preferences from ftp...", kLevelTerse);
    // The ftp row is only created on a first load; otherwise a file without the ftp table is left
    // without it.
    if (firstLoad) {
      EnsureRow(db, kPrefFtpTable);
      NullTextsToEmpty(db, kPrefFtpTable);
    }
    // Read here only to report what is out of range; the publishing reads it again.
    if (db.TableExists(kPrefFtpTable)) ReadFtpPreferences(db, &corrections);

    // A file made before the table gets it with everything off, as it was.
    AddWebPreferencesTable(db, false);
    EnsureRow(db, kPrefWebTable);
    FirstRow(db, kPrefWebTable, row);
    ReadPreferenceFields(row, kPrefWebTable, p);
    AddSubscriptionBudgetTable(db);
    // Corrections are logged only after the commit, so a load that rolls back logs none of them.
    transaction.Commit();
    for (const StoredValueCorrection& correction : corrections)
      ctx.log.WriteLog(CorrectionLogLine(correction), kLevelErrorsOnly);
  } catch (const DatabaseError& e) {
    ctx.log.WriteLog("Error in LoadCalendarPreferences: " + std::string(e.what()),
                     kLevelErrorsOnly);
    ctx.host().Message("Unable to read the calendar preferences of " + ctx.app.ProjectPath + ". " +
                           DescribeFailure(e),
                       "Unable to open calendar database", Icon::Warning);
    return false;
  }
  step("Done getting preferences, continuing to load...", kLevelTerse);
  ctx.CalendarPreferences = std::move(p);
  return true;
}

bool PreferencesNeedWriting(Database& db) {
  // Mirrors the writes of LoadCalendarPreferences: the web and subscription tables it adds, the
  // rows it inserts and the first-load initialisation. Html and ftp are not checked, because the
  // load never gives html a row and fills ftp only on a first load.
  if (!db.TableExists(kPrefWebTable) || !db.TableExists(kPrefSubscriptionsTable)) return true;
  for (const char* table : {kPrefGeneralTable, kPrefTemplateTable, kPrefTextTable, kPrefWebTable})
    if (!HasRow(db, table)) return true;
  Statement general;
  FirstRow(db, kPrefGeneralTable, general);
  return IsFirstLoad(general);
}

}  // namespace qc
