// A recurring event's rule as a value, and the one translation between it and the
// recurrence fields of an EventRow (read once, checked once, named; and written back).
// The expander works on this; the plain day-by-day rules in occurrence_rules.h read the
// EventRow itself.
#pragma once

#include <cstdint>
#include <string>

#include "core/dates.h"
#include "project/event_row.h"

namespace qc {

// Values of `RecurValue`.
enum class RecurrenceKind : int {
  None = 0,
  YearlyDate = 1,
  YearlyPosition = 2,
  MonthlyDay = 3,
  MonthlyPosition = 4,
  Weekly = 5,
  Daily = 6,
};

// Values of the day kind in `Recur1` of the position kinds; 1..7 are Sunday..Saturday.
inline constexpr int kDayKindDay = 8;
inline constexpr int kDayKindWeekday = 9;
inline constexpr int kDayKindWeekendDay = 10;
// The ordinal "Last" in `Recur0` of the position kinds; 1..4 are First..Fourth.
inline constexpr int kOrdinalLast = 0;

// Days outside years 100..9999 never hold an occurrence (no stored date can lie there).
inline constexpr OleDay kFirstSupportedDay = -657434;  // 0100-01-01
inline constexpr OleDay kLastSupportedDay = 2958465;   // 9999-12-31

// Why a stored rule yields no occurrences at all: it can never match, or no editor can
// save it (a damaged or hand-edited file).
enum class RuleDefect {
  None,
  MissingKind,       // `RecurValue` is null
  UnknownKind,       // `RecurValue` outside 0..6
  MissingValue,      // a field the kind reads is null
  BadInterval,       // interval below 1 (daily: below 0)
  BadMonth,          // month outside 1..12
  BadDay,            // day of month that no month has
  BadOrdinal,        // ordinal that no month can reach
  BadDayKind,        // day kind outside 1..10
  BadWeekdays,       // `RecurDays` empty or holding anything but the digits 1..7
  StartOutOfRange,   // `When Date` outside the supported years
};

// A short text for a log line, e.g. "the recurrence interval is below 1".
std::string RuleDefectText(RuleDefect defect);

// The defect of an event's stored rule; None for a sound rule and for a single-date event.
RuleDefect FindRuleDefect(const EventRow& event);

struct RecurrenceRule {
  std::int32_t eventId = 0;
  RecurrenceKind kind = RecurrenceKind::None;
  RuleDefect defect = RuleDefect::None;
  OleDay start = 0;  // `When Date`: no occurrence lies before it; interval counting starts here
  // Monthly and weekly: every interval-th month or week; daily: every interval-th day,
  // or 0 for every weekday (Monday..Friday).
  int interval = 0;
  int month = 0;    // yearly kinds, 1..12
  int day = 0;      // YearlyDate and MonthlyDay, 1..31
  int ordinal = 0;  // position kinds: 1.. or kOrdinalLast
  int dayKind = 0;  // position kinds: 1..7 a weekday, or a kDayKind* value
  std::uint8_t weekdays = 0;  // Weekly: bit (w - 1) set for weekday w (Sunday = 1)
  int times = 0;    // at most this many pattern days; 0 or less: no count limit
  OleDay end = 0;   // last day of the series (inclusive); 0 or less: no end date

  // The rule event stores, with its defect. The fields of a defective rule hold what
  // could be read (0 where nothing was stored).
  static RecurrenceRule FromEvent(const EventRow& event);

  // Which recurrence fields WriteTo changes besides those the rule's kind names.
  enum class OtherFields {
    Keep,   // `Recur0`..`Recur2` that the kind does not name keep their values
    Clear,  // they become 0
  };
  // Stores the rule in event's recurrence fields: `RecurValue`, then, for a recurring rule,
  // the fields its kind names (`RecurDays` for Weekly) and `RecurTimes` and `RecurEnd`.
  // `When Date`, the id and the defect are not written.
  void WriteTo(EventRow& event, OtherFields others = OtherFields::Keep) const;

  bool IsRecurring() const { return kind != RecurrenceKind::None; }
  // True for a recurring rule that can produce occurrences.
  bool CanOccur() const { return IsRecurring() && defect == RuleDefect::None; }

  bool operator==(const RecurrenceRule&) const = default;
};

}  // namespace qc
