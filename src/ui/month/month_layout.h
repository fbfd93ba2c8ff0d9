// Where the weekday headers and day cells go when the main window is resized, as a plain
// function of sizes in twips.
#pragma once

#include <array>

namespace qc {

inline constexpr int kMinimumWidthPixels = 600;
inline constexpr int kMinimumHeightPixels = 400;

struct LayoutInput {
  int windowWidth = 0;    // twips
  int windowHeight = 0;   // twips
  int toolBarHeight = 0;  // twips: the panel above the grid
  int cellTop = 0;        // twips: top of the first week row (below the headers); fixed
  int twipsPerPixelX = 15;
  int twipsPerPixelY = 15;
  bool minimized = false;
  bool maximized = false;
};

struct Box {
  int left = 0, top = 0, width = 0, height = 0;  // twips
  bool operator==(const Box&) const = default;
};

struct MonthLayout {
  enum class Action {
    None,         // minimised: nothing is laid out
    SnapWidth,    // too narrow: the window becomes snapWidth wide, and is laid out then
    SnapHeight,   // too low: the window becomes snapHeight high, and is laid out then
    Place,        // headers and cells go where the boxes say
  } action = Action::None;
  int snapWidth = 0;   // twips
  int snapHeight = 0;  // twips
  int columnWidth = 0;
  int rowHeight = 0;
  std::array<Box, 7> headers;  // left, width (tops and heights stay as they are)
  std::array<Box, 42> cells;   // cell k - 1 for k = 1..42
};

// The nearest integer, halves going to the even neighbour.
int RoundHalfEven(double value);

MonthLayout LayOutMonth(const LayoutInput& input);

}  // namespace qc
