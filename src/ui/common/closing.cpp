/*
 * Runs the shutdown sequence shared by a closing window and an unattended run. It records the open
 * file and the window state in the settings, saves them, and closes the project last.
 */
#include "ui/common/closing.h"

#include "core/activity_log.h"
#include "core/dates.h"
#include "core/text.h"
#include "core/user_settings.h"
#include "project/context.h"
#include "project/old_data.h"
#include "project/project_file.h"

namespace qc {

bool CloseProgram(Context& context, const std::string& caption,
                  const std::optional<WindowPlacement>& placement) {
  UserSettings& settings = context.UserSettings;
  const std::string& prefix = context.app.CaptionPrefix;
  // A caption no longer than the prefix leaves no file name, so LastOpenFile becomes empty.
  settings.LastOpenFile =
      Trim(caption.size() > prefix.size() ? caption.substr(prefix.size()) : std::string());
  if (placement) {
    // A minimized window keeps the size and position saved earlier, so its minimized bounds are
    // never stored.
    if (!placement->minimized) {
      settings.FormTop = placement->top;
      settings.FormLeft = placement->left;
      settings.FormHeight = placement->height;
      settings.FormWidth = placement->width;
    }
    settings.FormMaximized = placement->maximized;
    settings.FormMinimized = placement->minimized;
  }
  if (context.ProjectDatabase.IsOpen()) DeleteOldCalendarData(context);
  const LocalNow now = context.clock.Now();
  context.log.WriteLog("Quillion Creator stopped at " + FormatHhMmSs(now.time) + " on " +
                           FormatMmDdYyyy(now.day),
                       kLevelTerse);
  const bool saved =
      SaveUserSettings(context.app.SettingsFile, settings, context.flags.StartMinimized);
  if (!saved)
    context.log.WriteLog("Unable to save the user settings to " + context.app.SettingsFile + ".",
                         kLevelErrorsOnly);
  // The project closes even when saving failed; the result reports only on the settings file.
  CloseProject(context);
  return saved;
}

}  // namespace qc
