// A digest kept beside the tables it was made from is trusted only while no write to them
// can have happened since.
#include <gtest/gtest.h>

#include "project/database.h"
#include "project/kept_digest.h"
#include "support/temp_home.h"

namespace qc {
namespace {

TEST(KeptDigest, IsForgottenByAnyWriteToAWatchedTableOrALostTrigger) {
  test::TempHome home;
  // A new password-protected file database, created for this test.
  Database db = Database::Open(home / "a.qlf", "secret", Database::Mode::ReadWriteCreate);
  db.Exec("CREATE TABLE events (id INTEGER, name TEXT); CREATE TABLE other (x INTEGER);"
          "CREATE TABLE exceptions (id INTEGER); INSERT INTO events VALUES (1, 'Regatta')");
  // The digest is named "Events Digest" and watches events and exceptions; the table named other
  // is not watched.
  const KeptDigest kept("Events Digest", {"events", "exceptions"});
  // Read gives an empty optional until Store has been called.
  EXPECT_FALSE(kept.Read(db));  // none stored yet

  struct Case {
    const char* what;
    const char* sql;
    bool forgotten;
  };
  const Case cases[] = {
      {"a read", "SELECT * FROM events", false},
      {"a write elsewhere", "INSERT INTO other VALUES (1)", false},
      {"an insert", "INSERT INTO events VALUES (2, 'Quiz')", true},
      {"an update", "UPDATE events SET name = 'Fair' WHERE id = 1", true},
      {"a delete", "DELETE FROM events WHERE id = 2", true},
      {"a write to the second table", "INSERT INTO exceptions VALUES (1)", true},
      {"a lost trigger", "DROP TRIGGER \"Events Digest on exceptions DELETE\"", true},
      {"a rebuilt table", "CREATE TABLE t AS SELECT * FROM events; DROP TABLE events; "
                          "ALTER TABLE t RENAME TO events", true},
      {"a second digest", "INSERT INTO \"Events Digest\" VALUES ('other')", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case stores the digest afresh, so an earlier case's forgetting does not carry over. The
    // read that follows proves the store took hold.
    kept.Store(db, "abc");
    ASSERT_EQ(kept.Read(db), "abc");
    // Only a read or a write to the unwatched table may leave the digest readable. Inserts,
    // updates, deletes, a dropped trigger, a rebuilt watched table and a second row in the digest
    // table must all make Read return nothing.
    db.Exec(c.sql);
    EXPECT_EQ(kept.Read(db).has_value(), !c.forgotten);
  }
}

}  // namespace
}  // namespace qc
