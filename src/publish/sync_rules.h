// The decisions of a folder synchronisation that need no server: which files count as the
// calendar's own, and whether a remote copy's date is close enough to the local one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "publish/listing_date.h"

namespace qc {

// Whether name matches prefix + "*" + extension, without regard to case ("*" is any run
// of characters, also none).
bool MatchesPagePattern(std::string_view name, std::string_view prefix,
                        std::string_view extension);

// Whether name is one the calendar's generation writes under its prefix and may delete
// again: a page (MatchesPagePattern), an event's calendar file or the upcoming-events feed.
bool IsGeneratedCalendarFile(std::string_view name, std::string_view prefix,
                             std::string_view extension);

// Whether name, without regard to case, is that of a calendar project's own files: a
// project (.qlf), a backup (.bcl, the update step's .bak), a lock, a database journal or
// the restore's temporary file. They hold the calendar's data and settings, its
// publishing password among them: such a file is never uploaded, nor deleted remotely.
bool IsProjectFileName(std::string_view name);

// Whether name equals one of names, without regard to case.
bool ContainsNameNoCase(const std::vector<std::string>& names, std::string_view name);

// Whether a remote copy stamped remote may stay for a local file stamped local: true
// unless the remote time lies more than toleranceMinutes before the local time, after
// moving the local time by offsetHours (the remote clock's lead). Both to the minute.
bool WithinDateTolerance(const ListingTime& local, const ListingTime& remote, int offsetHours,
                         int toleranceMinutes);

// "11-Dec-01 : 17:50": the medium date, " : " and the 24-hour time.
std::string MediumDateTime(const ListingTime& time);

}  // namespace qc
