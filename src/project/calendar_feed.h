// The calendar's iCalendar feed setting and the token that makes its events' UIDs its own,
// kept in a small table of their own beside the preference tables. Files without the
// table (made before the feed existed) read as "no feed" and open in any build; a new
// project's default.dat holds the table with the feed on.
#pragma once

#include <string>

#include "project/calendar_preferences.h"
#include "project/database.h"

namespace qc {

inline constexpr const char* kCalendarFeedTable = "Calendar Feed";

// Creates the table, when missing, with one row holding wanted (the token is made when
// first asked for). Throws DatabaseError.
void AddCalendarFeedTable(Database& db, bool wanted);

// Whether generation runs write the feed; false when the file has no such setting.
bool CalendarFeedWanted(Database& db);
void SetCalendarFeedWanted(Database& db, bool wanted);

// A random token kept for the life of the project file, so that the UIDs of its events
// differ from those of any other calendar and stay the same from one export to the next.
// Made and stored on first use (a write). Throws DatabaseError.
std::string CalendarUidToken(Database& db);

// The feed's file name beside the pages: the lower-cased page prefix + ".ics"; "" without
// a prefix, when there is no name to give it.
std::string CalendarFeedFileName(const CalendarPreferences& prefs);

}  // namespace qc
