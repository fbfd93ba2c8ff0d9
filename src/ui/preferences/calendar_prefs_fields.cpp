/*
 * Describes each input control of the calendar preferences window once, in three tables: text
 * boxes, check boxes and lists. Each entry links a PrefsControl to the window member it shows and,
 * where it is stored, to the CalendarPreferences member. Views build widgets and read them back by
 * iterating the spans. The per-control lookups scan a table and throw std::logic_error when no
 * entry matches, so every control a builder asks for must appear in the matching table.
 * ControlName indexes kNames by the enumerator's value.
 */
#include "ui/preferences/calendar_prefs_fields.h"

#include <array>
#include <stdexcept>

#include "project/page_prefix.h"
#include "project/preference_fields.h"
#include "project/schema.h"

namespace qc {
namespace {

using W = CalendarPrefsWindow;
using P = CalendarPreferences;
using C = PrefsControl;

// Matched to PrefsControl by position, so this order must follow the enum's declaration order. For
// example, StartChoice has value 7 and gets "Combo5". Inserting an enumerator without its name
// here shifts every later name.
constexpr std::array<const char*, static_cast<std::size_t>(C::ColourObject) + 1> kNames = {
    "TitleText", "PathText", "PrefixText", "ReturnURLText", "ReturnTarget", "DefaultTimeText",
    "DefaultLocation", "Combo5", "Combo6", "ScrollingPageCheck", "DisplayEvents", "PastText",
    "FutureText", "SpawnCheck", "PopupCheck", "ColorDayCheck", "Combo7", "DayJumpCheck",
    "MonthJumpCheck", "FeedCheck", "StructuredDataCheck", "AddToCalendarCheck",
    "UpcomingFeedCheck", "UpcomingBoxCheck", "PublicAddress", "AdminName", "AdminEmail",
    "AdminInfo", "PageDeleteCheck", "Text5", "DataDeleteCheck", "Text4", "ProtocolCombo",
    "ServerText", "LoginText", "PasswordText", "RemoteDirText", "SSCommand1", "Combo3"};

// An entry with text set is stored as a string, and one with number set is stored as a whole
// number whose range RangeOf looks up by rule. An entry with neither is kept by the window's own
// code. Number entries give 0 as maxLength because their range sets their width.
const PrefsTextField kTexts[] = {
    {C::TitleText, 250, &W::titleText, &P::Title, nullptr, true, "title"},
    {C::PathText, 250, &W::pathText, &P::HtmlFile, nullptr, false, "html file"},
    {C::PrefixText, static_cast<int>(kPagePrefixMaxLength), &W::prefixText, &P::HtmlPrefix,
     nullptr, true, "html prefix"},
    {C::ReturnUrlText, 250, &W::returnUrlText, &P::ReturnUrl, nullptr, true, "return url"},
    {C::DefaultTimeText, 250, &W::timeZoneText, &P::DefaultTimeZone, nullptr, true},
    {C::DefaultLocation, 100, &W::locationText},
    {C::DisplayEvents, 0, &W::displayEventsText, nullptr, &P::DisplayedEvents, false,
     "displayed events"},
    {C::PastText, 0, &W::pastText, nullptr, &P::PastMonths, false, "past months"},
    {C::FutureText, 0, &W::futureText, nullptr, &P::FutureMonths, false, "future months"},
    {C::PublicAddress, 250, &W::publicAddressText, &P::PublicAddress, nullptr, true},
    {C::AdminName, 75, &W::adminName, &P::AdminName},
    {C::AdminEmail, 75, &W::adminEmail, &P::AdminEmail},
    {C::AdminInfo, 255, &W::adminInfo, &P::MoreInfoText},
    {C::PageMonths, 0, &W::pageMonthsText, nullptr, &P::PageMonthsToDelete, false,
     "page months to delete"},
    {C::DataMonths, 0, &W::dataMonthsText, nullptr, &P::DataMonthsToDelete, false,
     "data months to delete"},
    {C::ServerText, 75, &W::serverText},
    {C::LoginText, 40, &W::loginText},
    {C::PasswordText, 40, &W::passwordText},
    {C::RemoteDirText, 255, &W::remoteDirText},
};

// FeedCheck has no stored member, so the window keeps it itself. Only the two delete checks carry
// a rule name.
const PrefsFlagField kFlags[] = {
    {C::ScrollingPageCheck, &W::noScrollingPage, &P::NoScrollingPage},
    {C::SpawnCheck, &W::spawnCheck, &P::SpawnNewBrowser},
    {C::PopupCheck, &W::popupCheck, &P::PopUpEvents},
    {C::ColorDayCheck, &W::colorDayCheck, &P::ColorToday},
    {C::DayJumpCheck, &W::dayJumpCheck, &P::DailyJump},
    {C::MonthJumpCheck, &W::monthJumpCheck, &P::MonthlyJump},
    {C::FeedCheck, &W::feedCheck},
    {C::StructuredDataCheck, &W::structuredDataCheck, &P::WriteStructuredData},
    {C::AddToCalendarCheck, &W::addToCalendarCheck, &P::WriteAddToCalendar},
    {C::UpcomingFeedCheck, &W::upcomingFeedCheck, &P::WriteUpcomingFeed},
    {C::UpcomingBoxCheck, &W::upcomingBoxCheck, &P::WriteUpcomingBox},
    {C::PageDeleteCheck, &W::pageDeleteCheck, &P::DeleteOlderPages, "delete older pages"},
    {C::DataDeleteCheck, &W::dataDeleteCheck, &P::DeleteOlderData, "delete older data"},
};

constexpr const char* kTargets[] = {"Same Frame", "Whole Page", "New Window", "Parent Frame"};
constexpr const char* kStarts[] = {"Current Month/Year", "Specific Month/Year"};
constexpr const char* kStartPages[] = {"Monthly Calendar", "Monthly Scrolling Page"};
constexpr const char* kTodayStyles[] = {"Colored Square", "Colored Frame"};

// ReturnTarget keeps a list index. The other three map to a bool where entry 1 is true; for
// example, "Specific Month/Year" sets specificStart.
const PrefsChoiceField kChoices[] = {
    {C::ReturnTarget, kTargets, &W::returnTarget},
    {C::StartChoice, kStarts, nullptr, &W::specificStart},
    {C::StartPage, kStartPages, nullptr, &W::startWithScrolling},
    {C::TodayStyle, kTodayStyles, nullptr, &W::colorFrame},
};

// A linear scan of one table. Asking the wrong table, such as TextFieldOf(C::ReturnTarget),
// throws, because that control is only among the lists.
template <typename Field, std::size_t N>
const Field& Find(const Field (&fields)[N], PrefsControl control) {
  for (const Field& field : fields)
    if (field.control == control) return field;
  throw std::logic_error(std::string("no field describes control ") + ControlName(control));
}

}  // namespace

// at() throws std::out_of_range for a value past ColourObject.
const char* ControlName(PrefsControl control) { return kNames.at(static_cast<std::size_t>(control)); }

std::span<const PrefsTextField> PrefsTextFields() { return kTexts; }
std::span<const PrefsFlagField> PrefsFlagFields() { return kFlags; }
std::span<const PrefsChoiceField> PrefsChoiceFields() { return kChoices; }

const PrefsTextField& TextFieldOf(PrefsControl control) { return Find(kTexts, control); }
const PrefsFlagField& FlagFieldOf(PrefsControl control) { return Find(kFlags, control); }
const PrefsChoiceField& ChoiceFieldOf(PrefsControl control) { return Find(kChoices, control); }

// A text field gives nullopt even when it names a rule. A number's range is always looked up among
// the `pref general` rules.
std::optional<NumberRange> RangeOf(const PrefsTextField& field) {
  if (!field.number) return std::nullopt;
  return PreferenceRange(kPrefGeneralTable, field.rule);
}

// index takes precedence when set; otherwise the flag maps to position 0 or 1.
int ChoiceIndex(const PrefsChoiceField& field, const CalendarPrefsWindow& window) {
  return field.index ? window.*field.index : (window.*field.flag ? 1 : 0);
}

// For a flag list, any position other than 1 stores false, including -1 from a list with nothing
// selected.
void SetChoice(const PrefsChoiceField& field, CalendarPrefsWindow& window, int index) {
  if (field.index)
    window.*field.index = index;
  else
    window.*field.flag = index == 1;
}

}  // namespace qc
