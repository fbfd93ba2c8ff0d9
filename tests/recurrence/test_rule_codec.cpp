// The translation between a rule value and an event's stored recurrence fields, both ways.
#include <gtest/gtest.h>

#include <string>

#include "recurrence/recurrence_rule.h"
#include "rule_builder.h"

namespace qc::test {
namespace {

std::string Stored(const EventRow& e) {
  return "RecurValue " + Field(e.RecurValue) + ", Recur " + Field(e.Recur0) + "/" +
         Field(e.Recur1) + "/" + Field(e.Recur2) + ", RecurDays " + e.RecurDays.value_or("null") +
         ", RecurTimes " + Field(e.RecurTimes) + ", RecurEnd " + Field(e.RecurEnd);
}

// Sound rows of every kind, each field of the kind holding a value no other field holds,
// so that a field read or written in another's place shows.
const struct {
  const char* name;
  RecurrenceKind kind;
  EventRow row;
} kStoredRules[] = {
    {"yearly on a date", RecurrenceKind::YearlyDate, RuleBuilder(1, "2024-03-09", 3, 9).Times(4)},
    {"yearly on a position", RecurrenceKind::YearlyPosition,
     RuleBuilder(2, "2024-03-09", 2, 5, 11).Until("2030-01-01")},
    {"yearly on the last weekend day", RecurrenceKind::YearlyPosition,
     RuleBuilder(2, "2024-03-09", kOrdinalLast, kDayKindWeekendDay, 6)},
    {"monthly on a day", RecurrenceKind::MonthlyDay, RuleBuilder(3, "2024-03-09", 31, 2)},
    {"monthly on a position", RecurrenceKind::MonthlyPosition,
     RuleBuilder(4, "2024-03-09", 3, kDayKindWeekday, 4).Times(12)},
    {"weekly", RecurrenceKind::Weekly, RuleBuilder(5, "2024-03-09", 2, 0, 0, "1357")},
    {"every third day", RecurrenceKind::Daily, RuleBuilder(6, "2024-03-09", 3).Until("2024-04-01")},
    {"every weekday", RecurrenceKind::Daily, RuleBuilder(6, "2024-03-09", 0)},
};

TEST(RuleCodec, EveryKindGoesFromRowToRuleAndBackUnchanged) {
  for (const auto& c : kStoredRules) {
    SCOPED_TRACE(c.name);
    const RecurrenceRule rule = RecurrenceRule::FromEvent(c.row);
    EXPECT_EQ(rule.kind, c.kind);
    EXPECT_TRUE(rule.CanOccur());
    // Written over a row whose fields all hold something else.
    EventRow written = RuleBuilder(5, "2024-03-09", 77, 78, 79, "246").Times(99).Until("2099-01-01");
    rule.WriteTo(written, RecurrenceRule::OtherFields::Clear);
    if (c.kind != RecurrenceKind::Weekly) written.RecurDays = c.row.RecurDays;
    EXPECT_EQ(Stored(written), Stored(c.row));
    // And the row written reads as the same rule.
    EXPECT_EQ(RecurrenceRule::FromEvent(written), rule);
  }
}

TEST(RuleCodec, WritingKeepsOrClearsTheFieldsTheKindDoesNotName) {
  const RecurrenceRule daily = RecurrenceRule::FromEvent(RuleBuilder(6, "2024-03-09", 3));
  EventRow kept = RuleBuilder(3, "2024-03-09", 31, 8, 9, "24");
  daily.WriteTo(kept);
  EXPECT_EQ(Stored(kept), "RecurValue 6, Recur 3/8/9, RecurDays 24, RecurTimes 0, RecurEnd 0");
  EventRow cleared = RuleBuilder(3, "2024-03-09", 31, 8, 9, "24");
  daily.WriteTo(cleared, RecurrenceRule::OtherFields::Clear);
  EXPECT_EQ(Stored(cleared), "RecurValue 6, Recur 3/0/0, RecurDays 24, RecurTimes 0, RecurEnd 0");
  // A single-date event writes only its kind: the rest of the series stays for a later one.
  EventRow single = RuleBuilder(4, "2024-03-09", 3, 9, 4).Times(12);
  RecurrenceRule{}.WriteTo(single, RecurrenceRule::OtherFields::Clear);
  EXPECT_EQ(Stored(single), "RecurValue 0, Recur 3/9/4, RecurDays null, RecurTimes 12, RecurEnd 0");
}

TEST(RuleCodec, ADefectiveRowIsReadAsFarAsItGoes) {
  // An editor shows what is stored even when no occurrence can come of it.
  const RecurrenceRule month = RecurrenceRule::FromEvent(RuleBuilder(3, "2024-03-09", 40, 2));
  EXPECT_EQ(month.defect, RuleDefect::BadDay);
  EXPECT_EQ(month.day, 40);
  EXPECT_EQ(month.interval, 2);
  const RecurrenceRule week = RecurrenceRule::FromEvent(RuleBuilder(5, "2024-03-09", 1, 0, 0, "3x5"));
  EXPECT_EQ(week.defect, RuleDefect::BadWeekdays);
  EXPECT_EQ(week.weekdays, (1u << 2) | (1u << 4));
  EXPECT_FALSE(week.CanOccur());
}

}  // namespace
}  // namespace qc::test
