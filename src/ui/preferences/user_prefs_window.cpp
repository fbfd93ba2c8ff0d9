/*
 * Logic of the User Preferences window. The constructor copies the user settings into plain
 * fields. Ok checks the days text, writes the fields back, saves the settings file and reloads the
 * calendar preferences. The checks table lets the view build and read its check boxes through
 * member pointers.
 */
#include "ui/preferences/user_prefs_window.h"

#include <cmath>

#include "core/host.h"
#include "core/text.h"
#include "project/context.h"
#include "ui/preferences/preference_writing.h"

namespace qc {

std::span<const UserPrefsCheck> UserPrefsChecks() {
  using W = UserPrefsWindow;
  // Static, so the returned span stays valid after the call.
  static const UserPrefsCheck checks[] = {
      {"Check1", "Delete old log files", &W::pruneCheck},
      {"Check2", "Display tool tip (pop-up) help.", &W::toolTipsCheck},
      {"SSCheck1", "Show the Quillion Creator logo on generated calendar pages.", &W::calIconCheck},
      {"SSCheck2", "Transparent main form top Tool Bar", &W::transparentToolBar},
      {"SSCheck3", "Transparent main form bottom Status Bar", &W::transparentStatusBar},
      {"SSCheck4", "Display monthly calendar background (graphic && color) on main form.",
       &W::tileMainForm},
  };
  return checks;
}

UserPrefsWindow::UserPrefsWindow(const Context& context) {
  const UserSettings& s = context.UserSettings;
  // A level the file spells otherwise still selects its entry.
  loggingLevel = kLevels[2];
  for (const char* level : kLevels)
    if (EqualsNoCase(level, Trim(s.LoggingLevel))) loggingLevel = level;
  pruneCheck = s.AutoPruneLog;
  daysText = std::to_string(s.AutoPruneLogDays);
  toolTipsCheck = s.ShowToolTips;
  calIconCheck = s.ShowCalIcon;
  transparentToolBar = s.TransparentButtonBar;
  transparentStatusBar = s.TransparentStatusBar;
  tileMainForm = s.TileMainForm;
}

UserPrefsWindow::OkOutcome UserPrefsWindow::Ok(Context& context) const {
  // Only the leading number counts, and it is rounded to the nearest whole day: "7.6" passes and
  // is stored as 8, while 0.4 is refused.
  const double days = LeadingNumber(daysText);
  if (days < 1 || days > 999) {
    context.host().Message("Prune log days must be a number between 1 and 999", "Improper value",
                           Icon::Warning);
    // The default outcome leaves closed false, so the window stays open.
    return {};
  }
  UserSettings& s = context.UserSettings;
  // Kept to tell the caller whether the month background was switched, which calls for a repaint.
  const bool tiledBefore = s.TileMainForm;
  s.AutoPruneLogDays = static_cast<int>(std::nearbyint(days));
  s.LoggingLevel = loggingLevel;
  s.AutoPruneLog = pruneCheck;
  s.ShowToolTips = toolTipsCheck;
  s.ShowCalIcon = calIconCheck;
  s.TransparentButtonBar = transparentToolBar;
  s.TransparentStatusBar = transparentStatusBar;
  s.TileMainForm = tileMainForm;
  SaveUserSettings(context.app.SettingsFile, s, context.flags.StartMinimized);
  LoadCalendarPreferences(context);
  return {true, tiledBefore != s.TileMainForm};
}

}  // namespace qc
