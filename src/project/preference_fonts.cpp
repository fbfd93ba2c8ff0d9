#include "project/preference_fonts.h"

#include <string>
#include <utility>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "project/calendar_preferences.h"

namespace qc {
namespace {

TextHeightMeasurer& Measurer() {
  static TextHeightMeasurer measurer;
  return measurer;
}

}  // namespace

void SetTextHeightMeasurer(TextHeightMeasurer measurer) { Measurer() = std::move(measurer); }

void DeriveFonts(CalendarPreferences& p) {
  const AppState& app = App();
  const bool sans = p.FontFace == 0;
  p.FontFaceList = sans ? "Arial,Helvetica,Geneva,Swiss,SunSans-Regular" : "Times New Roman,Georgia,Times";
  if (sans ? app.HasArial : app.HasTimesNewRoman) p.ScreenFontName = sans ? "Arial" : "Times New Roman";
  else if (app.HasMsSansSerif) p.ScreenFontName = "MS Sans Serif";
  else p.ScreenFontName.clear();
  if (p.ScreenFontName.empty() || !Measurer()) return;
  const int hello = Measurer()(p.ScreenFontName, "hello", false, true);
  p.EventRowHeight = hello + 8;
  p.DayRowHeight = Measurer()(p.ScreenFontName, "9", true, false);
  WriteLog("Font height is " + std::to_string(hello) + " twips", kLevelTerse);
}

}  // namespace qc
