/*
 * Fills a project with a reproducible calendar and sets single preference fields for the
 * benchmarks and their tool. Draw wraps one mt19937 with a fixed seed, and each generated value
 * comes from that one sequence in call order. FillGenerationWorkload builds single events, then
 * recurring ones with CommonFields, Recurrence and exceptions, all inside one transaction. Because
 * every step draws from the same Draw, adding, removing or reordering any draw changes every event
 * after it. SetPreference checks the table and field names before building an UPDATE.
 */
#include "generation_workload.h"

#include <array>
#include <random>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "project/event_row.h"
#include "project/event_store.h"

namespace qc::bench {
namespace {

// mt19937's sequence is fixed by the standard; the library's distributions are not, so
// values are drawn by plain remainders to keep the workload the same everywhere.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : rng_(seed) {}
  // Assumes lo <= hi: Between(1, 3) returns 1 plus the raw value modulo 3.
  int Between(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<std::uint32_t>(hi - lo + 1)); }
  // True for p of the 100 outcomes 1 to 100: Percent(25) holds when the draw is 1 to 25.
  bool Percent(int p) { return Between(1, 100) <= p; }
  template <std::size_t N>
  std::string_view Pick(const std::array<std::string_view, N>& items) {
    return items[static_cast<std::size_t>(Between(0, static_cast<int>(N) - 1))];
  }

 private:
  std::mt19937 rng_;
};

constexpr std::array<std::string_view, 16> kTitles = {
    "Board Meeting",       "Choir Rehearsal",     "Junior Training",   "Open Day",
    "Members' Dinner",     "Beach Clean-up",      "Photography Walk",  "Quiz Night",
    "Committee Meeting",   "Charity Fun Run",     "Workshop",          "Guest Lecture",
    "Summer Regatta",      "Book Club",           "Volunteer Briefing", "Annual General Meeting"};
constexpr std::array<std::string_view, 8> kPlaces = {
    "Club House",  "Main Hall, 12 Harbour Road", "Riverside Park", "Room 4",
    "Town Library", "Marina Pavilion",          "Community Centre", "Online: www.example.org/live"};
constexpr std::array<std::string_view, 24> kWords = {
    "members", "welcome", "bring", "friends", "the",      "programme", "starts", "with",
    "a",       "short",   "talk",  "and",     "tea",      "follows",   "please", "register",
    "early",   "seats",   "are",   "limited", "children", "free",      "parking", "nearby"};

std::string Sentence(Draw& draw, int words) {
  std::string text;
  for (int i = 0; i < words; ++i) {
    if (i) text += ' ';
    text += draw.Pick(kWords);
  }
  // Every word in kWords starts with a lowercase letter, so this offset capitalises it.
  if (!text.empty()) text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text + ".";
}

// Descriptions of every length the pages meet: none, a line, and long ones that the
// scrolling page shortens, some with addresses that become links.
std::string Description(Draw& draw) {
  const int kind = draw.Between(1, 10);
  if (kind == 1) return "";
  std::string text = Sentence(draw, draw.Between(5, 12));
  if (kind >= 7) {
    for (int n = draw.Between(3, 8); n > 0; --n) {
      text += ' ';
      text += Sentence(draw, draw.Between(6, 14));
    }
  }
  if (draw.Percent(25)) {
    text += " Details at http://www.example.org/events/";
    text += std::to_string(draw.Between(1, 999));
    text += '.';
  }
  if (draw.Percent(10)) text += " Questions to info@example.org.";
  return text;
}

EventRow CommonFields(Draw& draw, int number) {
  EventRow e;
  const std::string title(draw.Pick(kTitles));
  e.FullName = title + " " + std::to_string(number);
  // Titles longer than 14 characters are cut: "Annual General Meeting" becomes "Annual General".
  e.CalName = title.size() > 14 ? title.substr(0, 14) : title;
  e.Description = Description(draw);
  if (draw.Percent(60)) e.Location = std::string(draw.Pick(kPlaces));
  if (draw.Percent(70)) {
    e.UseStartTime = true;
    e.StartTime = TimeSerial(draw.Between(7, 21), 15 * draw.Between(0, 3), 0);
    if (draw.Percent(50)) {
      e.UseEndTime = true;
      // Adds 1 to 6 twenty-fourths of a day to the start, so the end is one to six hours later.
      e.EndTime = e.StartTime + draw.Between(1, 6) / 24.0;
    }
    if (draw.Percent(10)) e.TimeZone = "EST";
  }
  if (draw.Percent(5)) e.URL = "http://www.example.org/tickets/" + std::to_string(number);
  if (draw.Percent(20)) {
    e.UseDefaultEventNameColor = false;
    e.EventNameColor = draw.Between(0, 0xFFFFFF);
  }
  e.Private = draw.Percent(2);
  return e;
}

// The rule of one recurring event: weekly and monthly rules most often, as clubs use them.
void Recurrence(Draw& draw, EventRow& e) {
  // The shares are 35% kind 5, 15% kind 3, 20% kind 4, and 10% each for kinds 1, 2 and 6.
  const int roll = draw.Between(1, 100);
  if (roll <= 35) {
    e.RecurValue = 5;
    e.Recur0 = draw.Percent(70) ? 1 : draw.Between(2, 4);
    std::string days;
    for (char c = '1'; c <= '7'; ++c)
      if (draw.Percent(25)) days += c;
    // When no day reaches its 25% chance, one random day is chosen, so RecurDays is never empty.
    e.RecurDays = days.empty() ? std::string(1, static_cast<char>('1' + draw.Between(0, 6))) : days;
  } else if (roll <= 50) {
    e.RecurValue = 3;
    e.Recur0 = draw.Percent(90) ? draw.Between(1, 28) : draw.Between(29, 31);
    e.Recur1 = draw.Percent(70) ? 1 : draw.Between(2, 6);
  } else if (roll <= 70) {
    e.RecurValue = 4;
    e.Recur0 = draw.Between(0, 4);
    e.Recur1 = draw.Between(1, 10);
    e.Recur2 = draw.Percent(70) ? 1 : draw.Between(2, 3);
  } else if (roll <= 80) {
    e.RecurValue = 1;
    e.Recur0 = draw.Between(1, 12);
    e.Recur1 = draw.Between(1, 28);
  } else if (roll <= 90) {
    e.RecurValue = 2;
    e.Recur0 = draw.Between(0, 4);
    e.Recur1 = draw.Between(1, 10);
    e.Recur2 = draw.Between(1, 12);
  } else {
    e.RecurValue = 6;
    e.Recur0 = draw.Percent(30) ? 0 : draw.Between(1, 14);
  }
  // A third each end after a count, end on a date, or never end.
  const int end = draw.Between(1, 3);
  if (end == 1) e.RecurTimes = draw.Between(3, 200);
  // Reads WhenDate, so the caller must set it before calling Recurrence.
  if (end == 2) e.RecurEnd = e.WhenDate + draw.Between(60, 1500);
}

}  // namespace

WorkloadCounts FillGenerationWorkload(Database& db, OleDay anchor, const WorkloadSize& size) {
  Draw draw(20240701);
  // With a July 2024 anchor and 18 months each side, first is 1 January 2023.
  const OleDay first = AddMonths(FirstOfMonth(anchor), -size.monthsEachSide);
  // That is the day before 1 February 2026, so last is 31 January 2026, which makes 37 months.
  const OleDay last = AddMonths(FirstOfMonth(anchor), size.monthsEachSide + 1) - 1;
  WorkloadCounts counts;
  Transaction fill(db);
  for (int i = 1; i <= size.singleEvents; ++i) {
    EventRow e = CommonFields(draw, i);
    e.WhenDate = draw.Between(first, last);
    InsertEvent(db, e);
    ++counts.singleEvents;
    counts.privateEvents += e.Private ? 1 : 0;
  }
  for (int i = 1; i <= size.recurringEvents; ++i) {
    EventRow e = CommonFields(draw, size.singleEvents + i);
    // Series that began years ago as well as ones that start inside the window.
    e.WhenDate = draw.Between(first - 5 * 365, last - 30);
    Recurrence(draw, e);
    const std::int32_t id = InsertEvent(db, e);
    ++counts.recurringEvents;
    counts.privateEvents += e.Private ? 1 : 0;
    // About 30% of recurring events get no exception rows.
    if (!draw.Percent(70)) continue;
    std::vector<RecurrenceException> exceptions;
    for (int n = draw.Between(1, 4); n > 0; --n) {
      RecurrenceException ex;
      ex.StartDate = draw.Between(first, last);
      ex.IsRange = draw.Percent(30);
      if (ex.IsRange) ex.EndDate = ex.StartDate + draw.Between(1, 21);
      exceptions.push_back(ex);
    }
    // Uses the id InsertEvent returned, so the rows attach to the event just stored.
    ReplaceExceptions(db, id, exceptions);
    counts.exceptions += static_cast<int>(exceptions.size());
  }
  fill.Commit();
  return counts;
}

bool SetPreference(Database& db, const std::string& table, const std::string& field,
                   const std::string& value) {
  // Names are checked against the file's own tables, so only values reach the SQL text.
  if (!EqualsNoCase(table.substr(0, 5), "pref ") || !db.TableExists(table)) return false;
  bool known = false;
  // Matches case-insensitively against the table's real columns.
  for (const std::string& name : db.ColumnNames(table)) known = known || EqualsNoCase(name, field);
  if (!known) return false;
  // Has no WHERE clause, so every row of the table is updated. The preference tables are meant to
  // hold one row.
  Statement set = db.Prepare("UPDATE " + QuoteName(table) + " SET " + QuoteName(field) + " = ?1");
  // A value that parses as an integer, such as "18", is bound as an integer. Anything else, such
  // as a path, is bound as text.
  if (const auto number = ParseInteger(value)) {
    set.Bind(1, static_cast<std::int64_t>(*number));
  } else {
    set.Bind(1, value);
  }
  set.Run();
  return true;
}

}  // namespace qc::bench
