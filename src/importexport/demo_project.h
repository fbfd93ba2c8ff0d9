// The demo calendar: a rowing club's season laid out around a given day, so that a demo
// made today always shows current events. It uses every kind of recurrence, exceptions,
// a private event, times, locations, time zones, links and a crowded day.
#pragma once

#include <string>

#include "core/dates.h"
#include "project/database.h"

namespace qc {

// Sets the club's titles, texts and page options in the project db (one that has been
// opened once, so its preference rows exist) and adds the demo events dated around today.
// initialPage: full path of the calendar's start page. All or nothing; throws
// DatabaseError when the engine fails.
void FillDemoProject(Database& db, OleDay today, const std::string& initialPage);

}  // namespace qc
