// The lines of the day cells: each event's text, colour and underline, and the month's
// lines read in one query and expanded by the recurrence engine, compared with asking
// the project day by day with the plain recurrence test.
#include <gtest/gtest.h>

#include <random>

#include "month_view_fixture.h"
#include "recurrence/occurrence_rules.h"
#include "ui/month/month_events.h"

namespace qc::test {
namespace {

// The end time is shown only together with the start time. The clock argument picks 12 or 24 hour
// format.
TEST(DayLineText, DetailShowsTheTimesTheEventUsesInTheUsersClock) {
  struct Case {
    bool useStart, useEnd;
    int clock;
    const char* detail;
  } cases[] = {
      {true, true, 12, "Club night (7:00pm - 9:00pm)"},
      {true, true, 24, "Club night (19:00 - 21:00)"},
      {true, false, 12, "Club night (7:00pm)"},
      {false, true, 12, "Club night"},  // an end time alone is not shown
      {false, false, 24, "Club night"},
  };
  for (const Case& c : cases) {
    EventRow e;
    e.FullName = "Club night";
    e.UseStartTime = c.useStart;
    // Times are fractions of a day: 19/24 is 7:00pm and 21/24 is 9:00pm.
    e.StartTime = 19.0 / 24;
    e.UseEndTime = c.useEnd;
    e.EndTime = 21.0 / 24;
    EXPECT_EQ(EventDetailText(e, c.clock), c.detail);
  }
}

// With the flag off, the event's own colour is drawn; with it on, the preferences' default is
// drawn. Whichever colour is chosen, a 0 is drawn as 65793 instead.
TEST(DayLineText, NameColourFallsBackToNearBlackWhenUnset) {
  struct Case {
    bool useDefault;
    std::int32_t own, fallback, drawn;
  } cases[] = {
      {false, 0x00FF00, 0x0000FF, 0x00FF00}, {true, 0x00FF00, 0x0000FF, 0x0000FF},
      {false, 0, 0x0000FF, 65793},           {true, 0x00FF00, 0, 65793},
  };
  for (const Case& c : cases) {
    CalendarPreferences prefs;
    prefs.DefEventNameColor = c.fallback;
    EventRow e;
    e.CalName = "Row";
    e.UseDefaultEventNameColor = c.useDefault;
    e.EventNameColor = c.own;
    const DayLine line = MakeDayLine(e, prefs, 12);
    EXPECT_EQ(line.color, c.drawn);
    // The line name is a fixed prefix followed by CalName, whatever the colour.
    EXPECT_EQ(line.name, "\xE2\x80\xA2Row");
  }
}

// URL, location, a used start time, a graphic or a description each turns on the underline. A used
// end time or a time zone does not.
TEST(DayLineText, UnderlinedExactlyWhenTheEventHasDetails) {
  const std::pair<const char*, void (*)(EventRow&)> extras[] = {
      {"url", [](EventRow& e) { e.URL = "http://club.example/"; }},
      {"location", [](EventRow& e) { e.Location = "Boathouse"; }},
      {"start time", [](EventRow& e) { e.UseStartTime = true; }},
      {"graphic", [](EventRow& e) { e.UseGraphic = true; }},
      {"description", [](EventRow& e) { e.Description = "Bring oars"; }},
  };
  EventRow plain;
  plain.FullName = "Names only";
  plain.CalName = "Names";
  plain.UseEndTime = true;  // not a detail on its own
  plain.TimeZone = "CET";
  // Empty preferences are enough, since the underline does not depend on them.
  EXPECT_FALSE(MakeDayLine(plain, {}, 12).underline);
  for (const auto& [name, add] : extras) {
    EventRow e = plain;
    add(e);
    EXPECT_TRUE(MakeDayLine(e, {}, 12).underline) << name;
  }
}

// The plain form: one query per day for its single events and every recurring event, each
// recurring one asked with the day-by-day recurrence test.
std::vector<DayLine> PlainDayLines(Database& db, const CalendarPreferences& prefs, OleDay day) {
  // Picks the day's single events by date and every recurring row. It uses the same order clause
  // as the month reader, so the two lists can be compared element by element.
  Statement query = db.Prepare(
      std::string("SELECT * FROM events WHERE (\"When Date\" >= ?1 AND \"When Date\" < ?2) "
                  "OR \"RecurValue\" <> 0 ") +
      kDayLineOrder);
  // The range is half open, [day, day + 1), so only the day itself matches.
  query.Bind(1, day).Bind(2, day + 1);
  std::vector<DayLine> lines;
  while (query.Step()) {
    const EventRow e = ReadEventRow(query);
    const std::vector<RecurrenceException> exceptions = ReadExceptions(db, e.EventId);
    // A row with RecurValue 0 is a single event on this day. Any other row, including one with a
    // null RecurValue, must pass the day-by-day recurrence test with its exceptions.
    if ((e.RecurValue && *e.RecurValue == 0) || IsOccurrence(e, exceptions, day))
      lines.push_back(MakeDayLine(e, prefs, 24));
  }
  return lines;
}

// A fixed seed keeps the random workload the same on every run.
TEST_F(MonthViewTest, MonthLinesMatchThePlainDayByDayForm) {
  std::mt19937 rng(20240313);
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const OleDay anchor = Day("2024-03-01");
  // "Row" and "row" differ only in case, and start times take just four values, so the ordering
  // must break many ties the same way in both forms.
  const char* names[] = {"Row", "row", "Race", "Meet", "Tea"};  // ties in name and time
  for (int i = 0; i < 120; ++i) {
    EventRow e;
    e.CalName = names[between(0, 4)];
    e.FullName = e.CalName + " " + std::to_string(i);
    e.StartTime = between(0, 3) / 4.0;
    e.UseStartTime = between(0, 1) == 1;
    e.WhenDate = anchor + between(-120, 120);
    InsertEvent(ctx.ProjectDatabase, e);
  }
  // There are sixty series of the six kinds, starting up to 800 days before the anchor. Each kind
  // fills the rule fields it uses.
  for (int i = 0; i < 60; ++i) {
    EventRow e;
    e.CalName = names[between(0, 4)];
    e.FullName = e.CalName + " series " + std::to_string(i);
    e.StartTime = between(0, 3) / 4.0;
    e.WhenDate = anchor - between(0, 800);
    e.RecurValue = between(1, 6);
    switch (*e.RecurValue) {
      case 1: e.Recur0 = between(1, 12), e.Recur1 = between(1, 31); break;
      case 2: e.Recur0 = between(0, 4), e.Recur1 = between(1, 10), e.Recur2 = between(1, 12); break;
      case 3: e.Recur0 = between(1, 31), e.Recur1 = between(1, 3); break;
      case 4: e.Recur0 = between(0, 4), e.Recur1 = between(1, 10), e.Recur2 = between(1, 3); break;
      case 5: e.Recur0 = between(1, 3), e.RecurDays = std::to_string(between(1, 7)) + "6"; break;
      default: e.Recur0 = between(0, 4); break;
    }
    // Every third series gets an occurrence count and every fifth an end date, some of them before
    // the months compared.
    if (i % 3 == 0) e.RecurTimes = between(1, 300);
    if (i % 5 == 0) e.RecurEnd = anchor + between(-60, 90);
    const std::int32_t id = InsertEvent(ctx.ProjectDatabase, e);
    for (int n = between(0, 3); n > 0; --n) {
      const OleDay start = anchor + between(-90, 90);
      // An exception is a single day or a range. A range's end may fall up to two days before its
      // start.
      const bool range = between(0, 1) == 1;
      AddException(ctx.ProjectDatabase, {id, start, range, range ? start + between(-2, 12) : 0});
    }
  }
  EventRow damaged;  // a series without its kind shows nowhere
  damaged.CalName = "Damaged";
  damaged.WhenDate = anchor + 3;
  // The series kind is null, so the plain form's recurrence test and the month reader must both
  // leave it out.
  damaged.RecurValue = std::nullopt;
  InsertEvent(ctx.ProjectDatabase, damaged);

  std::size_t compared = 0;
  // Nine months, four each side of the anchor, are compared day by day. The reader returns one
  // list per day of the month.
  for (int offset = -4; offset <= 4; ++offset) {
    const OleDay first = AddMonths(anchor, offset);
    const auto month = ReadMonthLines(ctx.ProjectDatabase, ctx.CalendarPreferences, 24, first);
    ASSERT_EQ(month.size(), static_cast<std::size_t>(AddMonths(first, 1) - first));
    for (std::size_t d = 0; d < month.size(); ++d) {
      const OleDay day = first + static_cast<OleDay>(d);
      ASSERT_EQ(month[d], PlainDayLines(ctx.ProjectDatabase, ctx.CalendarPreferences, day))
          << FormatIsoDate(day);
      // The number of lines compared is totalled to prove below that the days were not mostly
      // empty.
      compared += month[d].size();
    }
  }
  EXPECT_GT(compared, 500u);  // the workload really puts lines on the days
}

}  // namespace
}  // namespace qc::test
