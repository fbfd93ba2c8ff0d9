#include "ui/common/placement.h"

#include <algorithm>

#include "core/user_settings.h"

namespace qc {
namespace {

// A start (left or top) that keeps extent on a screen of screenExtent, never below 0.
int FitStart(int start, int extent, int screenExtent) {
  start = std::max(start, 0);
  if (start + extent > screenExtent) start = std::max(screenExtent - extent, 0);
  return start;
}

// The saved extent cut to the screen beyond start; the current one when none was saved.
int FitExtent(int saved, int current, int start, int screenExtent) {
  const int extent = saved > 0 ? saved : current;
  return start + extent > screenExtent ? std::max(screenExtent - start, 1) : extent;
}

}  // namespace

PlannedPlacement PlanPlacement(const UserSettings& settings, TwipsSize current, TwipsSize screen) {
  PlannedPlacement plan;
  if (settings.FormMaximized) {
    plan.show = WindowShow::Maximized;
    return plan;
  }
  if (settings.FormMinimized) {
    plan.show = WindowShow::Minimized;
    return plan;
  }
  WindowPlacement& g = plan.geometry;
  g.left = FitStart(settings.FormLeft, current.width, screen.width);
  g.top = FitStart(settings.FormTop, current.height, screen.height);
  g.height = FitExtent(settings.FormHeight, current.height, g.top, screen.height);
  g.width = FitExtent(settings.FormWidth, current.width, g.left, screen.width);
  return plan;
}

}  // namespace qc
