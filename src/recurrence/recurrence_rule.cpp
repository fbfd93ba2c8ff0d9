/*
 * Reads the recurrence fields of an EventRow into a RecurrenceRule, checks them, and writes a rule
 * back. FindRuleDefect decides whether a stored rule can occur: it checks the kind first, then the
 * fields that kind reads (KindDefect), then the start day. FromEvent copies the same fields into
 * named members whatever the defect, so a caller tests CanOccur before expanding. WriteTo mirrors
 * FromEvent field for field, so a rule read and written back keeps each kind's meaning of
 * Recur0..Recur2.
 */
#include "recurrence/recurrence_rule.h"

#include <optional>

#include "core/text.h"

namespace qc {
namespace {

// Accepts 1..10: the weekdays Sunday..Saturday, then the three kDayKind* values at 8..10.
bool IsDayKind(int kind) { return kind >= 1 && kind <= kDayKindWeekendDay; }

// An ordinal no month can reach: a weekday has at most five positions in a month, a
// calendar day at most 31; the weekday and weekend-day kinds fall back to the last one.
bool IsReachableOrdinal(int ordinal, int dayKind) {
  // Negative ordinals are refused for every kind; 0 is kOrdinalLast and passes.
  if (ordinal < 0) return false;
  if (dayKind == kDayKindDay) return ordinal <= 31;
  if (dayKind == kDayKindWeekday || dayKind == kDayKindWeekendDay) return true;
  // A single weekday (1..7) reaches at most a fifth position, so ordinal 6 with day kind 3 is
  // BadOrdinal while 5 passes.
  return ordinal <= 5;
}

RuleDefect PositionDefect(int ordinal, int dayKind) {
  // The day kind is checked first, so a rule with both a bad day kind and a bad ordinal reports
  // BadDayKind.
  if (!IsDayKind(dayKind)) return RuleDefect::BadDayKind;
  if (!IsReachableOrdinal(ordinal, dayKind)) return RuleDefect::BadOrdinal;
  return RuleDefect::None;
}

bool IsMonth(int month) { return month >= 1 && month <= 12; }

bool IsWeekdayDigits(const std::string& days) {
  // An empty RecurDays string is BadWeekdays, not MissingValue; only null counts as missing.
  if (days.empty()) return false;
  for (const char c : days) {
    if (c < '1' || c > '7') return false;
  }
  return true;
}

RuleDefect KindDefect(const EventRow& e, RecurrenceKind kind) {
  const auto& r0 = e.Recur0;
  const auto& r1 = e.Recur1;
  const auto& r2 = e.Recur2;
  switch (kind) {
    case RecurrenceKind::None:
      return RuleDefect::None;
    case RecurrenceKind::YearlyDate: {
      if (!r0 || !r1) return RuleDefect::MissingValue;
      if (!IsMonth(*r0)) return RuleDefect::BadMonth;
      // A leap year, so that February 29 counts as a day some years have.
      if (*r1 < 1 || *r1 > DaysInMonth(*r0, 2000).value_or(0)) return RuleDefect::BadDay;
      return RuleDefect::None;
    }
    case RecurrenceKind::YearlyPosition:
      if (!r0 || !r1 || !r2) return RuleDefect::MissingValue;
      if (!IsMonth(*r2)) return RuleDefect::BadMonth;
      return PositionDefect(*r0, *r1);
    case RecurrenceKind::MonthlyDay:
      if (!r0 || !r1) return RuleDefect::MissingValue;
      // The checks run in a fixed order and the first failure decides the defect: with interval 0
      // and day 40, BadInterval is reported.
      if (*r1 < 1) return RuleDefect::BadInterval;
      // Day 31 passes although some months lack it; only days that no month has are refused here.
      if (*r0 < 1 || *r0 > 31) return RuleDefect::BadDay;
      return RuleDefect::None;
    case RecurrenceKind::MonthlyPosition:
      if (!r0 || !r1 || !r2) return RuleDefect::MissingValue;
      if (*r2 < 1) return RuleDefect::BadInterval;
      return PositionDefect(*r0, *r1);
    case RecurrenceKind::Weekly:
      if (!r0 || !e.RecurDays) return RuleDefect::MissingValue;
      if (*r0 < 1) return RuleDefect::BadInterval;
      if (!IsWeekdayDigits(*e.RecurDays)) return RuleDefect::BadWeekdays;
      return RuleDefect::None;
    case RecurrenceKind::Daily:
      if (!r0) return RuleDefect::MissingValue;
      // Daily alone accepts interval 0, which means every weekday; only negative values fail.
      if (*r0 < 0) return RuleDefect::BadInterval;
      return RuleDefect::None;
  }
  // Reached only for a kind value that no case names.
  return RuleDefect::UnknownKind;
}

}  // namespace

std::string RuleDefectText(RuleDefect defect) {
  switch (defect) {
    case RuleDefect::None: return "the recurrence rule is sound";
    case RuleDefect::MissingKind: return "the recurrence kind is missing";
    case RuleDefect::UnknownKind: return "the recurrence kind is unknown";
    case RuleDefect::MissingValue: return "a recurrence setting is missing";
    case RuleDefect::BadInterval: return "the recurrence interval is below 1";
    case RuleDefect::BadMonth: return "the recurrence month is not 1 to 12";
    case RuleDefect::BadDay: return "the recurrence day is not a day of the month";
    case RuleDefect::BadOrdinal: return "the recurrence position is never reached";
    case RuleDefect::BadDayKind: return "the recurrence day kind is unknown";
    case RuleDefect::BadWeekdays: return "the recurrence weekdays are not digits 1 to 7";
    case RuleDefect::StartOutOfRange: return "the event date is outside the years 100 to 9999";
  }
  // Reached only for a RuleDefect value that no case names, such as one cast from an out-of-range
  // integer.
  return "the recurrence rule is damaged";
}

RuleDefect FindRuleDefect(const EventRow& event) {
  if (!event.RecurValue) return RuleDefect::MissingKind;
  const int value = *event.RecurValue;
  // Values outside 0..6 stop here, before the cast, so KindDefect only ever sees a named
  // enumerator.
  if (value < 0 || value > 6) return RuleDefect::UnknownKind;
  const auto kind = static_cast<RecurrenceKind>(value);
  // A single-date event is sound whatever its date: the start range is checked only for recurring
  // kinds.
  if (kind == RecurrenceKind::None) return RuleDefect::None;
  if (const RuleDefect defect = KindDefect(event, kind); defect != RuleDefect::None) return defect;
  // The start is checked after the fields, so a rule with bad fields and an out-of-range date
  // reports the field defect.
  if (event.WhenDate < kFirstSupportedDay || event.WhenDate > kLastSupportedDay) {
    return RuleDefect::StartOutOfRange;
  }
  return RuleDefect::None;
}

RecurrenceRule RecurrenceRule::FromEvent(const EventRow& event) {
  RecurrenceRule rule;
  rule.eventId = event.EventId;
  rule.start = event.WhenDate;
  rule.defect = FindRuleDefect(event);
  // The kind is cast even when it lies outside 0..6; such a kind matches no case below, so every
  // pattern field stays 0 and defect holds UnknownKind.
  if (event.RecurValue) rule.kind = static_cast<RecurrenceKind>(*event.RecurValue);
  // Null limits read as "no limit", as an absent value compares false against any bound.
  rule.times = event.RecurTimes.value_or(0);
  rule.end = event.RecurEnd.value_or(0);

  // Missing fields read as 0 here; defect already records which of them were missing.
  const int r0 = event.Recur0.value_or(0);
  const int r1 = event.Recur1.value_or(0);
  const int r2 = event.Recur2.value_or(0);
  switch (rule.kind) {
    case RecurrenceKind::None:
      break;
    case RecurrenceKind::YearlyDate:
      rule.month = r0;
      rule.day = r1;
      break;
    case RecurrenceKind::YearlyPosition:
      rule.ordinal = r0;
      rule.dayKind = r1;
      rule.month = r2;
      break;
    case RecurrenceKind::MonthlyDay:
      rule.day = r0;
      rule.interval = r1;
      break;
    case RecurrenceKind::MonthlyPosition:
      rule.ordinal = r0;
      rule.dayKind = r1;
      rule.interval = r2;
      break;
    case RecurrenceKind::Weekly:
      rule.interval = r0;
      for (const char c : event.RecurDays.value_or("")) {
        // Each digit w sets bit w - 1, so "246" (Monday, Wednesday, Friday) gives bits 1, 3 and 5,
        // which is 42; other characters and repeated digits add nothing.
        if (c >= '1' && c <= '7') rule.weekdays |= static_cast<std::uint8_t>(1u << (c - '1'));
      }
      break;
    case RecurrenceKind::Daily:
      rule.interval = r0;
      break;
  }
  return rule;
}

void RecurrenceRule::WriteTo(EventRow& event, OtherFields others) const {
  event.RecurValue = static_cast<int>(kind);
  // A non-recurring rule writes only RecurValue = 0, and every other recurrence field keeps what
  // event held.
  if (!IsRecurring()) return;
  int fields[3] = {0, 0, 0};
  int named = 0;
  switch (kind) {
    case RecurrenceKind::None:
      break;
    case RecurrenceKind::YearlyDate:
      fields[0] = month, fields[1] = day, named = 2;
      break;
    case RecurrenceKind::YearlyPosition:
      fields[0] = ordinal, fields[1] = dayKind, fields[2] = month, named = 3;
      break;
    case RecurrenceKind::MonthlyDay:
      fields[0] = day, fields[1] = interval, named = 2;
      break;
    case RecurrenceKind::MonthlyPosition:
      fields[0] = ordinal, fields[1] = dayKind, fields[2] = interval, named = 3;
      break;
    case RecurrenceKind::Weekly: {
      fields[0] = interval, named = 1;
      std::string days;
      for (int w = 1; w <= 7; ++w) {
        // Bits are read from Sunday upward, so the digits come out ascending and without repeats:
        // 42 gives "246" whatever order the stored text had.
        if (weekdays & (1u << (w - 1))) days += static_cast<char>('0' + w);
      }
      event.RecurDays = days;
      break;
    }
    case RecurrenceKind::Daily:
      fields[0] = interval, named = 1;
      break;
  }
  std::optional<int>* stored[3] = {&event.Recur0, &event.Recur1, &event.Recur2};
  for (int i = 0; i < 3; ++i) {
    // With Keep, the fields past named keep their values; with Clear they become 0. For example,
    // Weekly with Clear stores Recur0 = interval and Recur1 = Recur2 = 0.
    if (i < named || others == OtherFields::Clear) *stored[i] = fields[i];
  }
  // Times and end are written as numbers even when they are 0, so a limit that was null is stored
  // as 0, which FromEvent also reads as no limit.
  event.RecurTimes = times;
  event.RecurEnd = end;
}

}  // namespace qc
