// Import of an iCalendar (.ics) file: every VEVENT becomes an event of the project, its
// repeats a recurrence rule where one of the kinds says exactly the same, otherwise the
// dates it gives as single events.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "project/event_row.h"

namespace qc {

class ActivityLog;
class Context;

// An event read from the file, with the exception rows of its rule.
struct ImportedEvent {
  EventRow row;
  std::vector<RecurrenceException> exceptions;
  bool standIn = false;  // a single date standing for part of a repeat or an override
};

struct ICalendarReading {
  std::optional<std::string> error;  // why the file can not be imported at all
  std::vector<ImportedEvent> events;
  int read = 0;         // VEVENTs in the text (a repeat may give several events)
  int unnamed = 0;      // VEVENTs without a SUMMARY, left out
  int withoutDates = 0; // VEVENTs whose repeat gives no date at all, left out
  int refused = 0;      // VEVENTs whose rules cost too much to walk, or can not be, left out
  int simplified = 0;   // VEVENTs that repeat within a day, read as once on each day they touch
};

// Reads the events of text. A repeat no kind expresses gives its days in [first, last]
// (inclusive), each once at the time of its first instance that day: runs of days as daily
// series, other days as single dates. The rules of one event, and those of the whole text,
// are walked within a fixed budget (icalendar_rule_cost.h); an event beyond it is left out
// and logged. Never throws; damaged input gives error and no events.
ICalendarReading ReadICalendar(std::string_view text, OleDay first, OleDay last,
                               ActivityLog* log = nullptr);

struct ICalendarImportResult {
  bool ok = false;
  int imported = 0;  // events stored
  int standIns = 0;  // of those, single dates standing for repeats or overrides
  std::string message;  // the closing message, for the user
};

// Imports the file at path into the open project of context, all or nothing (one
// transaction); repeats no kind expresses are stored over the calendar's months. Logs
// what it did. Does not show the message.
ICalendarImportResult ImportICalendarFile(Context& context, const std::string& path);

}  // namespace qc
