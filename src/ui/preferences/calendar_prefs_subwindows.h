// The four small windows of the calendar preferences dialog: advanced HTML (with the header
// and footer include files), META texts, the page texts of the calendar's language and the
// calendar logo. Each edits the dialog's working copy; nothing reaches the project until the
// preferences dialog's OK.
#pragma once

#include <array>
#include <string>

#include "project/schema.h"
#include "ui/preferences/calendar_prefs_copy.h"
#include "ui/preferences/control_bindings.h"

namespace qc {

class Host;

class AdvancedHtmlWindow {
 public:
  static constexpr const char* kIncludeFilter =
      "Include Files (*.HTM;*.HTML;*.ASP;*.PHP;*.XML)|*.HTM;*.HTML;*.ASP;*.PHP;*.XML|"
      "All Files (*.*)|*.*";
  explicit AdvancedHtmlWindow(const PrefsWorkingCopy& copy);

  // Switches the include element shown (false: header, true: footer), keeping the shown
  // one's path and pages first.
  void ShowElement(bool footer);
  bool showingFooter() const { return showingFooter_; }
  bool clearEnabled() const { return !includeFile.empty(); }
  void Clear() { includeFile.clear(); }
  // Asks host for an include file; a chosen one replaces the shown path.
  void Browse(Host& host, const std::string& appFolder);
  // Refuses a number outside its range, then a header or footer file that does not exist
  // (the element is then shown); else stores every control into copy.
  DialogOutcome Ok(Host& host, PrefsWorkingCopy& copy);

  std::string charactersText, scrollingWidthText, viewWidthText;
  bool eventGraphicCheck = false, prevNextCheck = false;
  bool datesRight = false;   // "Right" chosen, else "Left"
  bool timesFont = false;    // the Times entry chosen, else Arial
  bool saturdayCheck = true, sundayCheck = true;
  bool mondayFirst = false;  // Monday's text chosen as the first day, else Sunday's
  std::string includeFile;   // the shown element's path
  bool monthlyCheck = false, scrollingCheck = false, dailyCheck = false;

 private:
  void KeepShown();
  void Show();
  bool showingFooter_ = false;
  std::string header_, footer_;
  int headerOn_ = 0, footerOn_ = 0;
};

class MetaTagWindow {
 public:
  explicit MetaTagWindow(const PrefsWorkingCopy& copy);
  // Stores each text cut to its first 1000 characters, then trimmed.
  void Ok(PrefsWorkingCopy& copy) const;
  std::string description, keywords;
};

class InternationalWindow {
 public:
  explicit InternationalWindow(const PrefsWorkingCopy& copy);
  // Refuses the first missing text (months long, then short, the days, time, location,
  // additional events, more details); else stores every text trimmed.
  DialogOutcome Ok(Host& host, PrefsWorkingCopy& copy) const;

  std::array<std::string, 13> monthLong, monthShort;  // [1..12]
  std::array<std::string, 8> dayText;                 // [1..7], 1 = Sunday
  std::string timeText, locationText, additionalText, moreDetails;
};

class CalendarLogoWindow {
 public:
  static constexpr const char* kImageFilter =
      "Image Files (*.JPG;*.PNG;*.GIF)|*.JPG;*.PNG;*.GIF|JPEG (*.JPG)|*.JPG|PNG (*.PNG)|*.PNG|"
      "GIF (*.GIF)|*.GIF";
  // Warns through host when the stored logo file is gone.
  CalendarLogoWindow(const PrefsWorkingCopy& copy, Host& host);
  bool fieldsEnabled() const { return useLogo; }
  void Browse(Host& host, const std::string& appFolder);
  DialogOutcome Ok(Host& host, PrefsWorkingCopy& copy) const;

  bool useLogo = false;
  std::string fileName, url, text;
  int alignment = -1;  // 0 top left, 1 top centre, 2 top right; -1 none chosen
};

// The small windows' controls, each described once (control_bindings.h). The include
// element's controls, the month and day texts and the logo's alignment are kept by hand.
namespace html_controls {
using W = AdvancedHtmlWindow;
inline constexpr BoxBinding<W> kCharacters{"Text1", &W::charactersText, 0, kPrefHtmlTable,
                                           "Event Characters Display"};
inline constexpr BoxBinding<W> kScrollingWidth{"Text2", &W::scrollingWidthText, 0, kPrefHtmlTable,
                                               "Scrolling Day Page Width"};
inline constexpr BoxBinding<W> kViewWidth{"Text3", &W::viewWidthText, 0, kPrefHtmlTable,
                                          "Calendar View Width"};
inline constexpr CheckBinding<W> kEventGraphic{"Check1", &W::eventGraphicCheck};
inline constexpr CheckBinding<W> kPrevNext{"Check2", &W::prevNextCheck};
inline constexpr CheckBinding<W> kSaturday{"SSCheck1", &W::saturdayCheck};
inline constexpr CheckBinding<W> kSunday{"SSCheck2", &W::sundayCheck};
inline constexpr ListBinding<W> kAlign{"Combo3", &W::datesRight, {"Left", "Right"}, 1};
inline constexpr ListBinding<W> kFont{"Combo2", &W::timesFont,
                                      {"Arial (Helvetica, Sans Serif, etc.)",
                                       "Times (Times New Roman, Serif, etc.)"},
                                      1};
// Its entries are the calendar's own Sunday and Monday texts.
inline constexpr ListBinding<W> kFirstDay{"Combo4", &W::mondayFirst, {}, 1};
}  // namespace html_controls

namespace international_controls {
using W = InternationalWindow;
inline constexpr BoxBinding<W> kTime{"TimeText", &W::timeText, 25};
inline constexpr BoxBinding<W> kLocation{"LocationText", &W::locationText, 25};
inline constexpr BoxBinding<W> kAdditional{"AdditionalText", &W::additionalText, 45};
inline constexpr BoxBinding<W> kMore{"MoreDetails", &W::moreDetails, 45};
}  // namespace international_controls

namespace logo_controls {
using W = CalendarLogoWindow;
inline constexpr CheckBinding<W> kUse{"CalLogoCheck", &W::useLogo};
inline constexpr BoxBinding<W> kUrl{"Text2", &W::url, 100};
inline constexpr BoxBinding<W> kText{"Text3", &W::text, 100};
}  // namespace logo_controls

}  // namespace qc
