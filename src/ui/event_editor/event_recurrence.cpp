#include "ui/event_editor/event_recurrence.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/host.h"
#include "core/text.h"

namespace qc {
namespace {

constexpr const char* kPatternTitle = "Invalid Recurrence Pattern";
constexpr const char* kPatternInvalid = "The recurrence pattern is not valid.";
constexpr const char* kExceptionTitle = "Invalid Exception Date";
constexpr const char* kExceptionIncomplete =
    "The exception date is invalid, please specify a complete exception date!";

constexpr std::array<const char*, 12> kShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int OrdinalValue(int index) { return index >= 4 ? 0 : index + 1; }
std::optional<int> OrdinalIndex(int value) {
  if (value == 0) return 4;
  if (value >= 1 && value <= 4) return value - 1;
  return std::nullopt;
}
int DayKindValue(int index) { return index <= 2 ? 8 + index : index - 2; }
std::optional<int> DayKindIndex(int value) {
  if (value >= 8 && value <= 10) return value - 8;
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

std::string ExceptionEntryText(const ExceptionEntry& entry) {
  auto medium = [](OleDay day) {
    const Ymd ymd = SplitDay(day);
    const int yy = ((ymd.year % 100) + 100) % 100;
    return std::to_string(ymd.day) + "-" + kShortMonths[static_cast<std::size_t>(ymd.month - 1)] +
           "-" + (yy < 10 ? "0" : "") + std::to_string(yy);
  };
  return entry.isRange ? medium(entry.start) + " thru " + medium(entry.end) : medium(entry.start);
}

void RecurrenceTab::SetDefaults(OleDay eventDate) {
  const Ymd d = SplitDay(eventDate);
  const int weekday = Weekday(eventDate);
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

void RecurrenceTab::Load(const EventRow& event, const std::vector<RecurrenceException>& rows) {
  recurring = true;
  const int r0 = event.Recur0.value_or(0);
  const int r1 = event.Recur1.value_or(0);
  const int r2 = event.Recur2.value_or(0);
  auto month = [](int value, int fallback) { return value >= 1 && value <= 12 ? value : fallback; };
  switch (event.RecurValue.value_or(0)) {
    case 6:
      pattern = RecurPattern::Daily;
      everyWeekday = r0 == 0;
      if (r0 != 0) dayEvery = std::to_string(r0);
      break;
    case 5:
      pattern = RecurPattern::Weekly;
      weeklyEvery = std::to_string(r0);
      weekdays = {};
      for (char c : event.RecurDays.value_or(""))
        if (c >= '1' && c <= '7') weekdays[static_cast<std::size_t>(c - '1')] = true;
      break;
    case 4:
      pattern = RecurPattern::Monthly;
      monthlyThe = true;
      monthOrdinal = OrdinalIndex(r0).value_or(monthOrdinal);
      monthDayKind = DayKindIndex(r1).value_or(monthDayKind);
      monthTheEvery = std::to_string(r2);
      break;
    case 3:
      pattern = RecurPattern::Monthly;
      monthlyThe = false;
      monthDay = std::to_string(r0);
      monthEvery = std::to_string(r1);
      break;
    case 2:
      pattern = RecurPattern::Yearly;
      yearlyThe = true;
      yearOrdinal = OrdinalIndex(r0).value_or(yearOrdinal);
      yearDayKind = DayKindIndex(r1).value_or(yearDayKind);
      yearMonth2 = month(r2, yearMonth2);
      break;
    case 1:
      pattern = RecurPattern::Yearly;
      yearlyThe = false;
      yearMonth1 = month(r0, yearMonth1);
      yearDay = std::to_string(r1);
      break;
    default:
      break;
  }
  const int times = event.RecurTimes.value_or(0);
  const OleDay end = event.RecurEnd.value_or(0);
  if (end == 0 && times == 0) {
    range = RangeChoice::Never;
  } else if (times != 0) {
    range = RangeChoice::AfterCount;
    recurTimes = std::to_string(times);
  } else {
    range = RangeChoice::AfterDate;
    recurEnd = end;
  }
  exceptions.clear();
  for (const RecurrenceException& row : rows)
    exceptions.push_back({row.StartDate, row.IsRange, row.IsRange ? row.EndDate : 0});
}

std::optional<RecurrenceControl> RecurrenceTab::AddException(std::optional<OleDay> eventDate,
                                                             Host& host) {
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
    if (*exceptEnd <= *exceptStart) {
      host.Message(
          "For an exception range, the exception end date may not be occur one or before the "
          "exception start date!",
          kExceptionTitle, Icon::Warning);
      return RecurrenceControl::ExceptEnd;
    }
    exceptions.push_back({*exceptStart, true, *exceptEnd});
  } else {
    exceptions.push_back({*exceptStart, false, 0});
  }
  return std::nullopt;
}

void RecurrenceTab::RemoveExceptions(std::vector<int> positions) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (auto it = positions.rbegin(); it != positions.rend(); ++it)
    if (*it >= 0 && *it < static_cast<int>(exceptions.size()))
      exceptions.erase(exceptions.begin() + *it);
}

std::optional<RecurrenceControl> RecurrenceTab::Check(OleDay saveDate, int currentYear,
                                                      Host& host) const {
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
        return RecurrenceControl::Sunday;
      }
      break;
    case RecurPattern::Monthly:
      if (monthlyThe) {
        if (!Within(monthTheEvery, 1, 99)) return refuse(RecurrenceControl::MonthlyTheEvery);
      } else {
        if (!Within(monthDay, 1, 31)) return refuse(RecurrenceControl::MonthlyDay);
        if (!Within(monthEvery, 1, 99)) return refuse(RecurrenceControl::MonthlyEvery);
        if (LeadingNumber(monthDay) > 28)
          host.Message("Some months have fewer than " + std::to_string(Whole(monthDay)) +
                           " days. This recurring event will not appear on those months.",
                       "Month Days Recurrence Setting", Icon::Information);
      }
      break;
    case RecurPattern::Yearly:
      if (!yearlyThe &&
          !Within(yearDay, 1, DaysInMonth(yearMonth1, currentYear).value_or(0)))
        return refuse(RecurrenceControl::YearlyDay);
      break;
  }
  if (range == RangeChoice::AfterCount && !Within(recurTimes, 1, 999))
    return refuse(RecurrenceControl::RecurTimes);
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

void RecurrenceTab::Write(EventRow& event) const {
  if (!recurring) {
    event.RecurValue = 0;
    return;
  }
  switch (pattern) {
    case RecurPattern::Daily:
      event.RecurValue = 6;
      event.Recur0 = everyWeekday ? 0 : Whole(dayEvery);
      break;
    case RecurPattern::Weekly: {
      event.RecurValue = 5;
      event.Recur0 = Whole(weeklyEvery);
      std::string days;
      for (int w = 1; w <= 7; ++w)
        if (weekdays[static_cast<std::size_t>(w - 1)]) days += static_cast<char>('0' + w);
      event.RecurDays = days;
      break;
    }
    case RecurPattern::Monthly:
      if (monthlyThe) {
        event.RecurValue = 4;
        event.Recur0 = OrdinalValue(monthOrdinal);
        event.Recur1 = DayKindValue(monthDayKind);
        event.Recur2 = Whole(monthTheEvery);
      } else {
        event.RecurValue = 3;
        event.Recur0 = Whole(monthDay);
        event.Recur1 = Whole(monthEvery);
      }
      break;
    case RecurPattern::Yearly:
      if (yearlyThe) {
        event.RecurValue = 2;
        event.Recur0 = OrdinalValue(yearOrdinal);
        event.Recur1 = DayKindValue(yearDayKind);
        event.Recur2 = yearMonth2;
      } else {
        event.RecurValue = 1;
        event.Recur0 = yearMonth1;
        event.Recur1 = Whole(yearDay);
      }
      break;
  }
  switch (range) {
    case RangeChoice::Never:
      event.RecurTimes = 0;
      event.RecurEnd = 0;
      break;
    case RangeChoice::AfterCount:
      event.RecurTimes = Whole(recurTimes);
      event.RecurEnd = 0;
      break;
    case RangeChoice::AfterDate:
      event.RecurTimes = 0;
      event.RecurEnd = recurEnd.value_or(0);
      break;
  }
}

std::vector<RecurrenceException> RecurrenceTab::ExceptionRows(std::int32_t eventId) const {
  std::vector<RecurrenceException> rows;
  for (const ExceptionEntry& entry : exceptions)
    rows.push_back({eventId, entry.start, entry.isRange, entry.isRange ? entry.end : 0});
  return rows;
}

}  // namespace qc
