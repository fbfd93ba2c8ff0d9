// Whether the screen fonts the month view is drawn with are installed. A metric-compatible
// family counts as the font it stands in for: Liberation Sans or Arimo for Arial,
// Liberation Serif or Tinos for Times New Roman.
#pragma once

#include <string>
#include <vector>

namespace qc {

struct InstalledFonts {
  bool arial = false;
  bool timesNewRoman = false;
  bool msSansSerif = false;
};

// families as the font system names them, in any case; a foundry suffix such as
// "Arimo [Google]" is ignored.
InstalledFonts ScanFonts(const std::vector<std::string>& families);

// The one warning to show about missing fonts (Times New Roman before Arial), or empty.
std::string MissingFontWarning(const InstalledFonts& fonts);

}  // namespace qc
