// The `pref web` table (what the site offers beyond its pages: schema.org events, per-event
// calendar files, the upcoming-events feed and box, the public address) and the names of
// the files those switches write beside the pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "project/calendar_preferences.h"
#include "project/database.h"

namespace qc {

// Creates `pref web` with one row, every switch set to on, when the file has no such
// table. Throws DatabaseError.
void AddWebPreferencesTable(Database& db, bool on);

// Writes the five fields of `pref web` from prefs (the table made when missing). Throws
// DatabaseError.
void WriteWebPreferences(Database& db, const CalendarPreferences& prefs);

// Why a public address is refused (one that PublicFolderAddress gives no folder for).
inline constexpr const char* kPublicAddressRefusal =
    "The public address must be a web address beginning with http:// or https://, such as "
    "https://club.example.org/calendar/calendar.htm.";

// The files beside the pages, named after the lower-cased page prefix.
std::string EventCalendarFileName(std::string_view pagePrefix, std::int32_t eventId);  // ca-event-12.ics
std::string UpcomingFeedFileName(std::string_view pagePrefix);  // ca-upcoming.xml
std::string UpcomingBoxFileName(std::string_view pagePrefix, std::string_view extension);
inline constexpr const char* kSitemapFileName = "sitemap.xml";

// The Event ID of a name EventCalendarFileName makes (any letter case); nothing otherwise.
std::optional<std::int32_t> EventIdOfCalendarFile(std::string_view fileName,
                                                  std::string_view pagePrefix);

// A public address (trimmed) up to and including its last '/': where the pages' absolute
// links start. "" when the address is empty or not an http or https address.
std::string PublicFolderAddress(std::string_view publicAddress);

}  // namespace qc
