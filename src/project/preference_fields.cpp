/*
 * Describes each preference table's columns: name, stored type, the CalendarPreferences member it
 * fills, an optional SQL default and the number range the preference windows allow.
 * PreferenceFields picks the list for a table name and builds it anew on each call, and version
 * decides which of the later columns of the general and html tables appear. Reading walks the
 * current version's list against a row and converts each column by the type of its member,
 * bringing numbers within their range and reporting corrections. The ftp and subscription lists
 * describe columns only, with no member.
 */
#include "project/preference_fields.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/app_state.h"
#include "core/text.h"
#include "project/database.h"
#include "project/ftp_preferences.h"
#include "project/subscription_budget.h"

namespace qc {
namespace {

using T = FieldType;
using P = CalendarPreferences;

// What the preference windows let people choose or type.
constexpr NumberRange kBoxOfTwoDigits{0, 99};
constexpr NumberRange kBoxOfFourDigits{0, 9999};
// Widths and heights in pixels, with no practical limit beyond six digits.
constexpr NumberRange kPixels{0, 999999};
constexpr NumberRange kPagesOfInclude{0, 7};  // bits: monthly, scrolling, daily
constexpr NumberRange kDaysOfTheYears{-657434, 2958465};  // 0100-01-01 to 9999-12-31

// A builder: each call appends one field and returns the builder, so a whole table is written as
// one chain of calls that Within and Numbered can join.
struct Fields {
  std::vector<PreferenceField> list;
  Fields& operator()(std::string name, FieldType type, PreferenceMember member = {},
                     std::optional<std::string> defaultSql = std::nullopt) {
    // range starts empty; only Within, or a direct assignment, sets it.
    list.push_back({Field(std::move(name), type, std::move(defaultSql)), member, std::nullopt});
    return *this;
  }
  // The range of the field added last.
  Fields& Within(NumberRange range) {
    // Must follow a field call, since it changes the last field in the list.
    list.back().range = range;
    return *this;
  }
  // name1 .. nameN into array[1..N].
  template <std::size_t N>
  Fields& Numbered(const std::string& name, int count, std::array<std::string, N> P::*array) {
    // Counts from 1, so "monthlong" with 12 adds monthlong1 to monthlong12, each a Text field
    // carrying its index i into the array member.
    for (int i = 1; i <= count; ++i)
      (*this)(name + std::to_string(i), T::Text, NumberedText<N>{array, static_cast<std::size_t>(i)});
    return *this;
  }
};

std::vector<PreferenceField> General(int version) {
  Fields f;
  // version is used only here: the Version column's default is that version's text, quoted as an
  // SQL text.
  f("Version", T::Text, &P::Version, "'" + VersionText(version) + "'")
   ("html file", T::Text, &P::HtmlFile)
   ("title", T::Text, &P::Title)
   ("html prefix", T::Text, &P::HtmlPrefix)
   ("return url", T::Text, &P::ReturnUrl)
   ("return target", T::Integer, &P::ReturnTarget).Within({0, 3})
   ("default time zone", T::Text, &P::DefaultTimeZone)
   ("default location", T::Text)  // kept from the previous load when null
   ("use current start date", T::YesNo, &P::UseCurrentStartDate)
   ("start date", T::Date, &P::StartDate).Within(kDaysOfTheYears)
   ("past months", T::Integer, &P::PastMonths).Within(kGenerationMonths)
   ("future months", T::Integer, &P::FutureMonths).Within(kGenerationMonths)
   ("start with scrolling page", T::Integer, &P::StartWithScrollingPage)
   ("no scrolling page", T::Integer, &P::NoScrollingPage)
   ("displayed events", T::Integer, &P::DisplayedEvents).Within({3, kBoxOfTwoDigits.max})
   ("spawn new browser", T::Integer, &P::SpawnNewBrowser)
   ("pop up events", T::Integer, &P::PopUpEvents)
   ("color today", T::Integer, &P::ColorToday)
   ("color today color", T::Colour, &P::ColorTodayColor)
   ("color today border", T::Integer, &P::ColorTodayBorder)
   ("daily jump", T::Integer, &P::DailyJump)
   ("monthly jump", T::Integer, &P::MonthlyJump)
   ("Calendar Use Logo", T::YesNo, &P::CalendarUseLogo)
   ("calendar logo", T::Text, &P::CalendarLogo)
   ("calendar logo URL", T::Text, &P::CalendarLogoURL)
   ("calendar logo text", T::Text, &P::CalendarLogoText)
   ("calendar logo alignment", T::Integer, &P::CalendarLogoAlignment).Within({0, 2})
   ("more info text", T::Text, &P::MoreInfoText)
   ("admin name", T::Text, &P::AdminName)
   ("admin email", T::Text, &P::AdminEmail)
   ("delete older pages", T::Integer, &P::DeleteOlderPages)
   ("page months to delete", T::Integer, &P::PageMonthsToDelete).Within(kBoxOfFourDigits)
   ("delete older data", T::Integer, &P::DeleteOlderData)
   ("data months to delete", T::Integer, &P::DataMonthsToDelete).Within(kBoxOfFourDigits);
  return f.list;
}

std::vector<PreferenceField> Template() {
  // The colour and picture names match the fields InitialiseDesignFromDefaultTemplate sets, so the
  // two lists must agree.
  Fields f;
  f("template dir", T::Text, &P::TemplateDir)
   ("Calendar Title Color", T::Colour, &P::CalendarTitleColor)
   ("Date Texts Color", T::Colour, &P::DateTextsColor)
   ("Weekend Header Color", T::Colour, &P::WeekendHeaderColor)
   ("Weekend Header Back Color", T::Colour, &P::WeekendHeaderBackColor)
   ("Weekend Header Back Transparent", T::YesNo, &P::WeekendHeaderBackTransparent)
   ("Weekend Date Color", T::Colour, &P::WeekendDateColor)
   ("Weekend Date Back Color", T::Colour, &P::WeekendDateBackColor)
   ("Weekend Date Back Transparent", T::YesNo, &P::WeekendDateBackTransparent)
   ("Weekday Header Color", T::Colour, &P::WeekdayHeaderColor)
   ("Weekday Header Back Color", T::Colour, &P::WeekdayHeaderBackColor)
   ("Weekday Header Back Transparent", T::YesNo, &P::WeekdayHeaderBackTransparent)
   ("Weekday Date Color", T::Colour, &P::WeekdayDateColor)
   ("Weekday Date Back Color", T::Colour, &P::WeekdayDateBackColor)
   ("Weekday Date Back Transparent", T::YesNo, &P::WeekdayDateBackTransparent)
   ("Def Event Name Color", T::Colour, &P::DefEventNameColor)
   ("Def Event Text Color", T::Colour, &P::DefEventTextColor)
   ("BodyBackgroundColor", T::Colour, &P::BodyBackgroundColor)
   ("BodyTextColor", T::Colour, &P::BodyTextColor)
   ("BodyLinkColor", T::Colour, &P::BodyLinkColor)
   ("BodyVisitedLinkColor", T::Colour, &P::BodyVisitedLinkColor)
   ("BodyActiveLinkColor", T::Colour, &P::BodyActiveLinkColor)
   ("Go Home", T::Text, &P::GoHome)
   ("Day Back", T::Text, &P::DayBack)
   ("Go Top", T::Text, &P::GoTop)
   ("Today", T::Text, &P::Today)
   ("Today X", T::Text, &P::TodayX)
   ("View Cal", T::Text, &P::ViewCal)
   ("View Next", T::Text, &P::ViewNext)
   ("View Prev", T::Text, &P::ViewPrev)
   ("View Scroll", T::Text, &P::ViewScroll)
   ("Month Back", T::Text, &P::MonthBack)
   ("Month Scroll", T::Text, &P::MonthScroll)
   .Numbered("Month Graphic ", 12, &P::MonthGraphic)
   ("use monthly graphic", T::YesNo, &P::UseMonthlyGraphic)
   ("Prev Month Text", T::Text, &P::PrevMonthText)
   ("Next Month Text", T::Text, &P::NextMonthText)
   ("Exit Text", T::Text, &P::ExitText)
   ("Calendar Text", T::Text, &P::CalendarText)
   ("Jump To Today Text", T::Text, &P::JumpToTodayText)
   ("Scrolling Text", T::Text, &P::ScrollingText)
   ("Goto Top Text", T::Text, &P::GotoTopText);
  return f.list;
}

std::vector<PreferenceField> Text() {
  Fields f;
  // Numbered texts come first: 12 long month names, 12 short ones and 7 weekday names, each a Text
  // column.
  f.Numbered("monthlong", 12, &P::MonthLong)
   .Numbered("monthshort", 12, &P::MonthShort)
   .Numbered("weekdaytext", 7, &P::WeekdayText)
   ("time", T::Text, &P::TimeText)
   ("location", T::Text, &P::LocationText)
   ("additional events", T::Text, &P::AdditionalEvents)
   ("more details", T::Text, &P::MoreDetails)
   ("meta description", T::Memo, &P::MetaDescription)
   ("meta keywords", T::Memo, &P::MetaKeywords);
  return f.list;
}

std::vector<PreferenceField> Html(int version) {
  Fields f;
  f("Calendar Day Right", T::YesNo, &P::CalendarDayRight)
   ("Event Characters Display", T::Integer, &P::EventCharactersDisplay).Within(kBoxOfFourDigits)
   // Pixels, 0 for the whole width: read by hand.
   ("Scrolling Day Page Width", T::Integer).Within(kPixels)
   ("Calendar View Width", T::Integer).Within(kPixels)
   ("fontface", T::Integer, &P::FontFace).Within({0, 1})
   ("Daily Prev Next", T::Integer, &P::DailyPrevNext)
   ("Scrolling Page Event Graphic", T::Integer, &P::ScrollingPageEventGraphic)
   ("Header Include", T::Text, &P::HeaderInclude)
   ("Footer Include", T::Text, &P::FooterInclude)
   ("Header Include On", T::Integer, &P::HeaderIncludeOn).Within(kPagesOfInclude)
   ("Footer Include On", T::Integer, &P::FooterIncludeOn).Within(kPagesOfInclude);
  // Columns added with version 91 and 101 are listed only when version reaches them, each with an
  // SQL default; for example Html(95) ends with popup height and has no First Day of Week.
  if (version >= 91) {
    f("Include Saturday", T::YesNo, &P::IncludeSaturday, "-1")
     ("Include Sunday", T::YesNo, &P::IncludeSunday, "-1")
     ("popup width", T::Integer, {}, "600").Within(kPixels)
     ("popup height", T::Integer, {}, "450").Within(kPixels);
  }
  if (version >= 101) f("First Day of Week", T::Integer, &P::FirstDayOfWeek, "1").Within({1, 7});
  return f.list;
}

// Read and written by project/ftp_preferences.h, not held in the preferences.
std::vector<PreferenceField> Ftp() {
  Fields f;
  // Names, types and ranges are copied from kFtpPreferenceFields, so the table's columns and its
  // reader share one list; range is assigned directly because it may be empty, which Within cannot
  // express.
  for (const FtpPreferenceField& field : kFtpPreferenceFields) {
    f(field.name, field.type);
    f.list.back().range = field.range;
  }
  return f.list;
}

// What the site offers beyond its pages. A file made before these reads them as off.
std::vector<PreferenceField> Web() {
  Fields f;
  f("structured data", T::YesNo, &P::WriteStructuredData)
   ("add to calendar", T::YesNo, &P::WriteAddToCalendar)
   ("upcoming feed", T::YesNo, &P::WriteUpcomingFeed)
   ("upcoming box", T::YesNo, &P::WriteUpcomingBox)
   ("public address", T::Text, &P::PublicAddress);
  return f.list;
}

// The budget of every subscribed feed, read by project/subscription_budget.h.
std::vector<PreferenceField> Subscriptions() {
  Fields f;
  // Each default is the value a default-constructed SubscriptionBudget holds for that setting,
  // written as SQL number text.
  const SubscriptionBudget defaults;
  for (const BudgetSetting& s : kBudgetSettings)
    f(s.field, T::Long, {}, std::to_string(defaults.*s.member))
        .Within({static_cast<int>(s.least), static_cast<int>(s.most)});
  return f.list;
}

}  // namespace

// Table names compare exactly here, unlike the case-insensitive field lookups below; an unknown
// table gives an empty list.
std::vector<PreferenceField> PreferenceFields(const std::string& table, int version) {
  if (table == kPrefGeneralTable) return General(version);
  if (table == kPrefTemplateTable) return Template();
  if (table == kPrefTextTable) return Text();
  if (table == kPrefHtmlTable) return Html(version);
  if (table == kPrefFtpTable) return Ftp();
  if (table == kPrefWebTable) return Web();
  if (table == kPrefSubscriptionsTable) return Subscriptions();
  return {};
}

std::optional<NumberRange> PreferenceRange(const std::string& table, const std::string& field) {
  // Searches the current version's fields by name, ignoring case; the first match answers, and an
  // unknown field, or one without a range, gives nullopt.
  for (const PreferenceField& f : PreferenceFields(table, kVersionNumber))
    if (EqualsNoCase(f.def.name, field)) return f.range;
  return std::nullopt;
}

namespace {

// Whole days of a stored day number, kept far from the ends of std::int64_t.
std::int64_t WholeDays(double stored) {
  // NaN reads as day 0; other values are clamped to ±1e15 before the cast, which keeps the
  // conversion defined even for infinities, and the cast drops the fraction, so 45366.75 becomes
  // 45366.
  if (std::isnan(stored)) return 0;
  return static_cast<std::int64_t>(std::clamp(stored, -1e15, 1e15));
}

int ReadNumber(const Statement& row, const std::string& table, const PreferenceField& field,
               StoredValueCorrections* corrections) {
  const std::string& name = field.def.name;
  // Date columns are read as reals and reduced to whole days through WholeDays; every other number
  // is read as an integer.
  const std::int64_t stored =
      field.def.type == FieldType::Date ? WholeDays(row.Real(name)) : row.Int(name);
  // Reports name the setting by table and field, and the answer is an int within the field's range
  // when it has one.
  return NumberWithin(stored, field.range, PreferenceSettingName(table, name), corrections);
}

}  // namespace

void ReadPreferenceFields(const Statement& row, const std::string& table, CalendarPreferences& p,
                          StoredValueCorrections* corrections) {
  // The list is built for kVersionNumber, whatever version the file was made with.
  for (const PreferenceField& field : PreferenceFields(table, kVersionNumber)) {
    const std::string& name = field.def.name;
    // The member's type picks the conversion: text, yes/no, or for any other type a number through
    // ReadNumber, which applies the range and the Date handling.
    VisitPreferenceMember(field.member, p, [&](auto& value) {
      using Value = std::remove_cvref_t<decltype(value)>;
      if constexpr (std::is_same_v<Value, std::string>) {
        value = row.Text(name);
      } else if constexpr (std::is_same_v<Value, bool>) {
        value = row.Bool(name);
      } else {
        value = ReadNumber(row, table, field, corrections);
      }
    });
  }
}

int ReadPreferenceNumber(const Statement& row, const std::string& table, const std::string& field,
                         StoredValueCorrections* corrections) {
  // Finds the field by case-insensitive name and reads it as ReadPreferenceFields would.
  for (const PreferenceField& f : PreferenceFields(table, kVersionNumber))
    if (EqualsNoCase(f.def.name, field)) return ReadNumber(row, table, f, corrections);
  // A name the table does not list reads as a plain integer narrowed to int, with no range check
  // and nothing reported.
  return static_cast<int>(row.Int(field));
}

}  // namespace qc
