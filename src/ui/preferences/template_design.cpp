/*
 * Reads a template's design from its template.ini into a CalendarPreferences. Three tables each
 * pair a member pointer with its key, so loading takes one loop per table. Colours and
 * transparency flags come from the Color section and picture paths from Graphics, with the twelve
 * month pictures built from numbered keys.
 */
#include "ui/preferences/template_design.h"

#include <cstdint>

#include "core/ini_file.h"
#include "core/text.h"

namespace qc {
namespace {

using P = CalendarPreferences;

// One colour member, its key in the Color section, and the hex text used when the key is missing.
struct ColourKey {
  std::int32_t P::*colour;
  const char* key;
  const char* fallback;
};
constexpr ColourKey kColours[] = {
    {&P::CalendarTitleColor, "CalendarTitleColor", "000080"},
    {&P::DateTextsColor, "DateTextsColor", "000000"},
    {&P::WeekendHeaderColor, "WeekendHeaderColor", "FFFFFF"},
    {&P::WeekendHeaderBackColor, "WeekendHeaderBackColor", "800000"},
    {&P::WeekendDateColor, "WeekendDateColor", "800000"},
    {&P::WeekendDateBackColor, "WeekendDateBackColor", "FFFFFF"},
    {&P::WeekdayHeaderColor, "WeekdayHeaderColor", "FFFFFF"},
    {&P::WeekdayHeaderBackColor, "WeekdayHeaderBackColor", "000080"},
    {&P::WeekdayDateColor, "WeekdayDateColor", "000080"},
    {&P::WeekdayDateBackColor, "WeekdayDateBackColor", "FFFFFF"},
    {&P::DefEventNameColor, "DefEventNameColor", "0000FF"},
    {&P::DefEventTextColor, "DefEventTextColor", "000000"},
    {&P::BodyBackgroundColor, "BodyBackgroundColor", "FFFFFF"},
    {&P::BodyTextColor, "BodyTextColor", "000000"},
    {&P::BodyLinkColor, "BodyLinkColor", "0000FF"},
    {&P::BodyVisitedLinkColor, "BodyVisitedLinkColor", "0000FF"},
    {&P::BodyActiveLinkColor, "BodyActiveLinkColor", "FF0000"},
};

// A transparency flag read from the Color section; a missing key reads as False.
struct FlagKey {
  bool P::*flag;
  const char* key;
};
constexpr FlagKey kFlags[] = {
    {&P::WeekendHeaderBackTransparent, "WeekendHeaderBackTransparent"},
    {&P::WeekendDateBackTransparent, "WeekendDateBackTransparent"},
    {&P::WeekdayHeaderBackTransparent, "WeekdayHeaderBackTransparent"},
    {&P::WeekdayDateBackTransparent, "WeekdayDateBackTransparent"},
};

// A picture path member and its key under Graphics. Key case differs between entries and is used
// exactly as written.
struct PictureKey {
  std::string P::*path;
  const char* key;
};
constexpr PictureKey kPictures[] = {
    {&P::GoHome, "gohome"},         {&P::DayBack, "dayback"},     {&P::GoTop, "GoTop"},
    {&P::Today, "today"},           {&P::TodayX, "todayx"},       {&P::ViewCal, "viewcal"},
    {&P::ViewNext, "viewnext"},     {&P::ViewPrev, "viewprev"},   {&P::ViewScroll, "viewscroll"},
    {&P::MonthBack, "monthback"},   {&P::MonthScroll, "monthscroll"},
};

}  // namespace

void LoadTemplateDesign(const std::string& folder, CalendarPreferences& p) {
  const std::string ini = folder + "template.ini";
  // The fallback is hex text, so a missing key goes through the same HexToColor conversion as a
  // present one.
  for (const ColourKey& c : kColours) p.*c.colour = HexToColor(ReadIniValue(ini, "Color", c.key, c.fallback));
  for (const FlagKey& f : kFlags)
    p.*f.flag = ParseBoolean(ReadIniValue(ini, "Color", f.key, "False")).value_or(false);
  // A picture value is joined to folder, which must end in a separator: folder "t/" and value "
  // a.gif " give "t/a.gif". An empty or blank value gives an empty path rather than folder alone.
  const auto picture = [&](const std::string& key) {
    const std::string value = Trim(ReadIniValue(ini, "Graphics", key, ""));
    return value.empty() ? std::string() : folder + value;
  };
  for (const PictureKey& k : kPictures) p.*k.path = picture(k.key);
  // Keys monthgraphic1 to monthgraphic12 fill MonthGraphic[1] to MonthGraphic[12]; index 0 is not
  // touched.
  for (int m = 1; m <= 12; ++m) p.MonthGraphic[m] = picture("monthgraphic" + std::to_string(m));
}

}  // namespace qc
