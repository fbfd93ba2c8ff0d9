/*
 * Presents every field of the preference tables as a named setting with a text value, and writes
 * changed values back. ReadSettings takes the first row of each table and turns each field except
 * Version into a Setting whose kind picks one text form: flags as FlagText, numbers in decimal,
 * colours as #RRGGBB, dates as yyyy-mm-dd, other fields as stored. FindSetting looks a setting up
 * by name, and TypedValue checks typed text against the setting's kind and brings it into that
 * same form. WriteSettings binds these forms back to their column types inside one transaction, so
 * values must have gone through TypedValue or ReadSettings first.
 */
#include "cli/preference_settings.h"

#include <cctype>
#include <climits>
#include <variant>

#include "core/app_state.h"
#include "core/dates.h"
#include "core/text.h"
#include "generator/html_text.h"
#include "project/database.h"
#include "project/preference_fields.h"
#include "project/preference_range.h"
#include "project/schema.h"

namespace qc::cli {
namespace {

// Compared without letter case; this name makes a field a password even before its type is looked
// at.
constexpr const char* kPasswordField = "ftp password";
constexpr const char* kVersionField = "Version";

SettingKind KindOf(const PreferenceField& field) {
  if (EqualsNoCase(field.def.name, kPasswordField)) return SettingKind::Password;
  // A YesNo column, or a field held in a bool member of CalendarPreferences, is a flag whatever
  // other type the column has.
  if (field.def.type == FieldType::YesNo ||
      std::holds_alternative<bool CalendarPreferences::*>(field.member))
    return SettingKind::Flag;
  switch (field.def.type) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Byte: return SettingKind::Number;
    case FieldType::Colour: return SettingKind::Colour;
    case FieldType::Date: return SettingKind::Date;
    default: return SettingKind::Text;
  }
}

// The value of the row's field (a missing row reads as null).
std::string StoredValue(const Statement* row, const std::string& field, SettingKind kind) {
  // A missing row or a null field gives the defaults: false, 0, the colour of 0, and an empty date
  // or text.
  const bool null = row == nullptr || row->IsNull(field);
  switch (kind) {
    case SettingKind::Flag: return FlagText(!null && row->Bool(field));
    case SettingKind::Number: return std::to_string(null ? 0 : row->Int(field));
    case SettingKind::Colour:
      return "#" + ColorToHex(null ? 0 : static_cast<std::int32_t>(row->Int(field)));
    case SettingKind::Date:
      // Dates are stored as a real day number; the cast keeps the whole day, so a time of day is
      // dropped.
      return null ? "" : FormatIsoDate(static_cast<OleDay>(row->Real(field)));
    default: return null ? "" : row->Text(field);
  }
}

// Touches a single row, picked with the same LIMIT 1 form of query that ReadSettings reads with.
std::string RowUpdate(const std::string& table, const std::string& field) {
  return "UPDATE " + QuoteName(table) + " SET " + QuoteName(field) + " = ?1 WHERE rowid = " +
         "(SELECT rowid FROM " + QuoteName(table) + " LIMIT 1)";
}

void BindValue(Statement& statement, const Setting& s) {
  switch (s.kind) {
    // Only the exact text FlagText(true) binds true; any other value binds false.
    case SettingKind::Flag: statement.BindBool(1, s.value == FlagText(true)); break;
    // The parse results are dereferenced unchecked, so a number or date value must already be in
    // the form TypedValue returns.
    case SettingKind::Number: statement.Bind(1, static_cast<std::int64_t>(*ParseInteger(s.value))); break;
    // substr(1) drops the leading '#' before the hex digits are turned back into a colour.
    case SettingKind::Colour: statement.Bind(1, static_cast<std::int64_t>(HexToColor(s.value.substr(1)))); break;
    case SettingKind::Date: statement.Bind(1, static_cast<double>(*ParseIsoDate(s.value))); break;
    default: statement.Bind(1, s.value);
  }
}

// Exactly a '#' and six hex digits, so a three-digit "#abc" is refused.
bool IsColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string Setting::Name() const { return PreferenceSettingName(stored.table, stored.field); }

std::string Setting::Shown() const {
  // An empty password shows as empty, so it is plain that none is set; any other shows the same
  // mask, hiding its length.
  if (kind == SettingKind::Password) return value.empty() ? "" : "********";
  return EscapeControlCharacters(value);
}

bool Setting::Is(const PreferenceName& name) const {
  return EqualsNoCase(stored.table, name.table) && EqualsNoCase(stored.field, name.field);
}

std::vector<Setting> ReadSettings(Database& db) {
  std::vector<Setting> settings;
  for (const std::string& table : PreferenceTables()) {
    // A table without rows leaves hasRow false, and all its fields then read as their null
    // defaults.
    Statement row = db.Prepare("SELECT * FROM " + QuoteName(table) + " LIMIT 1");
    const bool hasRow = row.Step();
    for (const PreferenceField& field : PreferenceFields(table, kVersionNumber)) {
      // Version is skipped, so it is never listed, found or written.
      if (EqualsNoCase(field.def.name, kVersionField)) continue;
      const SettingKind kind = KindOf(field);
      settings.push_back({{table, field.def.name},
                          kind,
                          StoredValue(hasRow ? &row : nullptr, field.def.name, kind)});
    }
  }
  return settings;
}

// The first setting whose name matches without letter case; the pointer points into settings and
// lasts only as long as that vector is not resized.
Setting* FindSetting(std::vector<Setting>& settings, const std::string& name) {
  for (Setting& s : settings)
    if (EqualsNoCase(s.Name(), name)) return &s;
  return nullptr;
}

// On success returns the typed text in its kind's stored form, for example "TRUE" becoming "true"
// and "#a1b2c3" becoming "#A1B2C3"; on failure error names the setting and the typed text, and the
// result is empty.
std::optional<std::string> TypedValue(const Setting& setting, const std::string& typed,
                                      std::string& error) {
  const std::string quoted = setting.Name() + ": \"" + EscapeControlCharacters(typed) + "\" ";
  switch (setting.kind) {
    case SettingKind::Flag:
      if (EqualsNoCase(typed, "true") || EqualsNoCase(typed, "false")) return ToLower(typed);
      error = quoted + "is neither true nor false.";
      return std::nullopt;
    case SettingKind::Number:
      // Whole numbers are also bounded to the range of int, so a value that parses but lies beyond
      // it is refused.
      if (const auto n = ParseInteger(typed); n && *n >= INT_MIN && *n <= INT_MAX)
        return std::to_string(*n);
      error = quoted + "is not a whole number.";
      return std::nullopt;
    case SettingKind::Colour:
      if (IsColour(typed)) return Upper(typed);
      error = quoted + "is not a colour written #RRGGBB.";
      return std::nullopt;
    case SettingKind::Date:
      if (const auto day = ParseIsoDate(typed)) return FormatIsoDate(*day);
      error = quoted + "is not a date written yyyy-mm-dd.";
      return std::nullopt;
    // Text and passwords are taken as typed, without a check.
    default: return typed;
  }
}

void WriteSettings(Database& db, const std::vector<Setting>& settings) {
  // Commit is reached only after every update has run, so a throw part way leaves the transaction
  // uncommitted.
  Transaction transaction(db);
  for (const Setting& s : settings) {
    const std::string& table = s.stored.table;
    Statement count = db.Prepare("SELECT COUNT(*) FROM " + QuoteName(table));
    // An empty table first gets a row of defaults, so the UPDATE has a row to change; after that
    // the count is no longer 0, and later settings of that table add no row.
    if (count.Step() && count.Int(0) == 0) db.Exec("INSERT INTO " + QuoteName(table) + " DEFAULT VALUES");
    Statement update = db.Prepare(RowUpdate(table, s.stored.field));
    BindValue(update, s);
    update.Run();
  }
  transaction.Commit();
}

}  // namespace qc::cli
