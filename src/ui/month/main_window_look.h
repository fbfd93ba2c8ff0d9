// The main window's look beyond the month: its background (a tiled picture, or a plain
// colour), the tool bar's and status bar's transparency, and which menu items show.
#pragma once

#include <cstdint>
#include <string>

#include "ui/month/month_window.h"

namespace qc {

class Context;

struct MainBackground {
  enum class Kind {
    ButtonFace,  // the system's colour: tiling is off
    Color,       // the calendar's body colour: no picture to tile
    Picture,     // the picture at path, tiled edge to edge behind the cells
  } kind = Kind::ButtonFace;
  std::int32_t color = 0;  // Color
  std::string path;        // Picture
  bool gif = false;        // Picture: decoded as a GIF (its first frame)
};

// What the background should be, from the user's tiling setting and the calendar's
// background picture.
MainBackground ChooseMainBackground(const Context& context);

// The warnings when the picture cannot be shown: a GIF that does not decode, and any
// other failure. Both go through the context's host; the window keeps its plain colour.
void WarnGifBackground(Context& context, const std::string& path);
void WarnBackground(Context& context, const std::string& path);

struct MainWindowLook {
  bool transparentToolBar = true;
  bool transparentStatusBar = true;
  bool showCurrentMonth = true;  // hidden when the calendar always starts this month
};

MainWindowLook LookOf(const Context& context);

}  // namespace qc
