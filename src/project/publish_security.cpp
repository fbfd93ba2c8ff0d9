/*
 * Reads and writes the one-row `Publish Security` table. ReadPublishSecurity falls back to the
 * struct's defaults when the table or its row is missing. WritePublishSecurity creates the table
 * on demand and replaces whatever rows it holds with the single given row.
 */
#include "project/publish_security.h"

#include "core/text.h"

namespace qc {
namespace {

constexpr const char* kSkipField = "Skip Verification";
constexpr const char* kKeyFileField = "Key File";

std::string TableName() { return QuoteName(kPublishSecurityTable); }

}  // namespace

PublishSecurity ReadPublishSecurity(Database& db) {
  PublishSecurity security;
  // A file without the table reads as verification on and no key file.
  if (!db.TableExists(kPublishSecurityTable)) return security;
  Statement row = db.Prepare("SELECT " + QuoteName(kSkipField) + ", " + QuoteName(kKeyFileField) +
                             " FROM " + TableName() + " LIMIT 1");
  if (!row.Step()) return security;
  // Any nonzero stored flag counts as skipping, so -1 as well as 1.
  security.skipVerification = row.Int(0) != 0;
  security.keyFile = Trim(row.Text(1));
  return security;
}

void WritePublishSecurity(Database& db, const PublishSecurity& security) {
  // The table creation, the delete and the insert all come before the one Commit.
  Transaction transaction(db);
  if (!db.TableExists(kPublishSecurityTable)) {
    db.Exec("CREATE TABLE " + TableName() + " (" + QuoteName(kSkipField) + " INTEGER DEFAULT 0, " +
            QuoteName(kKeyFileField) + " TEXT)");
  }
  // Clearing every row first keeps the table at exactly one row, the one the read's LIMIT 1 takes.
  db.Exec("DELETE FROM " + TableName());
  db.Prepare("INSERT INTO " + TableName() + " (" + QuoteName(kSkipField) + ", " +
             QuoteName(kKeyFileField) + ") VALUES (?1, ?2)")
      .BindBool(1, security.skipVerification)
      .Bind(2, Trim(security.keyFile))
      .Run();
  transaction.Commit();
}

}  // namespace qc
