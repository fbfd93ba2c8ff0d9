/*
 * Fills a project with a sample club calendar. A list of preference settings is written first,
 * each as an UPDATE of one field. Then comes a list of events whose dates are all computed from
 * the given day, so past, current and coming occurrences surround it. Each event is inserted as a
 * row, and its recurrence exceptions are attached through the id the insert returns. All of it
 * runs inside one transaction that is committed at the end.
 */
#include "importexport/demo_project.h"

#include <cstdint>
#include <variant>
#include <vector>

#include "project/event_row.h"
#include "project/event_store.h"
#include "project/schema.h"
#include "recurrence/recurrence_rule.h"

namespace qc {
namespace {

using Value = std::variant<std::int64_t, std::string>;
// Flags are stored as the integers -1 and 0.
constexpr std::int64_t kTrue = -1, kFalse = 0;

// One preference: value goes into the field named field of the table named table.
struct Setting {
  const char* table;
  const char* field;
  Value value;
};

// Red is packed lowest. Example: Rgb(0xFF, 0xF3, 0xC4) is 255 + 256*243 + 65536*196 = 12907519.
std::int32_t Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// The UPDATE has no WHERE, so every row of the table takes the value. The field names hold spaces,
// so table and field both go through QuoteName. std::visit binds whichever alternative the setting
// carries, integer or string.
void Apply(Database& db, const Setting& setting) {
  Statement set = db.Prepare("UPDATE " + QuoteName(setting.table) + " SET " +
                             QuoteName(setting.field) + " = ?1");
  std::visit([&](const auto& v) { set.Bind(1, v); }, setting.value);
  set.Run();
}

// initialPage is the only value supplied by the caller; it becomes the string alternative of
// Value.
std::vector<Setting> ClubSettings(const std::string& initialPage) {
  const auto text = [](const char* s) { return Value(std::string(s)); };
  return {
      {kPrefGeneralTable, "html file", initialPage},
      {kPrefGeneralTable, "title", text("Riverside Rowing Club")},
      {kPrefGeneralTable, "return url", text("https://www.example.org/")},
      {kPrefGeneralTable, "return target", std::int64_t{0}},
      {kPrefGeneralTable, "default time zone", text("UK time")},
      {kPrefGeneralTable, "default location", text("Riverside Boathouse")},
      {kPrefGeneralTable, "use current start date", kTrue},
      {kPrefGeneralTable, "past months", std::int64_t{2}},
      {kPrefGeneralTable, "future months", std::int64_t{10}},
      {kPrefGeneralTable, "displayed events", std::int64_t{3}},
      {kPrefGeneralTable, "pop up events", kFalse},
      {kPrefGeneralTable, "color today", kTrue},
      {kPrefGeneralTable, "color today color", std::int64_t{Rgb(0xFF, 0xF3, 0xC4)}},
      {kPrefGeneralTable, "color today border", kFalse},
      {kPrefGeneralTable, "daily jump", kTrue},
      {kPrefGeneralTable, "monthly jump", kTrue},
      {kPrefGeneralTable, "more info text", text("Questions about the calendar? Please contact")},
      {kPrefGeneralTable, "admin name", text("Alex Morgan, Events Secretary")},
      {kPrefGeneralTable, "admin email", text("events@riverside-rowing.example")},
      {kPrefTextTable, "time", text("Time")},
      {kPrefTextTable, "location", text("Where")},
      {kPrefTextTable, "additional events", text("More events on this day")},
      {kPrefTextTable, "more details", text("More details")},
      {kPrefTextTable, "meta description",
       text("Outings, races, courses and socials of the Riverside Rowing Club.")},
      {kPrefTextTable, "meta keywords", text("rowing, sculling, regatta, club, river, events")},
      {kPrefHtmlTable, "Event Characters Display", std::int64_t{140}},
      {kPrefHtmlTable, "Daily Prev Next", kTrue},
      {kPrefHtmlTable, "First Day of Week", std::int64_t{2}},
  };
}

// An event of the club, with the defaults of a new event in this calendar.
EventRow Event(const char* fullName, const char* calName, OleDay when) {
  // Every event starts with the default location and time zone; the blocks below overwrite
  // Location or TimeZone where an event differs.
  EventRow e;
  e.FullName = fullName;
  e.CalName = calName;
  e.WhenDate = when;
  e.Location = "Riverside Boathouse";
  e.TimeZone = "UK time";
  return e;
}

// Without endHour (default -1), only the start time is set, as for the prize giving.
void SetTimes(EventRow& e, int startHour, int startMinute, int endHour = -1, int endMinute = 0) {
  e.UseStartTime = true;
  e.StartTime = TimeSerial(startHour, startMinute, 0);
  if (endHour >= 0) {
    e.UseEndTime = true;
    e.EndTime = TimeSerial(endHour, endMinute, 0);
  }
}

void SetRule(EventRow& e, const RecurrenceRule& rule) {
  rule.WriteTo(e, RecurrenceRule::OtherFields::Clear);
}

// Returns from itself when it already has the weekday, so the result is 0 to 6 days later.
OleDay NextWeekday(OleDay from, int weekday) {
  while (Weekday(from) != weekday) ++from;
  return from;
}

struct DemoEvent {
  EventRow row;
  std::vector<RecurrenceException> exceptions;
};

std::vector<DemoEvent> ClubEvents(OleDay today) {
  using enum RecurrenceKind;
  constexpr int kThursday = 5, kFriday = 6, kSaturday = 7;
  const Ymd t = SplitDay(today);
  // This is the first Saturday at least ten days ahead, which is 10 to 16 days from today. Several
  // events and two exceptions are placed relative to it.
  const OleDay openDay = NextWeekday(today + 10, kSaturday);
  std::vector<DemoEvent> events;
  // Exceptions default to none; only the outing and the course pass any.
  const auto add = [&](EventRow row, std::vector<RecurrenceException> exceptions = {}) {
    events.push_back({std::move(row), std::move(exceptions)});
  };

  {
    // The regatta falls 24 days after today in each year. Example: if today + 24 is 30 March, the
    // rule uses 28 March. Its WhenDate lies five years back, so past years have it too.
    const Ymd on = SplitDay(today + 24);
    const int day = on.day > 28 ? 28 : on.day;  // a date every year has
    EventRow e = Event("Founders' Day Regatta", "Founders' Regatta", DateSerial(t.year - 5, on.month, day));
    SetRule(e, {.kind = YearlyDate, .month = on.month, .day = day});
    SetTimes(e, 9, 0, 17, 30);
    e.Location = "Riverside Boathouse and the Long Reach course";
    e.Description =
        "Our own regatta, raced every year since the club was founded: side-by-side sprints "
        "over 500 m for every crew, from first-season novices to the masters.\r\n"
        "Entries close a week before. Results and the draw: https://www.example.org/regatta\r\n"
        "Volunteers for umpiring and catering please write to regatta@riverside-rowing.example";
    e.UseDefaultEventNameColor = false;
    e.EventNameColor = Rgb(0xB4, 0x23, 0x18);
    add(e);
  }
  {
    // Starting from the first of the month makes next.month the month after today's, whatever
    // today's day is. The rule then uses ordinal 2 and dayKind Thursday in that month.
    const Ymd next = SplitDay(AddMonths(FirstOfMonth(today), 1));
    EventRow e = Event("Annual General Meeting", "AGM", DateSerial(t.year - 3, 1, 1));
    SetRule(e, {.kind = YearlyPosition, .month = next.month, .ordinal = 2, .dayKind = kThursday});
    SetTimes(e, 19, 30, 21, 0);
    e.Location = "Clubhouse lounge, first floor";
    e.Description =
        "Reports of the captain and the treasurer, election of the committee and any other "
        "business. Papers are sent to members two weeks before the meeting.";
    add(e);
  }
  {
    // Day 15 exists in every month, so the monthly rule never meets a missing day. It starts one
    // year back.
    EventRow e = Event("Boathouse Work Party", "Work Party", DateSerial(t.year - 1, t.month, 15));
    SetRule(e, {.kind = MonthlyDay, .interval = 1, .day = 15});
    SetTimes(e, 10, 0, 13, 0);
    e.Description =
        "Many hands keep the fleet on the water: rigging checks, hull repairs and a tidy of the "
        "racks. Tea and bacon rolls for everyone who helps.";
    add(e);
  }
  {
    EventRow e = Event("Club Social Evening", "Social Evening", DateSerial(t.year - 1, 1, 1));
    // kOrdinalLast with Friday fits the description's last Friday of each month.
    SetRule(e, {.kind = MonthlyPosition, .interval = 1, .ordinal = kOrdinalLast, .dayKind = kFriday});
    SetTimes(e, 19, 0, 23, 0);
    e.Location = "The Anchor Inn, Mill Lane";
    e.Description = "Food, quiz and good company on the last Friday of every month. Partners and "
                    "friends are welcome.";
    e.UseDefaultEventNameColor = false;
    e.EventNameColor = Rgb(0x6A, 0x3D, 0x9A);
    add(e);
  }
  {
    // The rule starts sixty days back, so past weeks have outings too.
    EventRow e = Event("Early Morning Outing", "Early Outing", today - 60);
    // Tuesday, Thursday, Saturday
    SetRule(e, {.kind = Weekly, .interval = 1, .weekdays = 0b1010100});
    SetTimes(e, 6, 30, 8, 0);
    e.Description =
        "Crews are made up on the landing stage at 6:15; bring a warm layer, the river is chilly "
        "at dawn. Please book your seat by 8 pm the evening before, so the captains can plan the "
        "boats: https://www.example.org/outings";
    // No outing on the Open Day: the river is busy with taster sessions.
    add(e, {{0, openDay, false, 0}});
  }
  {
    EventRow e = Event("Learn to Row Course", "Learn to Row", today - 10);
    // The course ends 20 days after the open day. Its exception spans openDay + 2 to openDay + 6,
    // the Monday to Friday after that Saturday.
    SetRule(e, {.kind = Daily, .interval = 0, .end = openDay + 20});  // every weekday
    SetTimes(e, 17, 30, 19, 0);
    e.Description =
        "Five weeks from your first stroke to rowing in a crew. Bring clothes you can move in "
        "and a water bottle; all other kit is provided. Questions: "
        "learntorow@riverside-rowing.example";
    e.UseDefaultEventNameColor = false;
    e.EventNameColor = Rgb(0x0E, 0x7C, 0x86);
    // The coaches help with the Open Day and rest the week after it.
    add(e, {{0, openDay + 2, true, openDay + 6}});
  }
  {
    EventRow e = Event("Indoor Rowing Challenge", "Erg Challenge", today - 6);
    // No times of day are set for this event. times is 12, matching the twelve rounds of its
    // description.
    SetRule(e, {.kind = Daily, .interval = 3, .times = 12});
    e.Description = "Row 2,000 m on the club's machines and post your time on the board. Twelve "
                    "rounds, the best six count.";
    e.UseDefaultEventNameColor = false;
    e.EventNameColor = Rgb(0xB3, 0x54, 0x1E);
    add(e);
  }
  {
    // No event from here on gets a rule or exceptions.
    EventRow e = Event("Boat Maintenance Drop-in", "Maintenance", today);
    SetTimes(e, 18, 0, 20, 0);
    e.Location = "Riverside Boathouse, workshop";
    e.Description = "Bring your questions about rigging, riggers and blades.";
    add(e);
  }
  {
    EventRow e = Event("Committee Meeting", "Committee", today + 5);
    // This is the only private event.
    e.Private = true;
    SetTimes(e, 19, 0, 20, 30);
    e.Description = "Budget review and the safety plan; members of the committee only.";
    add(e);
  }
  {
    EventRow e = Event("Online Rules of the River Quiz", "Rules Quiz", today + 8);
    SetTimes(e, 20, 0, 21, 0);
    // This is the only event outside the default time zone.
    e.TimeZone = "UTC";
    e.Location = "Online: the link arrives by e-mail";
    e.Description = "Twenty questions on navigation, lights and signals. Ask for the link at "
                    "safety@riverside-rowing.example";
    add(e);
  }
  {
    // Four events share openDay, each at its own hours.
    EventRow e = Event("Open Day", "Open Day", openDay);
    SetTimes(e, 10, 0, 16, 0);
    e.Description =
        "Meet the crews, look round the boathouse and try a boat on the water.\r\n"
        "Everything about joining the club: https://www.example.org/join or ask "
        "membership@riverside-rowing.example";
    e.UseDefaultEventNameColor = false;
    e.EventNameColor = Rgb(0x0B, 0x7A, 0x4B);
    add(e);
  }
  {
    EventRow e = Event("Taster Sessions on the Water", "Taster Sessions", openDay);
    SetTimes(e, 10, 30, 12, 30);
    e.Location = "Landing stage";
    e.Description = "Twenty-minute trips in a stable coxed four with one of our coaches.";
    add(e);
  }
  {
    EventRow e = Event("Family Barbecue", "Barbecue", openDay);
    SetTimes(e, 13, 0, 15, 0);
    e.Location = "Club lawn";
    e.Description = "Burgers, salads and cake; proceeds go to the junior squad's new boat.";
    add(e);
  }
  {
    EventRow e = Event("Prize Giving", "Prize Giving", openDay);
    // Only a start time: the end is left unset.
    SetTimes(e, 15, 30);
    e.Location = "Clubhouse lounge";
    e.Description = "The season's cups and the volunteer of the year.";
    add(e);
  }
  {
    // openDay + 7 is the Saturday a week after the open day.
    EventRow e = Event("Head of the River Race", "Head Race", openDay + 7);
    SetTimes(e, 8, 0, 16, 0);
    e.URL = "https://www.example.org/head-race";
    e.Location = "Mortlake to Putney";
    e.Description = "Three of our eights race the processional head. Supporters meet at the "
                    "boat tents from 11:00.";
    add(e);
  }
  {
    // Dated twenty days back, this one lies wholly in the past.
    EventRow e = Event("Winter Sculling Series, Race 3", "Sculling Race", today - 20);
    SetTimes(e, 9, 30, 13, 0);
    e.Location = "Long Reach";
    e.Description = "Single sculls over 4 km against the clock. Results are on the notice board.";
    add(e);
  }
  return events;
}

}  // namespace

void FillDemoProject(Database& db, OleDay today, const std::string& initialPage) {
  Transaction transaction(db);
  for (const Setting& setting : ClubSettings(initialPage)) Apply(db, setting);
  for (const DemoEvent& event : ClubEvents(today)) {
    // The exceptions are written after the insert because they are keyed by the id it returns;
    // events without any write none.
    const std::int32_t id = InsertEvent(db, event.row);
    if (!event.exceptions.empty()) ReplaceExceptions(db, id, event.exceptions);
  }
  // Nothing is committed until every setting and event has been written.
  transaction.Commit();
}

}  // namespace qc
