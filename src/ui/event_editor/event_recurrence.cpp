/*
 * Translates between the recurrence tab's control values and a RecurrenceRule plus its exception
 * rows. SetDefaults proposes values from the event date, and Load fills the controls from a stored
 * rule and its rows. The user then edits the strings, indexes and flags directly. AddException and
 * RemoveExceptions edit the in-memory exception list. Check validates the state before saving and
 * names the control to focus, and Write and ExceptionRows turn the same state back into rule
 * fields and rows.
 */
#include "ui/event_editor/event_recurrence.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/host.h"
#include "core/text.h"
#include "recurrence/recurrence_rule.h"

namespace qc {
namespace {

// Titles and texts of the warnings used by more than one check; single-use messages are written
// inline.
constexpr const char* kPatternTitle = "Invalid Recurrence Pattern";
constexpr const char* kPatternInvalid = "The recurrence pattern is not valid.";
constexpr const char* kExceptionTitle = "Invalid Exception Date";
constexpr const char* kExceptionIncomplete =
    "The exception date is invalid, please specify a complete exception date!";


// The ordinal list ends with "Last"; the day-kind list starts with "Day", "Weekday" and
// "Weekend Day" before the weekday names.
constexpr int kLastOrdinalEntry = 4;
// Maps a position in the ordinal list to the stored ordinal: positions 0..3 give 1..4 and position
// 4 or above gives kOrdinalLast, so position 2 (Third) stores 3.
int OrdinalValue(int index) { return index >= kLastOrdinalEntry ? kOrdinalLast : index + 1; }
// Inverse of OrdinalValue; a stored value it does not know gives nothing, and callers then keep
// the current selection.
std::optional<int> OrdinalIndex(int value) {
  if (value == kOrdinalLast) return kLastOrdinalEntry;
  if (value >= 1 && value <= kLastOrdinalEntry) return value - 1;
  return std::nullopt;
}
// Positions 0..2 (Day, Weekday, Weekend Day) map to kDayKindDay onwards and positions 3..9 to
// weekday numbers 1..7; for example position 3, the first weekday name, stores 1.
int DayKindValue(int index) { return index <= 2 ? kDayKindDay + index : index - 2; }
// Inverse of DayKindValue: weekday 1 gives position 3 and weekday 7 gives position 9; anything
// outside both ranges gives nothing.
std::optional<int> DayKindIndex(int value) {
  if (value >= kDayKindDay && value <= kDayKindWeekendDay) return value - kDayKindDay;
  if (value >= 1 && value <= 7) return value + 2;
  return std::nullopt;
}

// The number a box holds as it is saved.
int Whole(const std::string& text) { return static_cast<int>(std::lround(LeadingNumber(text))); }

bool Within(const std::string& text, double low, double high) {
  const double n = LeadingNumber(text);
  return n >= low && n <= high;
}

}  // namespace

// The day is not padded, and the year is reduced modulo 100 and padded to two digits, so day 5 of
// March 2009 gives 5-Mar-09; the double modulo keeps the two-digit year non-negative for a
// negative year.
std::string ExceptionEntryText(const ExceptionEntry& entry) {
  auto medium = [](OleDay day) {
    const Ymd ymd = SplitDay(day);
    const int yy = ((ymd.year % 100) + 100) % 100;
    return std::to_string(ymd.day) + "-" + std::string(EnglishMonthName(ymd.month)).substr(0, 3) +
           "-" + (yy < 10 ? "0" : "") + std::to_string(yy);
  };
  // A single-day entry ignores its end field.
  return entry.isRange ? medium(entry.start) + " thru " + medium(entry.end) : medium(entry.start);
}

// Proposes each pattern's values from eventDate and leaves recurring, pattern and rangeCheck as
// they are. It empties the exception list and starts the range end and both exception dates at the
// event date.
void RecurrenceTab::SetDefaults(OleDay eventDate) {
  const Ymd d = SplitDay(eventDate);
  // Weekday is used 1-based: weekday - 1 indexes the Sunday-first checkbox array, and weekday + 2
  // is that day's position in the day-kind list, after its three general entries.
  const int weekday = Weekday(eventDate);
  // Week of the month as an ordinal position: days 1..7 give 0 (First) and 22..28 give 3 (Fourth).
  // Days 29..31 compute 5, which the subtraction turns into position 4, Last; day 30 gives 29 / 7
  // + 1 = 5, then 4.
  const int ordinal = std::min((d.day - 1) / 7 + 1, 5) - 1;  // the 5th is the last
  everyWeekday = false;
  dayEvery = "1";
  weeklyEvery = "1";
  weekdays = {};
  weekdays[static_cast<std::size_t>(weekday - 1)] = true;
  monthlyThe = false;
  monthDay = std::to_string(d.day);
  monthEvery = "1";
  monthOrdinal = yearOrdinal = ordinal;
  monthDayKind = yearDayKind = weekday + 2;
  monthTheEvery = "1";
  yearlyThe = false;
  yearMonth1 = yearMonth2 = d.month;
  yearDay = std::to_string(d.day);
  range = RangeChoice::Never;
  recurTimes = "10";
  recurEnd = exceptStart = exceptEnd = eventDate;
  exceptions.clear();
}

// Only the fields of the stored kind are set, so the other patterns' controls keep their earlier
// values, such as SetDefaults' proposals.
void RecurrenceTab::Load(const EventRow& event, const std::vector<RecurrenceException>& rows) {
  recurring = true;
  const RecurrenceRule rule = RecurrenceRule::FromEvent(event);
  // A month outside 1..12 keeps the control's current month.
  auto month = [](int value, int fallback) { return value >= 1 && value <= 12 ? value : fallback; };
  switch (rule.kind) {
    case RecurrenceKind::Daily:
      pattern = RecurPattern::Daily;
      // An interval of 0 is the stored form of Every Weekday, and dayEvery then keeps its earlier
      // value; Write uses the same encoding.
      everyWeekday = rule.interval == 0;
      if (rule.interval != 0) dayEvery = std::to_string(rule.interval);
      break;
    case RecurrenceKind::Weekly:
      pattern = RecurPattern::Weekly;
      weeklyEvery = std::to_string(rule.interval);
      // Bit w of the stored mask is day w, with bit 0 for Sunday, so a mask of 0b0100010 turns on
      // Monday and Friday.
      for (std::size_t w = 0; w < weekdays.size(); ++w) weekdays[w] = (rule.weekdays >> w) & 1u;
      break;
    case RecurrenceKind::MonthlyPosition:
      pattern = RecurPattern::Monthly;
      monthlyThe = true;
      // Stored codes the lists cannot show keep the current selections.
      monthOrdinal = OrdinalIndex(rule.ordinal).value_or(monthOrdinal);
      monthDayKind = DayKindIndex(rule.dayKind).value_or(monthDayKind);
      monthTheEvery = std::to_string(rule.interval);
      break;
    case RecurrenceKind::MonthlyDay:
      pattern = RecurPattern::Monthly;
      monthlyThe = false;
      monthDay = std::to_string(rule.day);
      monthEvery = std::to_string(rule.interval);
      break;
    // The yearly kinds carry no interval, so none is read.
    case RecurrenceKind::YearlyPosition:
      pattern = RecurPattern::Yearly;
      yearlyThe = true;
      yearOrdinal = OrdinalIndex(rule.ordinal).value_or(yearOrdinal);
      yearDayKind = DayKindIndex(rule.dayKind).value_or(yearDayKind);
      yearMonth2 = month(rule.month, yearMonth2);
      break;
    case RecurrenceKind::YearlyDate:
      pattern = RecurPattern::Yearly;
      yearlyThe = false;
      yearMonth1 = month(rule.month, yearMonth1);
      yearDay = std::to_string(rule.day);
      break;
    // Any other kind leaves pattern and its controls unchanged.
    default:
      break;
  }
  // A stored count wins over a stored end date when both are set; when neither is set, the series
  // never ends.
  if (rule.end == 0 && rule.times == 0) {
    range = RangeChoice::Never;
  } else if (rule.times != 0) {
    range = RangeChoice::AfterCount;
    recurTimes = std::to_string(rule.times);
  } else {
    range = RangeChoice::AfterDate;
    recurEnd = rule.end;
  }
  exceptions.clear();
  // A single-day row's end is kept as 0 in the entry, whatever the row holds, as AddException and
  // ExceptionRows also do.
  for (const RecurrenceException& row : rows)
    exceptions.push_back({row.StartDate, row.IsRange, row.IsRange ? row.EndDate : 0});
}

// Validates the exception inputs in order and stops at the first failure, showing one warning and
// naming the control to focus; on success it appends one entry and returns nothing.
std::optional<RecurrenceControl> RecurrenceTab::AddException(std::optional<OleDay> eventDate,
                                                             Host& host) {
  // The exception must fall strictly after the event date, and without an event date this check is
  // skipped. It runs before the missing-date check below.
  if (exceptStart && eventDate && *exceptStart <= *eventDate) {
    host.Message("The exception date may not occur before or on the date of the event!",
                 kExceptionTitle, Icon::Warning);
    return RecurrenceControl::ExceptStart;
  }
  if (!exceptStart) {
    host.Message(kExceptionIncomplete, kExceptionTitle, Icon::Warning);
    return RecurrenceControl::ExceptStart;
  }
  if (rangeCheck) {
    if (!exceptEnd) {
      host.Message(kExceptionIncomplete, kExceptionTitle, Icon::Warning);
      return RecurrenceControl::ExceptEnd;
    }
    // A range needs an end strictly after its start; equal dates are refused.
    if (*exceptEnd <= *exceptStart) {
      host.Message(
          "For an exception range, the exception end date may not be occur one or before the "
          "exception start date!",
          kExceptionTitle, Icon::Warning);
      return RecurrenceControl::ExceptEnd;
    }
    // No duplicate check is made, so the same date or range can be appended more than once.
    exceptions.push_back({*exceptStart, true, *exceptEnd});
  } else {
    exceptions.push_back({*exceptStart, false, 0});
  }
  return std::nullopt;
}

// Sorts and de-duplicates the positions, then erases from the highest down so each erase leaves
// the lower positions valid. For example, {3, 1, 3} becomes {1, 3}, which erases 3 and then 1;
// positions out of range are ignored.
void RecurrenceTab::RemoveExceptions(std::vector<int> positions) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (auto it = positions.rbegin(); it != positions.rend(); ++it)
    if (*it >= 0 && *it < static_cast<int>(exceptions.size()))
      exceptions.erase(exceptions.begin() + *it);
}

// Checks stop at the first failure, so each call shows at most one warning. The daily interval is
// checked only in its Every-N form, and the yearly position form and the Never range have no
// checks.
std::optional<RecurrenceControl> RecurrenceTab::Check(OleDay saveDate, int currentYear,
                                                      Host& host) const {
  // Shows the shared invalid-pattern warning and returns the control to focus.
  auto refuse = [&host](RecurrenceControl control) {
    host.Message(kPatternInvalid, kPatternTitle, Icon::Warning);
    return std::optional<RecurrenceControl>(control);
  };
  switch (pattern) {
    case RecurPattern::Daily:
      if (!everyWeekday && !Within(dayEvery, 1, 999)) return refuse(RecurrenceControl::DayEvery);
      break;
    case RecurPattern::Weekly:
      if (!Within(weeklyEvery, 1, 99)) return refuse(RecurrenceControl::WeeklyEvery);
      if (std::none_of(weekdays.begin(), weekdays.end(), [](bool on) { return on; })) {
        host.Message(
            "The recurrence pattern is not valid. You must select at least one day of the week.",
            kPatternTitle, Icon::Warning);
        // Sunday's checkbox, the first day, receives focus when no day is chosen.
        return RecurrenceControl::Sunday;
      }
      break;
    case RecurPattern::Monthly:
      if (monthlyThe) {
        if (!Within(monthTheEvery, 1, 99)) return refuse(RecurrenceControl::MonthlyTheEvery);
      } else {
        if (!Within(monthDay, 1, 31)) return refuse(RecurrenceControl::MonthlyDay);
        if (!Within(monthEvery, 1, 99)) return refuse(RecurrenceControl::MonthlyEvery);
        // A day over 28 still passes; the message only informs. For example, day 30 reports that
        // some months have fewer than 30 days.
        if (LeadingNumber(monthDay) > 28)
          host.Message("Some months have fewer than " + std::to_string(Whole(monthDay)) +
                           " days. This recurring event will not appear on those months.",
                       "Month Days Recurrence Setting", Icon::Information);
      }
      break;
    case RecurPattern::Yearly:
      // The yearly day must exist in yearMonth1 of currentYear, so February 29 is refused outside
      // leap years; if DaysInMonth gives nothing, the upper bound is 0 and every day fails.
      if (!yearlyThe &&
          !Within(yearDay, 1, DaysInMonth(yearMonth1, currentYear).value_or(0)))
        return refuse(RecurrenceControl::YearlyDay);
      break;
  }
  if (range == RangeChoice::AfterCount && !Within(recurTimes, 1, 999))
    return refuse(RecurrenceControl::RecurTimes);
  // An end date equal to saveDate is accepted; only an earlier date or a missing one is refused.
  if (range == RangeChoice::AfterDate) {
    if (recurEnd && *recurEnd < saveDate) {
      host.Message(
          "The recurrence pattern is not valid. The end date for this occurrence can not occur "
          "before the event date!",
          kPatternTitle, Icon::Warning);
      return RecurrenceControl::RecurEnd;
    }
    if (!recurEnd) {
      host.Message("The recurrence pattern is not valid. The end date must be specified!",
                   kPatternTitle, Icon::Warning);
      return RecurrenceControl::RecurEnd;
    }
  }
  return std::nullopt;
}

// Builds a fresh rule and writes it to event, so when recurring is off the default-constructed
// rule is written. Each branch sets only its own kind's fields, mirroring Load.
void RecurrenceTab::Write(EventRow& event) const {
  RecurrenceRule rule;
  if (recurring) {
    switch (pattern) {
      case RecurPattern::Daily:
        rule.kind = RecurrenceKind::Daily;
        rule.interval = everyWeekday ? 0 : Whole(dayEvery);
        break;
      case RecurPattern::Weekly:
        rule.kind = RecurrenceKind::Weekly;
        rule.interval = Whole(weeklyEvery);
        for (std::size_t w = 0; w < weekdays.size(); ++w)
          if (weekdays[w]) rule.weekdays |= static_cast<std::uint8_t>(1u << w);
        break;
      case RecurPattern::Monthly:
        if (monthlyThe) {
          rule.kind = RecurrenceKind::MonthlyPosition;
          rule.ordinal = OrdinalValue(monthOrdinal);
          rule.dayKind = DayKindValue(monthDayKind);
          rule.interval = Whole(monthTheEvery);
        } else {
          rule.kind = RecurrenceKind::MonthlyDay;
          rule.day = Whole(monthDay);
          rule.interval = Whole(monthEvery);
        }
        break;
      case RecurPattern::Yearly:
        if (yearlyThe) {
          rule.kind = RecurrenceKind::YearlyPosition;
          rule.ordinal = OrdinalValue(yearOrdinal);
          rule.dayKind = DayKindValue(yearDayKind);
          rule.month = yearMonth2;
        } else {
          rule.kind = RecurrenceKind::YearlyDate;
          rule.month = yearMonth1;
          rule.day = Whole(yearDay);
        }
        break;
    }
    // Never leaves both times and end at the rule's defaults; under AfterDate a missing end date
    // is written as 0.
    if (range == RangeChoice::AfterCount) rule.times = Whole(recurTimes);
    if (range == RangeChoice::AfterDate) rule.end = recurEnd.value_or(0);
  }
  rule.WriteTo(event);
}

// Produces one row per entry in list order, each stamped with eventId; single days get end 0.
std::vector<RecurrenceException> RecurrenceTab::ExceptionRows(std::int32_t eventId) const {
  std::vector<RecurrenceException> rows;
  for (const ExceptionEntry& entry : exceptions)
    rows.push_back({eventId, entry.start, entry.isRange, entry.isRange ? entry.end : 0});
  return rows;
}

}  // namespace qc
