/*
 * Holds the logic behind the calendar preferences window: a working copy of the stored preferences
 * and FTP settings is read when the window opens, edited through plain fields and table-driven
 * accessors, and written back only by Ok. Colour objects, graphic elements and body colours are
 * addressed by integer index into constant tables of member pointers, so the view can walk them
 * without naming each member. Graphic elements 0 to 10 are the navigation pictures and 11 to 22
 * are the twelve month graphics. Ok checks its rules in order, stops at the first refusal with the
 * tab and control to show, and otherwise stores everything and reloads the context's preferences.
 */
#include "ui/preferences/calendar_prefs_window.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"
#include "generator/templates.h"
#include "project/calendar_feed.h"
#include "project/web_preferences.h"
#include "project/context.h"
#include "project/preference_rules.h"
#include "project/schema.h"
#include "project/template_folder.h"
#include "ui/preferences/calendar_prefs_fields.h"
#include "ui/preferences/preference_writing.h"
#include "ui/preferences/template_design.h"

namespace qc {
namespace {

using P = CalendarPreferences;

// One row of the Appearance colour list: the member holding its text colour and, for header and
// date cells only, the members holding its background colour and transparency flag.
struct ColourObject {
  const char* name;
  std::int32_t P::*text;
  std::int32_t P::*back;  // nullptr: no background
  bool P::*transparent;
};
// Row order is the colour object index used by ColourObjectName, TextColour, BackColour and the
// setters; the first two and the last two rows have no background, so their back and transparent
// members are null.
constexpr std::array<ColourObject, kColourObjects> kObjects = {{
    {"Calendar Title", &P::CalendarTitleColor, nullptr, nullptr},
    {"Date Texts", &P::DateTextsColor, nullptr, nullptr},
    {"Weekend Header", &P::WeekendHeaderColor, &P::WeekendHeaderBackColor,
     &P::WeekendHeaderBackTransparent},
    {"Weekend Date", &P::WeekendDateColor, &P::WeekendDateBackColor, &P::WeekendDateBackTransparent},
    {"Weekday Header", &P::WeekdayHeaderColor, &P::WeekdayHeaderBackColor,
     &P::WeekdayHeaderBackTransparent},
    {"Weekday Date", &P::WeekdayDateColor, &P::WeekdayDateBackColor, &P::WeekdayDateBackTransparent},
    {"Event Name (default)", &P::DefEventNameColor, nullptr, nullptr},
    {"Event Text (default)", &P::DefEventTextColor, nullptr, nullptr},
}};

// One navigation graphic: its text in the list, its name in display error messages, the member
// holding its picture path and the member holding its link caption.
struct GraphicElement {
  const char* listText;
  const char* shortName;
  std::string P::*picture;  // nullptr: the month picture of element - 10
  std::string P::*link;     // nullptr: no link text
};
// Indexes 0 to 10 of the graphic element numbering; every row has a picture member, and seven of
// the eleven have link text.
constexpr std::array<GraphicElement, 11> kNavigation = {{
    {"Monthly Calendar Background", "Calendar Background", &P::MonthBack, nullptr},
    {"Monthly Scrolling Background", "Scrolling Background", &P::MonthScroll, nullptr},
    {"Daily Page Background", "Day Background", &P::DayBack, nullptr},
    {"'Return To Home Page' Link", "Return To Home", &P::GoHome, &P::ExitText},
    {"'View Calendar Format' Link", "View Calendar", &P::ViewCal, &P::CalendarText},
    {"'View Scrolling Format' Link", "View Scrolling", &P::ViewScroll, &P::ScrollingText},
    {"'View Previous' Link", "View Previous", &P::ViewPrev, &P::PrevMonthText},
    {"'View Next' Link", "View Next", &P::ViewNext, &P::NextMonthText},
    {"'Jump To Today' Link", "Jump To Today", &P::Today, &P::JumpToTodayText},
    {"'Jump To Today' (Disabled)", "Jump To Today (dis.)", &P::TodayX, nullptr},
    {"'Goto Top Of Page' Link", "Goto Top", &P::GoTop, &P::GotoTopText},
}};

std::string MonthListText(int month) {
  return std::string("'") + EnglishMonthName(month) + "' Graphic (optional)";
}

// Names and members share one index, so BodyColourName(i) labels the member that BodyColour(i)
// returns.
constexpr std::array<const char*, kBodyColours> kBodyNames = {
    "Background", "Text Color", "Link Color", "Visited Links", "Active Links"};
constexpr std::array<std::int32_t P::*, kBodyColours> kBodyMembers = {
    &P::BodyBackgroundColor, &P::BodyTextColor, &P::BodyLinkColor, &P::BodyVisitedLinkColor,
    &P::BodyActiveLinkColor};

// A blank or whitespace-only path counts as missing without asking CheckPath.
bool FileExists(const std::string& path) { return !Trim(path).empty() && CheckPath(false, path); }

// Where OK leaves the person when a rule refuses the entries.
struct RefusedControl {
  const char* rule;
  PrefsTab tab;
  PrefsControl focus;
  bool select;
};
// Maps each rule id Ok can refuse on to the tab to open, the control to focus and whether its text
// is selected; a failing rule absent here makes RefusedControlOf throw.
constexpr std::array<RefusedControl, 14> kRefusedControls = {{
    {"start page folder", PrefsTab::General, PrefsControl::PathText, false},
    {"pages folder is project folder", PrefsTab::General, PrefsControl::PathText, false},
    {"no prefix", PrefsTab::General, PrefsControl::PrefixText, false},
    {"prefix is no file name part", PrefsTab::General, PrefsControl::PrefixText, true},
    {"prefix names start page", PrefsTab::General, PrefsControl::PrefixText, true},
    {"return url", PrefsTab::General, PrefsControl::ReturnUrlText, false},
    {"events per day", PrefsTab::Preferences, PrefsControl::DisplayEvents, false},
    {"page deletion", PrefsTab::Administration, PrefsControl::PageMonths, true},
    {"data deletion", PrefsTab::Administration, PrefsControl::DataMonths, true},
    // The ranges of the numbers' boxes.
    {"displayed events", PrefsTab::Preferences, PrefsControl::DisplayEvents, true},
    {"past months", PrefsTab::Preferences, PrefsControl::PastText, true},
    {"future months", PrefsTab::Preferences, PrefsControl::FutureText, true},
    {"page months to delete", PrefsTab::Administration, PrefsControl::PageMonths, true},
    {"data months to delete", PrefsTab::Administration, PrefsControl::DataMonths, true},
}};

const RefusedControl& RefusedControlOf(const std::string& rule) {
  for (const RefusedControl& control : kRefusedControls)
    if (rule == control.rule) return control;
  throw std::logic_error("no control shows preference rule " + rule);
}

std::string Decimal(int value) { return std::to_string(value); }

// The rules OK checks, in their order: the preferences', then the numbers' ranges.
std::vector<const PreferenceRule*> OkRules() {
  std::vector<const PreferenceRule*> rules;
  // Preference rules come first, so a failing stored-value rule is reported before any range
  // check; each numeric text field then adds the range rule of its field in the general table,
  // when one exists.
  for (const PreferenceRule& rule : CalendarPreferenceRules()) rules.push_back(&rule);
  for (const PrefsTextField& f : PrefsTextFields())
    if (const PreferenceRule* range = f.number ? RangeRuleOf({kPrefGeneralTable, f.rule}) : nullptr)
      rules.push_back(range);
  return rules;
}

// is_regular_file rejects folders and missing paths and reports through the error code instead of
// throwing; opening a stream then confirms the file can be read.
bool IsReadableFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && std::ifstream(path).is_open();
}

}  // namespace

// at() throws std::out_of_range for an index outside the table.
const char* ColourObjectName(int object) { return kObjects.at(static_cast<std::size_t>(object)).name; }
bool ColourObjectHasBackground(int object) {
  return kObjects.at(static_cast<std::size_t>(object)).back != nullptr;
}

// Relies on PreviewElement's enumerator values matching the row order of kObjects.
int ColourObjectOf(PreviewElement element) { return static_cast<int>(element); }

// Elements below 11 come from kNavigation; 11 to 22 map to months 1 to 12, e.g. element 13 is
// month 3 and reads texts[3].
const char* GraphicListText(int element) {
  if (element < 11) return kNavigation.at(static_cast<std::size_t>(element)).listText;
  // Built once on first use; slot 0 stays empty because months start at 1, and the returned c_str
  // pointers stay valid because the array is static.
  static const std::array<std::string, 13> texts = [] {
    std::array<std::string, 13> t;
    for (int m = 1; m <= 12; ++m) t[static_cast<std::size_t>(m)] = MonthListText(m);
    return t;
  }();
  return texts.at(static_cast<std::size_t>(element - 10)).c_str();
}

const char* GraphicShortName(int element) {
  if (element < 11) return kNavigation.at(static_cast<std::size_t>(element)).shortName;
  return EnglishMonthName(element - 10);
}

bool GraphicHasLinkText(int element) {
  return element < 11 && kNavigation.at(static_cast<std::size_t>(element)).link != nullptr;
}

// Returns a reference into p, so callers read or assign the path in place; month elements use
// MonthGraphic slots 1 to 12.
std::string& GraphicPath(CalendarPreferences& p, int element) {
  if (element < 11) return p.*kNavigation.at(static_cast<std::size_t>(element)).picture;
  return p.MonthGraphic.at(static_cast<std::size_t>(element - 10));
}
const std::string& GraphicPath(const CalendarPreferences& p, int element) {
  return GraphicPath(const_cast<CalendarPreferences&>(p), element);
}

const char* BodyColourName(int index) { return kBodyNames.at(static_cast<std::size_t>(index)); }
std::int32_t& BodyColour(CalendarPreferences& p, int index) {
  return p.*kBodyMembers.at(static_cast<std::size_t>(index));
}

// Reads the project's working copy once; the window's text, flag and FTP fields are then filled
// from it and edited apart from it until Ok copies them back.
CalendarPrefsWindow::CalendarPrefsWindow(Context& context)
    : context_(context), copy_(ReadWorkingCopy(context.ProjectDatabase)) {
  const P& p = copy_.prefs;
  for (const PrefsTextField& f : PrefsTextFields()) {
    // Each table entry maps one window string to a stored text member or a stored number, which is
    // shown as decimal text, e.g. 6 becomes "6".
    if (f.text) this->*f.value = p.*f.text;
    if (f.number) this->*f.value = Decimal(p.*f.number);
  }
  for (const PrefsFlagField& f : PrefsFlagFields())
    if (f.stored) this->*f.value = p.*f.stored;
  // Stored values outside 0 to 3 are pulled to the nearest end, so a stored 5 shows as 3.
  returnTarget = std::clamp(p.ReturnTarget, 0, 3);
  locationText = copy_.defaultLocation;
  specificStart = !p.UseCurrentStartDate;
  // A stored start date of 0 means none was set, so the first of the current month is offered.
  startDate = p.StartDate != 0 ? p.StartDate : FirstOfMonth(context.clock.Today());
  startWithScrolling = p.StartWithScrollingPage;
  colorFrame = p.ColorTodayBorder;
  todayColor = p.ColorTodayColor;
  feedCheck = CalendarFeedWanted(context_.ProjectDatabase);
  // The stored server field may carry a protocol scheme; it is split so protocol and host are
  // edited separately, and Ok joins them again.
  const ServerEntry server = SplitServerField(copy_.ftp.server);
  protocol = server.protocol;
  serverText = server.hostText;
  loginText = copy_.ftp.login;
  passwordText = copy_.ftp.password;
  remoteDirText = copy_.ftp.remoteDir;

  const std::string stored = p.TemplateDir;
  // An invalid stored template folder is replaced before the window is shown: by the context's
  // effective folder with a trailing backslash when that one validates, otherwise by the
  // application's default folder.
  if (!ValidateTemplate(context, stored)) {
    const std::string& effective = context.CalendarPreferences.EffectiveTemplateFolder;
    const std::string reset = ValidateTemplate(context, effective)
                                  ? AddBackslash(effective)
                                  : context.app.DefaultTemplateFolder;
    context.host().Message(
        "The template setting for this calendar is being reset from " + stored + " to " + reset +
            "\n\nAny custom settings you have made will not be changed. Because of this, some or "
            "all template graphics, may still point to an invalid template directory.  To correct "
            "this, click the 'Restore Defaults' button on the 'Appearance' tab of the next screen.",
        "", Icon::Warning);
    copy_.prefs.TemplateDir = reset;
    // The reset is written to the database here, not by Ok, so it stays even if the window is
    // cancelled.
    WritePreferenceValue(context.ProjectDatabase, kPrefTemplateTable, "template dir", reset);
  }
  // Later template choices only change selectedTemplate_; Ok rebuilds TemplateDir from it.
  TemplateList list = FillTemplateList(context, AddBackslash(copy_.prefs.TemplateDir));
  templateNames_ = std::move(list.names);
  selectedTemplate_ = std::move(list.current);
}

bool CalendarPrefsWindow::StartPageFolderExists() const {
  // Only the folder part of the trimmed entry is checked; an entry with no folder part counts as
  // missing.
  const std::string folder = GetDirectoryPart(Trim(pathText));
  return !folder.empty() && CheckPath(false, AddBackslash(folder));
}

void CalendarPrefsWindow::BrowseStartPage() {
  FileChoice request;
  request.mode = FileChoice::Mode::Save;
  request.title = "Set Directory and Name of Initial Calendar Page";
  request.filter = kPageFilter;
  const std::string current = Trim(pathText);
  // With an empty entry the dialog proposes calendar.htm, otherwise the entered file name; a
  // cancelled dialog leaves pathText unchanged.
  request.fileName = current.empty() ? "calendar.htm" : GetFileNamePart(current);
  // Starts in the entered folder when it exists, else in the application's html subfolder, else in
  // the application folder.
  if (StartPageFolderExists()) {
    request.initialFolder = AddBackslash(GetDirectoryPart(current));
  } else {
    const std::string html = context_.app.AppFolder + "html" + Separator();
    request.initialFolder = CheckPath(true, html) ? html : context_.app.AppFolder;
  }
  if (const auto chosen = context_.host().ChooseFile(request)) pathText = Trim(*chosen);
}

void CalendarPrefsWindow::SetNoScrollingPage(bool checked) {
  noScrollingPage = checked;
  // Unchecking, or checking while the start page is already the monthly calendar, needs no
  // question; otherwise the person either lets startWithScrolling be cleared or the box is
  // unchecked again.
  if (!checked || !startWithScrolling) return;
  const Answer answer = context_.host().Ask(
      "When not generating scrolling monthly pages, you must set the intial calendar page to "
      "'Monthly Calendar Page'.\n\nWould you like to automatically correct this setting?",
      "", Buttons::OkCancel, Icon::Question);
  if (answer == Answer::Ok) startWithScrolling = false;
  else noScrollingPage = false;
}

// True only while the notice is turned on and at least one month graphic slot 1 to 12 holds
// non-blank text.
bool CalendarPrefsWindow::MonthGraphicNoticeDue() const {
  if (!context_.UserSettings.DisplayMonthGraphicWarning) return false;
  for (int m = 1; m <= 12; ++m)
    if (!Trim(copy_.prefs.MonthGraphic[static_cast<std::size_t>(m)]).empty()) return true;
  return false;
}

bool CalendarPrefsWindow::ChooseTemplate(const std::string& name) {
  // Picking the current template again reloads nothing, so edited colours and graphics survive.
  if (name == selectedTemplate_) return false;
  selectedTemplate_ = name;
  // Overwrites the working copy's design values with the chosen template's; the return value tells
  // the view whether to show the month graphic notice.
  LoadTemplateDesign(context_.app.TemplateFolder + name + Separator(), copy_.prefs);
  return MonthGraphicNoticeDue();
}

// Same reload as ChooseTemplate, for the current template and only after Yes; No returns false and
// changes nothing.
bool CalendarPrefsWindow::RestoreDefaults() {
  const Answer answer = context_.host().Ask(
      "Are you sure you want to restore all color and graphic settings to the currently selected "
      "templates (" + selectedTemplate_ + ") default settings?",
      "", Buttons::YesNo, Icon::Question);
  if (answer != Answer::Yes) return false;
  LoadTemplateDesign(context_.app.TemplateFolder + selectedTemplate_ + Separator(), copy_.prefs);
  return MonthGraphicNoticeDue();
}

void CalendarPrefsWindow::DismissMonthGraphicNotice(bool dontShowAgain) {
  context_.UserSettings.DisplayMonthGraphicWarning = !dontShowAgain;
}

// A created template is listed once, even if created again under the same name, and becomes the
// selected one.
void CalendarPrefsWindow::AddCreatedTemplate(const std::string& name) {
  if (std::find(templateNames_.begin(), templateNames_.end(), name) == templateNames_.end())
    templateNames_.push_back(name);
  selectedTemplate_ = name;
}

std::int32_t CalendarPrefsWindow::TextColour(int object) const {
  return copy_.prefs.*kObjects.at(static_cast<std::size_t>(object)).text;
}
// Objects without a background report colour 0 and not transparent, indistinguishable from stored
// values, so callers check ColourObjectHasBackground; the setters ignore such objects.
std::int32_t CalendarPrefsWindow::BackColour(int object) const {
  const ColourObject& o = kObjects.at(static_cast<std::size_t>(object));
  return o.back ? copy_.prefs.*o.back : 0;
}
bool CalendarPrefsWindow::Transparent(int object) const {
  const ColourObject& o = kObjects.at(static_cast<std::size_t>(object));
  return o.transparent ? copy_.prefs.*o.transparent : false;
}
void CalendarPrefsWindow::SetTextColour(int object, std::int32_t colour) {
  copy_.prefs.*kObjects.at(static_cast<std::size_t>(object)).text = colour;
}
void CalendarPrefsWindow::SetBackColour(int object, std::int32_t colour) {
  const ColourObject& o = kObjects.at(static_cast<std::size_t>(object));
  if (o.back) copy_.prefs.*o.back = colour;
}
void CalendarPrefsWindow::SetTransparent(int object, bool transparent) {
  const ColourObject& o = kObjects.at(static_cast<std::size_t>(object));
  if (o.transparent) copy_.prefs.*o.transparent = transparent;
}

std::string CalendarPrefsWindow::GraphicShown(int element) const {
  const std::string& path = GraphicPath(copy_.prefs, element);
  // A bare file name refers to the selected template's folder, e.g. "back.gif" becomes
  // TemplateFolder + template name + separator + "back.gif"; empty paths and paths with a folder
  // are returned unchanged.
  if (!path.empty() && IsBareFileName(path))
    return context_.app.TemplateFolder + selectedTemplate_ + Separator() + path;
  return path;
}

void CalendarPrefsWindow::SetGraphic(int element, const std::string& path) {
  GraphicPath(copy_.prefs, element) = Trim(path);
}

// Only existing image files can be chosen, and the chosen path is stored trimmed through
// SetGraphic.
void CalendarPrefsWindow::BrowseGraphic(int element) {
  FileChoice request;
  request.filter = kImageFilter;
  request.mustExist = true;
  const std::string folder = GetDirectoryPart(GraphicShown(element));
  // Falls back to the application folder when the shown path has no folder part or that folder
  // does not exist.
  request.initialFolder = !folder.empty() && CheckPath(false, AddBackslash(folder))
                              ? AddBackslash(folder)
                              : context_.app.AppFolder;
  if (const auto chosen = context_.host().ChooseFile(request)) SetGraphic(element, *chosen);
}

std::string CalendarPrefsWindow::LinkText(int element) const {
  // Month graphics return a fixed caption pointing elsewhere; navigation pictures without a link
  // caption return an empty string, and SetLinkText ignores both.
  if (!GraphicHasLinkText(element))
    return element >= 11 ? "Edit via International Sreen" : std::string();
  return copy_.prefs.*kNavigation.at(static_cast<std::size_t>(element)).link;
}

void CalendarPrefsWindow::SetLinkText(int element, const std::string& text) {
  if (GraphicHasLinkText(element))
    copy_.prefs.*kNavigation.at(static_cast<std::size_t>(element)).link = text;
}

std::string CalendarPrefsWindow::UnableToDisplay(int element) const {
  return std::string("Unable to display ") + GraphicShortName(element) + " graphic: " +
         GraphicShown(element) + ".  Please check the path and filename for this value";
}

// Needs a month graphic naming an existing file, unlike MonthGraphicNoticeDue, which only needs
// non-blank text.
bool CalendarPrefsWindow::monthlyGraphicEnabled() const {
  for (int m = 1; m <= 12; ++m)
    if (FileExists(copy_.prefs.MonthGraphic[static_cast<std::size_t>(m)])) return true;
  return false;
}

void CalendarPrefsWindow::ChooseProtocol(TransferProtocol next) {
  // The port is adjusted before protocol changes, because PortAfterProtocolChange needs the old
  // protocol as well as the new one.
  copy_.ftp.port = PortAfterProtocolChange(copy_.ftp.port, protocol, next);
  protocol = next;
}

// With SFTP and a key file set, the password box holds the key's passphrase.
const char* CalendarPrefsWindow::passwordLabel() const {
  return protocol == TransferProtocol::Sftp && !Trim(copy_.ftp.security.keyFile).empty()
             ? "Key passphrase:"
             : "Password:";
}

bool CalendarPrefsWindow::loginEnabled() const { return !Trim(serverText).empty(); }

const char* CalendarPrefsWindow::publishingNote() const {
  return loginEnabled() ? "All settings on this tab are case sensitive."
                        : "<<< To begin, enter the FTP address of your web server.";
}

// Validates in a fixed order and returns at the first refusal with the tab, the control name to
// focus and whether to select its text; only when all checks pass does it store the working copy
// and report closed.
CalendarPrefsWindow::OkOutcome CalendarPrefsWindow::Ok() {
  Host& host = context_.host();
  // closed keeps its default in a refusal, so the window stays open.
  const auto refuse = [](PrefsTab tab, PrefsControl focus, bool select = false) {
    OkOutcome outcome;
    outcome.tab = tab;
    outcome.focus = ControlName(focus);
    outcome.selectText = select;
    return outcome;
  };
  // Gives the rules the values as typed, looked up by preference field name; the start page
  // answers with an empty string when unchanged from the stored one, and with the project path
  // otherwise.
  const PreferenceLookup entered = [this](const PreferenceName& name) -> std::string {
    // A start page kept as it was is not judged again: a calendar set up before goes on.
    if (name == kProjectFileName)
      return pathText == copy_.prefs.HtmlFile ? std::string() : context_.app.ProjectPath;
    // Text fields answer with the raw, untrimmed window string; flag fields answer through
    // FlagText.
    for (const PrefsTextField& f : PrefsTextFields())
      if (f.rule && name.field == f.rule) return this->*f.value;
    for (const PrefsFlagField& f : PrefsFlagFields())
      if (f.rule && name.field == f.rule) return FlagText(this->*f.value);
    // A rule naming a field no window field holds aborts Ok by exception.
    throw std::logic_error("no control holds preference field " + name.field);
  };
  for (const PreferenceRule* rule : OkRules()) {
    if (!rule->fails(entered)) continue;
    // Yes to a question rule moves on to the next rule; No refuses and returns to the title box on
    // the General tab.
    if (rule->question) {
      if (host.Ask(rule->message(entered), rule->title, Buttons::YesNo, Icon::Question) == Answer::No)
        return refuse(PrefsTab::General, PrefsControl::TitleText);
      continue;
    }
    // Any other failing rule warns and stops; its id picks the control to show from
    // kRefusedControls.
    host.Message(rule->message(entered), rule->title, Icon::Warning);
    const RefusedControl& shown = RefusedControlOf(rule->id);
    return refuse(shown.tab, shown.focus, shown.select);
  }
  // A blank public address passes; a non-blank one must yield a folder address.
  if (const std::string address = Trim(publicAddressText);
      !address.empty() && PublicFolderAddress(address).empty()) {
    host.Message(kPublicAddressRefusal, "Incorrect Setting", Icon::Warning);
    return refuse(PrefsTab::Preferences, PrefsControl::PublicAddress);
  }
  // A scheme typed into the server box is moved into the protocol choice, and ChooseProtocol
  // adjusts the port to match.
  const ServerEntry typed = TakeSchemeFromBox({protocol, serverText});
  ChooseProtocol(typed.protocol);
  serverText = typed.hostText;
  // A password typed here would be stored, logged and shown as the server's name.
  if (HoldsUserInformation(serverText)) {
    host.Message(std::string(kServerUserInformationRefusal) + ".", "Incorrect Setting",
                 Icon::Warning);
    return refuse(PrefsTab::Publishing, PrefsControl::ServerText, true);
  }
  // Without a server nothing is published, and the Advanced window that holds the key file
  // cannot be opened: the key file is checked only beside a server.
  const std::string keyFile = Trim(copy_.ftp.security.keyFile);
  // A key file beside a server must go with SFTP and be a readable regular file.
  if (!keyFile.empty() && loginEnabled()) {
    if (protocol != TransferProtocol::Sftp) {
      host.Message("A private key file is only used with SFTP. Choose SFTP beside the server "
                   "address, or clear the private key file in the Advanced... window.",
                   "Incorrect Setting", Icon::Warning);
      return refuse(PrefsTab::Publishing, PrefsControl::Protocol);
    }
    if (!IsReadableFile(keyFile)) {
      host.Message("The private key file " + keyFile +
                       " is missing or cannot be read. Choose a readable key file under "
                       "'Private key file (SFTP)' in the Advanced... window of the 'Publishing & "
                       "FTP Config' tab, or clear it to log in with the password.",
                   "Incorrect Setting", Icon::Warning);
      return refuse(PrefsTab::Publishing, PrefsControl::Advanced);
    }
  }

  // Snapshot of the preferences as loaded before this save, compared after the write.
  const P before = context_.CalendarPreferences;
  P& p = copy_.prefs;
  // Text is copied back trimmed or not as the table entry says; numbers take the leading whole
  // number of their text.
  for (const PrefsTextField& f : PrefsTextFields()) {
    if (f.text) p.*f.text = f.trim ? Trim(this->*f.value) : this->*f.value;
    if (f.number) p.*f.number = LeadingWholeNumber(this->*f.value);
  }
  for (const PrefsFlagField& f : PrefsFlagFields())
    if (f.stored) p.*f.stored = this->*f.value;
  copy_.defaultLocation = locationText;
  p.ReturnTarget = returnTarget;
  p.UseCurrentStartDate = !specificStart;
  // The start date is stored as the first of its month.
  p.StartDate = FirstOfMonth(startDate);
  p.StartWithScrollingPage = startWithScrolling;
  p.ColorTodayBorder = colorFrame;
  p.ColorTodayColor = todayColor;
  p.TemplateDir = context_.app.TemplateFolder + selectedTemplate_ + Separator();
  // Protocol and host are joined back into the single stored server field; login, password and
  // remote folder are stored trimmed.
  copy_.ftp.server = JoinServerEntry({protocol, serverText});
  copy_.ftp.login = Trim(loginText);
  copy_.ftp.password = Trim(passwordText);
  copy_.ftp.remoteDir = Trim(remoteDirText);
  try {
    WriteWorkingCopy(context_.ProjectDatabase, copy_);
    // The feed setting is written only when the checkbox differs from what the database holds.
    if (feedCheck != CalendarFeedWanted(context_.ProjectDatabase))
      SetCalendarFeedWanted(context_.ProjectDatabase, feedCheck);
  } catch (const DatabaseError& error) {
    // A database failure is logged and shown, and the window stays open on the General tab; the
    // working copy keeps the values copied into it above.
    context_.log.WriteLog("Error in Calendar Preferences: " + DescribeFailure(error),
                          kLevelErrorsOnly);
    host.Message("The calendar preferences could not be saved: " + DescribeFailure(error), "",
                 Icon::Warning);
    return refuse(PrefsTab::General, PrefsControl::TitleText);
  }
  // Reloads the context's preferences so the rest of the program sees the saved values.
  LoadCalendarPreferences(context_);
  OkOutcome done;
  done.closed = true;
  // Repainting is needed when the body background colour changed or the monthly background picture
  // changed other than in case or surrounding spaces, e.g. "Back.GIF " against "back.gif" needs
  // none.
  done.repaintBackground =
      before.BodyBackgroundColor != p.BodyBackgroundColor ||
      ToLower(Trim(before.MonthBack)) != ToLower(Trim(p.MonthBack));
  return done;
}

// Writes nothing from the working copy; it only reloads the context's preferences, as Ok does
// after a successful write.
void CalendarPrefsWindow::Cancel() { LoadCalendarPreferences(context_); }

}  // namespace qc
