// The calendar preferences window's input controls, each described once: its name, its
// limit, the window's value it shows and the stored preference it is loaded from and saved
// to. The window's loading, saving and OK checks and the widget's building and read-back
// are all made from these tables.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "project/calendar_preferences.h"
#include "project/preference_range.h"
#include "ui/preferences/calendar_prefs_window.h"

namespace qc {

enum class PrefsControl {
  TitleText, PathText, PrefixText, ReturnUrlText, ReturnTarget, DefaultTimeText,
  DefaultLocation, StartChoice, StartPage, ScrollingPageCheck, DisplayEvents, PastText,
  FutureText, SpawnCheck, PopupCheck, ColorDayCheck, TodayStyle, DayJumpCheck, MonthJumpCheck,
  FeedCheck, StructuredDataCheck, AddToCalendarCheck, UpcomingFeedCheck, UpcomingBoxCheck,
  PublicAddress, AdminName, AdminEmail, AdminInfo, PageDeleteCheck, PageMonths,
  DataDeleteCheck, DataMonths, Protocol, ServerText, LoginText, PasswordText, RemoteDirText,
  Advanced, ColourObject
};

// The control's object name in the window ("TitleText", "Combo5", ...).
const char* ControlName(PrefsControl control);

// A one-line box. Stored as text (trimmed when trim), as a whole number (its leading
// digits, within the range of the `pref general` field rule names), or not among the
// preferences (the window's own code keeps it). A number's box takes as many characters as
// its range needs; maxLength is a text's.
struct PrefsTextField {
  PrefsControl control;
  int maxLength;
  std::string CalendarPrefsWindow::*value;
  std::string CalendarPreferences::*text = nullptr;
  int CalendarPreferences::*number = nullptr;
  bool trim = false;
  const char* rule = nullptr;  // the stored field as the OK rules name it
};

// A check box; stored is nullptr where the window's own code keeps it.
struct PrefsFlagField {
  PrefsControl control;
  bool CalendarPrefsWindow::*value;
  bool CalendarPreferences::*stored = nullptr;
  const char* rule = nullptr;
};

// A list: its entries, and the value it shows as an index (or a flag: entry 1 is true).
struct PrefsChoiceField {
  PrefsControl control;
  std::span<const char* const> entries;
  int CalendarPrefsWindow::*index = nullptr;
  bool CalendarPrefsWindow::*flag = nullptr;
};

std::span<const PrefsTextField> PrefsTextFields();
std::span<const PrefsFlagField> PrefsFlagFields();
std::span<const PrefsChoiceField> PrefsChoiceFields();

const PrefsTextField& TextFieldOf(PrefsControl control);
const PrefsFlagField& FlagFieldOf(PrefsControl control);
const PrefsChoiceField& ChoiceFieldOf(PrefsControl control);

// The range of a number's box; nothing for a text.
std::optional<NumberRange> RangeOf(const PrefsTextField& field);

// A list's position for the window's value, and the value for a position.
int ChoiceIndex(const PrefsChoiceField& field, const CalendarPrefsWindow& window);
void SetChoice(const PrefsChoiceField& field, CalendarPrefsWindow& window, int index);

}  // namespace qc
