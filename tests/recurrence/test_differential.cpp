// The window expansion against the plain day-by-day rule on many random rules: every
// kind, intervals, counts, end dates, exceptions, series that start up to 30 years before
// the window. QC_RECURRENCE_SEED picks another seed for a longer hunt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "recurrence/occurrence_expander.h"
#include "recurrence/occurrence_rules.h"
#include "recurrence/pattern_cursor.h"
#include "rule_builder.h"

namespace qc {
namespace {

class RandomRules {
 public:
  explicit RandomRules(unsigned seed) : rng_(seed) {}

  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool OneIn(int n) { return Between(1, n) == 1; }

  // Small values mostly, now and then anything up to hi.
  int Interval(int hi) { return OneIn(5) ? Between(1, hi) : Between(1, 4); }
  int Ordinal() { return OneIn(10) ? Between(5, 31) : Between(0, 4); }
  int DayKind() { return OneIn(20) ? Between(0, 12) : Between(1, 10); }
  // Month days near the end of the month are the interesting ones.
  int MonthDay() { return OneIn(2) ? Between(27, 31) : Between(1, 31); }

  std::string Weekdays() {
    std::string days;
    for (char c = '1'; c <= '7'; ++c) {
      if (OneIn(3)) days += c;
    }
    return days.empty() ? std::string(1, static_cast<char>('1' + Between(0, 6))) : days;
  }

  // A count limit that mostly runs out near the window: the pattern days from the start
  // up to around day, counted with the pattern cursor (used only to pick the input).
  int Count(const EventRow& row, OleDay day) {
    if (OneIn(4)) return Between(1, 999);
    const RecurrenceRule rule = RecurrenceRule::FromEvent(row);
    int count = 0;
    if (rule.CanOccur()) {
      for (auto d = NextPatternDay(rule, rule.start, day); d && count < 5000;
           d = NextPatternDay(rule, *d + 1, day)) {
        ++count;
      }
    }
    return std::max(1, count + Between(-2, 2));
  }

  EventRow Rule(OleDay windowStart, int windowDays) {
    EventRow row;
    row.EventId = Between(1, 3);
    // Mostly before the window (up to 30 years), sometimes inside or after it.
    row.WhenDate = OneIn(8) ? windowStart + Between(-10, windowDays + 10)
                            : windowStart - Between(0, 30 * 366);
    row.RecurValue = OneIn(50) ? Between(-1, 8) : Between(1, 6);
    switch (*row.RecurValue) {
      case 1: row.Recur0 = Between(1, 12), row.Recur1 = MonthDay(); break;
      case 2: row.Recur0 = Ordinal(), row.Recur1 = DayKind(), row.Recur2 = Between(1, 12); break;
      case 3: row.Recur0 = MonthDay(), row.Recur1 = Interval(99); break;
      case 4: row.Recur0 = Ordinal(), row.Recur1 = DayKind(), row.Recur2 = Interval(99); break;
      case 5: row.Recur0 = Interval(99), row.RecurDays = Weekdays(); break;
      case 6: row.Recur0 = OneIn(4) ? 0 : Interval(999); break;
      default: row.Recur0 = Between(0, 5); break;
    }
    const int end = Between(1, 3);
    if (end == 1) row.RecurTimes = Count(row, windowStart + Between(-5, windowDays + 5));
    if (end == 2) row.RecurEnd = windowStart + Between(-60, windowDays + 60);
    return row;
  }

  std::vector<RecurrenceException> Exceptions(const EventRow& row, OleDay windowStart, int windowDays) {
    std::vector<RecurrenceException> exceptions;
    for (int n = Between(0, 4); n > 0; --n) {
      RecurrenceException ex;
      ex.EventId = OneIn(6) ? row.EventId + 1 : row.EventId;
      ex.StartDate = windowStart + Between(-20, windowDays + 5);
      ex.IsRange = OneIn(2);
      // A single date carries a stray end date, as a stored row may.
      ex.EndDate = ex.StartDate + Between(-3, 25);
      exceptions.push_back(ex);
    }
    return exceptions;
  }

 private:
  std::mt19937 rng_;
};

unsigned Seed() {
  const char* text = std::getenv("QC_RECURRENCE_SEED");
  return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20020329u;
}

TEST(RecurrenceDifferential, ExpansionEqualsTheDayByDayRule) {
  RandomRules random(Seed());
  const OleDay earliest = test::Day("1890-01-01");
  const OleDay latest = test::Day("2110-12-31");
  int compared = 0;
  for (int n = 0; n < 6000; ++n) {
    const int windowDays = random.Between(1, 75);
    const OleDay windowStart = random.Between(earliest, latest);
    const OleDay windowEnd = windowStart + windowDays - 1;
    const EventRow row = random.Rule(windowStart, windowDays);
    const std::vector<RecurrenceException> exceptions = random.Exceptions(row, windowStart, windowDays);

    std::vector<OleDay> plain;
    for (OleDay day = windowStart; day <= windowEnd; ++day) {
      if (IsOccurrence(row, exceptions, day)) plain.push_back(day);
    }
    const std::vector<OleDay> fast = ExpandOccurrences(row, exceptions, windowStart, windowEnd);
    ASSERT_EQ(fast, plain) << "rule " << n << ": " << test::DescribeRule(row, exceptions)
                           << "\nwindow " << test::DayText(windowStart) << " thru "
                           << test::DayText(windowEnd);
    compared += static_cast<int>(plain.size());
  }
  // A generator that drifted into producing no occurrences would prove nothing.
  EXPECT_GT(compared, 6000);
}

}  // namespace
}  // namespace qc
