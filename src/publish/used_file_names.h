// The files of a calendar's folder that belong to the calendar besides its dated pages:
// with the calendar-only setting, only these and the dated pages are uploaded, and only
// dated pages are ever deleted remotely.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "project/calendar_preferences.h"
#include "project/database.h"

namespace qc {

// File names (not lower-cased; compare them without regard to case) of the logo, the
// template's navigation and filler pictures, the start page, the calendar logo, the
// pictures of the events of the last generation (`EventsTemp`), the month pictures and,
// when the calendar has them, its feed, its upcoming-events feed and box and its site map.
// The pictures are read from db's `pref template` row, the rest from prefs. Throws
// DatabaseError when db cannot be read.
std::vector<std::string> UsedFileNames(Database& db, const CalendarPreferences& prefs);

// Whether a name is one of UsedFileNames(db, prefs), without regard to case. The events'
// pictures take a read of every stored occurrence, so they are read only when a name is
// not among the other names, at most once. db must stay open while the lookup is used;
// Contains throws DatabaseError when it cannot be read.
class UsedFileNameLookup {
 public:
  UsedFileNameLookup(Database& db, const CalendarPreferences& prefs);
  bool Contains(std::string_view name);

 private:
  Database* db_;
  std::vector<std::string> names_;
  bool eventPicturesRead_ = false;
};

}  // namespace qc
