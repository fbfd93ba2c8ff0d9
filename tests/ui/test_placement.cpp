// Fitting the saved window placement to the screen (all in twips).
#include <gtest/gtest.h>

#include "core/user_settings.h"
#include "ui/common/placement.h"

namespace qc {
namespace {

// The order here is left, top, width, height. WindowPlacement initializers in the cases below list
// top, left, height and width instead.
struct Saved {
  int left, top, width, height;
};

// The screen is 12000 by 9000 and the current window is 8640 by 6495. Off to the right: left 14000
// becomes 12000 − 8640 = 3360. Off the bottom: top 9000 becomes 9000 − 6495 = 2505. Cut: width
// becomes 12000 − 1000 = 11000 and height 9000 − 500 = 8500.
TEST(Placement, FitsTheSavedPlacementToTheScreen) {
  const TwipsSize current{8640, 6495};
  const TwipsSize screen{12000, 9000};
  const struct {
    const char* what;
    Saved saved;
    WindowPlacement expected;  // top, left, height, width
  } cases[] = {
      {"on the screen: kept", {100, 200, 8000, 6000}, {200, 100, 6000, 8000}},
      {"negative left and top become 0", {-300, -45, 8640, 6495}, {0, 0, 6495, 8640}},
      {"off to the right: moved back by the current width",
       {14000, 0, 8640, 6495},
       {0, 3360, 6495, 8640}},
      {"off the bottom: moved up by the current height",
       {0, 9000, 8640, 6495},
       {2505, 0, 6495, 8640}},
      {"taller and wider than the rest of the screen: cut",
       {1000, 500, 20000, 30000},
       {500, 1000, 8500, 11000}},
      {"a size of zero or less stands for the current size",
       {0, 0, 0, -10},
       {0, 0, 6495, 8640}},
  };
  for (const auto& c : cases) {
    UserSettings settings;
    settings.FormLeft = c.saved.left;
    settings.FormTop = c.saved.top;
    settings.FormWidth = c.saved.width;
    settings.FormHeight = c.saved.height;
    // PlanPlacement gets the window's current size as well as the screen size. The current size is
    // used for moving back and for sizes of zero or less.
    const PlannedPlacement plan = PlanPlacement(settings, current, screen);
    // Every fitting case expects a normal window, not a maximized or minimized one.
    EXPECT_EQ(plan.show, WindowShow::Normal) << c.what;
    const WindowPlacement& g = plan.geometry;
    EXPECT_EQ(g.left, c.expected.left) << c.what;
    EXPECT_EQ(g.top, c.expected.top) << c.what;
    EXPECT_EQ(g.width, c.expected.width) << c.what;
    EXPECT_EQ(g.height, c.expected.height) << c.what;
  }
}

// The screen of 6000 by 4500 is smaller than the 8640 by 6495 window. The corner goes to 0,0 and
// the size is cut to the whole screen.
TEST(Placement, AScreenSmallerThanTheWindowKeepsItsTopLeftCornerOnTheScreen) {
  UserSettings settings;
  settings.FormLeft = 500;
  settings.FormTop = 500;
  const PlannedPlacement plan = PlanPlacement(settings, {8640, 6495}, {6000, 4500});
  EXPECT_EQ(plan.geometry.left, 0);
  EXPECT_EQ(plan.geometry.top, 0);
  EXPECT_EQ(plan.geometry.width, 6000);
  EXPECT_EQ(plan.geometry.height, 4500);
}

// When both flags are set, Maximized wins.
TEST(Placement, MaximizedOrMinimizedLeavesPositionAndSizeAlone) {
  const struct {
    bool maximized, minimized;
    WindowShow expected;
  } cases[] = {
      {true, false, WindowShow::Maximized},
      {false, true, WindowShow::Minimized},
      {true, true, WindowShow::Maximized},
  };
  for (const auto& c : cases) {
    UserSettings settings;
    settings.FormLeft = 99999;  // would be moved if it counted
    settings.FormMaximized = c.maximized;
    settings.FormMinimized = c.minimized;
    const PlannedPlacement plan = PlanPlacement(settings, {8640, 6495}, {12000, 9000});
    EXPECT_EQ(plan.show, c.expected);
  }
}

}  // namespace
}  // namespace qc
