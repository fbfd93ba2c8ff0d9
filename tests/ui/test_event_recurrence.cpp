// The editor's Event Recurrence tab: its proposals from the event date, every stored kind
// shown and written back unchanged, its checks, the exception list, and a series made
// through the editor landing on exactly its days.
#include <gtest/gtest.h>

#include "event_fixture.h"
#include "recurrence/occurrence_rules.h"

namespace qc::test {
namespace {

// The expected ordinal index equals (day − 1) / 7. For 29 March that gives 28 / 7 = 4, which is
// "Last". For 28 February it gives 27 / 7 = 3, so the day stays "Fourth" even though it is that
// month's last Wednesday.
TEST(RecurrenceTabTest, DefaultsComeFromTheEventDate) {
  struct Case {
    const char* date;
    int weekday;   // 1 = Sunday
    int ordinal;   // index: 0 First .. 4 Last
    int day, month;
  };
  const Case cases[] = {
      {"2002-03-29", 6, 4, 29, 3},  // the fifth Friday: "Last"
      {"2024-03-13", 4, 1, 13, 3},  // the second Wednesday
      {"2024-02-01", 5, 0, 1, 2},
      {"2024-02-28", 4, 3, 28, 2},  // the fourth Wednesday stays "Fourth"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    RecurrenceTab tab;
    // SetDefaults must clear an exception left from before.
    tab.exceptions.push_back({1, false, 0});
    tab.SetDefaults(Day(c.date));
    // Only the date's own weekday is ticked: index weekday − 1, with Sunday at 0.
    std::array<bool, 7> weekdays{};
    weekdays[static_cast<std::size_t>(c.weekday - 1)] = true;
    EXPECT_EQ(tab.weekdays, weekdays);
    EXPECT_EQ(tab.monthOrdinal, c.ordinal);
    EXPECT_EQ(tab.yearOrdinal, c.ordinal);
    // Day kinds 3 to 9 are Sunday to Saturday, so Wednesday (4) maps to 6.
    EXPECT_EQ(tab.monthDayKind, c.weekday + 2);  // after "Day", "Weekday", "Weekend Day"
    EXPECT_EQ(tab.monthDay, std::to_string(c.day));
    EXPECT_EQ(tab.yearDay, std::to_string(c.day));
    EXPECT_EQ(tab.yearMonth1, c.month);
    EXPECT_EQ(tab.yearMonth2, c.month);
    EXPECT_EQ(tab.dayEvery, "1");
    EXPECT_EQ(tab.range, RangeChoice::Never);
    EXPECT_EQ(tab.recurTimes, "10");
    EXPECT_EQ(tab.recurEnd, Day(c.date));
    EXPECT_EQ(tab.exceptStart, Day(c.date));
    EXPECT_TRUE(tab.exceptions.empty());
  }
}

// A stored row, plus a check of what the tab shows once the row has been loaded into it.
struct StoredCase {
  const char* what;
  EventRow row;
  std::function<void(const RecurrenceTab&)> shows;
};

// Sets the count and the end date together. The weekly case stores a count of 12 and an end of 0,
// and shows AfterCount. The day-31 case stores a count of 0 and an end date, and shows AfterDate.
EventRow Ended(EventRow row, int times, OleDay end) {
  row.RecurTimes = times;
  row.RecurEnd = end;
  return row;
}

TEST(RecurrenceTabTest, EveryStoredKindIsShownAndWrittenBackUnchanged) {
  // The first Load argument, RecurValue, selects the kind: 6 daily, 5 weekly, 4 the nth day of a
  // month, 3 a day of a month, 2 the nth day of a year, 1 a date each year.
  const StoredCase cases[] = {
      {"every 3 days", RuleBuilder(6, "2024-03-05", 3),
       [](const RecurrenceTab& t) { EXPECT_EQ(t.pattern, RecurPattern::Daily); EXPECT_FALSE(t.everyWeekday); EXPECT_EQ(t.dayEvery, "3"); }},
      {"every weekday", RuleBuilder(6, "2024-03-05", 0),
       [](const RecurrenceTab& t) { EXPECT_TRUE(t.everyWeekday); }},
      {"weekly", Ended(RuleBuilder(5, "2024-03-05", 2, 0, 0, "246"), 12, 0),
       [](const RecurrenceTab& t) {
         EXPECT_EQ(t.pattern, RecurPattern::Weekly);
         EXPECT_EQ(t.weeklyEvery, "2");
         EXPECT_EQ(t.weekdays, (std::array<bool, 7>{false, true, false, true, false, true, false}));
         EXPECT_EQ(t.range, RangeChoice::AfterCount);
         EXPECT_EQ(t.recurTimes, "12");
       }},
      {"last weekday of every 2 months", RuleBuilder(4, "2024-03-05", 0, 9, 2),
       [](const RecurrenceTab& t) {
         EXPECT_EQ(t.pattern, RecurPattern::Monthly);
         EXPECT_TRUE(t.monthlyThe);
         EXPECT_STREQ(kOrdinalTexts[static_cast<std::size_t>(t.monthOrdinal)], "Last");
         EXPECT_EQ(t.monthDayKind, 1);  // "Weekday"
         EXPECT_EQ(t.monthTheEvery, "2");
       }},
      {"second Sunday monthly", RuleBuilder(4, "2024-03-05", 2, 1, 1),
       [](const RecurrenceTab& t) { EXPECT_EQ(t.monthOrdinal, 1); EXPECT_EQ(t.monthDayKind, 3); }},
      {"day 31 every month until", Ended(RuleBuilder(3, "2024-01-31", 31, 1), 0, Day("2024-12-31")),
       [](const RecurrenceTab& t) {
         EXPECT_FALSE(t.monthlyThe);
         EXPECT_EQ(t.monthDay, "31");
         EXPECT_EQ(t.monthEvery, "1");
         EXPECT_EQ(t.range, RangeChoice::AfterDate);
         EXPECT_EQ(t.recurEnd, Day("2024-12-31"));
       }},
      {"first weekend day of November", RuleBuilder(2, "2024-03-05", 1, 10, 11),
       [](const RecurrenceTab& t) {
         EXPECT_EQ(t.pattern, RecurPattern::Yearly);
         EXPECT_TRUE(t.yearlyThe);
         EXPECT_EQ(t.yearOrdinal, 0);
         EXPECT_EQ(t.yearDayKind, 2);
         EXPECT_EQ(t.yearMonth2, 11);
       }},
      {"every 29 February", RuleBuilder(1, "2024-02-29", 2, 29),
       [](const RecurrenceTab& t) { EXPECT_FALSE(t.yearlyThe); EXPECT_EQ(t.yearMonth1, 2); EXPECT_EQ(t.yearDay, "29"); }},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecurrenceTab tab;
    // Defaults come first, so any field the row does not set keeps its date-based default.
    tab.SetDefaults(c.row.WhenDate);
    tab.Load(c.row, {});
    EXPECT_TRUE(tab.recurring);
    c.shows(tab);
    EventRow written = c.row;
    // Recur0 is compared for every kind. Recur1 is compared except for the daily (6) and weekly
    // (5) kinds. Recur2 is compared only for kinds 2 and 4, and RecurDays only for weekly.
    written.Recur0 = written.Recur1 = written.Recur2 = -5;  // unused ones keep this
    tab.Write(written);
    EXPECT_EQ(written.RecurValue, c.row.RecurValue);
    const int kind = *c.row.RecurValue;
    EXPECT_EQ(written.Recur0, c.row.Recur0);
    if (kind != 6 && kind != 5) { EXPECT_EQ(written.Recur1, c.row.Recur1); }
    if (kind == 2 || kind == 4) { EXPECT_EQ(written.Recur2, c.row.Recur2); }
    if (kind == 5) { EXPECT_EQ(written.RecurDays, c.row.RecurDays); }
    // A missing count or end date counts the same as 0.
    EXPECT_EQ(written.RecurTimes.value_or(0), c.row.RecurTimes.value_or(0));
    EXPECT_EQ(written.RecurEnd.value_or(0), c.row.RecurEnd.value_or(0));
  }
}

// refused is the control that Check returns. message is the single text the host must have shown.
struct CheckCase {
  const char* what;
  std::function<void(RecurrenceTab&)> change;
  std::optional<RecurrenceControl> refused;
  std::string message;  // empty: none
};

// Check is given 2023, so 29 February is refused as an invalid date in that year. Day 31 in a
// monthly pattern is saved with a notice. An end date on the event date itself passes.
TEST(RecurrenceTabTest, ChecksRefuseWhatCannotBeSaved) {
  const OleDay saveDate = Day("2024-03-05");
  const std::string invalid = "The recurrence pattern is not valid.";
  const CheckCase cases[] = {
      {"daily 0", [](RecurrenceTab& t) { t.dayEvery = "0"; }, RecurrenceControl::DayEvery, invalid},
      {"daily 1000", [](RecurrenceTab& t) { t.dayEvery = "1000"; }, RecurrenceControl::DayEvery, invalid},
      {"daily x", [](RecurrenceTab& t) { t.dayEvery = "x"; }, RecurrenceControl::DayEvery, invalid},
      {"every weekday ignores the box", [](RecurrenceTab& t) { t.everyWeekday = true; t.dayEvery = "x"; }, std::nullopt, ""},
      {"weekly 100", [](RecurrenceTab& t) { t.pattern = RecurPattern::Weekly; t.weeklyEvery = "100"; }, RecurrenceControl::WeeklyEvery, invalid},
      {"weekly no day", [](RecurrenceTab& t) { t.pattern = RecurPattern::Weekly; t.weekdays = {}; }, RecurrenceControl::Sunday,
       "The recurrence pattern is not valid. You must select at least one day of the week."},
      {"monthly the 0", [](RecurrenceTab& t) { t.pattern = RecurPattern::Monthly; t.monthlyThe = true; t.monthTheEvery = "0"; }, RecurrenceControl::MonthlyTheEvery, invalid},
      {"monthly day 32", [](RecurrenceTab& t) { t.pattern = RecurPattern::Monthly; t.monthDay = "32"; }, RecurrenceControl::MonthlyDay, invalid},
      {"monthly every 0", [](RecurrenceTab& t) { t.pattern = RecurPattern::Monthly; t.monthEvery = "0"; }, RecurrenceControl::MonthlyEvery, invalid},
      {"monthly day 31 notice", [](RecurrenceTab& t) { t.pattern = RecurPattern::Monthly; t.monthDay = "31"; }, std::nullopt,
       "Some months have fewer than 31 days. This recurring event will not appear on those months."},
      {"monthly day 28 quiet", [](RecurrenceTab& t) { t.pattern = RecurPattern::Monthly; t.monthDay = "28"; }, std::nullopt, ""},
      {"29 February in 2023", [](RecurrenceTab& t) { t.pattern = RecurPattern::Yearly; t.yearMonth1 = 2; t.yearDay = "29"; }, RecurrenceControl::YearlyDay, invalid},
      {"31 April", [](RecurrenceTab& t) { t.pattern = RecurPattern::Yearly; t.yearMonth1 = 4; t.yearDay = "31"; }, RecurrenceControl::YearlyDay, invalid},
      {"count 0", [](RecurrenceTab& t) { t.range = RangeChoice::AfterCount; t.recurTimes = "0"; }, RecurrenceControl::RecurTimes, invalid},
      {"end before", [saveDate](RecurrenceTab& t) { t.range = RangeChoice::AfterDate; t.recurEnd = saveDate - 1; }, RecurrenceControl::RecurEnd,
       "The recurrence pattern is not valid. The end date for this occurrence can not occur before the event date!"},
      {"end on the date", [saveDate](RecurrenceTab& t) { t.range = RangeChoice::AfterDate; t.recurEnd = saveDate; }, std::nullopt, ""},
      {"no end date", [](RecurrenceTab& t) { t.range = RangeChoice::AfterDate; t.recurEnd.reset(); }, RecurrenceControl::RecurEnd,
       "The recurrence pattern is not valid. The end date must be specified!"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh host for each case, so MessageTexts holds only that case's message.
    ScriptedHost host;
    RecurrenceTab tab;
    tab.SetDefaults(saveDate);
    // The tab must be marked recurring for its checks to run.
    tab.recurring = true;
    c.change(tab);
    EXPECT_EQ(tab.Check(saveDate, 2023, host), c.refused);
    EXPECT_EQ(host.MessageTexts(), c.message.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{c.message});
  }
  ScriptedHost host;
  RecurrenceTab leap;
  leap.SetDefaults(saveDate);
  leap.pattern = RecurPattern::Yearly, leap.yearMonth1 = 2, leap.yearDay = "29";
  // Given 2024, Check returns no control for the same 29 February date.
  EXPECT_EQ(leap.Check(saveDate, 2024, host), std::nullopt);
}

TEST(RecurrenceTabTest, BoxesSaveTheirLeadingNumber) {
  RecurrenceTab tab;
  tab.SetDefaults(Day("2024-03-05"));
  tab.recurring = true;
  // Check and Write both go by the box's leading number, so "5x" passes and is saved as 5.
  tab.dayEvery = "5x";
  ScriptedHost host;
  EXPECT_EQ(tab.Check(Day("2024-03-05"), 2024, host), std::nullopt);
  EventRow row;
  tab.Write(row);
  EXPECT_EQ(row.RecurValue, 6);
  EXPECT_EQ(row.Recur0, 5);
  // LeadingNumber skips leading spaces and gives 0 when the text does not start with a digit.
  EXPECT_EQ(LeadingNumber(" 12"), 12);
  EXPECT_EQ(LeadingNumber("x1"), 0);
}

TEST(RecurrenceTabTest, ExceptionsAreCheckedListedAndRemoved) {
  const OleDay eventDate = Day("2001-12-01");
  ScriptedHost host;
  RecurrenceTab tab;
  tab.SetDefaults(eventDate);
  const std::string incomplete = "The exception date is invalid, please specify a complete exception date!";
  // exceptStart defaults to the event date, which is refused. A missing start, and then a range
  // with no end, both give the incomplete message.
  EXPECT_EQ(tab.AddException(eventDate, host), RecurrenceControl::ExceptStart);  // on the event date
  tab.exceptStart.reset();
  EXPECT_EQ(tab.AddException(eventDate, host), RecurrenceControl::ExceptStart);
  tab.exceptStart = Day("2001-12-10");
  tab.rangeCheck = true;
  tab.exceptEnd.reset();
  EXPECT_EQ(tab.AddException(eventDate, host), RecurrenceControl::ExceptEnd);
  tab.exceptEnd = Day("2001-12-10");
  // An end on the start date is refused; a range must end after it starts.
  EXPECT_EQ(tab.AddException(eventDate, host), RecurrenceControl::ExceptEnd);
  EXPECT_EQ(host.MessageTexts(),
            (std::vector<std::string>{
                "The exception date may not occur before or on the date of the event!", incomplete,
                incomplete,
                "For an exception range, the exception end date may not be occur one or before "
                "the exception start date!"}));
  EXPECT_TRUE(tab.exceptions.empty());

  tab.exceptEnd = Day("2001-12-12");
  EXPECT_EQ(tab.AddException(eventDate, host), std::nullopt);
  tab.rangeCheck = false;
  tab.exceptStart = Day("2002-01-05");
  EXPECT_EQ(tab.AddException(eventDate, host), std::nullopt);
  // A repeated day is accepted and listed again, so the list holds three entries.
  EXPECT_EQ(tab.AddException(eventDate, host), std::nullopt);  // the same day twice
  ASSERT_EQ(tab.exceptions.size(), 3u);
  EXPECT_EQ(ExceptionEntryText(tab.exceptions[0]), "10-Dec-01 thru 12-Dec-01");
  EXPECT_EQ(ExceptionEntryText(tab.exceptions[1]), "5-Jan-02");
  // The indexes are given out of order and still remove entries 2 and 0, leaving only 5 January.
  tab.RemoveExceptions({2, 0});
  const auto rows = tab.ExceptionRows(9);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].StartDate, Day("2002-01-05"));
  EXPECT_FALSE(rows[0].IsRange);
}

class SeriesThroughEditorTest : public EventTest {};

// Tuesdays come from the event date and Thursdays from index 4. That gives 5, 7, 12, 14, 19, 21,
// 26 and 28 March. Removing the 14th and the 26–28 range leaves 5, 7, 12, 19 and 21. April ends on
// the 11th: 2, 4, 9, 11.
TEST_F(SeriesThroughEditorTest, AWeeklySeriesWithAnExceptionLandsOnExactlyItsDays) {
  EditorRequest request;
  request.activeDate = Day("2024-03-05");  // a Tuesday
  EventEditor editor(ctx, dialogs, &view, request);
  editor.Open();
  editor.details.fullName = editor.details.calName = "Rowing";
  editor.SetRecurring(true);
  RecurrenceTab& r = editor.recurrence;
  r.pattern = RecurPattern::Weekly;
  // The defaults already ticked Tuesday from 5 March; index 4 adds Thursday, so RecurDays is
  // stored as "35".
  r.weekdays[4] = true;  // and Thursdays
  r.range = RangeChoice::AfterDate;
  r.recurEnd = Day("2024-04-11");
  r.exceptStart = Day("2024-03-14");
  // Each exception must fall after the editor's event date.
  ASSERT_EQ(r.AddException(editor.details.eventDate, host_), std::nullopt);
  r.exceptStart = Day("2024-03-26");
  r.exceptEnd = Day("2024-03-28");
  r.rangeCheck = true;
  ASSERT_EQ(r.AddException(editor.details.eventDate, host_), std::nullopt);
  ASSERT_TRUE(editor.Ok());
  const std::int32_t id = *editor.savedEventId();

  const EventRow stored = Stored(id);
  EXPECT_EQ(stored.RecurValue, 5);
  EXPECT_EQ(stored.RecurDays, "35");
  const auto rows = Exceptions(id);
  ASSERT_EQ(rows.size(), 2u);
  // Entries keep the order they were added in, so the range is the second row.
  EXPECT_TRUE(rows[1].IsRange);

  const std::vector<int> march = {5, 7, 12, 19, 21};
  const std::vector<int> april = {2, 4, 9, 11};
  for (auto [month, days] : {std::pair{3, march}, std::pair{4, april}}) {
    view.DisplayMonth(month, 2024);
    for (int day = 1; day <= 31; ++day) {
      const bool expected = std::find(days.begin(), days.end(), day) != days.end();
      // The days run to 31 in April as well, so a line on a day outside the list would also be
      // caught.
      EXPECT_EQ(NamesOn(day).size(), expected ? 1u : 0u) << month << "/" << day;
    }
  }
  // Opened again, it shows what was saved; clearing recurrence keeps the rest.
  EditorRequest again;
  again.editEventId = id;
  EventEditor reopened(ctx, dialogs, &view, again);
  reopened.Open();
  EXPECT_TRUE(reopened.RecurringNoteVisible());
  EXPECT_EQ(reopened.recurrence.exceptions.size(), 2u);
  // Clearing recurrence resets the tab's range to Never. Ok still stores only RecurValue 0 and
  // keeps RecurDays, RecurEnd and the exception rows.
  reopened.SetRecurring(false);
  EXPECT_EQ(reopened.recurrence.range, RangeChoice::Never);
  ASSERT_TRUE(reopened.Ok());
  EXPECT_EQ(Stored(id).RecurValue, 0);
  EXPECT_EQ(Stored(id).RecurDays, "35");
  EXPECT_EQ(Stored(id).RecurEnd, Day("2024-04-11")) << "the range is kept as stored";
  EXPECT_EQ(Exceptions(id).size(), 2u);
}

}  // namespace
}  // namespace qc::test
