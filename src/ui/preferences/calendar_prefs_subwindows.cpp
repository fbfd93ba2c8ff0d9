/*
 * Implements four small windows that edit the preferences dialog's working copy. Each constructor
 * copies values from the copy into public control members, the view edits those members, and Ok
 * checks rules before writing back. When a check fails, Ok returns a DialogOutcome naming the
 * member to refocus and leaves the copy untouched. AdvancedHtmlWindow shows the header and footer
 * through one shared path and three checks, keeping both elements in private fields and swapping
 * them with KeepShown and Show. The rule checks read entered text through PreferenceLookup lambdas
 * keyed by a rule's field name.
 */
#include "ui/preferences/calendar_prefs_subwindows.h"

#include <stdexcept>
#include <tuple>

#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"
#include "project/preference_rules.h"
#include "ui/preferences/preference_writing.h"

namespace qc {
namespace {

// An empty or all-whitespace path counts as missing without the path being checked.
bool FileExists(const std::string& path) { return !Trim(path).empty() && CheckPath(false, path); }

// The folder of current when it exists, else fallback.
std::string StartFolder(const std::string& current, const std::string& fallback) {
  // The folder is checked with a trailing backslash, and it is returned in that form.
  const std::string folder = GetDirectoryPart(current);
  return !folder.empty() && CheckPath(false, AddBackslash(folder)) ? AddBackslash(folder) : fallback;
}

// The value of the international window that holds a field of `pref text`.
const std::string* TextControl(const InternationalWindow& d, const std::string& field) {
  // Maps numbered field names to array slots: "weekdaytext1" goes to dayText[1] and "monthlong3"
  // to monthLong[3]. A bare prefix such as "monthlong" fails the size test and falls through to
  // the named fields.
  for (const auto& [prefix, boxes] : {std::pair{"monthlong", &d.monthLong[0]},
                                      std::pair{"monthshort", &d.monthShort[0]},
                                      std::pair{"weekdaytext", &d.dayText[0]}}) {
    const std::string p = prefix;
    if (field.rfind(p, 0) == 0 && field.size() > p.size())
      return &boxes[std::stoi(field.substr(p.size()))];
  }
  if (field == "time") return &d.timeText;
  if (field == "location") return &d.locationText;
  if (field == "additional events") return &d.additionalText;
  if (field == "more details") return &d.moreDetails;
  throw std::logic_error("no box holds page text " + field);
}

}  // namespace

// A nonzero FontFace shows Times. Any FirstDayOfWeek other than 1 shows Monday first.
// showingFooter_ starts false, so Show() fills the shared controls from the header.
AdvancedHtmlWindow::AdvancedHtmlWindow(const PrefsWorkingCopy& copy)
    : charactersText(std::to_string(copy.prefs.EventCharactersDisplay)),
      scrollingWidthText(std::to_string(copy.scrollingDayPageWidth)),
      viewWidthText(std::to_string(copy.calendarViewWidth)),
      eventGraphicCheck(copy.prefs.ScrollingPageEventGraphic),
      prevNextCheck(copy.prefs.DailyPrevNext),
      datesRight(copy.prefs.CalendarDayRight),
      timesFont(copy.prefs.FontFace != 0),
      saturdayCheck(copy.prefs.IncludeSaturday),
      sundayCheck(copy.prefs.IncludeSunday),
      mondayFirst(copy.prefs.FirstDayOfWeek != 1),
      header_(copy.prefs.HeaderInclude),
      footer_(copy.prefs.FooterInclude),
      headerOn_(copy.prefs.HeaderIncludeOn),
      footerOn_(copy.prefs.FooterIncludeOn) {
  Show();
}

void AdvancedHtmlWindow::KeepShown() {
  // Monthly is 1, scrolling 2 and daily 4; for example, monthly and daily checked give 5.
  const int bits = (monthlyCheck ? 1 : 0) | (scrollingCheck ? 2 : 0) | (dailyCheck ? 4 : 0);
  (showingFooter_ ? footer_ : header_) = Trim(includeFile);
  (showingFooter_ ? footerOn_ : headerOn_) = bits;
}

void AdvancedHtmlWindow::Show() {
  const int bits = showingFooter_ ? footerOn_ : headerOn_;
  includeFile = showingFooter_ ? footer_ : header_;
  monthlyCheck = (bits & 1) != 0;
  scrollingCheck = (bits & 2) != 0;
  dailyCheck = (bits & 4) != 0;
}

void AdvancedHtmlWindow::ShowElement(bool footer) {
  // KeepShown must run before the flag switches, or the shown edits would be stored into the other
  // element.
  if (footer == showingFooter_) return;
  KeepShown();
  showingFooter_ = footer;
  Show();
}

void AdvancedHtmlWindow::Browse(Host& host, const std::string& appFolder) {
  FileChoice request;
  request.filter = kIncludeFilter;
  request.mustExist = true;
  request.initialFolder = StartFolder(includeFile, appFolder);
  if (const auto chosen = host.ChooseFile(request)) includeFile = Trim(*chosen);
}

DialogOutcome AdvancedHtmlWindow::Ok(Host& host, PrefsWorkingCopy& copy) {
  // Puts the shown element's edits into header_ or footer_ first, so the rules and the stores
  // below see both elements as entered. This is why Ok is not const.
  KeepShown();
  using namespace html_controls;
  if (const std::string* refused =
          FirstOutOfRange(host, *this, {&kCharacters, &kScrollingWidth, &kViewWidth}))
    return {false, refused};
  // Any field other than "Footer Include" reads the header.
  const PreferenceLookup entered = [this](const PreferenceName& name) {
    return name.field == "Footer Include" ? footer_ : header_;
  };
  for (const PreferenceRule& rule : IncludeFileRules()) {
    if (!rule.fails(entered)) continue;
    host.Message(rule.message(entered), rule.title, Icon::Warning);
    // Both elements are already kept, so Show alone switches to the one the failing rule reads
    // before focus moves to the path.
    showingFooter_ = rule.reads.front().field == "Footer Include";
    Show();
    return {false, &includeFile};
  }
  CalendarPreferences& p = copy.prefs;
  p.HeaderInclude = header_;
  p.HeaderIncludeOn = headerOn_;
  p.FooterInclude = footer_;
  p.FooterIncludeOn = footerOn_;
  p.IncludeSaturday = saturdayCheck;
  p.IncludeSunday = sundayCheck;
  p.FontFace = timesFont ? 1 : 0;
  p.CalendarDayRight = datesRight;
  // A stored value other than 1 or 2, such as 3, loads as Monday and is saved back as 2.
  p.FirstDayOfWeek = mondayFirst ? 2 : 1;
  p.ScrollingPageEventGraphic = eventGraphicCheck;
  p.DailyPrevNext = prevNextCheck;
  // The numbers have passed their range check above, so their leading digits are stored as the
  // values.
  p.EventCharactersDisplay = LeadingWholeNumber(charactersText);
  copy.scrollingDayPageWidth = LeadingWholeNumber(scrollingWidthText);
  copy.calendarViewWidth = LeadingWholeNumber(viewWidthText);
  return {};
}

namespace {

constexpr std::size_t kMetaTextLimit = 1000;

// The first count characters of UTF-8 text; a character is never cut in two.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  // Counts UTF-8 lead bytes, which are bytes not of the form 10xxxxxx, and cuts just before lead
  // byte number count+1. For "héllo" with a count of 2, the cut falls before the first 'l' at byte
  // 3, giving "hé". Text of at most count characters is returned whole.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && seen++ == count) return text.substr(0, i);
  }
  return text;
}

}  // namespace

MetaTagWindow::MetaTagWindow(const PrefsWorkingCopy& copy)
    : description(copy.prefs.MetaDescription), keywords(copy.prefs.MetaKeywords) {}

void MetaTagWindow::Ok(PrefsWorkingCopy& copy) const {
  // Cutting comes before trimming, so leading spaces count toward the 1000 characters.
  copy.prefs.MetaDescription = Trim(FirstCharacters(description, kMetaTextLimit));
  copy.prefs.MetaKeywords = Trim(FirstCharacters(keywords, kMetaTextLimit));
}

InternationalWindow::InternationalWindow(const PrefsWorkingCopy& copy)
    : monthLong(copy.prefs.MonthLong),
      monthShort(copy.prefs.MonthShort),
      dayText(copy.prefs.WeekdayText),
      timeText(copy.prefs.TimeText),
      locationText(copy.prefs.LocationText),
      additionalText(copy.prefs.AdditionalEvents),
      moreDetails(copy.prefs.MoreDetails) {}

DialogOutcome InternationalWindow::Ok(Host& host, PrefsWorkingCopy& copy) const {
  // TextControl throws std::logic_error for a rule field that no box holds.
  const PreferenceLookup entered = [this](const PreferenceName& name) -> std::string {
    return *TextControl(*this, name.field);
  };
  for (const PreferenceRule& rule : PageTextRules()) {
    if (!rule.fails(entered)) continue;
    host.Message(rule.message(entered), rule.title, Icon::Warning);
    return {false, TextControl(*this, rule.reads.front().field)};
  }
  CalendarPreferences& p = copy.prefs;
  // Slot 0 of each array is unused, so only 1..12 and 1..7 are copied.
  for (int m = 1; m <= 12; ++m) {
    p.MonthLong[m] = Trim(monthLong[m]);
    p.MonthShort[m] = Trim(monthShort[m]);
  }
  for (int d = 1; d <= 7; ++d) p.WeekdayText[d] = Trim(dayText[d]);
  p.TimeText = Trim(timeText);
  p.LocationText = Trim(locationText);
  p.AdditionalEvents = Trim(additionalText);
  p.MoreDetails = Trim(moreDetails);
  return {};
}

// A stored alignment outside 0..2 is shown as -1, meaning none chosen.
CalendarLogoWindow::CalendarLogoWindow(const PrefsWorkingCopy& copy, Host& host)
    : useLogo(copy.prefs.CalendarUseLogo),
      fileName(copy.prefs.CalendarLogo),
      url(copy.prefs.CalendarLogoURL),
      text(copy.prefs.CalendarLogoText),
      alignment(copy.prefs.CalendarLogoAlignment >= 0 && copy.prefs.CalendarLogoAlignment <= 2
                    ? copy.prefs.CalendarLogoAlignment
                    : -1) {
  if (!fileName.empty() && !FileExists(fileName))
    host.Message("The calendar logo graphic you've specified is no longer valid, please correct "
                 "the path and filename.",
                 "Calendar Logo Not Found", Icon::Warning);
}

void CalendarLogoWindow::Browse(Host& host, const std::string& appFolder) {
  FileChoice request;
  request.filter = kImageFilter;
  request.mustExist = true;
  // With an existing file, the chooser opens in its folder with its name preselected; otherwise it
  // opens in appFolder.
  if (FileExists(fileName)) {
    request.initialFolder = AddBackslash(GetDirectoryPart(fileName));
    request.fileName = GetFileNamePart(fileName);
  } else {
    request.initialFolder = appFolder;
  }
  if (const auto chosen = host.ChooseFile(request)) fileName = Trim(*chosen);
}

DialogOutcome CalendarLogoWindow::Ok(Host& host, PrefsWorkingCopy& copy) const {
  const PreferenceLookup entered = [this](const PreferenceName& name) -> std::string {
    // The check box is read through FlagText. "calendar logo" reads the file name, and any other
    // field reads the URL.
    if (name.field == "Calendar Use Logo") return FlagText(useLogo);
    return name.field == "calendar logo" ? fileName : url;
  };
  for (const PreferenceRule& rule : CalendarLogoRules()) {
    if (!rule.fails(entered)) continue;
    host.Message(rule.message(entered), rule.title, Icon::Warning);
    // Only the "calendar logo" rule focuses the file name; every other rule focuses the URL.
    return {false, rule.id == "calendar logo" ? &fileName : &url};
  }
  const std::string link = Trim(url);
  CalendarPreferences& p = copy.prefs;
  p.CalendarUseLogo = useLogo;
  p.CalendarLogo = Trim(fileName);
  p.CalendarLogoURL = link;
  p.CalendarLogoText = Trim(text);
  // With no alignment chosen, the stored value is kept, even one outside 0..2.
  if (alignment >= 0) p.CalendarLogoAlignment = alignment;
  return {};
}

}  // namespace qc
