// The four small windows of the calendar preferences dialog: advanced HTML (with the header
// and footer include files), META texts, the page texts of the calendar's language and the
// calendar logo. Each edits the dialog's working copy; nothing reaches the project until the
// preferences dialog's OK.
#pragma once

#include <array>
#include <string>

#include "ui/preferences/calendar_prefs_copy.h"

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
  // Refuses a header or footer file that does not exist (the element is then shown);
  // else stores every control into copy.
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
  // Refuses the first missing text (focus "MonthLong3", "MonthShort3", "DayText1",
  // "TimeText", ...); else stores every text trimmed.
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

}  // namespace qc
