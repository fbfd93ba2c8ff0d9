#include "importexport/icalendar_rule_days.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <limits>
#include <map>
#include <numeric>
#include <unordered_map>

#include "generator/icalendar_writer.h"

namespace qc {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kNoEnd = std::numeric_limits<std::int64_t>::max();

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

OleDay DayOf(std::int64_t moment) { return static_cast<OleDay>(FloorDiv(moment, kDay)); }

// Seconds from the start of day 0 to t's wall time.
std::int64_t Moment(const icaltimetype& t) {
  return std::int64_t{OleDayOf(t)} * kDay + (t.is_date ? 0 : (t.hour * 60 + t.minute) * 60 + t.second);
}

// The last moment rule may give: its UNTIL, the end of that day when it is a date.
std::int64_t EndOf(const icalrecurrencetype& r) {
  if (icaltime_is_null_time(r.until)) return kNoEnd;
  return r.until.is_date ? (std::int64_t{OleDayOf(r.until)} + 1) * kDay - 1 : Moment(r.until);
}

std::vector<int> Sorted(std::vector<int> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// The listed values within [low, high], or fallback when none are listed.
std::vector<int> ListedOr(std::vector<int> listed, int fallback, int low, int high) {
  if (listed.empty()) return {std::clamp(fallback, low, high)};
  std::erase_if(listed, [&](int v) { return v < low || v > high; });
  return listed;
}

// The seconds after the beginning of one period of freq (a day, an hour, a minute) at
// which its instances fall: each combination of the listed hours, minutes and seconds
// finer than freq, else the start's own. Ascending; a second holds only its beginning.
std::vector<int> TimesInPeriod(const icalrecurrencetype& r, const icaltimetype& start,
                               icalrecurrencetype_frequency freq) {
  if (start.is_date) return {0};
  const auto finer = [&](icalrecurrencetype_frequency above, const auto& list, int own, int high) {
    return freq >= above ? ListedOr(ByValues(list), own, 0, high) : std::vector<int>{0};
  };
  const std::vector<int> hours = finer(ICAL_DAILY_RECURRENCE, r.by_hour, start.hour, 23);
  const std::vector<int> minutes = finer(ICAL_HOURLY_RECURRENCE, r.by_minute, start.minute, 59);
  const std::vector<int> seconds = finer(ICAL_MINUTELY_RECURRENCE, r.by_second, start.second, 59);
  std::vector<int> times;
  for (const int h : hours)
    for (const int m : minutes)
      for (const int s : seconds) times.push_back((h * 60 + m) * 60 + s);
  return Sorted(std::move(times));
}

// The times at BYSETPOS's positions (1 the first, -1 the last), ascending.
std::vector<int> AtPositions(const std::vector<int>& times, const std::vector<int>& positions) {
  if (positions.empty()) return times;
  const int n = static_cast<int>(times.size());
  std::vector<int> kept;
  for (const int p : positions) {
    const int i = p > 0 ? p - 1 : n + p;
    if (p != 0 && i >= 0 && i < n) kept.push_back(times[static_cast<std::size_t>(i)]);
  }
  return Sorted(std::move(kept));
}

std::string CanNotMap(const icalrecurrencetype& r) {
  return "its rule " + RuleText(r) + " can not be mapped to the calendar's days";
}

RuleDays Refused(std::string why) {
  RuleDays refused;
  refused.refusal = std::move(why);
  return refused;
}

// Why shown is refused before walked is walked for it, or nothing when the estimate fits.
std::optional<std::string> Costly(const icalrecurrencetype& walked, const icalrecurrencetype& shown,
                                  const icaltimetype& start, OleDay first, OleDay last,
                                  const RuleBudget& budget) {
  if (EstimatedRuleSteps(walked, start, first, last) <= budget.Left()) return std::nullopt;
  return budget.TooCostly(shown);
}

// Whether the rule's parts are ones a day-by-day walk reads: those RFC 5545 allows with
// a frequency of a day or finer, in the Gregorian calendar.
bool WalkableDayByDay(const icalrecurrencetype& r) {
  if ((r.rscale && *r.rscale) || !ByValues(r.by_week_no).empty()) return false;
  if (r.freq == ICAL_DAILY_RECURRENCE && !ByValues(r.by_year_day).empty()) return false;
  for (const int code : ByValues(r.by_day))
    if (icalrecurrencetype_day_position(static_cast<short>(code)) != 0) return false;
  return true;
}

// A rule of a day or a finer frequency. Its periods (every INTERVAL-th day, hour, minute
// or second from the start's) that the BY parts of its frequency and above let through
// all hold the same instances, so the instances of a whole day follow from where its
// first period falls: days on which it falls alike are worked out once.
class DayByDay {
 public:
  DayByDay(const icalrecurrencetype& r, const icaltimetype& start) : rule_(r) {
    const std::int64_t unit = r.freq == ICAL_SECONDLY_RECURRENCE ? 1
                              : r.freq == ICAL_MINUTELY_RECURRENCE ? 60
                              : r.freq == ICAL_HOURLY_RECURRENCE   ? 3600
                                                                   : kDay;
    period_ = unit * std::max<std::int64_t>(r.interval, 1);
    start_ = Moment(start);
    firstPeriod_ = FloorDiv(start_, unit) * unit;
    times_ = AtPositions(TimesInPeriod(r, start, r.freq), ByValues(r.by_set_pos));
    const auto only = [](auto& bits, const std::vector<int>& listed) {
      if (listed.empty()) bits.set();
      for (const int v : listed)
        if (v >= 0 && static_cast<std::size_t>(v) < bits.size()) bits.set(static_cast<std::size_t>(v));
    };
    only(hours_, r.freq <= ICAL_HOURLY_RECURRENCE ? ByValues(r.by_hour) : std::vector<int>{});
    only(minutes_, r.freq <= ICAL_MINUTELY_RECURRENCE ? ByValues(r.by_minute) : std::vector<int>{});
    only(seconds_, r.freq == ICAL_SECONDLY_RECURRENCE ? ByValues(r.by_second) : std::vector<int>{});
    std::vector<int> weekdays;
    for (const int code : ByValues(r.by_day))
      weekdays.push_back(static_cast<int>(icalrecurrencetype_day_day_of_week(static_cast<short>(code))));
    only(months_, ByValues(r.by_month));
    only(weekdays_, weekdays);
    monthDays_ = ByValues(r.by_month_day);
    yearDays_ = ByValues(r.by_year_day);
    everyDay_ = months_.all() && weekdays_.all() && monthDays_.empty() && yearDays_.empty();
  }

  RuleDays Walk(OleDay first, OleDay last) const {
    RuleDays result;
    if (times_.empty()) return result;
    const std::int64_t end = EndOf(rule_);
    const OleDay startDay = DayOf(start_);
    const OleDay endDay = end == kNoEnd ? last + 1 : DayOf(end);
    const OleDay lastDay = std::min(last, endDay);
    const bool counted = rule_.count > 0;
    std::unordered_map<std::int64_t, Instances> alike;  // by where a whole day's first period falls
    std::int64_t seen = 0;
    std::int64_t walked = 0;
    for (OleDay day = counted ? startDay : std::max(startDay, first); day <= lastDay; ++day) {
      if (++walked > kMostRuleDays)
        return Refused("its rule " + RuleText(rule_) + " takes more than " + std::to_string(kMostRuleDays) +
                       " days to map to the calendar's days");
      if (!DayPasses(day)) continue;
      Instances in;
      if (day == startDay || day == endDay) {
        in = On(day, end);
      } else {
        const std::int64_t falls = (firstPeriod_ - std::int64_t{day} * kDay) % period_ + period_;
        const auto [known, added] = alike.try_emplace(falls % period_);
        if (added) known->second = On(day, end);
        in = known->second;
      }
      if (in.count == 0) continue;
      if (counted) {
        in.count = std::min<std::int64_t>(in.count, rule_.count - seen);
        seen += in.count;
      }
      if (day >= first) {
        result.days.push_back({day, in.first});
        result.severalADay = result.severalADay || in.count > 1;
      }
      if (counted && seen >= rule_.count) break;
    }
    return result;
  }

 private:
  struct Instances {
    std::int64_t count = 0;
    int first = 0;  // seconds after midnight
  };

  bool DayPasses(OleDay day) const {
    if (everyDay_) return true;
    const Ymd ymd = SplitDay(day);
    if (!months_[static_cast<std::size_t>(ymd.month)] || !weekdays_[static_cast<std::size_t>(Weekday(day))])
      return false;
    const auto listed = [](const std::vector<int>& values, int n, int count) {
      if (values.empty()) return true;
      return std::any_of(values.begin(), values.end(), [&](int v) { return (v > 0 ? v : count + 1 + v) == n; });
    };
    const OleDay newYear = DateSerial(ymd.year, 1, 1);
    return listed(monthDays_, ymd.day, icaltime_days_in_month(ymd.month, ymd.year)) &&
           listed(yearDays_, day - newYear + 1, icaltime_days_in_year(ymd.year));
  }

  bool PeriodPasses(std::int64_t second) const {
    return hours_[static_cast<std::size_t>(second / 3600)] &&
           minutes_[static_cast<std::size_t>(second / 60 % 60)] && seconds_[static_cast<std::size_t>(second % 60)];
  }

  // The instances on day from the start through end.
  Instances On(OleDay day, std::int64_t end) const {
    const std::int64_t dayStart = std::int64_t{day} * kDay;
    const std::int64_t dayEnd = dayStart + kDay;
    std::int64_t t = firstPeriod_;
    if (t < dayStart) t += (dayStart - t + period_ - 1) / period_ * period_;
    const bool whole = start_ <= dayStart && end >= dayEnd - 1;
    Instances in;
    for (; t < dayEnd && t <= end; t += period_) {
      if (!PeriodPasses(t - dayStart)) continue;
      if (whole) {
        if (in.count == 0) in.first = static_cast<int>(t - dayStart) + times_.front();
        in.count += static_cast<std::int64_t>(times_.size());
        continue;
      }
      for (const int offset : times_) {
        const std::int64_t at = t + offset;
        if (at < start_) continue;
        if (at > end) break;
        if (in.count == 0) in.first = static_cast<int>(at - dayStart);
        ++in.count;
      }
    }
    return in;
  }

  const icalrecurrencetype& rule_;
  std::int64_t period_ = kDay;    // seconds from one period to the next
  std::int64_t start_ = 0;        // the start's moment
  std::int64_t firstPeriod_ = 0;  // the beginning of the start's period
  std::vector<int> times_;        // seconds after a period's beginning
  std::bitset<24> hours_;
  std::bitset<60> minutes_, seconds_;
  std::bitset<13> months_;
  std::bitset<8> weekdays_;  // 1 = Sunday
  std::vector<int> monthDays_, yearDays_;
  bool everyDay_ = true;
};

// Whether a MONTHLY rule's BYMONTH and BYMONTHDAY leave no day in any month its INTERVAL
// reaches; libical would search on for centuries.
bool MonthlyNeverOccurs(const icalrecurrencetype& r, const icaltimetype& start) {
  const std::vector<int> months = ByValues(r.by_month);
  const std::vector<int> monthDays = ByValues(r.by_month_day);
  if (months.empty() && monthDays.empty()) return false;
  const int reach = std::gcd(std::max<int>(r.interval, 1), 12);
  for (int m = 1; m <= 12; ++m) {
    if ((m - start.month + 12) % reach != 0) continue;
    if (!months.empty() && std::find(months.begin(), months.end(), m) == months.end()) continue;
    const int most = m == 2 ? 29 : icaltime_days_in_month(m, 2001);
    if (monthDays.empty() ||
        std::any_of(monthDays.begin(), monthDays.end(), [&](int d) { return d != 0 && std::abs(d) <= most; }))
      return false;
  }
  return true;
}

// Walks rule with libical from start, or from the day from on when that is later (no
// COUNT then), through the day last, handing each instance to take until it answers
// false. Its steps are spent from budget. Why the rule was refused, or nothing.
template <typename Take>
std::optional<std::string> WalkWithLibical(icalrecurrencetype rule, const icalrecurrencetype& shown,
                                           const icaltimetype& start, OleDay from, OleDay last,
                                           RuleBudget& budget, Take take) {
  // libical stops at UNTIL, so it never searches far past the window (a day to spare for
  // the zones it compares in).
  const OleDay bound = last + 1;
  if (icaltime_is_null_time(rule.until) || OleDayOf(rule.until) > bound) {
    rule.until = ICalTimeOf(bound, start.is_date ? std::nullopt : std::optional<double>(0.0));
    if (!start.is_date) {
      rule.until.hour = 23;
      rule.until.minute = 59;
      rule.until.second = 59;
    }
  }
  icalrecur_iterator* it = icalrecur_iterator_new(rule, start);
  if (!it) return CanNotMap(shown);
  // Jumping ahead keeps a rule from being walked from a distant start.
  if (from > OleDayOf(start)) {
    icaltimetype at = ICalTimeOf(from, start.is_date ? std::nullopt : std::optional<double>(0.0));
    at.zone = start.zone;
    icalrecur_iterator_set_start(it, at);
  }
  const std::int64_t limit = budget.Left();
  std::int64_t steps = 0;
  std::optional<std::string> refusal;
  for (;;) {
    const icaltimetype t = icalrecur_iterator_next(it);
    if (icaltime_is_null_time(t)) break;
    if (++steps > limit) {
      refusal = budget.TooCostly(shown);
      break;
    }
    if (OleDayOf(t) > last || !take(t)) break;
  }
  icalrecur_iterator_free(it);
  budget.Spend(steps);
  return refusal;
}

int SecondOfDay(const icaltimetype& t) { return t.is_date ? 0 : (t.hour * 60 + t.minute) * 60 + t.second; }

// A coarser rule walked instance by instance.
RuleDays AsLibicalGives(const icalrecurrencetype& r, const icaltimetype& start, OleDay first, OleDay last,
                        RuleBudget& budget) {
  if (auto why = Costly(r, r, start, first, last, budget)) return Refused(std::move(*why));
  std::map<OleDay, std::pair<int, int>> days;  // first second, instances
  const OleDay from = r.count > 0 ? OleDayOf(start) : std::max(OleDayOf(start), first);
  auto why = WalkWithLibical(r, r, start, from, last, budget, [&](const icaltimetype& t) {
    if (OleDayOf(t) < first) return true;
    const auto [day, added] = days.try_emplace(OleDayOf(t), SecondOfDay(t), 0);
    day->second.first = std::min(day->second.first, SecondOfDay(t));
    ++day->second.second;
    return true;
  });
  if (why) return Refused(std::move(*why));
  RuleDays result;
  for (const auto& [day, found] : days) {
    result.days.push_back({day, found.first});
    result.severalADay = result.severalADay || found.second > 1;
  }
  return result;
}

// Empties a BY part: libical reads past its first end mark, so every place is cleared.
template <std::size_t N>
void ClearList(short (&list)[N]) {
  std::fill(list, list + N, static_cast<short>(ICAL_RECURRENCE_ARRAY_MAX));
}

// A coarser rule with several times a day: libical walks its days (the times set aside,
// so it walks no more than days), and each day takes its times.
RuleDays TimesSetAside(const icalrecurrencetype& r, const icaltimetype& start, const std::vector<int>& times,
                       OleDay first, OleDay last, RuleBudget& budget) {
  icalrecurrencetype daily = r;
  ClearList(daily.by_hour);
  ClearList(daily.by_minute);
  ClearList(daily.by_second);
  daily.until = icaltime_null_time();
  const icaltimetype date = ICalTimeOf(OleDayOf(start), std::nullopt);
  const std::int64_t begin = Moment(start);
  const std::int64_t end = EndOf(r);
  const OleDay lastDay = end == kNoEnd ? last : std::min(last, DayOf(end));
  // COUNT counts at least as many instances as days: an upper estimate.
  if (auto why = Costly(daily, r, date, first, lastDay, budget)) return Refused(std::move(*why));
  daily.count = 0;  // counted here, in instances
  RuleDays result;
  std::int64_t seen = 0;
  const OleDay from = r.count > 0 ? OleDayOf(start) : std::max(OleDayOf(start), first);
  auto why = WalkWithLibical(daily, r, date, from, lastDay, budget, [&](const icaltimetype& t) {
    const OleDay day = OleDayOf(t);
    const std::int64_t dayStart = std::int64_t{day} * kDay;
    std::int64_t count = 0;
    int firstSecond = 0;
    for (const int second : times) {
      if (dayStart + second < begin || dayStart + second > end) continue;
      if (count++ == 0) firstSecond = second;
    }
    if (count == 0) return true;
    if (r.count > 0) {
      count = std::min<std::int64_t>(count, r.count - seen);
      seen += count;
    }
    if (day >= first) {
      result.days.push_back({day, firstSecond});
      result.severalADay = result.severalADay || count > 1;
    }
    return r.count <= 0 || seen < r.count;
  });
  if (why) return Refused(std::move(*why));
  return result;
}

}  // namespace

RuleDays DaysOfRule(const icalrecurrencetype& rule, const icaltimetype& start, OleDay first, OleDay last,
                    RuleBudget& budget) {
  if (rule.freq <= ICAL_DAILY_RECURRENCE) {
    if (!WalkableDayByDay(rule)) return Refused(CanNotMap(rule));
    return DayByDay(rule, start).Walk(first, last);
  }
  if (rule.freq > ICAL_YEARLY_RECURRENCE) return Refused(CanNotMap(rule));
  if (rule.freq == ICAL_MONTHLY_RECURRENCE && MonthlyNeverOccurs(rule, start)) return {};
  const std::vector<int> times = TimesInPeriod(rule, start, ICAL_DAILY_RECURRENCE);
  if (times.size() > 1 && ByValues(rule.by_set_pos).empty())
    return TimesSetAside(rule, start, times, first, last, budget);
  return AsLibicalGives(rule, start, first, last, budget);
}

}  // namespace qc
