// A calendar's preferences as the command line shows and takes them: one `table.field`
// name per stored field ("general.html file", "ftp.ftp server"), each value in the form
// people type into the preference windows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "project/preference_rules.h"

namespace qc {
class Database;
}

namespace qc::cli {

enum class SettingKind {
  Text,
  Password,  // never printed, never taken from the command line
  Flag,      // "true" or "false"
  Number,    // a whole number
  Colour,    // "#RRGGBB"
  Date,      // "yyyy-mm-dd"
};

struct Setting {
  PreferenceName stored;  // the table and field it is kept in
  SettingKind kind = SettingKind::Text;
  std::string value;  // in its kind's form

  // "general.html file": the table without its "pref " and the field.
  std::string Name() const;
  // The value as one printed line: a password as "********" (empty when there is none),
  // line breaks and other control characters escaped.
  std::string Shown() const;
  bool Is(const PreferenceName& name) const;
};

// Every preference of the open project's tables, in their stored order (the file's format
// version is no preference). Throws DatabaseError.
std::vector<Setting> ReadSettings(Database& db);

// The setting called name, matched without regard to case; nullptr when none is.
Setting* FindSetting(std::vector<Setting>& settings, const std::string& name);

// typed read as the setting's kind, in that kind's form; nothing (and why in error) when
// it is not one.
std::optional<std::string> TypedValue(const Setting& setting, const std::string& typed,
                                      std::string& error);

// Stores the settings' values, all in one transaction (a table without its row gets one).
// Throws DatabaseError, and then nothing is stored.
void WriteSettings(Database& db, const std::vector<Setting>& settings);

}  // namespace qc::cli
