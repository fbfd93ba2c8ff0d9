/*
 * Reduces each family name the font system reports to a bare lower-case name, then sets a flag for
 * Arial, Times New Roman and MS Sans Serif, counting the metric-compatible families for the first
 * two. MissingFontWarning reads those flags to build at most one warning.
 */
#include "ui/common/font_check.h"

#include <string_view>

#include "core/text.h"

namespace qc {
namespace {

bool AnyOf(const std::string& family, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (family == name) return true;
  return false;
}

// "Liberation Sans [1ASC]" -> "liberation sans".
std::string FamilyName(const std::string& family) {
  std::string name = ToLower(Trim(family));
  // Only a name ending in "]" loses its last " [" suffix, and is trimmed again, so "arimo
  // [google]" becomes "arimo".
  if (!name.empty() && name.back() == ']') {
    if (const auto open = name.rfind(" ["); open != std::string::npos) name = Trim(name.substr(0, open));
  }
  return name;
}

}  // namespace

InstalledFonts ScanFonts(const std::vector<std::string>& families) {
  InstalledFonts fonts;
  for (const std::string& family : families) {
    const std::string name = FamilyName(family);
    if (AnyOf(name, {"arial", "liberation sans", "arimo"})) fonts.arial = true;
    if (AnyOf(name, {"times new roman", "liberation serif", "tinos"})) fonts.timesNewRoman = true;
    if (name == "ms sans serif") fonts.msSansSerif = true;
  }
  return fonts;
}

std::string MissingFontWarning(const InstalledFonts& fonts) {
  // Times New Roman is checked first, so when both are missing only it is named.
  const char* missing = !fonts.timesNewRoman ? "Times New Roman" : !fonts.arial ? "Arial" : nullptr;
  if (!missing) return {};
  return std::string("Your system is missing the '") + missing +
         "' font - this may cause problems with the display of the main screen.";
}

}  // namespace qc
