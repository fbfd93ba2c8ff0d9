// A digest of what `EventsTemp` holds, kept beside it in the project file, so that a run
// whose occurrences did not change learns so without reading the whole (large, encrypted)
// table. Triggers make any write to `EventsTemp` forget the digest, so a digest that is
// still kept always describes the table as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "project/database.h"

namespace qc {

// Builds the digest of the rows `EventsTemp` must hold: the shared fields' names, then one
// entry per row, each the `Event ID`, the day it is dated to (none for a row kept as
// stored) and the values of the `events` row it copies. Equal rows in the same order give
// the same digest.
class EventsTempDigest {
 public:
  explicit EventsTempDigest(const std::vector<std::string>& sharedFields);

  // The values of the shared fields of the current row of a query over `events` (the
  // columns of those names), as one number for AddRow.
  class RowValues {
   public:
    RowValues(const Statement& query, const std::vector<std::string>& sharedFields);
    std::uint64_t Of(const Statement& query) const;

   private:
    std::vector<int> columns_;
  };

  void AddRow(std::int64_t eventId, std::optional<OleDay> day, std::uint64_t values);
  std::string Text() const;

 private:
  std::uint64_t lanes_[2];
};

// The digest kept for `EventsTemp` as it is now; nothing when none is kept or the table
// may have been written since.
std::optional<std::string> KeptEventsTempDigest(Database& db);

// Inside the caller's transaction, around its changes to `EventsTemp`: Begin sets the
// triggers aside (so the run's own rows need none), End puts them back and keeps digest
// for the table as the changes leave it.
void BeginEventsTempRewrite(Database& db);
void EndEventsTempRewrite(Database& db, std::string_view digest);

}  // namespace qc
