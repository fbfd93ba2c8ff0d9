/*
 * Keeps one digest in a table of its own, with AFTER INSERT, UPDATE and DELETE triggers on each
 * watched table that empty that table. Store creates the table and the triggers and writes the
 * digest; Read returns it only when the table and every trigger are found and exactly one non-null
 * digest row is there. Both build trigger names through TriggerName, so they must agree on it.
 */
#include "project/kept_digest.h"

#include <utility>

namespace qc {
namespace {

constexpr const char* kEvents[] = {"INSERT", "UPDATE", "DELETE"};

}  // namespace

KeptDigest::KeptDigest(std::string table, std::vector<std::string> watched)
    : table_(std::move(table)), watched_(std::move(watched)) {}

// For example, table "kept" watching "events" gives the trigger "kept on events UPDATE".
std::string KeptDigest::TriggerName(const std::string& watched, const char* event) const {
  return table_ + " on " + watched + " " + event;
}

std::optional<std::string> KeptDigest::Read(Database& db) const {
  // Without every trigger in place a table may have been written unseen.
  std::size_t present = 0;
  Statement table = db.Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
  table.Bind(1, table_);
  if (table.Step()) present += static_cast<std::size_t>(table.Int(0));
  for (const std::string& watched : watched_) {
    for (const char* event : kEvents) {
      Statement trigger = db.Prepare(
          "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name = ?1 AND "
          "tbl_name = ?2 COLLATE NOCASE");
      trigger.Bind(1, TriggerName(watched, event)).Bind(2, watched);
      if (trigger.Step()) present += static_cast<std::size_t>(trigger.Int(0));
    }
  }
  // Expects one table plus three triggers for each watched table, so two watched tables need a
  // count of 7; anything less means the digest is not trusted.
  if (present != 1 + 3 * watched_.size()) return std::nullopt;
  Statement kept = db.Prepare("SELECT \"Digest\" FROM " + QuoteName(table_));
  if (!kept.Step() || kept.IsNull(0)) return std::nullopt;
  std::string digest = kept.Text(0);
  // A second row is more than Store ever writes, so no digest is returned.
  if (kept.Step()) return std::nullopt;  // one digest only
  return digest;
}

void KeptDigest::Store(Database& db, std::string_view digest) const {
  Transaction transaction(db);
  db.Exec("CREATE TABLE IF NOT EXISTS " + QuoteName(table_) + " (\"Digest\" TEXT)");
  db.Exec("DELETE FROM " + QuoteName(table_));
  for (const std::string& watched : watched_) {
    for (const char* event : kEvents) {
      db.Exec("CREATE TRIGGER IF NOT EXISTS " + QuoteName(TriggerName(watched, event)) +
              " AFTER " + event + " ON " + QuoteName(watched) + " BEGIN DELETE FROM " +
              QuoteName(table_) + "; END");
    }
  }
  // The digest is inserted only after the triggers exist, in the same transaction, so any later
  // write to a watched table empties the table again.
  db.Prepare("INSERT INTO " + QuoteName(table_) + " (\"Digest\") VALUES (?1)").Bind(1, digest).Run();
  transaction.Commit();
}

}  // namespace qc
