/*
 * Turns the FontFace setting into the font list written into pages and a screen font picked from
 * those the app reports installed. When the context also has a measurer, it sets the month view's
 * row heights and logs the measured height.
 */
#include "project/preference_fonts.h"

#include <string>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "project/calendar_preferences.h"
#include "project/context.h"

namespace qc {

void DeriveFonts(CalendarPreferences& p, Context& ctx) {
  const AppState& app = ctx.app;
  const bool sans = p.FontFace == 0;
  p.FontFaceList = sans ? "Arial,Helvetica,Geneva,Swiss,SunSans-Regular" : "Times New Roman,Georgia,Times";
  // Face 0 prefers Arial and any other face prefers Times New Roman. Either falls back to MS Sans
  // Serif, and with neither installed the name is cleared.
  if (sans ? app.HasArial : app.HasTimesNewRoman) p.ScreenFontName = sans ? "Arial" : "Times New Roman";
  else if (app.HasMsSansSerif) p.ScreenFontName = "MS Sans Serif";
  else p.ScreenFontName.clear();
  const TextHeightMeasurer& measure = ctx.MeasureTextHeight;
  // Without a screen font or a measurer, the row heights keep whatever they already held.
  if (p.ScreenFontName.empty() || !measure) return;
  const int hello = measure(p.ScreenFontName, "hello", false, true);
  // An event row is the underlined "hello" height plus 8 twips, so 195 gives 203.
  p.EventRowHeight = hello + 8;
  p.DayRowHeight = measure(p.ScreenFontName, "9", true, false);
  ctx.log.WriteLog("Font height is " + std::to_string(hello) + " twips", kLevelTerse);
}

}  // namespace qc
