// Writing a dialog's working copy of the preferences back into the project's tables, and
// reading the numbers people type into the dialogs' boxes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

#include "project/calendar_preferences.h"

namespace qc {

class Database;

// LeadingNumber (core/text.h) rounded to a whole number, kept within the range of an int.
int LeadingWholeNumber(std::string_view text);

// Stores the named fields of table's row from prefs, each from the member the field table
// of the project module reads it into. A name without a member throws std::logic_error,
// so a field read by hand is never written by accident.
void WritePreferenceFields(Database& db, const std::string& table, const CalendarPreferences& prefs,
                           const std::vector<std::string>& names);

// Stores value into one field of table's row (fields read by hand: widths, the location).
void WritePreferenceValue(Database& db, const std::string& table, const std::string& field,
                          long long value);
void WritePreferenceValue(Database& db, const std::string& table, const std::string& field,
                          const std::string& value);

}  // namespace qc
