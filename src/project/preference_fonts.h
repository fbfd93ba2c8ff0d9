// The fonts of the pages and of the desktop program's month view.
#pragma once

#include <functional>
#include <string_view>

namespace qc {

struct CalendarPreferences;
class Context;

// The desktop program measures text on screen: (font, text, bold, underlined) -> height
// in twips. Without a measurer the row heights stay 0.
using TextHeightMeasurer =
    std::function<int(std::string_view font, std::string_view text, bool bold, bool underline)>;

// The font list written into pages for p.FontFace, the installed screen font closest to
// it and, when context has a measurer, the row heights it needs (logged to its log).
void DeriveFonts(CalendarPreferences& p, Context& context);

}  // namespace qc
