// The editor's Event Recurrence tab as plain state: the controls' values, their defaults
// from the event date, a stored rule shown in them, the checks OK makes, and the rule and
// exception rows written from them. The meaning of the stored fields is the recurrence
// module's; this only translates between the controls and those fields.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/text.h"
#include "project/event_row.h"

namespace qc {

class Host;

enum class RecurPattern { Daily = 1, Weekly = 2, Monthly = 3, Yearly = 4 };
enum class RangeChoice { Never = 0, AfterCount = 1, AfterDate = 2 };

// The lists' entries by position. Ordinals: First, Second, Third, Fourth, Last.
inline constexpr std::array<const char*, 5> kOrdinalTexts = {"First", "Second", "Third",
                                                              "Fourth", "Last"};
inline constexpr std::array<const char*, 3> kRangeTexts = {
    "Never", "After this many occurences ->>", "After this date"};
// Day kinds: "Day", "Weekday", "Weekend Day", then the weekday names Sunday..Saturday.
inline constexpr int kDayKindEntries = 10;

// One entry of the exception list: a day, or a range of two days.
struct ExceptionEntry {
  OleDay start = 0;
  bool isRange = false;
  OleDay end = 0;
  bool operator==(const ExceptionEntry&) const = default;
};

// The input a failed check points at.
enum class RecurrenceControl {
  DayEvery, WeeklyEvery, Sunday, MonthlyTheEvery, MonthlyDay, MonthlyEvery, YearlyDay,
  RecurTimes, RecurEnd, ExceptStart, ExceptEnd
};

// "11-Dec-01", or two such dates joined by " thru ".
std::string ExceptionEntryText(const ExceptionEntry& entry);

struct RecurrenceTab {
  bool recurring = false;
  RecurPattern pattern = RecurPattern::Daily;
  // Daily
  bool everyWeekday = false;  // else "Every" dayEvery "days"
  std::string dayEvery = "1";
  // Weekly
  std::string weeklyEvery = "1";
  std::array<bool, 7> weekdays{};  // [0] Sunday .. [6] Saturday
  // Monthly: "Day" monthDay "of every" monthEvery, or "The" ordinal kind "of every" ...
  bool monthlyThe = false;
  std::string monthDay = "1";
  std::string monthEvery = "1";
  int monthOrdinal = 0;  // index into kOrdinalTexts
  int monthDayKind = 0;  // index into the day-kind list
  std::string monthTheEvery = "1";
  // Yearly: "Every" month day, or "The" ordinal kind "of" month
  bool yearlyThe = false;
  int yearMonth1 = 1;  // 1..12
  std::string yearDay = "1";
  int yearOrdinal = 0;
  int yearDayKind = 0;
  int yearMonth2 = 1;
  // Range
  RangeChoice range = RangeChoice::Never;
  std::string recurTimes = "10";
  std::optional<OleDay> recurEnd;  // nothing: not a complete date
  // Exceptions
  std::optional<OleDay> exceptStart;
  std::optional<OleDay> exceptEnd;
  bool rangeCheck = false;
  std::vector<ExceptionEntry> exceptions;

  // Which range box shows, and what the exception controls allow.
  bool RecurTimesShown() const { return range == RangeChoice::AfterCount; }
  bool RecurEndShown() const { return range == RangeChoice::AfterDate; }
  bool ExceptEndEnabled() const { return recurring && rangeCheck; }
  bool RemoveEnabled(bool anySelected) const { return recurring && anySelected; }

  // The proposals derived from the event date (not the on/off state or the pattern).
  void SetDefaults(OleDay eventDate);
  // A stored series with its exception rows (by `start date`).
  void Load(const EventRow& event, const std::vector<RecurrenceException>& rows);

  // "Add >>>": appends an entry, or shows why not and names the box to fix.
  std::optional<RecurrenceControl> AddException(std::optional<OleDay> eventDate, Host& host);
  // "<<< Remove": removes the entries at these positions.
  void RemoveExceptions(std::vector<int> positions);

  // OK's checks while recurring, against the save date; today's year decides whether
  // February 29 is a day. Shows the message and names the box; nothing when it passes.
  std::optional<RecurrenceControl> Check(OleDay saveDate, int currentYear, Host& host) const;
  // The recurrence fields of event; those a choice does not name keep their values.
  void Write(EventRow& event) const;
  // The rows of `Event Recur Exceptions` for the list, in its order.
  std::vector<RecurrenceException> ExceptionRows(std::int32_t eventId) const;
};

}  // namespace qc
