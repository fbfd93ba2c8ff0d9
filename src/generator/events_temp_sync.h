// Keeping table `EventsTemp` equal to a run's compiled occurrences while writing only the
// rows that differ: a run over unchanged events leaves the project file untouched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "project/database.h"

namespace qc {

// One row `EventsTemp` must hold: a copy of the shown event with eventId, its
// `When Date` set to day, or kept as stored when day is empty (a single event).
struct OccurrenceCopy {
  std::int64_t eventId = 0;
  std::optional<OleDay> day;
  friend auto operator<=>(const OccurrenceCopy&, const OccurrenceCopy&) = default;
};

// The fields `events` and `EventsTemp` share, in the order of `events`. Throws RunError
// when they share none.
std::vector<std::string> SharedEventFields(Database& db);

// Makes `EventsTemp` hold exactly one row per entry of copies (no entry twice), compared
// over the fields it shares with `events`; digest is the EventsTempDigest of those rows.
// When the digest kept for the table is digest, the table is already right and is not
// read. Otherwise rows that are right stay, the others are deleted and the missing ones
// added, and the digest is kept, in one transaction; nothing is written when neither the
// table nor its digest needs a change. Returns the number of rows deleted plus rows added. Throws
// DatabaseError when the engine fails (the table is then as it was).
// source is where the events are copied from (ShownEventsSource).
std::size_t SyncEventsTemp(Database& db, const std::string& source,
                           const std::vector<std::string>& sharedFields,
                           std::vector<OccurrenceCopy> copies, std::string_view digest);

}  // namespace qc
