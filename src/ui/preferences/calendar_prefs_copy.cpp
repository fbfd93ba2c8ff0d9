/*
 * Loads and saves the calendar preferences dialog's working copy. ReadWorkingCopy takes the first
 * row of each preference table that exists into one CalendarPreferences, plus the few values kept
 * beside it and the FTP settings. WriteWorkingCopy writes named field lists back table by table
 * inside one Transaction. Commit is the last step, so it is reached only after every write has
 * returned.
 */
#include "ui/preferences/calendar_prefs_copy.h"

#include <vector>

#include "core/app_state.h"
#include "project/database.h"
#include "project/preference_fields.h"
#include "project/schema.h"
#include "project/web_preferences.h"
#include "ui/preferences/preference_writing.h"

namespace qc {
namespace {

const std::vector<std::string> kGeneralFields = {
    "title", "html file", "html prefix", "return url", "return target", "default time zone",
    "use current start date", "start date", "start with scrolling page", "no scrolling page",
    "displayed events", "past months", "future months", "spawn new browser", "pop up events",
    "color today", "color today border", "color today color", "daily jump", "monthly jump",
    "admin name", "admin email", "more info text", "delete older pages",
    "page months to delete", "delete older data", "data months to delete",
    // the calendar logo window
    "Calendar Use Logo", "calendar logo", "calendar logo URL", "calendar logo text",
    "calendar logo alignment"};

const std::vector<std::string> kHtmlFields = {
    "Event Characters Display", "Daily Prev Next", "Scrolling Page Event Graphic", "fontface",
    "Calendar Day Right", "First Day of Week", "Include Saturday", "Include Sunday",
    "Header Include", "Header Include On", "Footer Include", "Footer Include On"};

// Every field of table the field table holds in memory (the template's design, the texts).
std::vector<std::string> HeldFields(const std::string& table) {
  // A field whose member is std::monostate has no place in CalendarPreferences, so it is left out
  // and never written back.
  std::vector<std::string> names;
  for (const PreferenceField& f : PreferenceFields(table, kVersionNumber))
    if (!std::holds_alternative<std::monostate>(f.member)) names.push_back(f.def.name);
  return names;
}

Statement FirstRow(Database& db, const char* table) {
  Statement row = db.Prepare("SELECT * FROM " + QuoteName(table) + " LIMIT 1");
  return row;
}

}  // namespace

PrefsWorkingCopy ReadWorkingCopy(Database& db) {
  PrefsWorkingCopy copy;
  for (const char* table :
       {kPrefGeneralTable, kPrefTemplateTable, kPrefTextTable, kPrefHtmlTable, kPrefWebTable}) {
    // A missing table is skipped rather than treated as an error. Its fields keep their defaults.
    if (!db.TableExists(table)) continue;
    Statement row = FirstRow(db, table);
    if (!row.Step()) continue;
    ReadPreferenceFields(row, table, copy.prefs);
    // The pointer is wrapped in std::string so the table names are compared by their characters.
    if (std::string(table) == kPrefGeneralTable) {
      copy.defaultLocation = row.Text("default location");
    } else if (std::string(table) == kPrefHtmlTable) {
      copy.scrollingDayPageWidth = ReadPreferenceNumber(row, table, "Scrolling Day Page Width");
      copy.calendarViewWidth = ReadPreferenceNumber(row, table, "Calendar View Width");
    }
  }
  copy.ftp = ReadFtpPreferences(db);
  return copy;
}

void WriteWorkingCopy(Database& db, const PrefsWorkingCopy& copy) {
  Transaction transaction(db);
  WritePreferenceFields(db, kPrefGeneralTable, copy.prefs, kGeneralFields);
  WritePreferenceValue(db, kPrefGeneralTable, "default location", copy.defaultLocation);
  WritePreferenceFields(db, kPrefTemplateTable, copy.prefs, HeldFields(kPrefTemplateTable));
  WritePreferenceFields(db, kPrefTextTable, copy.prefs, HeldFields(kPrefTextTable));
  WritePreferenceFields(db, kPrefHtmlTable, copy.prefs, kHtmlFields);
  WritePreferenceValue(db, kPrefHtmlTable, "Scrolling Day Page Width", copy.scrollingDayPageWidth);
  WritePreferenceValue(db, kPrefHtmlTable, "Calendar View Width", copy.calendarViewWidth);
  // Makes sure the web table exists before its fields are written, since ReadWorkingCopy accepts a
  // project without it.
  AddWebPreferencesTable(db, false);
  WritePreferenceFields(db, kPrefWebTable, copy.prefs, HeldFields(kPrefWebTable));
  // The FTP settings go in the same transaction as the preference tables.
  WriteFtpPreferences(db, copy.ftp);
  transaction.Commit();
}

}  // namespace qc
