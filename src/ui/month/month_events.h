// The event lines of a month's day cells, read from the open project: single events of
// each day and every occurrence of the recurring ones, in the order a cell lists them
// (start time, then short name without regard to case, then event id).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/dates.h"
#include "project/event_row.h"

namespace qc {

class Database;
struct CalendarPreferences;

// Colour drawn for an event whose name colour is 0 (unset): near-black, so that black is
// always drawn explicitly.
inline constexpr std::int32_t kUnsetColorStandIn = 65793;  // RGB(1,1,1)

// One event line of a day cell.
struct DayLine {
  std::string name;  // "•" + `Cal Name`
  std::int32_t eventId = 0;
  std::string detail;      // see EventDetailText
  std::int32_t color = 0;  // stored colour (red in the low byte), never 0
  bool underline = false;  // the event has details beyond its names
  bool operator==(const DayLine&) const = default;
};

// `Full Name`, with " (start)" or " (start - end)" when the event uses its times, in the
// 12-hour ("7:00pm") or 24-hour ("19:00") clock.
std::string EventDetailText(const EventRow& event, int clockHours);

// The line an event shows in a cell.
DayLine MakeDayLine(const EventRow& event, const CalendarPreferences& prefs, int clockHours);

// The lines of every day of the month that starts at firstOfMonth: element 0 holds the
// 1st's. One query for the month; recurring events are expanded by the recurrence
// engine. Throws DatabaseError when the engine fails.
std::vector<std::vector<DayLine>> ReadMonthLines(Database& db, const CalendarPreferences& prefs,
                                                 int clockHours, OleDay firstOfMonth);

// The order of a cell's lines as SQL, shared by every reader of them.
inline constexpr const char* kDayLineOrder =
    "ORDER BY \"Start Time\", \"Cal Name\" COLLATE NOCASE, \"Event ID\"";

}  // namespace qc
