// The " User Preferences" window as plain state: the user settings a person may change,
// saved to quillion.ini by OK.
#pragma once

#include <span>
#include <string>

namespace qc {

class Context;
class UserPrefsWindow;

// The window's check boxes, each described once: its name, its text and the value it shows.
struct UserPrefsCheck {
  const char* name;
  const char* text;
  bool UserPrefsWindow::*value;
};
// "Delete old log files", then the General Options in their order.
std::span<const UserPrefsCheck> UserPrefsChecks();
inline constexpr const char* kDaysBoxName = "Text4";
inline constexpr int kDaysBoxLength = 3;

class UserPrefsWindow {
 public:
  static constexpr const char* kLevels[] = {"Errors Only", "Terse", "Verbose"};

  explicit UserPrefsWindow(const Context& context);
  const char* caption() const { return " User Preferences"; }
  // The days box and its label follow "Delete old log files".
  bool daysEnabled() const { return pruneCheck; }

  struct OkOutcome {
    bool closed = false;
    bool repaintBackground = false;  // the month background was switched on or off
  };
  // Refuses a days value outside 1..999; else stores the controls into the settings, saves
  // them, and reloads the calendar's preferences.
  OkOutcome Ok(Context& context) const;

  std::string loggingLevel;  // one of kLevels
  bool pruneCheck = false;
  std::string daysText;      // at most 3 characters
  bool toolTipsCheck = false, calIconCheck = false, transparentToolBar = false,
       transparentStatusBar = false, tileMainForm = false;
};

}  // namespace qc
