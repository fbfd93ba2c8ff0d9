/*
 * Brings `EventsTemp` in line with a run's sorted occurrence copies. One query pairs each stored
 * row with its source event, and EntryOf matches that row to at most one copy. Unmatched rows are
 * deleted by rowid, and so are rows that match a copy already claimed. Copies that no row claimed
 * are inserted from source. All of this and the kept digest share one transaction between
 * BeginEventsTempRewrite and EndEventsTempRewrite, and a kept digest equal to the wanted one skips
 * the table entirely.
 */
#include "generator/events_temp_sync.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text.h"
#include "generator/events_temp_digest.h"
#include "generator/generation_run.h"
#include "project/schema.h"

namespace qc {
namespace {

bool IsField(const std::string& field, const char* name) { return EqualsNoCase(field, name); }

// Every stored row beside the event of source it copies. Columns: 0 rowid, 1 `Event ID`,
// 2 whether `When Date` is a number, 3 `When Date`, 4 whether `When Date` equals the
// source's, 5 whether every other shared field equals the source's.
Statement PrepareStoredRows(Database& db, const std::string& source,
                            const std::vector<std::string>& fields) {
  // The LEFT JOIN leaves e's columns NULL for a row whose event is gone from source, and IS counts
  // two NULLs as equal, so this first test is what makes column 5 zero for such a row.
  std::string same = "e.\"Event ID\" IS NOT NULL";
  for (const std::string& field : fields) {
    // Event ID is the join key, and When Date is left to columns 3 and 4 because a redated copy
    // differs from its source there.
    if (IsField(field, "Event ID") || IsField(field, "When Date")) continue;
    const std::string quoted = QuoteName(field);
    same += " AND t." + quoted + " IS e." + quoted;
  }
  return db.Prepare(
      "SELECT t.rowid, t.\"Event ID\", typeof(t.\"When Date\") IN ('integer', 'real'), "
      "t.\"When Date\", t.\"When Date\" IS e.\"When Date\", " + same + " FROM " +
      QuoteName(kEventsTempTable) + " AS t LEFT JOIN " + source +
      " AS e ON e.\"Event ID\" = t.\"Event ID\"");
}

// The entry of copies (sorted) the current stored row stands for; copies.end() when none.
std::vector<OccurrenceCopy>::const_iterator EntryOf(const Statement& row,
                                                    const std::vector<OccurrenceCopy>& copies) {
  if (row.Int(5) == 0) return copies.end();
  const std::int64_t id = row.Int(1);
  // A missing day sorts before every day, so this lands on the first copy of id, which has no day
  // only when that event is kept as stored.
  auto it = std::lower_bound(copies.begin(), copies.end(), OccurrenceCopy{id, std::nullopt});
  if (it != copies.end() && it->eventId == id && !it->day) {
    return row.Int(4) != 0 ? it : copies.end();
  }
  if (row.Int(2) == 0) return copies.end();
  // Only a whole number inside the OleDay range can equal a copy's day, and the cast below is
  // defined only for such values; 45000.0 looks up {id, 45000}, while 45000.5 matches nothing.
  const double when = row.Real(3);
  if (when != std::floor(when) || when < std::numeric_limits<OleDay>::min() ||
      when > std::numeric_limits<OleDay>::max()) {
    return copies.end();
  }
  const OccurrenceCopy key{id, static_cast<OleDay>(when)};
  it = std::lower_bound(copies.begin(), copies.end(), key);
  return it != copies.end() && *it == key ? it : copies.end();
}

// Copies the event ?2 (an `Event ID`) of source into `EventsTemp`, with `When Date` set to
// ?1 when redated, else as stored.
Statement PrepareCopy(Database& db, const std::string& source, const std::vector<std::string>& fields,
                      bool redated) {
  std::string names, values;
  for (const std::string& field : fields) {
    const std::string quoted = QuoteName(field);
    // With redated, fields Event ID, Title and When Date give the quoted names of all three and
    // the values Event ID, Title and ?1.
    names += (names.empty() ? "" : ", ") + quoted;
    values += (values.empty() ? "" : ", ") +
              (redated && IsField(field, "When Date") ? std::string("?1") : quoted);
  }
  return db.Prepare("INSERT INTO " + QuoteName(kEventsTempTable) + " (" + names + ") SELECT " +
                    values + " FROM " + source + " WHERE \"Event ID\" = ?2");
}

}  // namespace

std::vector<std::string> SharedEventFields(Database& db) {
  const std::vector<std::string> temp = db.ColumnNames(kEventsTempTable);
  std::vector<std::string> shared;
  for (const std::string& field : db.ColumnNames(kEventsTable)) {
    for (const std::string& t : temp) {
      if (EqualsNoCase(field, t)) {
        shared.push_back(field);
        break;
      }
    }
  }
  if (shared.empty()) throw RunError(3265, "The events and EventsTemp tables share no field.");
  return shared;
}

std::size_t SyncEventsTemp(Database& db, const std::string& source,
                           const std::vector<std::string>& sharedFields,
                           std::vector<OccurrenceCopy> copies, std::string_view digest) {
  const std::optional<std::string> kept = KeptEventsTempDigest(db);
  if (kept == digest) return 0;
  std::sort(copies.begin(), copies.end());
  std::vector<bool> present(copies.size(), false);
  std::vector<std::int64_t> stale;  // rowids
  std::size_t stored = 0;
  {
    // The braces end the query's Statement before the transaction below starts changing the table
    // it reads.
    Statement rows = PrepareStoredRows(db, source, sharedFields);
    while (rows.Step()) {
      ++stored;
      const auto it = EntryOf(rows, copies);
      const auto index = static_cast<std::size_t>(it - copies.begin());
      // A second stored row for a copy already claimed is a duplicate and is deleted too. Example:
      // copies {7, none}, {9, 45000} and {9, 45007}, with stored rows 7 (date as in source), 9 at
      // 45000 twice, and 12 with no source event. These give stored 4, stale 2, missing 3 - (4 -
      // 2) = 1, and a return of 3.
      if (it == copies.end() || present[index]) {
        stale.push_back(rows.Int(0));
      } else {
        present[index] = true;
      }
    }
  }
  const std::size_t missing = copies.size() - (stored - stale.size());

  // A table found right still gets its digest kept, once.
  Transaction transaction(db);
  BeginEventsTempRewrite(db);
  // When every stored row is stale, one DELETE empties the table instead of one statement per
  // rowid.
  if (!stale.empty() && stale.size() == stored) {
    db.Exec("DELETE FROM " + QuoteName(kEventsTempTable));
  } else {
    Statement remove =
        db.Prepare("DELETE FROM " + QuoteName(kEventsTempTable) + " WHERE rowid = ?1");
    for (const std::int64_t rowid : stale) {
      remove.Reset();
      remove.Bind(1, rowid).Run();
    }
  }
  Statement redated = PrepareCopy(db, source, sharedFields, true);
  Statement asStored = PrepareCopy(db, source, sharedFields, false);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    if (present[i]) continue;
    // Both prepared inserts are reused across copies, so each is reset before its parameters are
    // bound again.
    Statement& copy = copies[i].day ? redated : asStored;
    copy.Reset();
    if (copies[i].day) copy.Bind(1, static_cast<std::int64_t>(*copies[i].day));
    copy.Bind(2, copies[i].eventId).Run();
  }
  EndEventsTempRewrite(db, digest);
  transaction.Commit();
  return stale.size() + missing;
}

}  // namespace qc
