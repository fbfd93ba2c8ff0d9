#pragma once

namespace qc {

class Database;

// Stores an empty text in every Text or Memo field of `events` that holds no value, so
// that imported rows and older ones read alike. Throws DatabaseError.
void FillEmptyTexts(Database& db);

}  // namespace qc
