// The checks a calendar's preferences must pass before they are stored, each with its
// message: the calendar preferences window's OK, the OKs of its include-file, page-text
// and logo windows, and the command line's settings all judge values by these rules.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qc {

// A stored preference field: its table ("pref general") and its name ("html file").
struct PreferenceName {
  std::string table;
  std::string field;
  bool operator==(const PreferenceName&) const = default;
};

// No stored field: the path of the project file the preferences belong to, which every
// lookup gives beside the fields ("" when there is none to judge the fields against).
inline const PreferenceName kProjectFileName{"", "project file"};

// The value a field would be stored with, as typed: texts as they are, numbers as digits,
// flags as "true" or "false".
using PreferenceLookup = std::function<std::string(const PreferenceName&)>;
inline const char* FlagText(bool flag) { return flag ? "true" : "false"; }

struct PreferenceRule {
  std::string id;                     // names the rule to the window that shows it
  std::vector<PreferenceName> reads;  // every field it reads; the first is the one to correct
  std::function<bool(const PreferenceLookup&)> fails;
  std::function<std::string(const PreferenceLookup&)> message;
  std::string title;
  // Asks whether to go on (Yes/No) instead of refusing.
  bool question = false;
};

// In the order they are checked; a window stops at the first that fails. The start-page
// rule creates the page's folder when it is missing, as OK always has.
const std::vector<PreferenceRule>& CalendarPreferenceRules();
const std::vector<PreferenceRule>& IncludeFileRules();    // header, then footer
const std::vector<PreferenceRule>& PageTextRules();       // month names, weekdays, labels
const std::vector<PreferenceRule>& CalendarLogoRules();   // the file, then the link

// One rule for each number of the preference tables that has a range (a day of the
// calendar excepted, which no box takes as a number), in the tables' order: the value as
// typed, read as the windows read it (its leading number, rounded), must lie within it.
const std::vector<PreferenceRule>& RangeRules();
// The range rule of name; nullptr when its field has no range.
const PreferenceRule* RangeRuleOf(const PreferenceName& name);

}  // namespace qc
