/*
 * Fills a new project's preference rows. The general table gets a start page and a title, and the
 * template table gets its folder, colours, transparency flags and picture paths from the default
 * template's template.ini. Each value goes in through an UPDATE with no WHERE clause, so each
 * table must already hold its row. NullTextsToEmpty then replaces NULL with an empty text in every
 * TEXT column of a table.
 */
#include "project/preference_defaults.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/text.h"
#include "project/database.h"
#include "project/schema.h"

namespace qc {
namespace {

// One colour setting: field is its column in `pref template`, key its entry in the ini file's
// [Color] section, fallback what is used when the key is missing, and flag marks a yes/no
// transparency value rather than a colour.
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

// Both overloads set field in every row of table, since there is no WHERE clause; only the type of
// the bound value differs.
void SetField(Database& db, const char* table, const std::string& field, std::int64_t value) {
  Statement set = db.Prepare("UPDATE " + QuoteName(table) + " SET " + QuoteName(field) + " = ?1");
  set.Bind(1, value).Run();
}

void SetField(Database& db, const char* table, const std::string& field, const std::string& value) {
  Statement set = db.Prepare("UPDATE " + QuoteName(table) + " SET " + QuoteName(field) + " = ?1");
  set.Bind(1, value).Run();
}

}  // namespace

void InitialiseGeneralPreferences(Database& db, const AppState& app) {
  SetField(db, kPrefGeneralTable, "html file",
           app.AppFolder + "html" + Separator() + "calendar.htm");
  SetField(db, kPrefGeneralTable, "title",
           std::string("Quillion Creator: The Ultimate HTML Web Calendar"));
  // Runs after the two values are set, so only the remaining NULL texts become empty.
  NullTextsToEmpty(db, kPrefGeneralTable);
}

void NullTextsToEmpty(Database& db, const char* table) {
  // table_info answers one row per column with its declared type; only columns declared TEXT, in
  // any letter case, are collected.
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
    // Flags are stored as -1 for true and 0 for false, so "True" stores -1 and a text that is not
    // a boolean stores 0; colours are stored as HexToColor of the text, for example of "000080"
    // when the key is missing.
    const std::int64_t stored =
        c.flag ? (ParseBoolean(value).value_or(false) ? -1 : 0) : HexToColor(value);
    SetField(db, kPrefTemplateTable, c.field, stored);
  }
  for (const auto& [field, key] : kPictureFields)
    SetField(db, kPrefTemplateTable, field, folder + Trim(ReadIniValue(ini, "Graphics", key, "")));
  // Keys monthgraphic1 to monthgraphic12 fill Month Graphic 1 to 12 in the same way.
  for (int m = 1; m <= 12; ++m)
    SetField(db, kPrefTemplateTable, "Month Graphic " + std::to_string(m),
             folder + Trim(ReadIniValue(ini, "Graphics", "monthgraphic" + std::to_string(m), "")));
}

}  // namespace qc
