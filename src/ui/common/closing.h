// What happens when the main window closes, in its fixed order, whether a person closes
// it or an auto-run ends (with or without a window): the last open file and the window's
// placement go into the user settings, old calendar data is deleted when the calendar
// asks for it, the stop line is logged, the settings are saved and the project closed.
#pragma once

#include <optional>
#include <string>

namespace qc {

class Context;

// The window's placement in twips and its state, as the settings keep them.
struct WindowPlacement {
  int top = 0;
  int left = 0;
  int height = 0;
  int width = 0;
  bool maximized = false;
  bool minimized = false;
};

// caption is the main window's caption ("Quillion Creator: " + path); placement is empty
// when there is no window (an unattended run), and then the saved placement stays.
// Returns false when the settings file could not be written (the log says so).
bool CloseProgram(Context& context, const std::string& caption,
                  const std::optional<WindowPlacement>& placement);

}  // namespace qc
