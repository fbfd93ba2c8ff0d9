// A digest kept in the project file beside the tables it was made from. Triggers on those
// tables forget it at any write to them, so while it is kept the tables are as they were
// when it was stored: a run can trust it instead of reading large tables again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/database.h"

namespace qc {

class KeptDigest {
 public:
  // table: the one-row table it is kept in; watched: the tables whose writes forget it.
  KeptDigest(std::string table, std::vector<std::string> watched);

  // The digest, when one is kept and every trigger that would have forgotten it is there.
  std::optional<std::string> Read(Database& db) const;
  // Keeps digest, with the triggers, in one transaction. Throws DatabaseError.
  void Store(Database& db, std::string_view digest) const;

 private:
  std::string TriggerName(const std::string& watched, const char* event) const;
  std::string table_;
  std::vector<std::string> watched_;
};

}  // namespace qc
