// The "Calendar Preferences" window as plain state: its five tabs' controls over a working
// copy of the preference tables, the colour objects and graphic elements of the Appearance
// tab, template switching, and OK with its checks in their order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/dates.h"
#include "ui/preferences/calendar_prefs_copy.h"

namespace qc {

class Context;
class Host;

enum class PrefsTab { General, Preferences, Appearance, Administration, Publishing };

// The eight colour objects of the Appearance tab, in the order of their list.
inline constexpr int kColourObjects = 8;
const char* ColourObjectName(int object);  // "Calendar Title" .. "Event Text (default)"
bool ColourObjectHasBackground(int object);  // the two header and two date objects

// What a click in a preview hits; each selects its colour object.
enum class PreviewElement {
  Title, DateTexts, WeekendHeader, WeekendDay, WeekdayHeader, WeekdayDay, EventName, EventText
};
int ColourObjectOf(PreviewElement element);

// The 23 graphic elements, in the order of their list.
inline constexpr int kGraphicElements = 23;
const char* GraphicListText(int element);   // "Monthly Calendar Background" ..
const char* GraphicShortName(int element);  // "Calendar Background" ..
bool GraphicHasLinkText(int element);
std::string& GraphicPath(CalendarPreferences& p, int element);
const std::string& GraphicPath(const CalendarPreferences& p, int element);

// The five body colours: "Background", "Text Color", "Link Color", "Visited Links",
// "Active Links".
inline constexpr int kBodyColours = 5;
const char* BodyColourName(int index);
std::int32_t& BodyColour(CalendarPreferences& p, int index);

class CalendarPrefsWindow {
 public:
  static constexpr const char* kImageFilter =
      "Image Files (*.JPG;*.PNG;*.GIF)|*.JPG;*.PNG;*.GIF|JPEG (*.JPG)|*.JPG|PNG (*.PNG)|*.PNG|"
      "GIF (*.GIF)|*.GIF";
  static constexpr const char* kPageFilter =
      "HTML Files (*.htm;*.html;*.asp;*.shtml;*.php;*.php3)|*.htm;*.html;*.asp;*.shtml;*.php;"
      "*.php3|All Files (*.*)|*.*";

  // Opens on context's project: reads the tables, resets a template folder that is no
  // longer usable (at once, with a warning) and fills the template list.
  explicit CalendarPrefsWindow(Context& context);

  const char* caption() const { return "Calendar Preferences"; }
  PrefsWorkingCopy& copy() { return copy_; }
  const PrefsWorkingCopy& copy() const { return copy_; }

  // General
  std::string titleText, pathText, prefixText, returnUrlText, timeZoneText, locationText;
  int returnTarget = 0;  // "Same Frame", "Whole Page", "New Window", "Parent Frame"
  void BrowseStartPage();
  // Whether the start page's folder exists; when not, Browse starts in the program's html
  // folder instead (the window beeps to say so).
  bool StartPageFolderExists() const;

  // Preferences
  bool specificStart = false;  // "Specific Month/Year", else "Current Month/Year"
  OleDay startDate = 0;
  bool startWithScrolling = false;  // "Monthly Scrolling Page", else "Monthly Calendar"
  bool noScrollingPage = false;
  // Ticking "Don't generate scrolling month pages" while the scrolling page starts the
  // calendar asks to correct that; a refusal unticks the box again.
  void SetNoScrollingPage(bool checked);
  std::string displayEventsText, pastText, futureText;
  bool spawnCheck = false, popupCheck = false;
  bool colorDayCheck = false, colorFrame = false;  // "Colored Frame", else "Colored Square"
  std::int32_t todayColor = 0;
  bool dayJumpCheck = false, monthJumpCheck = false;
  // The calendar's iCalendar feed (<prefix>.ics beside the pages).
  bool feedCheck = false;
  // What the site offers beyond its pages, and where its start page is seen.
  bool structuredDataCheck = false, addToCalendarCheck = false;
  bool upcomingFeedCheck = false, upcomingBoxCheck = false;
  std::string publicAddressText;

  // Appearance: the template list and the design of the working copy
  const std::vector<std::string>& templateNames() const { return templateNames_; }
  const std::string& selectedTemplate() const { return selectedTemplate_; }
  // Loads the design of another template; true when the monthly-graphics notice is due.
  bool ChooseTemplate(const std::string& name);
  // After a Yes to its question, reloads the selected template's design; true when the
  // monthly-graphics notice is due.
  bool RestoreDefaults();
  void DismissMonthGraphicNotice(bool dontShowAgain);
  // A template made by the new-template window joins the list, selected.
  void AddCreatedTemplate(const std::string& name);

  int colourObject = 0;
  std::int32_t TextColour(int object) const;
  std::int32_t BackColour(int object) const;  // 0 for objects without a background
  bool Transparent(int object) const;
  void SetTextColour(int object, std::int32_t colour);
  void SetBackColour(int object, std::int32_t colour);
  void SetTransparent(int object, bool transparent);

  int graphicElement = 0;
  // The element's picture as the box shows it: a bare name lies in the selected template.
  std::string GraphicShown(int element) const;
  void SetGraphic(int element, const std::string& path);
  void BrowseGraphic(int element);
  std::string LinkText(int element) const;
  void SetLinkText(int element, const std::string& text);
  std::string UnableToDisplay(int element) const;
  // "Display Optional Monthly Graphics" is offered only when a month picture exists.
  bool monthlyGraphicEnabled() const;

  // Administration
  std::string adminName, adminEmail, adminInfo;
  bool pageDeleteCheck = false, dataDeleteCheck = false;
  std::string pageMonthsText, dataMonthsText;

  // Publishing (the advanced values live in copy().ftp). The stored server field is shown
  // taken apart into the protocol list and the host box.
  static constexpr const char* kPasswordTip =
      "The password of the login. With SFTP and a private key file (Advanced...), the key's "
      "passphrase instead; leave it blank for a key without one.";
  TransferProtocol protocol = TransferProtocol::Ftp;
  std::string serverText, loginText, passwordText, remoteDirText;
  // Another protocol chosen in the list: a port still at the old protocol's default follows.
  void ChooseProtocol(TransferProtocol next);
  // "Password:", or what the box holds with SFTP and a private key file.
  const char* passwordLabel() const;
  bool loginEnabled() const;

  // Which controls the values shown enable: the start date with "Specific Month/Year",
  // the start page's list while there are scrolling pages, the style and colour of today
  // with its box, and each clean-up's months with its box.
  bool startDateEnabled() const { return specificStart; }
  bool startPageEnabled() const { return !noScrollingPage; }
  bool todayStyleEnabled() const { return colorDayCheck; }
  bool pageMonthsEnabled() const { return pageDeleteCheck; }
  bool dataMonthsEnabled() const { return dataDeleteCheck; }
  // The help topic of the tab at index: 2000 for the first, then every thousand.
  static std::string HelpTopic(int tab) { return std::to_string(2000 + 1000 * tab); }
  const char* publishingNote() const;

  struct OkOutcome {
    bool closed = false;
    PrefsTab tab = PrefsTab::General;
    std::string focus;        // the control to focus when kept open
    bool selectText = false;  // its text selected
    bool repaintBackground = false;  // when closed: the main window's background changed
  };
  // Checks the entries in their order, saves, reloads the calendar's preferences.
  OkOutcome Ok();
  // Reloads the calendar's preferences (a template folder reset at opening stays saved).
  void Cancel();

 private:
  bool MonthGraphicNoticeDue() const;
  Context& context_;
  PrefsWorkingCopy copy_;
  std::vector<std::string> templateNames_;
  std::string selectedTemplate_;
};

}  // namespace qc
