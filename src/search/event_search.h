// Finding events by a piece of text (with wildcards) in their short name, full name or
// description, optionally within a range of first dates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"

namespace qc {

class Database;

struct FoundEvent {
  std::int32_t eventId = 0;
  OleDay whenDate = 0;
  std::string calName;
  std::string fullName;
  bool recurring = false;
};

struct DayRange {
  OleDay from = 0;  // inclusive
  OleDay to = 0;    // inclusive
};

// The range checks, in order; an empty text when the range can be searched.
inline constexpr const char* kEndNotAfterStart =
    "The end search date may not be on or before the start search date, please correct this "
    "setting!";

// Events whose `Cal Name`, `Full Name` or `Description` contains text (wildcards allowed;
// so "*" finds all), with `When Date` inside range when given, by `When Date` (then
// `Event ID`). A recurring event is found by its first date only. The text reaches the
// database only as a bound parameter. Throws DatabaseError.
std::vector<FoundEvent> FindEvents(Database& db, std::string_view text,
                                   std::optional<DayRange> range = std::nullopt);

// Deletes the event and its exception rows. False when it no longer exists.
bool DeleteEventWithExceptions(Database& db, std::int32_t eventId);

}  // namespace qc
