// Building stored recurrence rules for the tests, and printing one so that a failure can
// be copied into a fixed case.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/dates.h"
#include "project/event_row.h"

namespace qc::test {

// A day written yyyy-mm-dd; fails the test on a typo.
inline OleDay Day(const std::string& iso) {
  // On a typo the failure is recorded and 0 returned, so the test carries on.
  const std::optional<OleDay> day = ParseIsoDate(iso);
  EXPECT_TRUE(day.has_value()) << "not a date: " << iso;
  return day.value_or(0);
}

// Rows get EventId 7, the default id of the exception helpers below, so a built rule and its
// exceptions match without passing ids; Times and Until return the builder for chaining.
struct RuleBuilder {
  EventRow row;

  // The r0 to r2 values go into Recur0 to Recur2 unchanged; without days, RecurDays stays empty.
  RuleBuilder(int kind, const std::string& start, int r0 = 0, int r1 = 0, int r2 = 0,
              std::optional<std::string> days = std::nullopt) {
    row.EventId = 7;
    row.RecurValue = kind;
    row.WhenDate = Day(start);
    row.Recur0 = r0;
    row.Recur1 = r1;
    row.Recur2 = r2;
    row.RecurDays = days;
  }
  RuleBuilder& Times(int count) {
    row.RecurTimes = count;
    return *this;
  }
  RuleBuilder& Until(const std::string& last) {
    row.RecurEnd = Day(last);
    return *this;
  }
  // The implicit conversion lets a builder be passed wherever an EventRow is expected.
  operator EventRow() const { return row; }  // NOLINT: builders read as the row they build
};

inline RecurrenceException SingleException(const std::string& day, std::int32_t eventId = 7) {
  // Fields in order: event id, day, not a range, end day 0.
  return {eventId, Day(day), false, 0};
}
inline RecurrenceException RangeException(const std::string& first, const std::string& last,
                                          std::int32_t eventId = 7) {
  return {eventId, Day(first), true, Day(last)};
}

// Prints "null" for a missing value, so an unset field is told apart from 0.
inline std::string Field(const std::optional<int>& value) {
  return value ? std::to_string(*value) : "null";
}

// Shows the ISO day with its stored number, e.g. "2002-01-02 (37258)".
inline std::string DayText(OleDay day) { return FormatIsoDate(day) + " (" + std::to_string(day) + ")"; }

// "kind=5 start=2002-01-02 (37258) r0=2 ... exceptions=[ id 7: 2002-01-09; ]"
inline std::string DescribeRule(const EventRow& event,
                                const std::vector<RecurrenceException>& exceptions) {
  // Days are quoted, so an empty string is told apart from null.
  std::string text = "id=" + std::to_string(event.EventId) + " kind=" + Field(event.RecurValue) +
                     " start=" + DayText(event.WhenDate) + " r0=" + Field(event.Recur0) +
                     " r1=" + Field(event.Recur1) + " r2=" + Field(event.Recur2) + " days=" +
                     (event.RecurDays ? "\"" + *event.RecurDays + "\"" : "null") +
                     " times=" + Field(event.RecurTimes) + " end=" +
                     (event.RecurEnd ? DayText(*event.RecurEnd) : "null") + " exceptions=[";
  for (const auto& ex : exceptions) {
    text += " id " + std::to_string(ex.EventId) + ": " + FormatIsoDate(ex.StartDate);
    // A range exception adds " thru" and its last day; a single one shows only its day.
    if (ex.IsRange) text += " thru " + FormatIsoDate(ex.EndDate);
    text += ";";
  }
  return text + " ]";
}

}  // namespace qc::test
