// Where the main window opens: the saved placement of the user settings fitted to the
// screen. All sizes and positions are in twips.
#pragma once

#include "ui/common/closing.h"

namespace qc {

struct UserSettings;

enum class WindowShow { Normal, Maximized, Minimized };

struct TwipsSize {
  int width = 0;
  int height = 0;
};

struct PlannedPlacement {
  WindowShow show = WindowShow::Normal;
  // The position and size to give the window; only meaningful when show is Normal
  // (a maximized or minimized window keeps whatever it has).
  WindowPlacement geometry;
};

// The saved placement of settings fitted to screen: maximized or minimized as saved;
// otherwise the window is moved so that, at its current size, it lies on the screen (never
// left of or above its edge), then its saved size is cut to what is left of the screen
// below and right of that point. A saved size of zero or less (a damaged settings file)
// stands for the current size.
PlannedPlacement PlanPlacement(const UserSettings& settings, TwipsSize current, TwipsSize screen);

}  // namespace qc
