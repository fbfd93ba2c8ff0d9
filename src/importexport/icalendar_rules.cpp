#include "importexport/icalendar_rules.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "importexport/icalendar_rule_cost.h"
#include "recurrence/recurrence_rule.h"

namespace qc {
namespace {

// The fewest weekdays and weekend days of any month: up to these positions a BYSETPOS
// and the kinds' "N-th (else last) weekday" agree.
constexpr int kFewestWeekdays = 20;
constexpr int kFewestWeekendDays = 8;
constexpr int kMaxStored = 0x7fff;  // the recurrence fields are 16-bit

struct Day {
  int weekday;   // 1 = Sunday
  int position;  // 0: every such day
};

std::vector<Day> Days(const icalrecurrencetype& r) {
  std::vector<Day> days;
  for (const int code : ByValues(r.by_day))
    days.push_back({static_cast<int>(icalrecurrencetype_day_day_of_week(static_cast<short>(code))),
                    icalrecurrencetype_day_position(static_cast<short>(code))});
  return days;
}

// The weekday digits of days without positions ("23456"); empty when any has one, or
// when a day is listed twice (libical then counts its instances twice).
std::string PlainWeekdays(const std::vector<Day>& days) {
  bool seen[8] = {};
  for (const Day& d : days) {
    if (d.position != 0 || d.weekday < 1 || d.weekday > 7 || seen[d.weekday]) return {};
    seen[d.weekday] = true;
  }
  std::string digits;
  for (int w = 1; w <= 7; ++w) {
    if (seen[w]) digits += static_cast<char>('0' + w);
  }
  return digits;
}

// The position part (ordinal, day kind) of BYDAY, BYMONTHDAY and BYSETPOS together.
struct Position {
  int ordinal;
  int dayKind;
};

std::optional<Position> PositionOf(const std::vector<Day>& days, const std::vector<int>& monthDays,
                                   const std::vector<int>& setPos) {
  const auto ordinalOf = [](int position, int highest) -> std::optional<int> {
    if (position == -1) return kOrdinalLast;
    if (position >= 1 && position <= highest) return position;
    return std::nullopt;
  };
  if (days.empty() && setPos.empty() && monthDays.size() == 1 && monthDays[0] == -1)
    return Position{kOrdinalLast, kDayKindDay};
  if (!monthDays.empty()) return std::nullopt;
  if (days.size() == 1 && setPos.empty() && days[0].position != 0) {
    if (const auto n = ordinalOf(days[0].position, 5)) return Position{*n, days[0].weekday};
    return std::nullopt;
  }
  if (setPos.size() != 1) return std::nullopt;
  const std::string digits = PlainWeekdays(days);
  if (digits == "23456") {
    if (const auto n = ordinalOf(setPos[0], kFewestWeekdays)) return Position{*n, kDayKindWeekday};
  } else if (digits == "17") {
    if (const auto n = ordinalOf(setPos[0], kFewestWeekendDays))
      return Position{*n, kDayKindWeekendDay};
  }
  return std::nullopt;
}

void SetRule(EventRow& e, const RecurrenceRule& rule) {
  rule.WriteTo(e, RecurrenceRule::OtherFields::Clear);
}

// The last day of the series under UNTIL, in the start's own wall time.
OleDay UntilDay(const icaltimetype& until, const icaltimetype& start) {
  icaltimetype local = until;
  if (!until.is_date && start.zone && until.zone && until.zone != start.zone)
    local = icaltime_convert_to_zone(until, const_cast<icaltimezone*>(start.zone));
  OleDay day = DateSerial(local.year, local.month, local.day);
  if (!start.is_date && !local.is_date) {
    const int untilSeconds = (local.hour * 60 + local.minute) * 60 + local.second;
    const int startSeconds = (start.hour * 60 + start.minute) * 60 + start.second;
    // An instance on the UNTIL day at a later hour lies beyond it.
    if (untilSeconds < startSeconds) --day;
  }
  return day;
}

}  // namespace

std::optional<EventRow> RecurrenceFromRRule(const icalrecurrencetype& r, const icaltimetype& start,
                                            const EventRow& event) {
  if (r.rscale && *r.rscale) return std::nullopt;
  if (!ByValues(r.by_second).empty() || !ByValues(r.by_minute).empty() || !ByValues(r.by_hour).empty() ||
      !ByValues(r.by_year_day).empty() || !ByValues(r.by_week_no).empty())
    return std::nullopt;
  const int interval = r.interval < 1 ? 1 : r.interval;
  const std::vector<Day> days = Days(r);
  const std::vector<int> monthDays = ByValues(r.by_month_day);
  const std::vector<int> months = ByValues(r.by_month);
  const std::vector<int> setPos = ByValues(r.by_set_pos);
  const OleDay first = DateSerial(start.year, start.month, start.day);

  EventRow e = event;
  e.WhenDate = first;
  e.RecurDays = std::string();
  switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
      if (!monthDays.empty() || !months.empty() || !setPos.empty()) return std::nullopt;
      if (days.empty()) {
        SetRule(e, {.kind = RecurrenceKind::Daily, .interval = interval});
      } else if (interval == 1 && PlainWeekdays(days) == "23456") {
        SetRule(e, {.kind = RecurrenceKind::Daily, .interval = 0});
      } else {
        return std::nullopt;
      }
      break;
    case ICAL_WEEKLY_RECURRENCE: {
      if (!monthDays.empty() || !months.empty() || !setPos.empty()) return std::nullopt;
      const std::string digits =
          days.empty() ? std::string(1, static_cast<char>('0' + Weekday(first))) : PlainWeekdays(days);
      if (digits.empty()) return std::nullopt;
      if (interval > 1) {
        // The kinds count weeks from the series' first day, iCalendar from the week start
        // (WKST) before it: the series may start there when no listed day lies between.
        // libical counts those weeks as the standard says only from a start that is
        // itself one of the listed days.
        if (digits.find(static_cast<char>('0' + Weekday(first))) == std::string::npos)
          return std::nullopt;
        const int weekStart = r.week_start == ICAL_NO_WEEKDAY ? 2 : static_cast<int>(r.week_start);
        const OleDay from = first - (Weekday(first) - weekStart + 7) % 7;
        for (OleDay day = from; day < first; ++day) {
          if (digits.find(static_cast<char>('0' + Weekday(day))) != std::string::npos)
            return std::nullopt;
        }
        e.WhenDate = from;
      }
      RecurrenceRule rule{.kind = RecurrenceKind::Weekly, .interval = interval};
      for (const char c : digits) rule.weekdays |= static_cast<std::uint8_t>(1u << (c - '1'));
      SetRule(e, rule);
      break;
    }
    case ICAL_MONTHLY_RECURRENCE:
      if (!months.empty()) return std::nullopt;
      if (days.empty() && setPos.empty() && monthDays.size() <= 1 &&
          (monthDays.empty() || monthDays[0] >= 1)) {
        SetRule(e, {.kind = RecurrenceKind::MonthlyDay,
                    .interval = interval,
                    .day = monthDays.empty() ? start.day : monthDays[0]});
      } else if (const auto p = PositionOf(days, monthDays, setPos)) {
        SetRule(e, {.kind = RecurrenceKind::MonthlyPosition,
                    .interval = interval,
                    .ordinal = p->ordinal,
                    .dayKind = p->dayKind});
      } else {
        return std::nullopt;
      }
      break;
    case ICAL_YEARLY_RECURRENCE: {
      if (interval != 1 || months.size() > 1) return std::nullopt;
      if (months.empty() && (!days.empty() || !monthDays.empty() || !setPos.empty()))
        return std::nullopt;
      const int month = months.empty() ? start.month : months[0];
      if (days.empty() && setPos.empty() && monthDays.size() <= 1 &&
          (monthDays.empty() || monthDays[0] >= 1)) {
        SetRule(e, {.kind = RecurrenceKind::YearlyDate,
                    .month = month,
                    .day = monthDays.empty() ? start.day : monthDays[0]});
      } else if (const auto p = PositionOf(days, monthDays, setPos)) {
        SetRule(e, {.kind = RecurrenceKind::YearlyPosition,
                    .month = month,
                    .ordinal = p->ordinal,
                    .dayKind = p->dayKind});
      } else {
        return std::nullopt;
      }
      break;
    }
    default:
      return std::nullopt;
  }
  if (interval > kMaxStored) return std::nullopt;
  e.RecurTimes = 0;
  e.RecurEnd = 0;
  if (r.count > 0) {
    if (r.count > kMaxStored) return std::nullopt;
    e.RecurTimes = r.count;
  } else if (!icaltime_is_null_time(r.until)) {
    const OleDay last = UntilDay(r.until, start);
    // A stored end before the start or at day 0 would read as "no end".
    if (last < first || last <= 0) return std::nullopt;
    e.RecurEnd = last;
  }
  if (FindRuleDefect(e) != RuleDefect::None) return std::nullopt;
  return e;
}

}  // namespace qc
