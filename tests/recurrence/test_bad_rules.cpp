// Stored rules that can never match or that no editor saves: they yield no occurrences,
// say why, and never stop the program.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "recurrence/occurrence_expander.h"
#include "recurrence/occurrence_rules.h"
#include "recurrence/recurrence_rule.h"
#include "rule_builder.h"

namespace qc {
namespace {

using test::Day;
using test::RuleBuilder;

// One table entry: a label for the failure trace, a change that turns the sound base row into a
// defective one, and the defect FindRuleDefect must report for the result.
struct BadRule {
  std::string name;
  std::function<void(EventRow&)> damage;  // applied to a sound daily rule
  // Beyond FindRuleDefect, the test also requires this defect to have text that differs from the
  // text of RuleDefect::None.
  RuleDefect defect;
};

// Each entry starts from a fresh row of kind 6 with Recur0 1, first date 2002-01-01, so one
// entry's damage never carries into the next.
EventRow Damaged(const BadRule& bad) {
  EventRow row = RuleBuilder(6, "2002-01-01", 1);
  bad.damage(row);
  return row;
}

// Kind and all three numeric fields are written together, so the daily base's Recur0 of 1 cannot
// survive into a rule of another kind. RecurDays defaults to an empty string, not null;
// std::nullopt must be passed to store null.
void Set(EventRow& r, int kind, int r0, int r1, int r2, std::optional<std::string> days = "") {
  r.RecurValue = kind;
  r.Recur0 = r0;
  r.Recur1 = r1;
  r.Recur2 = r2;
  r.RecurDays = std::move(days);
}

// Each entry must fail every way of asking: the defect check, CanOccur, the expansion over the
// widest window, and the day-by-day tests over three months.
TEST(BadRules, YieldNothingAndSayWhy) {
  // The meaning of Recur0..2 depends on the kind. For kind 3 they are day and interval; kind 4
  // takes ordinal, day kind and interval; kind 1 takes month and day; kind 2 takes ordinal, day
  // kind and month. So "sixth Monday" is kind 4, ordinal 6, day kind 2, interval 1. The
  // null-ordinal and null-month entries call Set first and then reset, because Set cannot store a
  // null number.
  const std::vector<BadRule> rules = {
      {"null kind", [](EventRow& r) { r.RecurValue.reset(); }, RuleDefect::MissingKind},
      {"kind 7", [](EventRow& r) { r.RecurValue = 7; }, RuleDefect::UnknownKind},
      {"kind -1", [](EventRow& r) { r.RecurValue = -1; }, RuleDefect::UnknownKind},
      {"null daily interval", [](EventRow& r) { r.Recur0.reset(); }, RuleDefect::MissingValue},
      {"negative daily interval", [](EventRow& r) { r.Recur0 = -2; }, RuleDefect::BadInterval},
      {"weekly interval 0", [](EventRow& r) { Set(r, 5, 0, 0, 0, "246"); }, RuleDefect::BadInterval},
      {"weekly null days", [](EventRow& r) { Set(r, 5, 1, 0, 0, std::nullopt); },
       RuleDefect::MissingValue},
      {"weekly no days", [](EventRow& r) { Set(r, 5, 1, 0, 0, ""); }, RuleDefect::BadWeekdays},
      {"weekly days with commas", [](EventRow& r) { Set(r, 5, 1, 0, 0, "2,4"); },
       RuleDefect::BadWeekdays},
      {"weekly day digit 8", [](EventRow& r) { Set(r, 5, 1, 0, 0, "28"); }, RuleDefect::BadWeekdays},
      {"weekly day digit 0", [](EventRow& r) { Set(r, 5, 1, 0, 0, "0"); }, RuleDefect::BadWeekdays},
      {"monthly day interval 0", [](EventRow& r) { Set(r, 3, 15, 0, 0); }, RuleDefect::BadInterval},
      {"monthly day 0", [](EventRow& r) { Set(r, 3, 0, 1, 0); }, RuleDefect::BadDay},
      {"monthly day 32", [](EventRow& r) { Set(r, 3, 32, 1, 0); }, RuleDefect::BadDay},
      {"monthly position interval 0", [](EventRow& r) { Set(r, 4, 1, 2, 0); },
       RuleDefect::BadInterval},
      {"monthly position day kind 0", [](EventRow& r) { Set(r, 4, 1, 0, 1); },
       RuleDefect::BadDayKind},
      {"monthly position day kind 11", [](EventRow& r) { Set(r, 4, 1, 11, 1); },
       RuleDefect::BadDayKind},
      {"monthly position ordinal -1", [](EventRow& r) { Set(r, 4, -1, 9, 1); },
       RuleDefect::BadOrdinal},
      {"sixth Monday", [](EventRow& r) { Set(r, 4, 6, 2, 1); }, RuleDefect::BadOrdinal},
      {"32nd day", [](EventRow& r) { Set(r, 4, 32, 8, 1); }, RuleDefect::BadOrdinal},
      {"monthly position null ordinal", [](EventRow& r) { Set(r, 4, 1, 2, 1); r.Recur0.reset(); },
       RuleDefect::MissingValue},
      {"yearly day 0", [](EventRow& r) { Set(r, 1, 3, 0, 0); }, RuleDefect::BadDay},
      {"yearly February 30", [](EventRow& r) { Set(r, 1, 2, 30, 0); }, RuleDefect::BadDay},
      {"yearly April 31", [](EventRow& r) { Set(r, 1, 4, 31, 0); }, RuleDefect::BadDay},
      {"yearly month 13", [](EventRow& r) { Set(r, 1, 13, 1, 0); }, RuleDefect::BadMonth},
      {"yearly month 0", [](EventRow& r) { Set(r, 1, 0, 1, 0); }, RuleDefect::BadMonth},
      {"yearly position month 0", [](EventRow& r) { Set(r, 2, 1, 2, 0); }, RuleDefect::BadMonth},
      {"yearly position null month", [](EventRow& r) { Set(r, 2, 1, 2, 3); r.Recur2.reset(); },
       RuleDefect::MissingValue},
      {"start before year 100", [](EventRow& r) { r.WhenDate = INT32_MIN; },
       RuleDefect::StartOutOfRange},
      {"start after year 9999", [](EventRow& r) { r.WhenDate = INT32_MAX; },
       RuleDefect::StartOutOfRange},
  };
  // The window covers the base rule's start of 2002-01-01, so a row that still acted as the sound
  // daily rule would match there.
  const OleDay first = Day("2001-12-01");
  const OleDay last = Day("2002-02-28");
  for (const BadRule& bad : rules) {
    const EventRow row = Damaged(bad);
    SCOPED_TRACE(bad.name + ": " + test::DescribeRule(row, {}));
    EXPECT_EQ(FindRuleDefect(row), bad.defect);
    const RecurrenceRule rule = RecurrenceRule::FromEvent(row);
    EXPECT_FALSE(rule.CanOccur());
    EXPECT_NE(RuleDefectText(bad.defect), RuleDefectText(RuleDefect::None));
    // The expansion must stay empty even with INT32_MIN and INT32_MAX as the window ends.
    EXPECT_TRUE(ExpandOccurrences(rule, {}, INT32_MIN, INT32_MAX).empty());
    for (OleDay day = first; day <= last; ++day) {
      // An ASSERT stops at the first wrong day instead of reporting up to ninety of them.
      ASSERT_FALSE(IsOccurrence(row, {}, day)) << FormatIsoDate(day);
      ASSERT_FALSE(MatchesRecurrencePattern(row, day)) << FormatIsoDate(day);
    }
    EXPECT_FALSE(IsOccurrence(row, {}, INT32_MAX));
    // The limit check on its own still answers true on this extreme day, so IsOccurrence's false
    // above does not come from the count or end date.
    EXPECT_TRUE(WithinOccurrenceLimit(row, INT32_MAX));
  }
}

// Values outside what the editor offers but with a plain meaning keep that meaning, and
// missing limits mean no limit.
TEST(BadRules, UnusualButSoundValues) {
  // A row together with days on which it must occur and which a one-day expansion must return.
  struct Sound {
    std::string name;
    EventRow row;
    std::vector<std::string> in;
  };
  // With both limits null, the daily rule still occurs decades later, on 2030-06-01.
  EventRow nullLimits = RuleBuilder(6, "2002-01-01", 1);
  nullLimits.RecurTimes.reset();
  nullLimits.RecurEnd.reset();
  // A weekly rule reads only Recur0 and RecurDays. Nulls in Recur1 and Recur2 must therefore not
  // make it defective.
  EventRow nullUnusedFields = RuleBuilder(5, "2002-01-01", 1, 0, 0, "3");
  nullUnusedFields.Recur1.reset();
  nullUnusedFields.Recur2.reset();
  // Sample values: "73" names Tuesday 2002-01-01 and Saturday 2002-01-05. A count of -3 still
  // allows 2002-01-09, the ninth daily date. Kind 4 with ordinal 5 and day kind 6 hits 2002-03-29
  // and 2002-05-31, the fifth Fridays of months that have one.
  const std::vector<Sound> rules = {
      {"null count and end", nullLimits, {"2002-01-01", "2030-06-01"}},
      {"null fields the kind does not read", nullUnusedFields, {"2002-01-01", "2002-01-08"}},
      {"negative count means no count", RuleBuilder(6, "2002-01-01", 1).Times(-3), {"2002-01-09"}},
      {"a large interval", RuleBuilder(5, "2002-01-01", 30000, 0, 0, "3"), {"2002-01-01"}},
      {"unsorted weekday digits", RuleBuilder(5, "2002-01-01", 1, 0, 0, "73"),
       {"2002-01-01", "2002-01-05"}},
      {"the fifth Friday", RuleBuilder(4, "2002-01-01", 5, 6, 1), {"2002-03-29", "2002-05-31"}},
  };
  for (const Sound& s : rules) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(FindRuleDefect(s.row), RuleDefect::None);
    for (const auto& day : s.in) {
      EXPECT_TRUE(IsOccurrence(s.row, {}, Day(day))) << day;
      // The window is a single day, so the expansion must carry interval and count forward from
      // the start on its own.
      const auto expanded = ExpandOccurrences(s.row, {}, Day(day), Day(day));
      EXPECT_EQ(expanded, std::vector<OleDay>{Day(day)});
    }
  }
}

}  // namespace
}  // namespace qc
