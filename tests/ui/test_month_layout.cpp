// The month's layout on resize, in twips: column widths, overlapping headers, row
// heights with their rounding, the smallest window, and the states that are not snapped.
#include <gtest/gtest.h>

#include "ui/month/month_layout.h"

namespace qc::test {
namespace {

using Action = MonthLayout::Action;

// Halves go to the even neighbour on both sides of zero (717.5 and 718.5 both give 718, -1.5 gives
// -2); other values go to the nearest whole number.
TEST(MonthLayout, RoundsHalvesToTheEvenNeighbour) {
  const std::pair<double, int> cases[] = {{717.5, 718}, {718.5, 718}, {0.5, 0},   {1.5, 2},
                                          {-0.5, 0},    {-1.5, -2},   {2.49, 2},  {2.51, 3}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

// The inputs are positional: window width and height in twips, two layout values, twips per pixel
// in x and y, then the minimised and maximised flags.
TEST(MonthLayout, PlacesHeadersAndCellsOrSnapsTheWindowToItsSmallestSize) {
  struct Case {
    const char* name;
    LayoutInput in;
    Action action;
    int snap, columnWidth, rowHeight;
  } cases[] = {
      // 600 x 400 px at 15 twips per pixel: (9000 - 240) / 7 = 1251.4; (4725 - 420) / 6 = 717.5
      {"smallest", {9000, 6000, 600, 300, 15, 15, false, false}, Action::Place, 0, 1251, 718},
      {"row half rounds down to even", {9000, 6000, 594, 300, 15, 15, false, false},
       Action::Place, 0, 1251, 718},
      {"larger", {14400, 9000, 600, 300, 15, 15, false, false}, Action::Place, 0, 2023, 1218},
      {"one pixel narrow", {8985, 6000, 600, 300, 15, 15, false, false}, Action::SnapWidth, 9000,
       0, 0},
      {"one pixel low", {9000, 5985, 600, 300, 15, 15, false, false}, Action::SnapHeight, 6000,
       0, 0},
      {"both: width first", {3000, 3000, 600, 300, 15, 15, false, false}, Action::SnapWidth, 9000,
       0, 0},
      {"maximised is never snapped", {7500, 5700, 600, 300, 15, 15, false, true}, Action::Place, 0,
       1037, 668},
      {"minimised is not laid out", {100, 100, 600, 300, 15, 15, true, false}, Action::None, 0, 0,
       0},
      {"120 dpi", {7200, 4800, 480, 240, 12, 12, false, false}, Action::Place, 0, 1001, 574},
  };
  // Each case checks the action and snap sizes. Only placed layouts are checked for geometry.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MonthLayout layout = LayOutMonth(c.in);
    ASSERT_EQ(layout.action, c.action);
    // A snap size is set only for the dimension being snapped; the other stays 0.
    EXPECT_EQ(layout.snapWidth, c.action == Action::SnapWidth ? c.snap : 0);
    EXPECT_EQ(layout.snapHeight, c.action == Action::SnapHeight ? c.snap : 0);
    // Snap and None results carry no boxes to check.
    if (c.action != Action::Place) continue;
    const int px = c.in.twipsPerPixelX;
    EXPECT_EQ(layout.columnWidth, c.columnWidth);
    EXPECT_EQ(layout.rowHeight, c.rowHeight);
    // The first header sits eight pixels in from the left, in the case's own twips per pixel.
    EXPECT_EQ(layout.headers[0].left, 8 * px);
    for (int k = 0; k < 7; ++k) {
      const Box& header = layout.headers[static_cast<std::size_t>(k)];
      EXPECT_EQ(header.width, c.columnWidth);
      // Each header starts two pixels before its left neighbour ends, so their edges overlap.
      if (k > 0)  // neighbours overlap by two pixels
        EXPECT_EQ(header.left, layout.headers[static_cast<std::size_t>(k - 1)].left +
                                   c.columnWidth - 2 * px);
      for (int j = 0; j < 6; ++j) {
        // Cells are stored row by row, seven to a row, so row j and column k is index j * 7 + k.
        const Box& cell = layout.cells[static_cast<std::size_t>(j * 7 + k)];
        EXPECT_EQ(cell.left, header.left);
        // A cell sits under its header and is two pixels narrower, so neighbouring cells do not
        // overlap.
        EXPECT_EQ(cell.width, c.columnWidth - 2 * px);
        // Rows stack from cellTop at whole row heights with no gap.
        EXPECT_EQ(cell.top, c.in.cellTop + c.rowHeight * j);
        EXPECT_EQ(cell.height, c.rowHeight);
      }
    }
  }
}

}  // namespace
}  // namespace qc::test
