/*
 * Computes the month grid's geometry from window sizes given in twips. LayOutMonth either asks for
 * the window to be snapped to its minimum size or places seven headers and 42 cells. RoundHalfEven
 * does the rounding.
 */
#include "ui/month/month_layout.h"

#include <cmath>
#include <cstdlib>
#include <algorithm>

namespace qc {

int RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  double result = lower;
  // Examples: 2.5 has floor 2, which is even, and stays 2. 3.5 has floor 3, which is odd, and
  // becomes 4. 2.6 becomes 3.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) result = lower + 1;
  return static_cast<int>(result);
}

MonthLayout LayOutMonth(const LayoutInput& in) {
  MonthLayout layout;
  if (in.minimized) return layout;
  const int px = in.twipsPerPixelX;
  const int py = in.twipsPerPixelY;
  // This is the window height less the tool bar and 45 pixels. Taking the absolute value keeps it
  // non-negative when the window is lower than that.
  const int usable = std::abs(in.windowHeight - in.toolBarHeight - 45 * py);
  if (!in.maximized) {
    // A maximised window skips both minimum checks. Width is checked before height, so one call
    // asks for at most one snap.
    if (in.windowWidth < kMinimumWidthPixels * px) {
      layout.action = MonthLayout::Action::SnapWidth;
      layout.snapWidth = kMinimumWidthPixels * px;
      return layout;
    }
    if (in.windowHeight < kMinimumHeightPixels * py) {
      layout.action = MonthLayout::Action::SnapHeight;
      layout.snapHeight = kMinimumHeightPixels * py;
      return layout;
    }
  }
  layout.action = MonthLayout::Action::Place;
  // Example: a window 9000 twips wide at 15 twips per pixel gives (9000 - 240) / 7 = 1251.43,
  // which rounds to 1251.
  const int w = RoundHalfEven((in.windowWidth - 16 * px) / 7.0);
  layout.columnWidth = w;
  for (int k = 0; k < 7; ++k) {
    Box& header = layout.headers[static_cast<std::size_t>(k)];
    header.width = w;
    // Each header starts 2 pixels before the previous header ends, so neighbouring headers overlap
    // by 2 pixels. Cells are 2 pixels narrower than headers, so cells just abut.
    header.left = k == 0 ? 8 * px : layout.headers[static_cast<std::size_t>(k - 1)].left + w - 2 * px;
  }
  // Clamped at 0 so that a very low window never yields a negative row height.
  const int h = std::max(0, RoundHalfEven((usable - in.cellTop - 8 * py) / 6.0));
  layout.rowHeight = h;
  for (int j = 0; j < 6; ++j) {
    // cellTop + h * j is already a whole number, so the rounding here only converts it to int.
    const int top = RoundHalfEven(in.cellTop + static_cast<double>(h) * j);
    for (int k = 0; k < 7; ++k) {
      Box& cell = layout.cells[static_cast<std::size_t>(j * 7 + k)];
      cell.left = layout.headers[static_cast<std::size_t>(k)].left;
      cell.top = top;
      cell.width = w - 2 * px;
      cell.height = h;
    }
  }
  return layout;
}

}  // namespace qc
